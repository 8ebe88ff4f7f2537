// The game settings file byte for byte: a record with no default value left, written by
// hand field after field in the order of the file's table, anchors the one field list the
// reader and the writer share.
#include <gtest/gtest.h>

#include "common/binstream.h"
#include "common/config.h"

namespace {

GameSettings unusual() {
  GameSettings s;
  s.sound_volume = 37;
  s.music_volume = 0.5f;
  s.music_on = 0;
  s.sounds_on = 0;
  s.evil_voice = 0;
  s.explosions_big_on = 0;
  s.explosions_small_on = 0;
  s.lights_on = 0;
  s.traces_on = 0;
  s.cursor_kind = 2;
  s.show_character_info = 0;
  s.show_character_bars = 0;
  s.hide_idle_statistics = 0;
  s.screen_shake_on = 0;
  s.detail_level = 3;
  s.lens_flares_on = 0;
  s.control_kind = 1;
  s.speech_bubbles = 1;
  s.enter_from_sky = 0;
  s.selected_team = 7;
  s.show_statistics = 0;
  s.menu_height = 53;
  s.menu_size = 2;
  s.current_tool = 41;
  s.throw_angle = 270;
  s.throw_strength = 99;
  for (int i = 0; i < 10; ++i) s.weapon_slots[static_cast<size_t>(i)] = 50 - i;
  for (int t = 0; t < kWeaponMenuCount; ++t)
    for (int k = 0; k < kWeaponMenuItems; ++k) s.weapon_settings[static_cast<size_t>(t)][static_cast<size_t>(k)] = t * 100 + k;
  s.player_name = "Gracz";
  s.total_points = 123456789012LL;
  s.total_corpses = 4321;
  s.total_packages = 65;
  s.games_started = 12;
  s.aggression = 8;
  s.fight_own_team = 1;
  s.fight_without_reason = 0;
  s.animals_appear = 0;
  s.clouds = 0;
  s.gravity = 1.25;
  s.package_rate = 9;
  s.packages_anywhere = 0;
  s.teams_fight_cursor = 1;
  s.edit.brush_colour = 0xFF102030u;
  s.edit.brush_hardness = 9;
  s.edit.brush_size = 44;
  s.edit.brush_grain = 33;
  s.edit_mode = 4;
  s.edit.object_mirrored = 1;
  s.edit.paint_behind = 1;
  s.edit.brush_shape = 1;
  s.edit.object_count = 17;
  s.edit.object_angle = 300;
  s.edit.object_distance = 150;
  s.edit.paint_target = 1;
  s.edit.mask_view = 1;
  s.edit.top_edge_colour = 0x112233u;
  s.edit.bottom_edge_colour = 0x445566u;
  s.edit.top_edge_effect = 3;
  s.edit.bottom_edge_effect = 0;
  for (int t = 0; t < 10; ++t) {
    s.teams.colours[static_cast<size_t>(t)] = 0x010101 * (t + 1);
    s.teams.files[static_cast<size_t>(t)] = 9 - t;
  }
  s.selected_mission = 4;
  s.selected_terrain = 5;
  s.selected_scenario = 6;
  s.random_terrain = {1500, 1100, 0, 0, 0, 0};
  s.last_terrain_name = "Wyspa";
  s.sky_entrance_frequency = 12;
  s.sky_entrance_percentage = 40;
  return s;
}

// The same record, field by field in the order of the file's table (I Int32, F Single,
// B Byte, Q Int64, D Double, S string).
std::vector<uint8_t> unusual_by_hand() {
  BinWriter w;
  w.i32(37);        // sound volume
  w.f32(0.5f);      // music volume
  for (int i = 0; i < 7; ++i) w.u8(0);  // music, sounds, voice, explosions x2, lights, traces
  w.u8(2);          // cursor kind
  w.u8(0);          // character info
  w.u8(0);          // character bars
  w.u8(0);          // hide idle statistics
  w.u8(0);          // screen shake
  w.i32(3);         // detail level
  w.u8(0);          // lens flares
  w.u8(1);          // control kind
  w.u8(1);          // speech bubbles
  w.u8(0);          // enter from the sky
  w.i32(7);         // selected team
  w.u8(0);          // show statistics
  w.i32(53);        // menu height
  w.u8(2);          // menu size
  w.i32(41);        // current tool
  w.i32(270);       // throw angle
  w.i32(99);        // throw strength
  for (int i = 0; i < 10; ++i) w.i32(50 - i);
  for (int t = 0; t < 59; ++t)
    for (int k = 0; k < 11; ++k) w.i32(t * 100 + k);
  w.i32(5);
  for (char c : std::string("Gracz")) w.u8(static_cast<uint8_t>(c));
  w.i64(123456789012LL);
  w.i64(4321);
  w.i64(65);
  w.i64(12);
  w.i32(8);         // aggression
  w.u8(1);          // fight own team
  w.u8(0);          // fight without reason
  w.u8(0);          // animals appear
  w.u8(0);          // clouds
  w.f64(1.25);      // gravity
  w.i32(9);         // package rate
  w.u8(0);          // packages anywhere
  w.u8(1);          // teams fight the cursor
  w.u32(0xFF102030u);  // brush colour
  w.u8(9);          // hardness
  w.u8(44);         // size
  w.u8(33);         // grain
  w.u8(4);          // edit mode
  w.u8(1);          // object mirrored
  w.u8(1);          // paint behind
  w.u8(1);          // brush shape
  w.u8(17);         // object count
  w.i32(300);       // object angle
  w.i32(150);       // object distance
  w.u8(1);          // paint target
  w.u8(1);          // mask view
  w.u32(0x112233u); // top edge colour
  w.u32(0x445566u); // bottom edge colour
  w.u8(3);          // top edge effect
  w.u8(0);          // bottom edge effect
  for (int t = 0; t < 10; ++t) w.i32(0x010101 * (t + 1));
  for (int t = 0; t < 10; ++t) w.i32(9 - t);
  w.i32(4);         // selected mission
  w.i32(5);         // selected terrain
  w.i32(6);         // selected scenario
  w.i32(1500);      // random terrain width
  w.i32(1100);      // and height
  for (int i = 0; i < 4; ++i) w.u8(0);  // ground, objects, items, mines
  w.i32(5);
  for (char c : std::string("Wyspa")) w.u8(static_cast<uint8_t>(c));
  w.i32(12);        // sky entrance frequency
  w.i32(40);        // and percentage
  return std::move(w.data());
}

}  // namespace

TEST(GameSettingsLayout, EveryFieldAtItsPlace) {
  const std::vector<uint8_t> fixture = unusual_by_hand();
  // 90 bytes of options, 59 x 11 weapon values, then 216 bytes with the two names of 5.
  ASSERT_EQ(fixture.size(), 90u + 59 * 11 * 4 + 216);
  EXPECT_EQ(write_game_settings(unusual()), fixture);
  GameSettings read;
  const ConfigReadResult r = read_game_settings(fixture.data(), fixture.size(), read);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(read, unusual());
}
