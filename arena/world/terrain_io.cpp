/*
 * Copies the live match state into plain file records and back, and writes or reads those records
 * as terrain files under the game directory. The short form holds only the size, picture and mask;
 * the full form adds the world settings, entrances, sky, teams, object pools, clouds and lights. A
 * save builds the whole record in memory, turns it into bytes and writes them in one go. A load
 * parses into a local record first and touches the game only when parsing succeeded, so an
 * unreadable file leaves the current terrain in place. Applying a full record sets the world
 * before the terrain, because the mask's bottom rows depend on the liquid.
 */
#include "world/terrain_io.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "app/game.h"
#include "app/log.h"
#include "common/binstream.h"
#include "common/paths.h"
#include "world/terrain.h"
#include "gfx/graphics.h"

namespace tf = terrain_file;

namespace {

// Limits a loaded value to lo..hi and logs the value as it stood in the file, so a cloud amount of
// 85 with limits 0..70 is logged as 85 and returned as 70. All three arguments share the type T; a
// field of another type than its int limits would make the deduction fail, hence the calls that
// spell out clamped<int>.
template <class T>
T clamped(Game& g, const char* what, T v, T lo, T hi) {
  if (v < lo || v > hi) {
    log_line(g, std::string("  Wartosc poza zakresem: ") + what + "=" + std::to_string(v));
    return std::clamp(v, lo, hi);
  }
  return v;
}

// Pools never grow: records past the pool's capacity are skipped, records past the file's
// maximum are left dead.
template <class P, class R, class F>
void apply_pool(Game& g, const char* what, P& pool, const std::vector<R>& recs, F&& fill) {
  // The message leaves one slot out of both counts, yet the copy below starts at slot 0. With a
  // pool of 201 slots and 301 records it reports 200 < 300, fills slots 0..200 and drops records
  // 201..300.
  if (static_cast<int>(recs.size()) > pool.size())
    log_line(g, std::string("  Pula ") + what + " mniejsza niz w pliku: " + std::to_string(pool.size() - 1) +
                    " < " + std::to_string(recs.size() - 1) + ", nadmiar pominiety");
  int n = std::min(pool.size(), static_cast<int>(recs.size()));
  for (int i = 0; i < n; ++i) fill(pool[i], recs[static_cast<size_t>(i)]);
  // Only the alive flag is cleared here; the other fields keep what the previous match left in
  // them, so they mean nothing until the slot is filled again.
  for (int i = n; i < pool.size(); ++i) pool[i].alive = 0;
}

}  // namespace

// The file's mask has no rows below the picture: its columns are height bytes long, while the live
// ones are height + 31. At height 480, column 2 starts at byte 1022 in the live mask and at byte
// 960 in the file's. The dropped rows follow from the liquid and are made again on loading.
tf::Head terrain_to_head(const Game& g) {
  const TTerrain& t = g.terrain;
  tf::Head h;
  h.width = t.width;
  h.height = t.height;
  h.picture = t.picture;
  h.mask.resize(static_cast<size_t>(t.width) * static_cast<size_t>(t.height));
  for (int x = 0; x < t.width; ++x)
    std::memcpy(h.mask.data() + static_cast<size_t>(x) * t.height, t.column(x), static_cast<size_t>(t.height));
  return h;
}

