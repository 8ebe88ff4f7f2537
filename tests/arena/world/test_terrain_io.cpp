/*
 * Checks that a terrain saved to disk comes back with its values, that damaged files and names
 * with path separators are refused, and that out-of-range values are pulled into range. A test
 * makes a temporary directory, fills a source game with distinctive values, and passes them to a
 * second game through a file or, for clamping, through an in-memory record. The full format adds
 * .k6ter to the name, while the snapshot uses the name as given.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game.h"
#include "common/binstream.h"
#include "common/paths.h"
#include "world/terrain.h"
#include "world/terrain_io.h"

namespace fs = std::filesystem;

namespace {

// Owns a directory on disk for the length of a test. Pass it by reference, since a copy would
// delete the directory on going out of scope. Tests declare it before their games, so it is
// destroyed after them.
struct TempDir {
  fs::path path;
  TempDir() {
    static int n = 0;
    // Memory-backed when the system has it: the truncation test writes many files.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path = base / ("terrain_io_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::create_directories(path / "Terrains");
  }
  ~TempDir() { fs::remove_all(path); }
};

// The pools have to exist before fill_everything indexes into them, so they are created here. The
// seed makes the random draws of later calls repeatable.
std::unique_ptr<Game> make_game(const TempDir& d, uint32_t seed = 1) {
  auto g = std::make_unique<Game>();
  g->game_dir = d.path.string();
  create_pools(*g);
  g->rng.set_seed(seed);
  return g;
}

// A small terrain with every stored field set to something other than its default.
void fill_everything(Game& g) {
  terrain_allocate(g, 7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      // The factor runs from 1 to 35, so the four bytes are 1, 2, 3 and 4 times it without a
      // carry: the last pixel is 0x2346698C. No two pixels match, so a swapped row or column shows
      // up.
      g.terrain.row(y)[x] = 0x01020304u * static_cast<uint32_t>(x + 7 * y + 1);
      g.terrain.column(x)[y] = static_cast<uint8_t>((x + y) % 11);
    }
  TWorld& w = g.world;
  w.aggression = 7;
  w.liquid_kind = 4;
  w.liquid_level = 3;
  w.liquid_rest_y = 2;
  w.liquid_y = 1;
  w.wind = -0.123456f;
  w.storm_interval = 333;
  w.cloud_amount = 44;
  w.cloud_type = 1;
  w.package_rate = 9;
  w.gravity = 0.85;
  w.time_of_day = 2312;
  g.entrance_count = 2;
  g.selected_entrance = 1;
  g.also_from_sky = 0;
  g.entrances[1].x = 5;
  g.entrances[1].admitted_teams[4] = 1;
  g.entrances[2].threshold = 55;
  g.sky.keys[5].enabled = 1;
  g.sky.keys[5].top = {1, 2, 3};
  g.sky.terrain_tint = 0xFF7F7F7Fu;
  g.sky.gradient_step = {0.1, -0.2, 0.3};
  g.sky.day_length = 25;
  g.sky.band_height = 5;  // a band height of 0 is raised to 1 on loading
  g.sky.width = 900;
  g.team(3).max_ammo = {1, 2, 3, 4};
  g.team(3).wanted_count = 60000;  // above the signed 16-bit range
  g.team(9).friends[2] = 1;
  TCharacter& c = g.characters[3];
  c.alive = 1;
  c.team = 2;
  // One third has no exact binary form, so a detour through float would change it and fail the
  // exact comparison after loading.
  c.x = 1.0 / 3.0;
  c.y = 2.5;
  c.direction = -1;
  c.strength = 150;
  c.held_kind = 3;
  // Too large for a signed byte, which would turn it into -44.
  c.held_count = -300;
  c.oxygen = 99;
  TAnimal& a = g.animals[0];
  a.alive = 1;
  a.frame = 3.14159f;
  a.health = -7;
  a.direction = -1;
  TMine& m = g.mines[g.mines.max()];
  m.alive = 1;
  m.frame = 0.3f;
  m.on_rope = 1;
  m.anchor_y = 44;
  m.countdown = 120;  // a working mine stored without a countdown would get a new one
  TItem& it = g.items[1];
  it.alive = 1;
  it.rotation = -1.1f;
  it.kind = 5;
  TCloud& cl = g.clouds[70];
  cl.alive = 1;
  cl.width = -12;
  cl.height = 300;
  cl.darkness = 0.7f;
  cl.speed = 0.05;
  TLight& l = g.lights[2];
  l.x = 3;
  l.size = -2;  // stored zero-extended, read back into 16 bits
  l.angle = 200;
  l.colour = static_cast<int32_t>(0x80FFFF00u);
  g.light_count = 2;
}

// Plain writes: the truncation loop writes hundreds of files.
bool write_plain(const std::string& path, const uint8_t* data, size_t n) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(n));
  return static_cast<bool>(f);
}

std::vector<uint8_t> file_bytes(const TempDir& d, const std::string& name) {
  std::vector<uint8_t> b;
  // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
  // Two failed reads could compare as equal, but the test is already marked as failed here.
  EXPECT_TRUE(read_file(paths::resolve(d.path.string(), "Terrains\\" + name), b));
  return b;
}

}  // namespace

TEST(TerrainIo, FullSaveLoadSaveIsByteIdenticalAndFieldsComeBackExactly) {
  TempDir d;
  auto g = make_game(d);
  fill_everything(*g);
  ASSERT_TRUE(save_terrain_full(*g, "pelny"));
  auto h = make_game(d, 9);
  ASSERT_TRUE(load_terrain_full(*h, "pelny", true));
  ASSERT_TRUE(save_terrain_full(*h, "drugi"));
  // Comparing bytes also covers stored fields that have no check of their own below. It can't
  // notice a field that both saves leave out, so values are compared one by one too.
  EXPECT_EQ(file_bytes(d, "pelny.k6ter"), file_bytes(d, "drugi.k6ter"));

  EXPECT_EQ(h->terrain.picture, g->terrain.picture);
  EXPECT_EQ(h->world.wind, -0.123456f);
  EXPECT_EQ(h->world.liquid_kind, 4);
  EXPECT_EQ(h->world.time_of_day, 2312);
  EXPECT_EQ(h->also_from_sky, 0);
  EXPECT_EQ(h->entrances[1].admitted_teams[4], 1);
  EXPECT_EQ(h->entrances[2].threshold, 55);
  EXPECT_EQ(h->sky.keys[5].top[2], 3);
  EXPECT_EQ(h->sky.gradient_step[1], -0.2);
  EXPECT_EQ(h->team(3).wanted_count, 60000);
  EXPECT_EQ(h->team(9).friends[2], 1);
  const TCharacter& c = h->characters[3];
  EXPECT_EQ(c.alive, 1);
  EXPECT_EQ(c.x, 1.0 / 3.0);
  EXPECT_EQ(c.direction, -1);
  EXPECT_EQ(c.held_count, -300);
  EXPECT_EQ(c.oxygen, 99);
  EXPECT_EQ(static_cast<uint32_t>(c.tint) >> 24, 0xFFu);
  EXPECT_GE(c.tint & 0xFF, 226u);
  EXPECT_EQ(h->animals[0].frame, 3.14159f);
  EXPECT_EQ(h->animals[0].health, -7);
  EXPECT_EQ(h->mines[h->mines.max()].frame, 0.3f);
  EXPECT_EQ(h->mines[h->mines.max()].anchor_y, 44);
  EXPECT_EQ(h->items[1].rotation, -1.1f);
  EXPECT_EQ(h->clouds[70].width, -12);
  EXPECT_EQ(h->clouds[70].darkness, 0.7f);
  EXPECT_EQ(h->lights[2].size, -2);
  EXPECT_EQ(h->lights[2].angle, 200);
  EXPECT_EQ(h->light_count, 2);
  // The liquid empties the rows under the picture.
  EXPECT_EQ(terrain_mask_at(h->terrain, 0, 5 + 30), 0);
  EXPECT_EQ(terrain_mask_at(h->terrain, 6, 4), (6 + 4) % 11);
}

TEST(TerrainIo, SnapshotRoundTripAndWithoutCharacters) {
  TempDir d;
  fs::remove_all(d.path / "Terrains");  // a fresh game directory: saving makes the folder
  auto g = make_game(d);
  fill_everything(*g);
  ASSERT_TRUE(save_terrain_fast(*g, "temp.tmp"));
  EXPECT_EQ(file_bytes(d, "temp.tmp").size(), terrain_file::head_size(7, 5));
  auto h = make_game(d);
  ASSERT_TRUE(load_terrain_fast(*h, "temp.tmp"));
  ASSERT_TRUE(save_terrain_fast(*h, "temp2.tmp"));
  EXPECT_EQ(file_bytes(d, "temp.tmp"), file_bytes(d, "temp2.tmp"));

  ASSERT_TRUE(save_terrain_full(*g, "z postaciami"));
  auto k = make_game(d);
  // Without characters the pool stays as it was: a mission placed this one just before.
  k->characters[3].alive = 1;
  k->characters[3].team = 2;
  k->characters[3].x = 42;
  k->characters[3].y = 17;
  k->characters[3].strength = 55;
  // The file holds character 3 at x 1/3 with strength 150, so finding 42 and 55 afterwards shows
  // that its record did not overwrite the pool.
  ASSERT_TRUE(load_terrain_full(*k, "z postaciami", false));
  EXPECT_EQ(k->characters.count_alive(), 1);
  EXPECT_EQ(k->characters[3].team, 2);
  EXPECT_EQ(k->characters[3].x, 42);
  EXPECT_EQ(k->characters[3].y, 17);
  EXPECT_EQ(k->characters[3].strength, 55);
  EXPECT_EQ(k->items[1].kind, 5);  // the pools after the characters are still read
  EXPECT_EQ(k->world.aggression, 7);
}

TEST(TerrainIo, RefusedFilesLeaveTheTerrainIntact) {
  TempDir d;
  auto src = make_game(d);
  fill_everything(*src);
  ASSERT_TRUE(save_terrain_full(*src, "zrodlo"));
  std::vector<uint8_t> whole = file_bytes(d, "zrodlo.k6ter");
  // The light-count trailer is optional: cuts inside it leave a whole file.
  const size_t body = whole.size() - 8;

  auto g = make_game(d, 3);
  g->terrain_edit.options.objects = 0;
  generate_terrain(*g, 420, 400);
  g->world.aggression = 2;
  // Copies, to compare with after the failed loads. This 420 by 400 terrain with aggression 2
  // differs from the file's 7 by 5 with aggression 7, so a load that stored part of its data
  // before failing would show.
  const std::vector<uint32_t> picture = g->terrain.picture;
  const std::vector<uint8_t> mask = g->terrain.mask;
  std::string path = paths::resolve(d.path.string(), "Terrains\\uciety.k6ter");
  std::string snap = paths::resolve(d.path.string(), "Terrains\\uciety");
  // Lengths go up one by one for the first 120 bytes and near the end, and by 53 in between to
  // keep the number of files down. Length 0 tries an empty file.
  for (size_t n = 0; n < body; n += (n < 120 || n > body - 200) ? 1 : 53) {
    ASSERT_TRUE(write_plain(path, whole.data(), n));
    ASSERT_FALSE(load_terrain_full(*g, "uciety", true)) << n;
    if (n < terrain_file::head_size(7, 5)) {
      ASSERT_TRUE(write_plain(snap, whole.data(), n));
      ASSERT_FALSE(load_terrain_fast(*g, "uciety")) << n;
    }
  }
  // Hostile sizes.
  for (int32_t bad : {0, -5, 2049, 0x7FFFFFFF}) {
    std::vector<uint8_t> b = whole;
    // Overwrites the leading size in a fresh copy. The remaining bytes are unchanged, so the
    // refusal has to come from that number.
    std::memcpy(b.data(), &bad, 4);
    ASSERT_TRUE(write_plain(path, b.data(), b.size()));
    EXPECT_FALSE(load_terrain_full(*g, "uciety", true));
  }
  // Names that would leave the directory are refused before any file is touched.
  EXPECT_FALSE(load_terrain_full(*g, "../Terrains/zrodlo", true));
  EXPECT_FALSE(save_terrain_full(*g, "..\\zly"));
  EXPECT_FALSE(save_terrain_fast(*g, "a/b"));
  EXPECT_EQ(g->terrain.width, 420);
  EXPECT_EQ(g->terrain.picture, picture);
  EXPECT_EQ(g->terrain.mask, mask);
  EXPECT_EQ(g->world.aggression, 2);
}

TEST(TerrainIo, OutOfRangeValuesAreClampedAndBigPoolsCut) {
  TempDir d;
  auto g = make_game(d);
  fill_everything(*g);
  // Editing the record in memory hands these values to apply_terrain_full without the file reader
  // in between.
  terrain_file::Full f = terrain_to_full(*g);
  f.world.liquid_kind = 9;
  f.world.time_of_day = 5000;
  f.entrance_count = 50;
  f.selected_entrance = -3;
  f.sky.day_length = 0;
  f.sky.band_height = 0;
  // Forty entries more than the pool holds, with the last one alive: the surplus has to be
  // dropped.
  f.characters.resize(static_cast<size_t>(g->characters.size()) + 40);
  f.characters.back().alive = 1;
  // Three entries leave out the live mine that fill_everything put at the highest index.
  f.mines.resize(3);
  f.light_count = 1000;
  auto h = make_game(d);
  apply_terrain_full(*h, f, true);
  EXPECT_EQ(h->world.liquid_kind, 5);
  EXPECT_EQ(h->world.time_of_day, 2399);
  EXPECT_EQ(h->entrance_count, 20);
  EXPECT_EQ(h->selected_entrance, 0);
  EXPECT_EQ(h->sky.day_length, 1);
  EXPECT_EQ(h->sky.band_height, 1);
  EXPECT_EQ(h->characters.size(), g->characters.size());  // the pool never grows
  EXPECT_EQ(h->mines[h->mines.max()].alive, 0);           // past the file's maximum
  EXPECT_EQ(h->light_count, kMaxLights);
}
