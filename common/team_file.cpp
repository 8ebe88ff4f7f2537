/*
 * Converts a team between its file bytes and a TeamFile, and builds the game paths that belong to
 * it. The format has no tags: fields are recognised by position alone, so read_team_file and
 * write_team_file must go through the same sections in the same order and with the same widths.
 * The reader fills a local TeamFile, checks each count against the bytes left, and hands the
 * result over only when the last section has been read. The writer builds the whole file in
 * memory, and save_team_file passes that to an atomic write. Both report the position of each
 * section to an optional log.
 */
#include "common/team_file.h"

#include <cstring>

#include "common/binstream.h"
#include "common/cp1250.h"
#include "common/paths.h"

namespace teamfile {

// The index is also the animation's slot among the embedded files and in anims and frames, so
// entries cannot be reordered on their own.
const char* const kAnimNames[kAnimCount] = {
    "stoi", "idzie", "biegnie", "rzuca granatem", "cieszy się", "trzyma", "płynie w bok",
    "panikuje", "kopie", "strzela z karabinu", "nurkuje (w pionie)", "bije",
    "wyrzuca to co trzyma", "obraca się w powietrzu", "spada machając rękami", "wali z grzywy",
    "pokazuje przeciwnika", "skacze", "wspina się pod górę"};

const char* const kPartNames[kPartCount] = {"głowa", "tułów", "noga lewa", "noga prawa",
                                            "ręka lewa", "ręka prawa"};

const char* const kSoundNames[kSoundCount] = {
    "krzyk podczas oberwania 1", "krzyk podczas oberwania 2", "krzyk podczas oberwania 3",
    "odbicie się mięsa", "śmierć", "cieszy się", "panika", "kopnięcie", "topienie się",
    "śmierć przez utopienie", "uderzenie pięścią", "skok", "uderzenie z grzywy",
    "pokazywanie wroga", "kaszlenie w gazie", "krzyk od uderzenia w ścianę"};

const char* const kBubbleListNames[kBubbleListCount] = {
    "gdy stoi i się nudzi", "gdy oberwie od swojego", "gdy rzuca w kogoś granatem itp.",
    "gdy sie cieszy", "gdy stoi i cos trzyma", "w czasie paniki", "gdy wyrzuca to co trzyma",
    "gdy nasyła swoich na wroga"};

// Indexed by bubble list, not by slot: list 5, the panic texts, belongs to slot 7, which is also
// the index of "panikuje" in kAnimNames.
const int kBubbleListSlot[kBubbleListCount] = {0, 1, 3, 4, 5, 7, 12, 16};

// Indices 0-18 are animations, 19-24 body parts and 25-40 sounds, each numbered from 0 in its own
// group: 27 gives dzw2.wav. The index is not range-checked here; unpacked_game_path does that
// before calling.
std::string unpacked_name(int i) {
  if (i < kAnimCount) return "anim" + std::to_string(i) + ".tga";
  if (i < kAnimCount + kPartCount) return "anim_mies" + std::to_string(i - kAnimCount) + ".tga";
  return "dzw" + std::to_string(i - kAnimCount - kPartCount) + ".wav";
}

std::string team_game_path(const std::string& name) {
  // Callers have to treat an empty path as a refusal.
  if (!paths::is_safe_name(name)) return "";
  return "Teams\\" + name + ".k6p";
}

std::string unpacked_game_path(const std::string& name, int file_index) {
  if (!paths::is_safe_name(name) || file_index < 0 || file_index >= kFileCount) return "";
  return "Teams\\" + name + "\\" + unpacked_name(file_index);
}

}  // namespace teamfile

using namespace teamfile;

// The index must lie in 0 to kFileCount - 1; it is not checked.
void TeamFile::set_file(int i, std::vector<uint8_t> bytes) {
  size_t k = static_cast<size_t>(i);
  // Taken before the move below, which gives the contents away.
  sizes[k] = bytes.empty() ? -1 : static_cast<int64_t>(bytes.size());
  files[k] = std::move(bytes);
  // Offsets refer to the file a team was read from, and new contents have no place in it.
  offsets[k] = 0;
}

