/*
 * Converts terrain files between bytes and plain records. Both layouts start with the same head
 * (sides, picture, marker, mask), handled by read_head and write_head; a full terrain continues
 * with a body in a fixed field order. Apart from the mask marker and the optional light count the
 * data carries no tags, so read_full_body and write_full_body must list the same fields in the
 * same order and widths. Internal readers report bad data by throwing StreamError through fail,
 * and the public parse functions turn that into false and a message.
 */
#include "common/terrain_file.h"

#include <algorithm>
#include <cstring>

#include "common/binstream.h"
#include "common/paths.h"

namespace terrain_file {

namespace {

// Stored record sizes of the pools.
constexpr size_t kCharacterBytes = 1 + 8 + 8 + 1 + 1 + 4 + 1 + 4 + 4;
// These sums follow the order in which the fields are read and must change together with the
// reader and the writer. An animal takes 33 bytes. sizeof of the struct would not do, since the
// compiler may pad it.
constexpr size_t kAnimalBytes = 8 + 8 + 1 + 1 + 1 + 8 + 1 + 1 + 4;
// 45 bytes; the last term covers rope_length, anchor_x, anchor_y and countdown.
constexpr size_t kMineBytes = 8 + 8 + 1 + 1 + 8 + 1 + 1 + 1 + 4 * 4;
constexpr size_t kItemBytes = 8 + 8 + 1 + 1 + 8 + 8 + 1;
// 48 bytes a record. Clouds have no stored count, so this size is used for one check of the whole
// block.
constexpr size_t kCloudBytes = 8 * 3 + 1 + 1 + 4 * 3 + 8 + 1 + 1;
constexpr size_t kLightBytes = 4 + 4 + 1 + 4 + 4 + 4 + 1 + 1 + 1;

// Throws, so code after a failed check does not run. Call it only beneath a function that catches
// StreamError.
void fail(const char* why) { throw StreamError(why); }

void read_head(BinReader& r, Head& h) {
  h.width = r.i32();
  h.height = r.i32();
  if (h.width < 1 || h.width > kMaxSide || h.height < 1 || h.height > kMaxSide) fail("terrain size out of range");
  size_t w = static_cast<size_t>(h.width), hh = static_cast<size_t>(h.height);
  // Five bytes a pixel: four of colour and one of mask. Checking before the resizes keeps a short
  // file with large sides from causing big allocations. The side limit keeps the product small:
  // 2048 x 2048 x 5 is 20,971,520.
  if (r.left() < w * hh * 5 + sizeof(kMaskMarker)) fail("file shorter than its picture and mask");
  h.picture.resize(w * hh);
  const uint8_t* p = r.view(w * hh * 4);
  // Assembled byte by byte, lowest first, so the result does not depend on the host's byte order.
  for (size_t i = 0; i < w * hh; ++i, p += 4)
    h.picture[i] = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                   static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  r.skip(sizeof(kMaskMarker));  // the marker is not checked, as the format always was
  h.mask.resize(w * hh);
  r.bytes(h.mask.data(), h.mask.size());
}

void write_head(BinWriter& w, const Head& h) {
  w.i32(h.width);
  w.i32(h.height);
  // Negative sides count as zero, as in head_size; cast directly they would become huge unsigned
  // numbers.
  size_t n = static_cast<size_t>(h.width > 0 ? h.width : 0) * static_cast<size_t>(h.height > 0 ? h.height : 0);
  std::vector<uint8_t>& out = w.data();
  size_t at = out.size();
  // The space is zero-filled first, so a picture shorter than width x height leaves zeros at its
  // end, and a longer one is cut by the loop below. The offset is kept as an index because
  // resizing may move the buffer.
  out.resize(at + n * 4, 0);
  for (size_t i = 0; i < n && i < h.picture.size(); ++i) {
    uint32_t v = h.picture[i];
    out[at + i * 4] = static_cast<uint8_t>(v);
    out[at + i * 4 + 1] = static_cast<uint8_t>(v >> 8);
    out[at + i * 4 + 2] = static_cast<uint8_t>(v >> 16);
    out[at + i * 4 + 3] = static_cast<uint8_t>(v >> 24);
  }
  w.bytes(kMaskMarker, sizeof(kMaskMarker));
  at = out.size();
  out.resize(at + n, 0);
  // An empty mask is skipped because its data pointer may be null, which memcpy does not allow
  // even for zero bytes.
  if (!h.mask.empty()) std::memcpy(out.data() + at, h.mask.data(), std::min(n, h.mask.size()));
}

template <size_t N>
void read_bytes(BinReader& r, std::array<uint8_t, N>& a) { r.bytes(a.data(), N); }
template <size_t N>
void write_bytes(BinWriter& w, const std::array<uint8_t, N>& a) { w.bytes(a.data(), N); }

// A pool's maximum, checked against the bytes that are left for its records.
size_t read_pool_count(BinReader& r, size_t record_bytes) {
  int32_t n = r.i32();
  if (n < 0 || n > kMaxPoolMax) fail("pool maximum out of range");
  // The file stores the highest index, not the count: 99 means 100 records, which for characters
  // is 3200 bytes that must still be left. A stored 0 therefore still means one record.
  size_t count = static_cast<size_t>(n) + 1;
  if (count * record_bytes > r.left()) fail("pool runs past end of data");
  return count;
}

// An empty pool is stored as maximum 0, the same as a pool of one record. The caller must then
// write one blank record, or the reader would take the following bytes for it.
void write_pool_count(BinWriter& w, size_t records) {
  w.i32(records == 0 ? 0 : static_cast<int32_t>(records - 1));
}

// Reads straight into f, so a failure midway leaves it partly filled. Flags and kinds are taken as
// stored, without range checks; the checks here concern pool sizes, the cloud block and the light
// count.
void read_full_body(BinReader& r, Full& f) {
  World& o = f.world;
  o.aggression = r.i32();
  o.fight_own_team = r.u8();
  o.fight_without_reason = r.u8();
  o.liquid_kind = r.u8();
  o.liquid_level = r.i32();
  o.liquid_rest_y = r.i32();
  o.liquid_y = r.i32();
  o.wind = r.f64();
  o.animals_appear = r.u8();
  o.rain = r.u8();
  o.snow = r.u8();
  o.storm = r.u8();
  o.clouds = r.u8();
  o.storm_interval = r.i32();
  o.cloud_amount = r.i32();
  o.cloud_type = r.u8();
  o.package_rate = r.i32();
  o.gravity = r.f64();
  o.time_of_day = r.i32();
  o.packages_anywhere = r.u8();

  f.selected_entrance = r.i32();
  f.entrance_count = r.i32();
  f.also_from_sky = r.u8();
  for (Entrance& e : f.entrances) {
    e.x = r.i32();
    e.y = r.i32();
    read_bytes(r, e.admitted_teams);
    e.interval = r.i32();
    e.threshold = r.i32();
  }

  Sky& s = f.sky;
  for (SkyKey& k : s.keys) {
    k.enabled = r.u8();
    read_bytes(r, k.top);
    read_bytes(r, k.bottom);
    k.span = r.u8();
    k.key_hour = r.u8();
  }
  s.top_colour = r.i32();
  s.bottom_colour = r.i32();
  s.terrain_tint = r.i32();
  for (double& d : s.gradient) d = r.f64();
  s.band_count = r.i32();
  s.band_height = r.i32();
  s.day_length = r.i32();
  s.sky_width = r.i32();
  s.sky_height = r.i32();
  read_bytes(r, s.visible);

  for (Team& t : f.teams) {
    for (int32_t& a : t.max_ammo) a = r.i32();
    t.initial_strength = r.i32();
    t.start_kind = r.u8();
    t.start_count = r.u8();
    t.wanted_count = r.i32();
    read_bytes(r, t.friends);
  }

  // The count is checked against the remaining bytes before the resize, so the pool allocation is
  // bounded by the data. The other pools follow the same pattern.
  f.characters.resize(read_pool_count(r, kCharacterBytes));
  for (Character& c : f.characters) {
    c.team = r.u8();
    c.x = r.f64();
    c.y = r.f64();
    c.alive = r.u8();
    c.direction = r.i8();
    c.strength = r.i32();
    c.held_kind = r.u8();
    c.held_count = r.i32();
    c.oxygen = r.i32();
  }
  f.animals.resize(read_pool_count(r, kAnimalBytes));
  for (Animal& a : f.animals) {
    a.x = r.f64();
    a.y = r.f64();
    a.alive = r.u8();
    a.kind = r.u8();
    a.habitat = r.u8();
    a.frame = r.f64();
    a.direction = r.i8();
    a.perched = r.u8();
    a.health = r.i32();
  }
  f.mines.resize(read_pool_count(r, kMineBytes));
  for (Mine& m : f.mines) {
    m.x = r.f64();
    m.y = r.f64();
    m.alive = r.u8();
    m.damaged = r.u8();
    m.frame = r.f64();
    m.kind = r.u8();
    m.resting = r.u8();
    m.on_rope = r.u8();
    m.rope_length = r.i32();
    m.anchor_x = r.i32();
    m.anchor_y = r.i32();
    m.countdown = r.i32();
  }
  f.items.resize(read_pool_count(r, kItemBytes));
  for (Item& it : f.items) {
    it.x = r.f64();
    it.y = r.f64();
    it.alive = r.u8();
    it.kind = r.u8();
    it.frame = r.f64();
    it.rotation = r.f64();
    it.resting = r.u8();
  }
  // 71 clouds of 48 bytes need 3408 bytes.
  if (r.left() < kClouds * kCloudBytes) fail("clouds run past end of data");
  for (Cloud& c : f.clouds) {
    c.x = r.f64();
    c.y = r.f64();
    c.speed = r.f64();
    c.alive = r.u8();
    c.pattern = r.u8();
    c.width = r.i32();
    c.height = r.i32();
    c.colour = r.i32();
    c.darkness = r.f64();
    c.behind = r.u8();
    c.mirrored = r.u8();
  }
  f.lights.resize(read_pool_count(r, kLightBytes));
  for (Light& l : f.lights) {
    l.x = r.i32();
    l.y = r.i32();
    l.kind = r.u8();
    l.size = r.i32();
    l.angle = r.i32();
    l.colour = r.i32();
    l.destroyable = r.u8();
    l.effect = r.u8();
    l.back = r.u8();
  }
  // Set explicitly because the caller may pass in a record that held another terrain.
  f.light_count = -1;
  // The trailer takes eight bytes, a four-byte tag and a four-byte count. Fewer bytes or another
  // tag are not an error and leave the count at -1.
  if (r.left() >= 8) {
    const uint8_t* tag = r.view(4);
    if (std::memcmp(tag, kLightCountTag, 4) == 0) {
      int32_t n = r.i32();
      // The count may be at most the pool's maximum: with 101 light records, 100 is accepted and
      // 101 refused.
      if (n < 0 || static_cast<size_t>(n) >= f.lights.size()) fail("light count out of range");
      f.light_count = n;
    }
  }
}

// Mirrors read_full_body field by field. A field added, moved or widened on one side alone shifts
// everything after it.
void write_full_body(BinWriter& w, const Full& f) {
  const World& o = f.world;
  w.i32(o.aggression);
  w.u8(o.fight_own_team);
  w.u8(o.fight_without_reason);
  w.u8(o.liquid_kind);
  w.i32(o.liquid_level);
  w.i32(o.liquid_rest_y);
  w.i32(o.liquid_y);
  w.f64(o.wind);
  w.u8(o.animals_appear);
  w.u8(o.rain);
  w.u8(o.snow);
  w.u8(o.storm);
  w.u8(o.clouds);
  w.i32(o.storm_interval);
  w.i32(o.cloud_amount);
  w.u8(o.cloud_type);
  w.i32(o.package_rate);
  w.f64(o.gravity);
  w.i32(o.time_of_day);
  w.u8(o.packages_anywhere);

  w.i32(f.selected_entrance);
  w.i32(f.entrance_count);
  w.u8(f.also_from_sky);
  for (const Entrance& e : f.entrances) {
    w.i32(e.x);
    w.i32(e.y);
    write_bytes(w, e.admitted_teams);
    w.i32(e.interval);
    w.i32(e.threshold);
  }

  const Sky& s = f.sky;
  for (const SkyKey& k : s.keys) {
    w.u8(k.enabled);
    write_bytes(w, k.top);
    write_bytes(w, k.bottom);
    w.u8(k.span);
    w.u8(k.key_hour);
  }
  w.i32(s.top_colour);
  w.i32(s.bottom_colour);
  w.i32(s.terrain_tint);
  for (double d : s.gradient) w.f64(d);
  w.i32(s.band_count);
  w.i32(s.band_height);
  w.i32(s.day_length);
  w.i32(s.sky_width);
  w.i32(s.sky_height);
  write_bytes(w, s.visible);

  for (const Team& t : f.teams) {
    for (int32_t a : t.max_ammo) w.i32(a);
    w.i32(t.initial_strength);
    w.u8(t.start_kind);
    w.u8(t.start_count);
    w.i32(t.wanted_count);
    write_bytes(w, t.friends);
  }

  write_pool_count(w, f.characters.size());
  for (const Character& c : f.characters) {
    w.u8(c.team);
    w.f64(c.x);
    w.f64(c.y);
    w.u8(c.alive);
    w.i8(c.direction);
    w.i32(c.strength);
    w.u8(c.held_kind);
    w.i32(c.held_count);
    w.i32(c.oxygen);
  }
  // Supplies the one blank record that write_pool_count promised for an empty pool. Read back, the
  // pool then holds one zeroed character instead of none; the other pools do the same.
  if (f.characters.empty()) w.data().resize(w.size() + kCharacterBytes, 0);
  write_pool_count(w, f.animals.size());
  for (const Animal& a : f.animals) {
    w.f64(a.x);
    w.f64(a.y);
    w.u8(a.alive);
    w.u8(a.kind);
    w.u8(a.habitat);
    w.f64(a.frame);
    w.i8(a.direction);
    w.u8(a.perched);
    w.i32(a.health);
  }
  if (f.animals.empty()) w.data().resize(w.size() + kAnimalBytes, 0);
  write_pool_count(w, f.mines.size());
  for (const Mine& m : f.mines) {
    w.f64(m.x);
    w.f64(m.y);
    w.u8(m.alive);
    w.u8(m.damaged);
    w.f64(m.frame);
    w.u8(m.kind);
    w.u8(m.resting);
    w.u8(m.on_rope);
    w.i32(m.rope_length);
    w.i32(m.anchor_x);
    w.i32(m.anchor_y);
    w.i32(m.countdown);
  }
  if (f.mines.empty()) w.data().resize(w.size() + kMineBytes, 0);
  write_pool_count(w, f.items.size());
  for (const Item& it : f.items) {
    w.f64(it.x);
    w.f64(it.y);
    w.u8(it.alive);
    w.u8(it.kind);
    w.f64(it.frame);
    w.f64(it.rotation);
    w.u8(it.resting);
  }
  if (f.items.empty()) w.data().resize(w.size() + kItemBytes, 0);
  for (const Cloud& c : f.clouds) {
    w.f64(c.x);
    w.f64(c.y);
    w.f64(c.speed);
    w.u8(c.alive);
    w.u8(c.pattern);
    w.i32(c.width);
    w.i32(c.height);
    w.i32(c.colour);
    w.f64(c.darkness);
    w.u8(c.behind);
    w.u8(c.mirrored);
  }
  write_pool_count(w, f.lights.size());
  for (const Light& l : f.lights) {
    w.i32(l.x);
    w.i32(l.y);
    w.u8(l.kind);
    w.i32(l.size);
    w.i32(l.angle);
    w.i32(l.colour);
    w.u8(l.destroyable);
    w.u8(l.effect);
    w.u8(l.back);
  }
  if (f.lights.empty()) w.data().resize(w.size() + kLightBytes, 0);
  // A negative count leaves the trailer out, so a terrain read without one is written without one.
  if (f.light_count >= 0) {
    w.bytes(kLightCountTag, sizeof(kLightCountTag));
    w.i32(f.light_count);
  }
}

}  // namespace

// A 100 x 50 head takes 8 + 20000 + 5 + 5000 = 25013 bytes. It must match what write_head emits.
size_t head_size(int32_t w, int32_t h) {
  size_t n = static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0);
  return 8 + n * 4 + sizeof(kMaskMarker) + n;
}

