/*
 * Checks the terrain format in its two forms: a snapshot with just the size, picture and mask, and
 * a full file that continues with world settings, teams, object pools and lights. hand_built_full
 * writes a tiny terrain field by field without the library's own writer, so parse_full is held to
 * the layout and write_full must reproduce the same bytes. The other tests cut that file short or
 * overwrite single numbers in it and expect a refusal. Sizes and offsets are summed by hand from
 * the field widths, so they change together with the builder.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/binstream.h"
#include "common/terrain_file.h"

namespace tf = terrain_file;

namespace {

// A 2 x 1 full terrain written field by field in file order, with one record in every
// pool (maximum 0) and values that differ from field to field.
std::vector<uint8_t> hand_built_full(bool light_trailer) {
  // The order and width of these writes are the format under test. Moving or resizing one shifts
  // everything after it, along with the offsets in HostileSizesAndCounts.
  BinWriter w;
  w.i32(2);
  w.i32(1);
  w.u32(0xFF112233u);  // picture: B G R A bytes
  w.u32(0x00000000u);
  w.bytes("MaSk=", 5);
  w.u8(7);  // mask column 0
  w.u8(0);  // mask column 1
  // world
  w.i32(6); w.u8(1); w.u8(0); w.u8(3); w.i32(40); w.i32(-39); w.i32(-38);
  // 0.3f widened to double is not the same number as 0.3, so the test compares with the same cast
  // to get an exact match.
  w.f64(static_cast<double>(0.3f)); w.u8(1); w.u8(0); w.u8(1); w.u8(0); w.u8(1);
  w.i32(250); w.i32(33); w.u8(1); w.i32(4); w.f64(1.25); w.i32(1530); w.u8(1);
  // entrances
  w.i32(2); w.i32(3); w.u8(0);
  // Each of the 21 entrances takes 26 bytes: two coordinates, ten team flags and two more Int32.
  for (int i = 0; i < 21; ++i) {
    w.i32(100 + i); w.i32(200 + i);
    // Makes a chequered pattern that reveals swapped indices: entrance 3 admits team 0 but not
    // team 1.
    for (int t = 0; t < 10; ++t) w.u8(static_cast<uint8_t>((i + t) & 1));
    w.i32(10 + i); w.i32(90 - i);
  }
  // sky
  for (int h = 0; h < 24; ++h) {
    // Nine bytes an hour. Hours divisible by 3 are enabled, and the last byte names the nearest
    // such hour at or before this one: 23 / 3 * 3 = 21.
    w.u8(h % 3 == 0); for (int c = 0; c < 6; ++c) w.u8(static_cast<uint8_t>(h * 10 + c)); w.u8(3); w.u8(static_cast<uint8_t>(h / 3 * 3));
  }
  w.i32(static_cast<int32_t>(0xFF102030u)); w.i32(static_cast<int32_t>(0xFF405060u)); w.i32(static_cast<int32_t>(0xFFE0E0E0u));
  w.f64(-0.5); w.f64(0.25); w.f64(1.0 / 3.0);
  w.i32(100); w.i32(7); w.i32(40); w.i32(1200); w.i32(700);
  for (int k = 0; k < 5; ++k) w.u8(static_cast<uint8_t>(k & 1));
  // teams
  for (int t = 0; t < 10; ++t) {
    for (int a = 0; a < 4; ++a) w.i32(t * 10 + a);
    w.i32(100 + t); w.u8(static_cast<uint8_t>(t)); w.u8(static_cast<uint8_t>(2 * t)); w.i32(5 + t);
    // Each team is marked as a friend of itself alone, so a shifted row or column would show.
    for (int f = 0; f < 10; ++f) w.u8(f == t);
  }
  // characters: N = 0, one record
  w.i32(0); w.u8(4); w.f64(12.5); w.f64(-3.25); w.u8(1); w.i8(-1); w.i32(77); w.u8(2); w.i32(-5); w.i32(300);
  // animals
  w.i32(0); w.f64(1.5); w.f64(2.5); w.u8(1); w.u8(3); w.u8(2); w.f64(static_cast<double>(4.75f)); w.i8(-1); w.u8(1); w.i32(-20);
  // mines
  w.i32(0); w.f64(5.0); w.f64(6.0); w.u8(1); w.u8(1); w.f64(static_cast<double>(0.1f)); w.u8(2); w.u8(1); w.u8(1);
  // These four Int32 close a mine record of 45 bytes; the -1 is the countdown and checks that it
  // is read as signed.
  w.i32(15); w.i32(5); w.i32(21); w.i32(-1);
  // items
  w.i32(0); w.f64(8.0); w.f64(9.0); w.u8(1); w.u8(6); w.f64(2.0); w.f64(static_cast<double>(-0.7f)); w.u8(1);
  // 71 clouds
  for (int c = 0; c < 71; ++c) {
    w.f64(c * 1.5); w.f64(-c); w.f64(0.01 * c); w.u8(c & 1); w.u8(static_cast<uint8_t>(c % 4)); w.i32(-c); w.i32(c * 2);
    w.i32(static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(c))); w.f64(static_cast<double>(c / 255.0f)); w.u8(1); w.u8(0);
  }
  // lights
  w.i32(0); w.i32(-4); w.i32(9); w.u8(3); w.i32(0xFFFB); w.i32(200); w.i32(static_cast<int32_t>(0xC0FFEE00u)); w.u8(0); w.u8(2); w.u8(1);
  // The light count is an optional tail of 8 bytes, a tag and an Int32. Without it the parser
  // reports -1.
  if (light_trailer) {
    w.bytes("LCnt", 4);
    w.i32(0);
  }
  return w.data();
}

}  // namespace

TEST(TerrainFile, SnapshotSizeAndRoundTrip) {
  tf::Head h;
  h.width = 640;
  h.height = 480;
  h.picture.resize(640 * 480);
  h.mask.resize(640 * 480);
  for (size_t i = 0; i < h.picture.size(); ++i) {
    // The odd multiplier gives each pixel a different 32-bit value, so misplaced pixels cannot go
    // unnoticed.
    h.picture[i] = static_cast<uint32_t>(i * 2654435761u);
    h.mask[i] = static_cast<uint8_t>(i % 11);
  }
  std::vector<uint8_t> bytes = tf::write_snapshot(h);
  // 8 bytes of size, 307200 pixels of 4 bytes, 5 bytes of marker and 307200 mask bytes make
  // 1536013.
  EXPECT_EQ(bytes.size(), 1536013u);
  EXPECT_EQ(tf::head_size(640, 480), 1536013u);
  // The marker sits between picture and mask, right after the 8 size bytes and the pixels.
  EXPECT_EQ(std::memcmp(bytes.data() + 8 + 640 * 480 * 4, "MaSk=", 5), 0);
  tf::Head back;
  ASSERT_TRUE(tf::parse_snapshot(bytes.data(), bytes.size(), back));
  EXPECT_EQ(back.picture, h.picture);
  EXPECT_EQ(back.mask, h.mask);
  EXPECT_EQ(tf::write_snapshot(back), bytes);
}

TEST(TerrainFile, HandBuiltFullFileLoadsFieldForField) {
  std::vector<uint8_t> bytes = hand_built_full(false);
  tf::Full f;
  std::string err;
  ASSERT_TRUE(tf::parse_full(bytes.data(), bytes.size(), f, &err)) << err;
  EXPECT_EQ(f.head.picture, (std::vector<uint32_t>{0xFF112233u, 0}));
  EXPECT_EQ(f.head.mask, (std::vector<uint8_t>{7, 0}));
  EXPECT_EQ(f.world.aggression, 6);
  EXPECT_EQ(f.world.liquid_kind, 3);
  EXPECT_EQ(f.world.liquid_rest_y, -39);
  EXPECT_EQ(f.world.liquid_y, -38);
  EXPECT_EQ(f.world.wind, static_cast<double>(0.3f));
  EXPECT_EQ(f.world.storm_interval, 250);
  EXPECT_EQ(f.world.cloud_amount, 33);
  EXPECT_EQ(f.world.package_rate, 4);
  EXPECT_EQ(f.world.gravity, 1.25);
  EXPECT_EQ(f.world.time_of_day, 1530);
  EXPECT_EQ(f.world.packages_anywhere, 1);
  EXPECT_EQ(f.selected_entrance, 2);
  EXPECT_EQ(f.entrance_count, 3);
  EXPECT_EQ(f.also_from_sky, 0);
  EXPECT_EQ(f.entrances[20].x, 120);
  EXPECT_EQ(f.entrances[20].y, 220);
  EXPECT_EQ(f.entrances[3].admitted_teams[0], 1);
  EXPECT_EQ(f.entrances[3].admitted_teams[1], 0);
  EXPECT_EQ(f.entrances[20].interval, 30);
  EXPECT_EQ(f.entrances[20].threshold, 70);
  EXPECT_EQ(f.sky.keys[3].enabled, 1);
  EXPECT_EQ(f.sky.keys[23].bottom[2], 235);
  // Hour 23 points back to hour 21, the last enabled one.
  EXPECT_EQ(f.sky.keys[23].key_hour, 21);
  EXPECT_EQ(static_cast<uint32_t>(f.sky.terrain_tint), 0xFFE0E0E0u);
  EXPECT_EQ(f.sky.gradient[2], 1.0 / 3.0);
  EXPECT_EQ(f.sky.band_height, 7);
  EXPECT_EQ(f.sky.day_length, 40);
  EXPECT_EQ(f.sky.sky_height, 700);
  EXPECT_EQ(f.sky.visible[3], 1);
  EXPECT_EQ(f.teams[9].max_ammo[3], 93);
  EXPECT_EQ(f.teams[9].initial_strength, 109);
  EXPECT_EQ(f.teams[9].start_count, 18);
  EXPECT_EQ(f.teams[9].wanted_count, 14);
  EXPECT_EQ(f.teams[9].friends[9], 1);
  ASSERT_EQ(f.characters.size(), 1u);
  const tf::Character& c = f.characters[0];
  EXPECT_EQ(c.team, 4);
  EXPECT_EQ(c.x, 12.5);
  EXPECT_EQ(c.y, -3.25);
  EXPECT_EQ(c.direction, -1);
  EXPECT_EQ(c.strength, 77);
  EXPECT_EQ(c.held_kind, 2);
  EXPECT_EQ(c.held_count, -5);
  EXPECT_EQ(c.oxygen, 300);
  ASSERT_EQ(f.animals.size(), 1u);
  EXPECT_EQ(f.animals[0].habitat, 2);
  EXPECT_EQ(f.animals[0].frame, static_cast<double>(4.75f));
  EXPECT_EQ(f.animals[0].direction, -1);
  EXPECT_EQ(f.animals[0].health, -20);
  ASSERT_EQ(f.mines.size(), 1u);
  EXPECT_EQ(f.mines[0].kind, 2);
  EXPECT_EQ(f.mines[0].rope_length, 15);
  EXPECT_EQ(f.mines[0].anchor_y, 21);
  EXPECT_EQ(f.mines[0].countdown, -1);
  ASSERT_EQ(f.items.size(), 1u);
  EXPECT_EQ(f.items[0].kind, 6);
  EXPECT_EQ(f.items[0].rotation, static_cast<double>(-0.7f));
  EXPECT_EQ(f.items[0].resting, 1);
  EXPECT_EQ(f.clouds[70].x, 105.0);
  EXPECT_EQ(f.clouds[70].width, -70);
  EXPECT_EQ(f.clouds[70].height, 140);
  EXPECT_EQ(static_cast<uint32_t>(f.clouds[70].colour), 0x80000046u);
  EXPECT_EQ(f.clouds[70].darkness, static_cast<double>(70 / 255.0f));
  ASSERT_EQ(f.lights.size(), 1u);
  EXPECT_EQ(f.lights[0].x, -4);
  EXPECT_EQ(f.lights[0].kind, 3);
  // Must stay 65531; taken as a signed 16-bit number it would turn into -5.
  EXPECT_EQ(f.lights[0].size, 0xFFFB);
  EXPECT_EQ(static_cast<uint32_t>(f.lights[0].colour), 0xC0FFEE00u);
  EXPECT_EQ(f.lights[0].effect, 2);
  EXPECT_EQ(f.lights[0].back, 1);
  // -1 stands for a missing tail and differs from a stored 0. The writer relies on it to leave the
  // tail out again, as the byte comparison below shows.
  EXPECT_EQ(f.light_count, -1);
  // Written back, the file is the same bytes.
  EXPECT_EQ(tf::write_full(f), bytes);

  std::vector<uint8_t> with_count = hand_built_full(true);
  // Parses into the same object on purpose: the pools must be replaced and not appended to, or the
  // rewritten file would grow.
  ASSERT_TRUE(tf::parse_full(with_count.data(), with_count.size(), f));
  EXPECT_EQ(f.light_count, 0);
  EXPECT_EQ(tf::write_full(f), with_count);
}

TEST(TerrainFile, EveryTruncationIsRefused) {
  // Uses the file without the tail, because a cut inside the tail leaves a file that still loads.
  std::vector<uint8_t> bytes = hand_built_full(false);
  for (size_t n = 0; n < bytes.size(); ++n) {
    tf::Full f;
    ASSERT_FALSE(tf::parse_full(bytes.data(), n, f)) << "cut at " << n;
    tf::Head h;
    bool head_ok = tf::parse_snapshot(bytes.data(), n, h);
    // A snapshot reader needs just the head and ignores what follows. For 2 x 1 that is 8 + 8 + 5
    // + 2 = 23 bytes, so cuts from 23 on succeed here while parse_full still fails.
    ASSERT_EQ(head_ok, n >= tf::head_size(2, 1)) << "cut at " << n;
  }
  // A trailer cut short is not a trailer: the file before it is whole.
  std::vector<uint8_t> with_count = hand_built_full(true);
  tf::Full f;
  EXPECT_TRUE(tf::parse_full(with_count.data(), with_count.size() - 1, f));
  EXPECT_EQ(f.light_count, -1);
}

TEST(TerrainFile, HostileSizesAndCounts) {
  std::vector<uint8_t> base = hand_built_full(true);
  const size_t head = tf::head_size(2, 1);
  // The terms follow the world block in hand_built_full, with neighbouring fields of the same
  // width added together: 58 bytes.
  const size_t world = 4 + 3 + 12 + 8 + 5 + 8 + 1 + 4 + 8 + 4 + 1;
  // After the world come the entrances, the 24 sky hours with their colours, gradients, numbers
  // and flags, and ten teams of 36 bytes, which puts the character pool at 1273.
  const size_t characters = head + world + 9 + 21 * 26 + 24 * 9 + 12 + 24 + 20 + 5 + 10 * 36;
  // Each pool is a 4-byte maximum plus one record, 32, 33, 45 and 35 bytes long; the 71 clouds
  // have a fixed number and no maximum in front.
  const size_t lights = characters + 4 + 32 + 4 + 33 + 4 + 45 + 4 + 35 + 71 * 48;
  // Ties the hand-made sums to the real file of 4878 bytes. If the layout changes, the test stops
  // here instead of overwriting the wrong fields.
  ASSERT_EQ(base.size(), lights + 4 + 24 + 8);
  struct Case { const char* what; size_t at; int32_t value; };
  // Pool numbers are highest indices, so -1 is out of range and 0 means one record. The light
  // count of 1 is refused because the list holds a single light, with index 0.
  const Case cases[] = {
      {"width 0", 0, 0},           {"width -1", 0, -1},          {"width 2049", 0, 2049},
      {"height 0", 4, 0},          {"height huge", 4, 0x7FFFFFFF}, {"characters -1", characters, -1},
      {"characters huge", characters, 0x7FFFFFFF}, {"characters 60000", characters, 60000},
      {"lights 65536", lights, 65536}, {"light count past the list", base.size() - 4, 1},
      {"light count negative", base.size() - 4, -1},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = base;
    std::memcpy(b.data() + c.at, &c.value, 4);
    tf::Full f;
    EXPECT_FALSE(tf::parse_full(b.data(), b.size(), f)) << c.what;
  }
  tf::Full f;
  // The untouched file loads, so the refusals above come from the changed number and not from the
  // base.
  EXPECT_TRUE(tf::parse_full(base.data(), base.size(), f));
}

TEST(TerrainFile, NamesStayInTheTerrainDirectory) {
  // A snapshot name is used as it stands, while a full terrain gets the .k6ter extension added.
  EXPECT_EQ(tf::snapshot_path("temp.tmp"), "Terrains\\temp.tmp");
  EXPECT_EQ(tf::full_path("Moja wyspa"), "Terrains\\Moja wyspa.k6ter");
  for (const char* bad : {"", "..", "../x", "..\\x", "a/b", "a\\b", "C:x", "/etc/passwd"}) {
    EXPECT_EQ(tf::full_path(bad), "") << bad;
    EXPECT_EQ(tf::snapshot_path(bad), "") << bad;
  }
}