// Pools are written whole, dead slots and slot 0 included, so a record's position in the file is
// its slot number and loading puts it back in the same slot.
tf::Full terrain_to_full(const Game& g) {
  tf::Full f;
  f.head = terrain_to_head(g);
  const TWorld& w = g.world;
  tf::World& o = f.world;
  o.aggression = w.aggression;
  o.fight_own_team = w.fight_own_team;
  o.fight_without_reason = w.fight_without_reason;
  o.liquid_kind = w.liquid_kind;
  o.liquid_level = w.liquid_level;
  o.liquid_rest_y = w.liquid_rest_y;
  o.liquid_y = w.liquid_y;
  o.wind = w.wind;
  o.animals_appear = w.animals_appear;
  o.rain = w.rain;
  o.snow = w.snow;
  o.storm = w.storm;
  o.clouds = w.clouds;
  o.storm_interval = w.storm_interval;
  o.cloud_amount = w.cloud_amount;
  o.cloud_type = w.cloud_type;
  o.package_rate = w.package_rate;
  o.gravity = w.gravity;
  o.time_of_day = w.time_of_day;
  o.packages_anywhere = w.packages_anywhere;

  f.selected_entrance = g.selected_entrance;
  f.entrance_count = g.entrance_count;
  f.also_from_sky = g.also_from_sky;
  for (int i = 0; i < tf::kEntrances; ++i) {
    const TEntrance& e = g.entrances[static_cast<size_t>(i)];
    tf::Entrance& fe = f.entrances[static_cast<size_t>(i)];
    fe.x = e.x;
    fe.y = e.y;
    fe.admitted_teams = e.admitted_teams;
    fe.interval = e.interval;
    fe.threshold = e.threshold;
  }

  const TSky& s = g.sky;
  for (int i = 0; i < tf::kHours; ++i) {
    const TSkyKey& k = s.keys[static_cast<size_t>(i)];
    tf::SkyKey& fk = f.sky.keys[static_cast<size_t>(i)];
    fk.enabled = k.enabled;
    fk.top = k.top;
    fk.bottom = k.bottom;
    fk.span = k.span;
    fk.key_hour = k.key_hour;
  }
  f.sky.top_colour = s.top_colour;
  f.sky.bottom_colour = s.bottom_colour;
  // The file field is signed, so the colour's bits are carried over unchanged: 0xFFFFFFFF is held
  // as -1, and the cast back on loading restores it.
  f.sky.terrain_tint = static_cast<int32_t>(s.terrain_tint);
  f.sky.gradient = s.gradient_step;
  f.sky.band_count = s.band_count;
  f.sky.band_height = s.band_height;
  f.sky.day_length = s.day_length;
  f.sky.sky_width = s.width;
  f.sky.sky_height = s.height;
  f.sky.visible = s.visible;

  // The file counts teams from 0, the game from 1: file team 0 is team_records[1]. Record 0 of the
  // game is not written, and the loading loop uses the same shift.
  for (int i = 0; i < tf::kTeams; ++i) {
    const Tdruzyna& t = g.team_records[static_cast<size_t>(i + 1)];
    tf::Team& ft = f.teams[static_cast<size_t>(i)];
    ft.max_ammo = t.max_ammo;
    ft.initial_strength = t.initial_strength;
    ft.start_kind = t.start_kind;
    ft.start_count = t.start_count;
    ft.wanted_count = t.wanted_count;
    ft.friends = t.friends;
  }

  // The braces here and in the lists below fill the file record by position. The order must follow
  // the member order of the record's type, since two swapped fields of the same type would still
  // compile and end up in each other's place.
  for (const TCharacter& c : g.characters.rec)
    f.characters.push_back({c.team, c.x, c.y, c.alive, c.direction, c.strength, c.held_kind, c.held_count, c.oxygen});
  for (const TAnimal& a : g.animals.rec)
    f.animals.push_back({a.x, a.y, a.alive, a.kind, a.habitat, a.frame, a.direction, a.perched, a.health});
  for (const TMine& m : g.mines.rec)
    f.mines.push_back({m.x, m.y, m.alive, m.damaged, m.frame, m.kind, m.resting, m.on_rope, m.rope_length, m.anchor_x,
                       m.anchor_y, m.countdown});
  for (const TItem& it : g.items.rec)
    f.items.push_back({it.x, it.y, it.alive, it.kind, it.frame, it.rotation, it.resting});
  for (int i = 0; i < tf::kClouds; ++i) {
    const TCloud& c = g.clouds[static_cast<size_t>(i)];
    f.clouds[static_cast<size_t>(i)] = {c.x, c.y, c.speed, c.alive, c.pattern, c.width, c.height, c.colour,
                                        c.darkness, c.behind, c.mirrored};
  }
  // Size and angle are signed 16-bit values in the game and unsigned in the file. The casts keep
  // the bits, so -1 travels as 65535 and is -1 again after loading; without them the braces would
  // reject the conversion.
  for (const TLight& l : g.lights)
    f.lights.push_back({l.x, l.y, l.kind, static_cast<uint16_t>(l.size), static_cast<uint16_t>(l.angle), l.colour,
                        l.destroyable, l.effect, l.back});
  // The count is held to the last valid index, so 600 with a list of 500 lights is written as 499.
  // The inner max keeps the upper limit at 0 for an empty list, as std::clamp needs a lower limit
  // no greater than the upper one.
  f.light_count = std::clamp(g.light_count, 0, std::max(0, static_cast<int>(g.lights.size()) - 1));
  return f;
}