namespace {

// These record sizes must equal what the read loops consume, since the checks before those loops
// rely on them. An animation setting, for instance, is 2 + 1 + 1 + 1 + 4 + 4 = 13 bytes.
constexpr size_t kFramePointBytes = 18;  // 4 + 4 + 1 + 4 + 4 + 1
constexpr size_t kIdleBytes = 7;
constexpr size_t kAnimSettingBytes = 13;
constexpr size_t kPartBytes = 18;
constexpr size_t kMaxString = 1u << 16;

// Labels are UTF-8 in the source but logged as Windows-1250. An empty log makes this a no-op.
void section(const TeamLog& log, const char* utf8, size_t pos) {
  if (log) log(cp1250::from_utf8(utf8) + std::to_string(pos));
}

void fail(std::string* error, const std::string& msg) {
  if (error) *error = msg;
}

}  // namespace

// Problems are reported in two ways: checks made here set their own message and return false,
// while running out of bytes throws StreamError, which the handler at the end turns into a message
// naming the current part. Other exceptions pass through to the caller.
bool read_team_file(const uint8_t* data, size_t size, TeamFile& out, const TeamReadOptions& opt,
                    std::string* error) {
  const TeamLog& log = opt.log;
  if (size > kMaxTeamFileSize) {
    fail(error, "plik druzyny za duzy");
    return false;
  }
  // What is being read, for the message when the file ends before it does.
  const char* part = "nagłówek";
  try {
    BinReader r(data, size);
    // The length test comes first so that memcmp never reads past a short input. kMagicLen leaves
    // out the string's closing zero, which is not in the file.
    if (size < kMagicLen || std::memcmp(data, kMagic, kMagicLen) != 0) {
      std::string msg = cp1250::from_utf8("Zły nagłówek pliku!");
      if (log) log(msg);
      fail(error, msg);
      return false;
    }
    r.skip(kMagicLen);
    TeamFile t;
    t.name = read_lstring(r, kMaxString);
    t.author = read_lstring(r, kMaxString);
    t.created = r.f64();

    section(log, "** Rozmiary plikow: pozycja pliku:", r.pos());
    part = "rozmiary plików";
    uint64_t total = 0;
    for (int i = 0; i < kFileCount; ++i) {
      int64_t s = r.i64();
      // Stored even when zero or negative, so that write_team_file can put the same value back.
      t.sizes[static_cast<size_t>(i)] = s;
      if (s > 0) {
        // Checked one by one so the sum cannot overflow: it never exceeds the file size.
        if (static_cast<uint64_t>(s) > size || total + static_cast<uint64_t>(s) > size) {
          fail(error, "rozmiar osadzonego pliku " + std::to_string(i) + " wykracza poza plik");
          return false;
        }
        total += static_cast<uint64_t>(s);
      }
    }
    // The check in the loop compares with the whole file; this one compares with what remains
    // after the header and the size table. Once it passes, the copies below cannot ask for more
    // than is there.
    if (total > r.left()) {
      fail(error, "osadzone pliki wykraczaja poza koniec pliku");
      return false;
    }
    part = "osadzone pliki";
    for (int i = 0; i < kFileCount; ++i) {
      if (i == 0) section(log, "** Animacje postaci: pozycja pliku:", r.pos());
      if (i == kAnimCount) section(log, "** Animacje miesa: pozycja pliku:", r.pos());
      if (i == kAnimCount + kPartCount) section(log, "** Dźwięki: pozycja pliku:", r.pos());
      size_t k = static_cast<size_t>(i);
      // Absent files take up no bytes, so the next present one follows directly.
      if (t.sizes[k] <= 0) continue;
      size_t n = static_cast<size_t>(t.sizes[k]);
      // Recorded even when the contents are skipped, so a caller can find the file in the same
      // data later.
      t.offsets[k] = r.pos();
      if (opt.load_files) {
        t.files[k] = r.bytes(n);
      } else {
        r.skip(n);
      }
    }

    section(log, "** Ustawienia (1): pozycja pliku:", r.pos());
    part = "parametry drużyny";
    for (int32_t& p : t.params) p = r.i32();
    t.blood_colour = r.i32();

    section(log, "** Ustawienia (2): pozycja pliku:", r.pos());
    part = "ustawienia animacji";
    // Tests the whole block at once, 13 x 19 = 247 bytes, and gives the same message as a file
    // that ends early.
    if (r.left() < kAnimSettingBytes * kAnimCount) throw StreamError(part);
    for (TeamAnimSettings& a : t.anims) {
      a.delay = r.u16();
      a.hit_dx = r.i8();
      a.hit_dy = r.i8();
      a.action_frame = r.u8();
      a.push_dx = r.f32();
      a.push_dy = r.f32();
    }

    section(log, "** Ustawienia (3): pozycja pliku:", r.pos());
    part = "ustawienia mięska";
    // The six records take 18 x 6 = 108 bytes.
    if (r.left() < kPartBytes * kPartCount) throw StreamError(part);
    for (TeamPartSettings& p : t.parts) {
      p.x = r.i16();
      p.y = r.i16();
      p.frame = r.i16();
      p.anchor_x = r.i16();
      p.anchor_y = r.i16();
      p.frame_size = r.i32();
      p.frame_count = r.i32();
    }

    section(log, "** Ustawienia (4): pozycja pliku:", r.pos());
    part = "punkty klatek";
    for (auto& frames : t.frames) {
      int32_t n = r.i32();
      // The sign is tested before the cast, and the product is formed in 64 bits, where it cannot
      // overflow. With 100 bytes left, 5 frames (90 bytes) pass and 6 (108) are refused.
      if (n < 0 || static_cast<uint64_t>(n) * kFramePointBytes > r.left()) {
        fail(error, "bledna liczba klatek punktow: " + std::to_string(n));
        return false;
      }
      frames.resize(static_cast<size_t>(n));
      for (TeamFramePoints& f : frames) {
        f.body_x = r.i32();
        f.body_y = r.i32();
        f.body_angle = r.u8();
        f.hold_x = r.i32();
        f.hold_y = r.i32();
        f.hold_angle = r.u8();
      }
    }

    section(log, "** Ustawienia (5): pozycja pliku:", r.pos());
    part = "animacje bezczynności";
    {
      int32_t n = r.i32();
      if (n < 0 || static_cast<uint64_t>(n) * kIdleBytes > r.left()) {
        fail(error, "bledna liczba animacji bezczynnosci: " + std::to_string(n));
        return false;
      }
      // Also replaces the single entry a new TeamFile starts with, so a count of 0 leaves the list
      // empty.
      t.idle.resize(static_cast<size_t>(n));
      for (TeamIdleEntry& e : t.idle) {
        e.first_frame = r.i16();
        e.frame_count = r.i16();
        e.delay = r.i16();
        e.play_once = r.u8();
      }
    }

    section(log, "** Teksty dymkow: pozycja pliku:", r.pos());
    part = "teksty dymków";
    for (auto& list : t.bubbles) {
      int32_t n = r.i32();
      // Every string takes at least its 4-byte length.
      if (n < 0 || static_cast<uint64_t>(n) * 4 > r.left()) {
        fail(error, "bledna liczba tekstow dymkow: " + std::to_string(n));
        return false;
      }
      // The count has been bounded by the bytes left, so a damaged file cannot force a huge
      // reservation.
      list.reserve(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i) list.push_back(read_lstring(r, kMaxString));
    }
    // The first write to out; no earlier return has touched it.
    out = std::move(t);
    return true;
  } catch (const StreamError&) {
    // The file ends (or a length in it points) past its bytes: it was cut short or damaged.
    fail(error, cp1250::from_utf8(std::string("Plik drużyny jest ucięty lub uszkodzony (") + part + ")."));
    return false;
  }
}

