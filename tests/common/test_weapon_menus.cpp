// The weapon menus' table: the initial values of the tools' settings, and the settings
// file clamped to the menus' ranges on loading.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/config.h"
#include "common/weapon_menus.h"

TEST(WeaponMenus, InitialValuesAreTheDefaults) {
  const WeaponSettings w = default_weapon_settings();
  using Row = std::array<int32_t, 11>;
  EXPECT_EQ(w[1], (Row{50}));
  EXPECT_EQ(w[15], (Row{30, 4, 100}));
  EXPECT_EQ(w[41], (Row{1, 4000, 1, 0}));
  EXPECT_EQ(w[52], (Row{60, 600, 1}));
  EXPECT_EQ(w[10], Row{});  // spacer, check box off, two buttons
  EXPECT_EQ(w[23], Row{});  // random team
  EXPECT_EQ(w[20], Row{});  // no tool
  // Every initial value lies in its item's range.
  for (int t = 0; t < kWeaponMenuTools; ++t)
    for (int i = 0; i < kWeaponMenuItemCount; ++i)
      EXPECT_EQ(clamp_weapon_setting(t, i, w[t][i]), w[t][i]) << t << "/" << i;
}

TEST(WeaponMenus, SettingsFileValuesAreClampedOnLoading) {
  GameSettings s;
  s.weapon_settings[7][1] = 1000000;  // shotgun pellets 2..20
  s.weapon_settings[23][0] = 50;      // character team button 0..10
  s.weapon_settings[4][0] = -3;       // item kind button 0..7
  s.weapon_settings[1][5] = 7;        // the bazooka has one item only
  s.weapon_settings[41][2] = 2;       // a switch 0..1
  s.weapon_settings[10][2] = 1;       // a button holds no value
  s.throw_angle = 725;
  s.throw_strength = 500;
  const std::vector<std::string> changed = clamp_game_settings(s);
  EXPECT_EQ(s.weapon_settings[7][1], 20);
  EXPECT_EQ(s.weapon_settings[23][0], 10);
  EXPECT_EQ(s.weapon_settings[4][0], 0);
  EXPECT_EQ(s.weapon_settings[1][5], 0);
  EXPECT_EQ(s.weapon_settings[41][2], 1);
  EXPECT_EQ(s.weapon_settings[10][2], 0);
  EXPECT_EQ(s.throw_angle, 5);
  EXPECT_EQ(s.throw_strength, 99);
  for (const char* f : {"weapon_settings", "throw_angle", "throw_strength"})
    EXPECT_NE(std::find(changed.begin(), changed.end(), f), changed.end()) << f;

  struct Case {
    int angle, strength, want_angle, want_strength;
  };
  for (const Case c : {Case{-90, -4, 270, 0}, Case{360, 99, 0, 99}, Case{359, 0, 359, 0}}) {
    GameSettings t;
    t.throw_angle = c.angle;
    t.throw_strength = c.strength;
    clamp_game_settings(t);
    EXPECT_EQ(t.throw_angle, c.want_angle) << c.angle;
    EXPECT_EQ(t.throw_strength, c.want_strength) << c.strength;
  }
}

TEST(WeaponMenus, ValuesFromADamagedFileReachTheGameClamped) {
  // A settings file whose shotgun pellet count is huge: read, clamped, written back in range.
  GameSettings s;
  s.weapon_settings[7][1] = 2000000000;
  s.throw_angle = -1;
  const std::vector<uint8_t> bytes = write_game_settings(s);
  GameSettings back;
  ASSERT_TRUE(read_game_settings(bytes.data(), bytes.size(), back).ok());
  EXPECT_EQ(back.weapon_settings[7][1], 2000000000);  // the reader keeps what the file says
  clamp_game_settings(back);
  EXPECT_EQ(back.weapon_settings[7][1], 20);
  EXPECT_EQ(back.throw_angle, 359);
}
