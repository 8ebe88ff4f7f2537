/*
 * Reads and writes the scenario file as one fixed sequence of fields, and builds the record a new
 * scenario starts from. The reader fills the caller's record directly and moves a progress mark
 * forward after each field. Values out of range are mended and noted, while a length or count that
 * the data cannot hold throws a StreamError, which ends the reading and becomes the last note.
 * Reader and writer share no table of the layout, so a change to the order or size of a field must
 * be made in both.
 */
#include "common/scenario_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/binstream.h"

namespace {

// A 0/1 flag byte: anything else counts as set.
uint8_t flag(uint8_t v, const char* what, ScenarioReadResult& r) {
  if (v > 1) {
    r.notes.push_back(std::string(what) + " flag " + std::to_string(v) + " read as 1");
    return 1;
  }
  return v;
}

// A string field whose length is checked against the bytes left. Longer than max_keep:
// with drop set the value is refused (empty, *dropped = true), else cut to max_keep.
std::string text_field(BinReader& in, size_t max_keep, bool drop, const char* what, ScenarioReadResult& r,
                       bool* dropped = nullptr) {
  const int32_t n = in.i32();
  if (n < 0) throw StreamError(std::string(what) + ": negative length");
  if (static_cast<size_t>(n) > in.left()) throw StreamError(std::string(what) + ": length past the end of the file");
  // The whole stored length is consumed here, so a value cut or refused below still leaves the
  // reader at the start of the next field.
  const uint8_t* p = in.view(static_cast<size_t>(n));
  std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
  // The two bytes 1 and 2 on their own stand for an empty text.
  if (s.size() == 2 && s[0] == '\x01' && s[1] == '\x02') s.clear();
  if (dropped) *dropped = false;
  if (s.size() > max_keep) {
    if (drop) {
      r.notes.push_back(std::string(what) + " of " + std::to_string(n) + " bytes refused");
      if (dropped) *dropped = true;
      return std::string();
    }
    r.notes.push_back(std::string(what) + " of " + std::to_string(n) + " bytes cut to " + std::to_string(max_keep));
    s.resize(max_keep);
  }
  return s;
}

int32_t edge_mode(int32_t v, const char* what, ScenarioReadResult& r) {
  if (v < 0 || v > 3) {
    int32_t c = std::clamp<int32_t>(v, 0, 3);
    r.notes.push_back(std::string(what) + " " + std::to_string(v) + " clamped to " + std::to_string(c));
    return c;
  }
  return v;
}

int32_t edge_colour(int32_t v, const char* what, ScenarioReadResult& r) {
  // The unsigned comparison catches negative values too: -1 becomes 0xFFFFFFFF, is noted and comes
  // out as 0xFFFFFF.
  if (static_cast<uint32_t>(v) > 0xFFFFFFu) {
    r.notes.push_back(std::string(what) + " has a high byte; masked to 24 bits");
    return v & 0xFFFFFF;
  }
  return v;
}

}  // namespace

ScenarioReadResult read_scenario_bytes(const uint8_t* data, size_t size, ScenarioFile& out) {
  ScenarioReadResult r;
  BinReader in(data, size);
  // Called with the field about to be read, once the one before it is stored. If the next read
  // throws, stopped_at already names the field that failed, which is what has() and complete()
  // rely on.
  auto done = [&](ScenarioField next) { r.stopped_at = next; };
  try {
    char magic[10];
    in.bytes(magic, 10);
    if (std::memcmp(magic, kScenarioMagic, 10) != 0) {
      r.notes.push_back("wrong magic");
      return r;
    }
    r.magic_ok = true;
    done(ScenarioField::kName);
    out.name = text_field(in, kScenarioMaxText, false, "name", r);
    done(ScenarioField::kAuthor);
    out.author = text_field(in, kScenarioMaxText, false, "author", r);
    done(ScenarioField::kCreated);
    double created = in.f64();
    if (!std::isfinite(created)) {
      r.notes.push_back("creation date is not a number; set to 0");
      created = 0;
    }
    out.created = created;
    done(ScenarioField::kKeys);
    for (int h = 0; h < 24; ++h) {
      // All seven bytes are fetched before the key is touched, so a key cut short by the end of
      // the data leaves that hour as it was.
      uint8_t b[7];
      in.bytes(b, 7);
      ScenarioHourKey& k = out.keys[static_cast<size_t>(h)];
      k.enabled = flag(b[0], "hour key enabled", r);
      for (int i = 0; i < 3; ++i) {
        k.top[static_cast<size_t>(i)] = b[1 + i];
        k.bottom[static_cast<size_t>(i)] = b[4 + i];
      }
      r.keys_read = h + 1;
    }
    done(ScenarioField::kVisible);
    uint8_t vis[5];
    in.bytes(vis, 5);
    for (int i = 0; i < 5; ++i) out.visible[static_cast<size_t>(i)] = flag(vis[i], "visibility", r);
    done(ScenarioField::kTimeSpeed);
    int32_t speed = in.i32();
    if (speed < kScenarioTimeSpeedMin || speed > kScenarioTimeSpeedMax) {
      int32_t c = std::clamp(speed, kScenarioTimeSpeedMin, kScenarioTimeSpeedMax);
      r.notes.push_back("time speed " + std::to_string(speed) + " clamped to " + std::to_string(c));
      speed = c;
    }
    out.time_speed = speed;
    done(ScenarioField::kObjects);
    const int32_t count = in.i32();
    // Each name needs at least its 4-byte length: a count the file cannot hold is refused.
    if (count < 0 || count > kScenarioMaxObjects || static_cast<size_t>(count) > in.left() / 4)
      throw StreamError("object count " + std::to_string(count) + " refused");
    // Cleared only once the count is accepted, so a refused count keeps the caller's old list. A
    // failure inside a later name leaves the new names read up to there.
    out.objects.clear();
    for (int32_t i = 0; i < count; ++i) {
      bool dropped = false;
      std::string n = text_field(in, kScenarioMaxFileName, true, "object name", r, &dropped);
      // The dropped flag tells a refused name from one stored empty: the refused one is left out,
      // the empty one is kept. The list can therefore be shorter than the stored count.
      if (!dropped) out.objects.push_back(std::move(n));
    }
    done(ScenarioField::kTexture);
    out.texture = text_field(in, kScenarioMaxFileName, true, "texture name", r);
    done(ScenarioField::kTopMode);
    out.top_mode = edge_mode(in.i32(), "top edge mode", r);
    done(ScenarioField::kTopColour);
    out.top_colour = edge_colour(in.i32(), "top edge colour", r);
    done(ScenarioField::kBottomMode);
    out.bottom_mode = edge_mode(in.i32(), "bottom edge mode", r);
    done(ScenarioField::kBottomColour);
    out.bottom_colour = edge_colour(in.i32(), "bottom edge colour", r);
    done(ScenarioField::kLiquids);
    uint8_t liq[6];
    in.bytes(liq, 6);
    for (int i = 0; i < 6; ++i) out.liquids[static_cast<size_t>(i)] = flag(liq[i], "liquid", r);
    done(ScenarioField::kEnd);
    // Extra bytes only earn a note; the result still counts as complete.
    if (in.left() > 0) r.notes.push_back(std::to_string(in.left()) + " bytes after the end ignored");
  } catch (const StreamError& e) {
    r.notes.push_back(std::string("read stopped: ") + e.what());
  }
  return r;
}