bool read_team_file(const std::vector<uint8_t>& data, TeamFile& out, const TeamReadOptions& opt,
                    std::string* error) {
  // An empty vector is fine: size 0 fails the magic test before the data is looked at.
  return read_team_file(data.data(), data.size(), out, opt, error);
}

// Any change to a field here needs the same change in read_team_file and, for fixed-size records,
// in the byte constants above.
std::vector<uint8_t> write_team_file(const TeamFile& t, const TeamLog& log) {
  BinWriter w;
  w.bytes(kMagic, kMagicLen);
  write_lstring(w, t.name);
  write_lstring(w, t.author);
  w.f64(t.created);
  section(log, "** Rozmiary plikow: pozycja pliku:", w.size());
  for (int i = 0; i < kFileCount; ++i) {
    size_t k = static_cast<size_t>(i);
    // The contents decide, not the sizes entry, so the table matches the bytes that follow it.
    if (!t.files[k].empty()) {
      w.i64(static_cast<int64_t>(t.files[k].size()));
    } else {
      // Zero and negative values go back as they were read. A positive size without contents, as
      // left by reading with load_files off, becomes -1, because it would announce bytes that are
      // not written. A team meant to be saved again therefore has to be read with its files.
      w.i64(t.sizes[k] <= 0 ? t.sizes[k] : -1);
    }
  }
  for (int i = 0; i < kFileCount; ++i) {
    if (i == 0) section(log, "** Animacje postaci: pozycja pliku:", w.size());
    if (i == kAnimCount) section(log, "** Animacje miesa: pozycja pliku:", w.size());
    if (i == kAnimCount + kPartCount) section(log, "** Dźwięki: pozycja pliku:", w.size());
    // An empty slot adds nothing, which matches the reader skipping it.
    w.bytes(t.files[static_cast<size_t>(i)]);
  }
  section(log, "** Ustawienia (1): pozycja pliku:", w.size());
  for (int32_t p : t.params) w.i32(p);
  w.i32(t.blood_colour);
  section(log, "** Ustawienia (2): pozycja pliku:", w.size());
  for (const TeamAnimSettings& a : t.anims) {
    w.u16(a.delay);
    w.i8(a.hit_dx);
    w.i8(a.hit_dy);
    w.u8(a.action_frame);
    w.f32(a.push_dx);
    w.f32(a.push_dy);
  }
  section(log, "** Ustawienia (3): pozycja pliku:", w.size());
  for (const TeamPartSettings& p : t.parts) {
    w.i16(p.x);
    w.i16(p.y);
    w.i16(p.frame);
    w.i16(p.anchor_x);
    w.i16(p.anchor_y);
    w.i32(p.frame_size);
    w.i32(p.frame_count);
  }
  section(log, "** Ustawienia (4): pozycja pliku:", w.size());
  for (const auto& frames : t.frames) {
    // The count comes before the records because the reader sizes its list from it.
    w.i32(static_cast<int32_t>(frames.size()));
    for (const TeamFramePoints& f : frames) {
      w.i32(f.body_x);
      w.i32(f.body_y);
      w.u8(f.body_angle);
      w.i32(f.hold_x);
      w.i32(f.hold_y);
      w.u8(f.hold_angle);
    }
  }
  section(log, "** Ustawienia (5): pozycja pliku:", w.size());
  // An empty list is written as a count of 0 with no records.
  w.i32(static_cast<int32_t>(t.idle.size()));
  for (const TeamIdleEntry& e : t.idle) {
    w.i16(e.first_frame);
    w.i16(e.frame_count);
    w.i16(e.delay);
    w.u8(e.play_once);
  }
  section(log, "** Teksty dymkow: pozycja pliku:", w.size());
  for (const auto& list : t.bubbles) {
    w.i32(static_cast<int32_t>(list.size()));
    for (const std::string& s : list) write_lstring(w, s);
  }
  // Logged only when writing; the position here is the size of the finished file.
  section(log, "** Koniec: pozycja pliku:", w.size());
  return std::move(w.data());
}

bool save_team_file(const std::string& path, const TeamFile& team, const TeamLog& log) {
  // The team is fully serialised before the file is touched, and the result of the write is
  // returned to the caller.
  return write_file_atomic(path, write_team_file(team, log));
}
