/*
 * Checks the binary configuration formats: the general file, the game settings and the completed
 * missions list. Most tests work on byte vectors in memory: they write a record, sometimes patch
 * or cut the bytes, read them into a record holding other values and compare. A round trip alone
 * would miss a mistake shared by reader and writer, so fixed sizes, offsets and a hand-built
 * fixture pin the layout as well. Reading damaged data stops at the first field that does not fit
 * and leaves the later fields as the caller had them. One test uses real files, in a temporary
 * directory it removes at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "common/binstream.h"
#include "common/config.h"
#include "common/cp1250.h"

namespace {

// The general file Setup writes with its defaults, built by hand from the field list.
std::vector<uint8_t> default_general_fixture() {
  std::vector<uint8_t> b;
  // Appends the low byte first. The cast to unsigned keeps the shift well defined for negative
  // values, so -1 gives four bytes of 0xFF.
  auto i32 = [&](int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  };
  // Five integers fill bytes 0 to 19, width and height first. The offsets used by the tests below
  // all follow from this order.
  i32(640); i32(480); i32(32); i32(0); i32(0);
  // One byte each at offsets 20 to 24. The file stores full screen and triple buffering, while the
  // record holds the opposite flag, windowed, and a number of back buffers.
  for (uint8_t v : {1, 1, 1, 1, 0}) b.push_back(v);  // aa, dither, vsync, full screen, triple
  // Twelve pool maxima of four bytes each, at offsets 25 to 72. Projectiles come first at 25 and
  // particles next at 29.
  for (int v : {200, 600, 100, 300, 300, 20, 100, 100, 100, 100, 100, 100}) i32(v);
  // The third byte, at offset 75, is the number of sound channels.
  b.push_back(0); b.push_back(0); b.push_back(20);
  // One byte per key binding, 31 in all, at offsets 76 to 106. They end the file: 20 + 5 + 48 + 3
  // + 31 = 107 bytes.
  for (uint8_t k : {203, 205, 200, 208, 201, 209, 72, 72, 80, 75, 77, 82, 16, 30, 44, 31,
                    50, 157, 54, 25, 20, 41, 15, 58, 38, 26, 27, 12, 13, 40, 43})
    b.push_back(k);
  return b;
}

// Overwrites four bytes in place, low byte first, and never grows the vector, so off + 4 must not
// exceed its size.
void put_i32(std::vector<uint8_t>& b, size_t off, int32_t v) {
  for (int i = 0; i < 4; ++i) b[off + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

}  // namespace

TEST(GeneralConfigFile, SetupDefaultsAreThe107ByteFile) {
  std::vector<uint8_t> bytes = write_general_config(setup_default_general_config());
  ASSERT_EQ(bytes.size(), kGeneralConfigSize);
  EXPECT_EQ(bytes, default_general_fixture());

  GeneralConfig c;
  // Spoils a field at each end of the record, so the comparison with the defaults passes only if
  // the read really filled them in.
  c.gfx_width = 1;
  c.key_bindings.fill(0);
  ConfigReadResult r = read_general_config(bytes.data(), bytes.size(), c);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.fields_read, kGeneralFieldCount);
  EXPECT_EQ(c, setup_default_general_config());
  // The fixture's full screen byte is 1, which reads as not windowed, and its triple buffering
  // byte is 0, which reads as two back buffers.
  EXPECT_EQ(c.gfx_windowed, 0);
  EXPECT_EQ(c.gfx_back_buffers, 2);
}

TEST(GeneralConfigFile, RoundTripOfEveryField) {
  GeneralConfig c;
  c.gfx_width = 1024; c.gfx_height = 768; c.gfx_bits = 16; c.gfx_refresh = 85;
  c.texture_depth_mode = 2; c.gfx_antialias = 0; c.gfx_dither = 0; c.gfx_vsync = 0;
  c.gfx_windowed = 1; c.gfx_back_buffers = 3;
  c.max_projectiles = 11; c.max_particles = 12; c.max_gore = 13; c.max_explosions = 14;
  c.max_bubbles = 15; c.max_heavy = 16; c.max_stars = 17; c.max_drops = 18;
  c.max_characters = 19; c.max_animals = 20; c.max_mines = 21; c.max_items = 999;
  c.sound_disabled = 1; c.music_disabled = 1; c.sound_channels = 64;
  // Gives each binding its own value, 100 to 130, so that two swapped bindings would show.
  for (int i = 0; i < kKeyBindingCount; ++i) c.key_bindings[i] = static_cast<uint8_t>(i + 100);
  std::vector<uint8_t> bytes = write_general_config(c);
  ASSERT_EQ(bytes.size(), kGeneralConfigSize);
  // Starts from the defaults, which differ from c, so a field the reader skipped would break the
  // equality.
  GeneralConfig back = setup_default_general_config();
  EXPECT_TRUE(read_general_config(bytes.data(), bytes.size(), back).ok());
  EXPECT_EQ(back, c);
}

TEST(GeneralConfigFile, FlagsAndPoolMaximaAsTheGameTakesThem) {
  std::vector<uint8_t> b = default_general_fixture();
  // 70000 - 65536 = 4464, the value expected below.
  put_i32(b, 25, 70000);  // projectiles: only the low 16 bits count
  put_i32(b, 29, -1);     // particles: 0xFFFF
  b[23] = 0;              // full screen off: windowed
  b[24] = 1;              // triple buffering: three back buffers
  b[20] = 7;              // any non-zero byte is true
  GeneralConfig c;
  ASSERT_TRUE(read_general_config(b.data(), b.size(), c).ok());
  EXPECT_EQ(c.max_projectiles, 4464);
  EXPECT_EQ(c.max_particles, 65535);
  EXPECT_EQ(c.gfx_windowed, 1);
  EXPECT_EQ(c.gfx_back_buffers, 3);
  EXPECT_EQ(c.gfx_antialias, 1);
  // Written back, the flags come out as 0 and 1 again.
  std::vector<uint8_t> again = write_general_config(c);
  // Byte 20 went in as 7 and comes out as 1: the record holds only true or false, so the original
  // byte is not preserved.
  EXPECT_EQ(again[20], 1);
  EXPECT_EQ(again[23], 0);
  EXPECT_EQ(again[24], 1);
}

TEST(GeneralConfigFile, PartialReadKeepsTheFieldsRead) {
  const std::vector<uint8_t> full = default_general_fixture();
  // The expected counts follow from the offsets: integers end at 4, 8 and so on to 20, the flags
  // at 25, the maxima at 73 and the three sound bytes at 76. A field counts only when all its
  // bytes are there, so 3 bytes give none and 75 bytes give 10 + 12 + 2 = 24.
  struct Case {
    size_t size;
    int fields;
  } cases[] = {{0, 0}, {3, 0}, {4, 1}, {20, 5}, {24, 9}, {25, 10}, {75, 24}, {76, 25}, {106, 55}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.size);
    GeneralConfig c;
    // Marker values that differ from the fixture's, to tell a field that was read from one left
    // alone.
    c.gfx_width = 1; c.gfx_height = 2; c.sound_channels = 99;
    c.key_bindings.fill(7);
    ConfigReadResult r = read_general_config(full.data(), k.size, c);
    EXPECT_EQ(r.status, ConfigReadResult::kDamaged);
    EXPECT_EQ(r.fields_read, k.fields);
    EXPECT_EQ(c.gfx_width, k.fields >= 1 ? 640 : 1);
    EXPECT_EQ(c.gfx_height, k.fields >= 2 ? 480 : 2);
    EXPECT_EQ(c.sound_channels, k.fields >= 25 ? 20 : 99);
    // The first binding is field 26, so only the 106-byte case reaches it. That case lacks just
    // the final byte.
    EXPECT_EQ(c.key_bindings[0], k.fields >= 26 ? 203 : 7);
    EXPECT_EQ(c.key_bindings[30], 7);  // the last binding is never reached
  }
}

TEST(GameSettingsFile, DefaultsRoundTripFieldForField) {
  const GameSettings d;
  std::vector<uint8_t> bytes = write_game_settings(d);
  // 90 bytes of options, 59 x 11 weapon values, "Morbakor", then 216 bytes of the rest with
  // the empty terrain name stored as 01 02.
  ASSERT_EQ(bytes.size(), 2902u);
  BinReader r(bytes);
  // Skips the options and weapon values to offset 2686, where the player name starts with its
  // four-byte length.
  r.seek(90 + 59 * 11 * 4);
  EXPECT_EQ(read_lstring(r), "Morbakor");
  // The file ends with two four-byte sky entrance values, so the two characters of the terrain
  // name lie 10 and 9 bytes from the end.
  EXPECT_EQ(bytes[bytes.size() - 10], 1);
  EXPECT_EQ(bytes[bytes.size() - 9], 2);

  // Changes fields from the start, middle and end of the record, including the last weapon row and
  // the last team, so that the read has to restore them.
  GameSettings s;
  s.sound_volume = 3; s.player_name = "x"; s.weapon_settings[58][0] = 1; s.gravity = 0.5;
  s.teams.colours[9] = 0; s.edit.brush_colour = 1; s.sky_entrance_percentage = 1;
  ConfigReadResult res = read_game_settings(bytes.data(), bytes.size(), s);
  EXPECT_TRUE(res.ok());
  EXPECT_EQ(s, d);
}

TEST(GameSettingsFile, EveryFieldSurvivesARoundTrip) {
  GameSettings s;
  s.sound_volume = 42; s.music_volume = 0.25f; s.music_on = 0; s.sounds_on = 0; s.evil_voice = 0;
  s.explosions_big_on = 0; s.explosions_small_on = 0; s.lights_on = 0; s.traces_on = 0;
  s.cursor_kind = 2; s.show_character_info = 0; s.show_character_bars = 0;
  s.hide_idle_statistics = 0; s.screen_shake_on = 0; s.detail_level = 3; s.lens_flares_on = 0;
  s.control_kind = 1; s.speech_bubbles = 1; s.enter_from_sky = 0; s.selected_team = 7;
  s.show_statistics = 0; s.menu_height = 76; s.menu_size = 3; s.current_tool = 41;
  s.throw_angle = -30; s.throw_strength = 55;
  for (int i = 0; i < 10; ++i) s.weapon_slots[i] = 50 - i;
  // t * 100 + i is different for every cell because i stays below 100, so a swapped row and column
  // or a shifted index would show.
  for (int t = 0; t < kWeaponMenuCount; ++t)
    for (int i = 0; i < kWeaponMenuItems; ++i) s.weapon_settings[t][i] = t * 100 + i;
  // The name is held in code page 1250, one byte per letter, so this also covers bytes above 0x7F.
  s.player_name = cp1250::from_utf8("Żółw");
  // The first two totals do not fit in 32 bits and would come back changed if stored as four-byte
  // integers.
  s.total_points = 1LL << 40; s.total_corpses = 123456789012LL; s.total_packages = 5;
  s.games_started = 77; s.aggression = 9; s.fight_own_team = 1; s.fight_without_reason = 0;
  s.animals_appear = 0; s.clouds = 0; s.gravity = 1.75; s.package_rate = 10;
  s.packages_anywhere = 0; s.teams_fight_cursor = 1;
  // The values are matched by position, so reordering the members of this struct changes what each
  // of them sets.
  s.edit = {0xFF102030u, 10, 60, 50, 1, 1, 1, 30, 359, 200, 0, 1, 0x112233u, 0x445566u, 3, 0};
  s.edit_mode = 4;
  for (int i = 0; i < 10; ++i) s.teams.colours[i] = i * 3, s.teams.files[i] = 9 - i;
  s.selected_mission = 4; s.selected_terrain = 5; s.selected_scenario = 6;
  s.random_terrain = {2000, 400, 0, 0, 0, 0};
  s.last_terrain_name = "moj teren"; s.sky_entrance_frequency = 99; s.sky_entrance_percentage = 1;
  std::vector<uint8_t> bytes = write_game_settings(s);
  GameSettings back;
  ASSERT_TRUE(read_game_settings(bytes.data(), bytes.size(), back).ok());
  EXPECT_EQ(back, s);
}

TEST(GameSettingsFile, DamagedFilesStopAndKeepWhatWasRead) {
  GameSettings src;
  src.sound_volume = 10;
  src.weapon_settings[3][0] = 1234;
  src.player_name = "Gracz";
  std::vector<uint8_t> good = write_game_settings(src);
  // Offset 2686, the length field of the player name. Patching it damages the name while
  // everything before it stays valid.
  const size_t name_off = 90 + 59 * 11 * 4;

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool weapons_read, name_read;
  };
  std::vector<uint8_t> huge = good;
  put_i32(huge, name_off, 0x7FFFFFFF);
  std::vector<uint8_t> negative = good;
  put_i32(negative, name_off, -5);
  // Keeps the name's four length bytes and two of its five characters.
  std::vector<uint8_t> cut(good.begin(), good.begin() + name_off + 6);
  // Leaves three of the four bytes of the sky entrance percentage, so that field alone is not
  // read.
  std::vector<uint8_t> tail_cut(good.begin(), good.end() - 1);
  const Case cases[] = {{"huge string length", huge, true, false},
                        {"negative string length", negative, true, false},
                        {"cut inside the name", cut, true, false},
                        {"last byte missing", tail_cut, true, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GameSettings s;
    ConfigReadResult r = read_game_settings(k.bytes.data(), k.bytes.size(), s);
    EXPECT_EQ(r.status, ConfigReadResult::kDamaged);
    EXPECT_EQ(s.sound_volume, 10);
    EXPECT_EQ(s.weapon_settings[3][0], k.weapons_read ? 1234 : 45);
    EXPECT_EQ(s.player_name, k.name_read ? "Gracz" : "Morbakor");
    EXPECT_EQ(s.sky_entrance_percentage, 70);  // the last field keeps its default
  }
}

TEST(GameSettingsFile, WeaponMenuInitialValues) {
  WeaponSettings w = default_weapon_settings();
  EXPECT_EQ(w[1][0], 50);
  EXPECT_EQ(w[2][1], 200);
  EXPECT_EQ(w[15][1], 4);
  EXPECT_EQ(w[41][1], 4000);
  EXPECT_EQ(w[41][2], 1);
  EXPECT_EQ(w[47][0], 50);
  EXPECT_EQ(w[54][0], 60);
  EXPECT_EQ(w[0][0], 0);
  EXPECT_EQ(w[58][0], 80);
}

TEST(GameSettingsFile, ClampingIndicesAndRanges) {
  GameSettings s;
  s.selected_team = 50;
  s.current_tool = -5;
  s.weapon_slots[2] = 99;
  s.weapon_slots[3] = -1;  // an empty slot stays empty
  s.detail_level = 0;
  s.random_terrain.width = 100000;
  // NaN compares false with any limit, so an ordinary range check would let it through. It is
  // replaced by the default of 1.0.
  s.gravity = std::nan("");
  s.music_volume = 7.0f;
  s.teams.files[4] = -3;
  std::vector<std::string> changed = clamp_game_settings(s);
  EXPECT_EQ(s.selected_team, 9);
  EXPECT_EQ(s.current_tool, 0);
  // An index above the range empties the slot instead of moving to the nearest weapon, unlike the
  // team and tool indices.
  EXPECT_EQ(s.weapon_slots[2], -1);
  EXPECT_EQ(s.weapon_slots[3], -1);
  EXPECT_EQ(s.detail_level, 1);
  EXPECT_EQ(s.random_terrain.width, 2000);
  EXPECT_EQ(s.gravity, 1.0);
  EXPECT_EQ(s.music_volume, 1.0f);
  EXPECT_EQ(s.teams.files[4], 0);
  // Nine fields were set above, but the slot holding -1 was already valid and is not reported.
  EXPECT_EQ(changed.size(), 8u);
  GameSettings d;
  EXPECT_TRUE(clamp_game_settings(d).empty());  // the defaults are in range

  GeneralConfig c;
  c.gfx_width = -640;
  c.sound_channels = 0;
  clamp_general_config(c);
  EXPECT_EQ(c.gfx_width, 320);
  EXPECT_EQ(c.sound_channels, 1);
}

TEST(CompletedMissionsFile, RoundTripAndHostileCounts) {
  // The empty name in the middle checks that a length of zero does not end the list.
  std::vector<std::string> names = {"Misja 1", "", cp1250::from_utf8("Ślimak")};
  std::vector<uint8_t> bytes = write_completed_missions(names);
  std::vector<std::string> back;
  EXPECT_TRUE(read_completed_missions(bytes.data(), bytes.size(), back).ok());
  EXPECT_EQ(back, names);

  // A count far beyond the names present reads the names that are there.
  std::vector<uint8_t> many = bytes;
  // The file starts with the four-byte count, and the first name's length follows at offset 4.
  put_i32(many, 0, 0x7FFFFFFF);
  // Cleared before each read so that names left from the previous one cannot satisfy the check.
  back.clear();
  ConfigReadResult r = read_completed_missions(many.data(), many.size(), back);
  EXPECT_EQ(r.status, ConfigReadResult::kDamaged);
  EXPECT_EQ(back, names);

  std::vector<uint8_t> negative = bytes;
  put_i32(negative, 0, -1);
  back.clear();
  EXPECT_EQ(read_completed_missions(negative.data(), negative.size(), back).status,
            ConfigReadResult::kDamaged);
  EXPECT_TRUE(back.empty());

  std::vector<uint8_t> long_name = bytes;
  // The first name now claims 1 << 30 bytes, so the read stops there and keeps no name, not even
  // the intact ones after it.
  put_i32(long_name, 4, 1 << 30);
  back.clear();
  EXPECT_EQ(read_completed_missions(long_name.data(), long_name.size(), back).status,
            ConfigReadResult::kDamaged);
  EXPECT_TRUE(back.empty());
}

TEST(ConfigFiles, MissingDamagedAndAtomicSaves) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("cfgtest_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string path = (dir / "K6konfig.kfg").string();
  GeneralConfig c;
  EXPECT_EQ(load_general_config(path, c).status, ConfigReadResult::kMissing);
  EXPECT_EQ(load_general_config("", c).status, ConfigReadResult::kMissing);

  ASSERT_TRUE(save_general_config(path, setup_default_general_config()));
  EXPECT_EQ(fs::file_size(path), kGeneralConfigSize);
  // The temporary file beside the target must be gone once the save succeeds.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_TRUE(load_general_config(path, c).ok());
  EXPECT_EQ(c, setup_default_general_config());

  // A save that cannot complete leaves the old file as it was.
  fs::create_directories(path + ".tmp");  // the temporary name is taken by a directory
  GeneralConfig other = c;
  other.gfx_width = 800;
  EXPECT_FALSE(save_general_config(path, other));
  EXPECT_TRUE(load_general_config(path, c).ok());
  // 640 is the width of the first save. The failed save carried 800.
  EXPECT_EQ(c.gfx_width, 640);
  fs::remove_all(dir);
}

TEST(ConfigFiles, NamesCompareWithoutCase) {
  EXPECT_TRUE(names_equal_ci("MISJA1", "misja1"));
  EXPECT_TRUE(names_equal_ci(cp1250::from_utf8("ŁÓDŹ ŻÓŁW"), cp1250::from_utf8("łódź żółw")));
  EXPECT_FALSE(names_equal_ci("misja1", "misja2"));
  // A name that is only the beginning of the other is not equal to it.
  EXPECT_FALSE(names_equal_ci("misja", "misja1"));
}