// Bytes after the mask are not looked at, so the head of a full terrain can be read this way too.
bool parse_snapshot(const uint8_t* data, size_t size, Head& out, std::string* error) {
  try {
    BinReader r(data, size);
    read_head(r, out);
    return true;
  } catch (const StreamError& e) {
    if (error) *error = e.what();
    return false;
  }
}

// The picture and the pools are allocated while parsing, so running out of memory is reported like
// bad data instead of reaching the caller as an exception.
bool parse_full(const uint8_t* data, size_t size, Full& out, std::string* error) {
  try {
    BinReader r(data, size);
    read_head(r, out.head);
    read_full_body(r, out);
    return true;
  } catch (const StreamError& e) {
    if (error) *error = e.what();
    return false;
  } catch (const std::bad_alloc&) {
    if (error) *error = "out of memory";
    return false;
  }
}

std::vector<uint8_t> write_snapshot(const Head& head) {
  BinWriter w;
  w.data().reserve(head_size(head.width, head.height));
  write_head(w, head);
  // data() gives a reference, so without the move the whole buffer would be copied on return.
  return std::move(w.data());
}

std::vector<uint8_t> write_full(const Full& full) {
  BinWriter w;
  // 8192 is a starting allowance for the body, not a limit; the buffer grows when the pools need
  // more.
  w.data().reserve(head_size(full.head.width, full.head.height) + 8192);
  write_head(w, full.head);
  write_full_body(w, full);
  return std::move(w.data());
}

std::string snapshot_path(std::string_view name) {
  if (!paths::is_safe_name(name)) return {};
  return "Terrains\\" + std::string(name);
}

// The name is checked before the suffix is added, and a refused name gives an empty path, which
// callers must test for.
std::string full_path(std::string_view name) {
  if (!paths::is_safe_name(name)) return {};
  return "Terrains\\" + std::string(name) + ".k6ter";
}

}  // namespace terrain_file