ScenarioFile new_scenario_defaults() {
  struct Key {
    int hour;
    uint8_t t[3], b[3];
  };
  // Each row is the hour, the top colour and the bottom colour, as red, green, blue. Hours without
  // a row, such as 3 and 4, keep the record's defaults and stay disabled.
  static constexpr Key kKeys[] = {
      {0, {0, 0, 0}, {0, 0, 32}},          {1, {0, 0, 0}, {0, 0, 0}},
      {2, {0, 0, 64}, {5, 48, 128}},       {5, {0, 32, 96}, {32, 96, 192}},
      {8, {16, 80, 176}, {80, 128, 240}},  {11, {37, 144, 208}, {80, 176, 255}},
      {13, {64, 144, 176}, {80, 152, 239}}, {17, {112, 144, 128}, {176, 144, 207}},
      {20, {96, 128, 112}, {176, 160, 128}}, {21, {48, 37, 128}, {224, 192, 80}},
      {22, {21, 16, 112}, {160, 144, 144}}, {23, {0, 0, 64}, {64, 64, 144}},
  };
  ScenarioFile s;
  s.name = "Nowy scenariusz";
  for (const Key& k : kKeys) {
    ScenarioHourKey& d = s.keys[static_cast<size_t>(k.hour)];
    d.enabled = 1;
    for (int i = 0; i < 3; ++i) {
      d.top[static_cast<size_t>(i)] = k.t[i];
      d.bottom[static_cast<size_t>(i)] = k.b[i];
    }
  }
  s.top_mode = 1;
  // The constant has red in the low byte and the record wants it in the third: 0x109060 becomes
  // 0x609010, the same value the record has by default.
  s.top_colour = swap_edge_colour(0x109060);  // the editor's dialog default
  s.bottom_mode = 2;
  s.bottom_colour = swap_edge_colour(0x000030);
  return s;
}

// Writes the values as the record holds them, without clamping or checking; an edge mode of 7 goes
// out as 7 and becomes 3 when read back. The order must match read_scenario_bytes field for field,
// since nothing in the file marks where a field begins.
std::vector<uint8_t> write_scenario_bytes(const ScenarioFile& s) {
  BinWriter w;
  w.bytes(kScenarioMagic, 10);
  write_lstring(w, s.name);
  write_lstring(w, s.author);
  w.f64(s.created);
  for (const ScenarioHourKey& k : s.keys) {
    w.u8(k.enabled);
    for (uint8_t b : k.top) w.u8(b);
    for (uint8_t b : k.bottom) w.u8(b);
  }
  for (uint8_t v : s.visible) w.u8(v);
  w.i32(s.time_speed);
  w.i32(static_cast<int32_t>(s.objects.size()));
  for (const std::string& o : s.objects) write_lstring(w, o);
  write_lstring(w, s.texture);
  w.i32(s.top_mode);
  w.i32(s.top_colour);
  w.i32(s.bottom_mode);
  w.i32(s.bottom_colour);
  for (uint8_t v : s.liquids) w.u8(v);
  return std::move(w.data());
}

bool save_scenario_file(const std::string& real_path, const ScenarioFile& s) {
  // An empty path is what paths::resolve returns for a path it refuses, so such a result can be
  // passed on and simply fails here.
  if (real_path.empty()) return false;
  return write_file_atomic(real_path, write_scenario_bytes(s));
}