// Allocation comes first and discards the old terrain, so a record refused by the check below
// leaves the new blank terrain, not the previous one. It also clamps the sizes to 1..2048, which
// is why the resulting size is compared with the requested one.
void apply_terrain_head(Game& g, const tf::Head& h) {
  terrain_allocate(g, h.width, h.height);
  TTerrain& t = g.terrain;
  // The parser guarantees the sizes; a hand-made record that disagrees is not copied.
  if (t.width != h.width || t.height != h.height ||
      h.picture.size() != static_cast<size_t>(h.width) * h.height || h.mask.size() != h.picture.size())
    return;
  t.picture = h.picture;
  for (int x = 0; x < t.width; ++x)
    std::memcpy(t.column(x), h.mask.data() + static_cast<size_t>(x) * t.height, static_cast<size_t>(t.height));
  // The column copies above stop at the picture's last row; the 31 rows below it are set here from
  // the current liquid. The liquid must therefore be in g.world already. A short-form load brings
  // no liquid of its own and uses the one already set.
  popraw_dol_maski_terenu(g);
}

// Puts a parsed record into the game. Fields with a fixed range go through clamped, which logs and
// corrects them instead of refusing the file; the rest are taken as they are.
void apply_terrain_full(Game& g, const tf::Full& f, bool with_characters) {
  const tf::World& o = f.world;
  TWorld& w = g.world;
  w.aggression = clamped(g, "agresja", o.aggression, 0, 9);
  w.fight_own_team = o.fight_own_team;
  w.fight_without_reason = o.fight_without_reason;
  w.liquid_kind = clamped<int>(g, "ciecz", o.liquid_kind, 0, 5);
  w.liquid_level = o.liquid_level;
  w.liquid_rest_y = o.liquid_rest_y;
  w.liquid_y = o.liquid_y;
  w.wind = static_cast<float>(o.wind);
  w.animals_appear = o.animals_appear;
  w.rain = o.rain;
  w.snow = o.snow;
  w.storm = o.storm;
  w.clouds = o.clouds;
  w.storm_interval = clamped(g, "burza", o.storm_interval, 1, 1 << 30);
  w.cloud_amount = clamped(g, "chmury", o.cloud_amount, 0, 70);
  w.cloud_type = clamped<int>(g, "typ chmur", o.cloud_type, 0, 1);
  w.package_rate = clamped(g, "paczki", o.package_rate, 0, 10);
  w.gravity = o.gravity;
  w.time_of_day = clamped(g, "czas", o.time_of_day, 0, 2399);
  w.packages_anywhere = o.packages_anywhere;

  // Must stay after the liquid fields above: moved earlier, the mask's bottom rows would be made
  // for the previous world's liquid, giving a floor where things should sink out, or the reverse.
  apply_terrain_head(g, f.head);

  g.entrance_count = clamped(g, "wejscia", f.entrance_count, 0, tf::kMaxEntranceCount);
  g.selected_entrance = clamped(g, "wybrane wejscie", f.selected_entrance, 0, tf::kMaxEntranceCount);
  g.also_from_sky = f.also_from_sky;
  for (int i = 0; i < tf::kEntrances; ++i) {
    const tf::Entrance& fe = f.entrances[static_cast<size_t>(i)];
    TEntrance& e = g.entrances[static_cast<size_t>(i)];
    e.x = fe.x;
    e.y = fe.y;
    e.admitted_teams = fe.admitted_teams;
    e.interval = fe.interval;
    e.threshold = fe.threshold;
  }

  TSky& s = g.sky;
  for (int i = 0; i < tf::kHours; ++i) {
    const tf::SkyKey& fk = f.sky.keys[static_cast<size_t>(i)];
    TSkyKey& k = s.keys[static_cast<size_t>(i)];
    k.enabled = fk.enabled;
    k.top = fk.top;
    k.bottom = fk.bottom;
    k.span = fk.span;
    k.key_hour = fk.key_hour;
  }
  s.top_colour = f.sky.top_colour;
  s.bottom_colour = f.sky.bottom_colour;
  s.terrain_tint = static_cast<uint32_t>(f.sky.terrain_tint);
  s.gradient_step = f.sky.gradient;
  // The lower limit of 1 here and on the next two lines keeps zero and negative values out of the
  // band count, band height and day length.
  s.band_count = clamped(g, "pasy nieba", f.sky.band_count, 1, 1 << 20);
  s.band_height = clamped(g, "wysokosc pasa", f.sky.band_height, 1, 1 << 20);
  s.day_length = clamped(g, "dlugosc dnia", f.sky.day_length, 1, 1 << 30);
  s.width = f.sky.sky_width;
  s.height = f.sky.sky_height;
  s.visible = f.sky.visible;

  for (int i = 0; i < tf::kTeams; ++i) {
    const tf::Team& ft = f.teams[static_cast<size_t>(i)];
    // Only the six fields below are replaced; whatever else the team record holds survives the
    // load, unlike the pool records, which are reset first.
    Tdruzyna& t = g.team_records[static_cast<size_t>(i + 1)];
    t.max_ammo = ft.max_ammo;
    t.initial_strength = ft.initial_strength;
    t.start_kind = ft.start_kind;
    t.start_count = ft.start_count;
    t.wanted_count = static_cast<uint16_t>(ft.wanted_count);
    t.friends = ft.friends;
  }

  // Every record starts from its defaults, so the fields that live only during a match
  // (velocities, states, targets, animation) are reset as after a spawn.
  // Without characters the pool is left as it is: a mission has just placed its own.
  if (with_characters) apply_pool(g, "postaci", g.characters, f.characters, [&](TCharacter& c, const tf::Character& r) {
    c = TCharacter{};
    // One draw fills the red, green and blue bytes alike, giving each character its own opaque
    // shade of grey: a draw of 20 gives 235, so the tint is 0xFFEBEBEB. The file holds no tint, so
    // it differs from load to load.
    uint32_t v = static_cast<uint32_t>(255 - g.random(30));
    c.tint = 0xFF000000u | v << 16 | v << 8 | v;
    c.team = r.team;
    c.x = r.x;
    c.y = r.y;
    c.alive = r.alive;
    c.direction = r.direction;
    c.strength = r.strength;
    c.held_kind = r.held_kind;
    c.held_count = static_cast<int16_t>(r.held_count);
    c.oxygen = r.oxygen;
  });
  apply_pool(g, "zwierzat", g.animals, f.animals, [&](TAnimal& a, const tf::Animal& r) {
    a = TAnimal{};
    a.x = r.x;
    a.y = r.y;
    a.alive = r.alive;
    a.kind = r.kind;
    a.habitat = r.habitat;
    a.frame = static_cast<float>(r.frame);
    a.direction = r.direction;
    a.perched = r.perched;
    a.health = static_cast<int16_t>(r.health);
    // Called last, so that it works on the loaded fields and not on the defaults; a new field has
    // to be copied above this line.
    mend_loaded_animal(a);
  });
  apply_pool(g, "min", g.mines, f.mines, [&](TMine& m, const tf::Mine& r) {
    m = TMine{};
    m.x = r.x;
    m.y = r.y;
    m.alive = r.alive;
    m.damaged = r.damaged;
    m.frame = static_cast<float>(r.frame);
    m.kind = r.kind;
    m.resting = r.resting;
    m.on_rope = r.on_rope;
    m.rope_length = r.rope_length;
    m.anchor_x = r.anchor_x;
    m.anchor_y = r.anchor_y;
    m.countdown = r.countdown;
    // The phase is not in the file; a separate draw for each mine keeps them from all starting in
    // step.
    m.phase = static_cast<int8_t>(g.random(15));
    mend_loaded_mine(g, m);
  });
  apply_pool(g, "przedmiotow", g.items, f.items, [&](TItem& it, const tf::Item& r) {
    it = TItem{};
    it.x = r.x;
    it.y = r.y;
    it.alive = r.alive;
    it.kind = r.kind;
    it.frame = static_cast<float>(r.frame);
    it.rotation = static_cast<float>(r.rotation);
    it.resting = r.resting;
    mend_loaded_item(it);
  });
  // Both sides have the same fixed number of clouds, so no count check is needed. The records are
  // not reset first; fields not listed here keep their values.
  for (int i = 0; i < tf::kClouds; ++i) {
    const tf::Cloud& r = f.clouds[static_cast<size_t>(i)];
    TCloud& c = g.clouds[static_cast<size_t>(i)];
    c.x = r.x;
    c.y = r.y;
    c.speed = r.speed;
    c.alive = r.alive;
    c.pattern = r.pattern;
    c.width = static_cast<int16_t>(r.width);
    c.height = static_cast<int16_t>(r.height);
    c.colour = r.colour;
    c.darkness = static_cast<float>(r.darkness);
    c.behind = r.behind;
    c.mirrored = r.mirrored;
  }
  // Lights follow the same rule as the pools: the list keeps its size and surplus records are
  // logged and dropped.
  size_t nl = std::min(g.lights.size(), f.lights.size());
  if (f.lights.size() > g.lights.size())
    log_line(g, "  Lista swiatel mniejsza niz w pliku, nadmiar pominiety");
  for (size_t i = 0; i < nl; ++i) {
    const tf::Light& r = f.lights[i];
    TLight& l = g.lights[i];
    l.x = r.x;
    l.y = r.y;
    l.kind = r.kind;
    l.size = static_cast<int16_t>(r.size);
    l.angle = static_cast<int16_t>(r.angle);
    l.colour = r.colour;
    l.destroyable = r.destroyable;
    l.effect = r.effect;
    l.back = r.back;
  }
  // Slots past the file's records go back to full defaults, so no light of the previous terrain
  // stays behind.
  for (size_t i = nl; i < g.lights.size(); ++i) g.lights[i] = TLight{};
  // light_count is an index of the last light, not a number of lights, hence the - 1: a count of
  // 250 with only 200 lights copied becomes 199. A negative count in the record leaves the current
  // one as it is.
  if (f.light_count >= 0) g.light_count = std::min(f.light_count, static_cast<int32_t>(nl) - 1);
}

namespace {

bool save_bytes(Game& g, const std::string& game_path, const std::vector<uint8_t>& bytes) {
  // The directory is made when a fresh game directory has none yet.
  std::string dir = paths::resolve(g.game_dir, "Terrains");
  if (dir.empty()) return false;
  std::error_code ec;
  // The overload with an error code does not throw. The code is not examined, because a directory
  // that could not be made shows up as a failed write below.
  std::filesystem::create_directories(dir, ec);
  std::string path = paths::resolve(g.game_dir, game_path);
  return !path.empty() && write_file_atomic(path, bytes);
}

// The size limit is handed to the reader, so it applies before any parsing. An empty resolved path
// counts as a failed read.
bool read_bytes(Game& g, const std::string& game_path, std::vector<uint8_t>& bytes) {
  std::string path = paths::resolve(g.game_dir, game_path);
  return !path.empty() && read_file(path, bytes, tf::kMaxFileSize);
}

}  // namespace

// An empty path from snapshot_path means that the name was refused. Both checks come before the
// progress message is shown, so the early return has nothing to hide again.
bool save_terrain_fast(Game& g, const std::string& name) {
  log_line(g, "Zapisywanie terenu w trybie FAST do pliku: " + name);
  std::string gp = tf::snapshot_path(name);
  if (gp.empty() || g.terrain.width <= 0) {
    log_line(g, "Blad zapisu terenu: niepoprawna nazwa lub brak terenu");
    return false;
  }
  pokaz_wczytywanie(g, "Zapisywanie terenu");
  bool ok = save_bytes(g, gp, tf::write_snapshot(terrain_to_head(g)));
  schowaj_wczytywanie(g);
  log_line(g, ok ? "Zapis terenu w trybie FAST zakonczony powodzeniem" : "Blad zapisu terenu do pliku: " + name);
  return ok;
}

bool save_terrain_full(Game& g, const std::string& name) {
  log_line(g, "Zapisywanie terenu w trybie PELNYM do pliku: " + name);
  std::string gp = tf::full_path(name);
  if (gp.empty() || g.terrain.width <= 0) {
    log_line(g, "Blad zapisu terenu: niepoprawna nazwa lub brak terenu");
    return false;
  }
  pokaz_wczytywanie(g, "Zapisywanie terenu");
  // The record and its bytes are complete before the file is touched, and the result covers the
  // directory, the path and the write together.
  bool ok = save_bytes(g, gp, tf::write_full(terrain_to_full(g)));
  schowaj_wczytywanie(g);
  log_line(g, ok ? "Zapis terenu w trybie PELNYM zakonczony powodzeniem" : "Blad zapisu terenu do pliku: " + name);
  return ok;
}

// Replaces only the picture, mask and size; the world, sky, teams and objects of the current game
// stay as they are.
bool load_terrain_fast(Game& g, const std::string& name) {
  log_line(g, "Wczytywanie terenu w trybie FAST z pliku: " + name);
  std::string gp = tf::snapshot_path(name);
  std::vector<uint8_t> bytes;
  if (gp.empty() || !read_bytes(g, gp, bytes)) {
    log_line(g, "Blad odczytu terenu: nie mozna otworzyc pliku " + name);
    return false;
  }
  pokaz_wczytywanie(g, "Wczytywanie terenu");
  tf::Head head;
  std::string err;
  bool ok = tf::parse_snapshot(bytes.data(), bytes.size(), head, &err);
  if (ok) apply_terrain_head(g, head);
  schowaj_wczytywanie(g);
  log_line(g, ok ? "Odczyt terenu w trybie FAST zakonczony powodzeniem" : "Blad odczytu terenu: " + err);
  return ok;
}

// On failure *why, when given, receives the reason, either a fixed text for an unreadable file or
// the parser's message; on success it is not written. with_characters = false keeps the characters
// already in the pool.
bool load_terrain_full(Game& g, const std::string& name, bool with_characters, std::string* why) {
  log_line(g, "Wczytywanie terenu w trybie PELNYM z pliku: " + name);
  std::string gp = tf::full_path(name);
  std::vector<uint8_t> bytes;
  if (gp.empty() || !read_bytes(g, gp, bytes)) {
    log_line(g, "Blad odczytu terenu: nie mozna otworzyc pliku " + name);
    if (why) *why = "nie mozna otworzyc pliku";
    return false;
  }
  pokaz_wczytywanie(g, "Wczytywanie terenu");
  tf::Full full;
  std::string err;
  bool ok = tf::parse_full(bytes.data(), bytes.size(), full, &err);
  // The parsed record has its own picture and mask, so the file's bytes are released before the
  // game allocates its terrain. Otherwise a 2048 x 2048 picture, 16 MiB of pixels, could be held
  // three times at once.
  bytes.clear();
  bytes.shrink_to_fit();
  if (ok) apply_terrain_full(g, full, with_characters);
  schowaj_wczytywanie(g);
  log_line(g, ok ? "Odczyt terenu w trybie PELNYM zakonczony powodzeniem" : "Blad odczytu terenu: " + err);
  if (!ok && why) *why = err;
  return ok;
}
