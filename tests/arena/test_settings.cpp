/*
 * Exercises the configuration, completed missions, high scores and log through real files in a
 * temporary directory. A test writes input files with put, points a Game at the directory with
 * make_game, calls the code under test, and then checks the Game's fields or the raw bytes read
 * back by slurp. Saving is checked by loading into a second Game, so nothing can survive in memory
 * alone. Settings and Log are two suite names for one fixture. Texts in the files are
 * Windows-1250, while the literals here are UTF-8, hence the conversions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <unistd.h>

#include "app/game.h"
#include "app/log.h"
#include "app/settings.h"
#include "common/binstream.h"
#include "common/cp1250.h"

namespace fs = std::filesystem;

namespace {

// A fresh, empty game directory per test.
class GameDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the template has to be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/arena_settings_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string path(const char* name) const { return (fs::path(dir) / name).string(); }
  // Binary mode keeps the \r\n line ends visible to the checks. A file that cannot be opened reads
  // as an empty string.
  std::string slurp(const char* name) const {
    std::ifstream f(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  void put(const char* name, const std::string& bytes) const {
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the code under test opens the file.
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  void put(const char* name, const std::vector<uint8_t>& bytes) const {
    put(name, std::string(bytes.begin(), bytes.end()));
  }
  // Logging is off unless asked for; tests that read morbaklog.log must pass true.
  void make_game(Game& g, bool log = false) const {
    g.game_dir = dir;
    g.log_enabled = log ? 1 : 0;
  }
  std::string dir;
};

using Settings = GameDir;
using Log = GameDir;

}  // namespace

TEST_F(Settings, MissingGeneralFileIsFatalAndSkipsTheGameSettings) {
  GameSettings other;
  other.player_name = "Inny";
  // A valid game-settings file with another name is present on purpose: the default name
  // afterwards proves that loading stopped at the missing general file.
  put("K6normkonfig.kfg", write_game_settings(other));
  Game g;
  make_game(g, true);
  std::string msg = load_configuration(g);
  EXPECT_EQ(cp1250::to_utf8(msg),
            "Błąd przy próbie odczytu konfiguracji ogólnej: plik nie istnieje.\n"
            "Uruchom najpierw konfigurację gry!");
  EXPECT_EQ(g.stats.player_name, "Morbakor");
  std::string log = slurp("morbaklog.log");
  EXPECT_NE(log.find("Ustawienie konfiguracji standardowej"), std::string::npos);
  EXPECT_NE(log.find("BLAD przy probie odczytu konfiguracji ogolnej: plik nie istnieje"), std::string::npos);
  // The absent heading shows that the second read was not even started.
  EXPECT_EQ(log.find("Odczyt konfiguracji Morbak 3"), std::string::npos);
}

TEST_F(Settings, GeneralFileSetsPoolsScreenAndKeys) {
  GeneralConfig c = setup_default_general_config();
  c.gfx_width = 800;
  c.gfx_height = 600;
  c.gfx_back_buffers = 3;
  c.key_bindings[19] = 0x39;
  std::vector<uint8_t> bytes = write_general_config(c);
  // The four bytes are little-endian 0x00011170 = 70000. Just the low 16 bits count, 70000 - 65536
  // = 4464, and create_pools adds one record to that.
  bytes[25] = 0x70; bytes[26] = 0x11; bytes[27] = 0x01; bytes[28] = 0;  // projectiles 70000
  put("K6konfig.kfg", bytes);
  Game g;
  make_game(g);
  EXPECT_EQ(load_configuration(g), "");
  EXPECT_EQ(g.general.gfx_width, 800);
  // The setup default is 0 while a new Game has 1, so this value must have come from the file.
  EXPECT_EQ(g.general.gfx_windowed, 0);
  EXPECT_EQ(g.general.gfx_back_buffers, 3);
  EXPECT_EQ(g.general.key_bindings[19], 0x39);
  EXPECT_EQ(g.general.max_projectiles, 4464);
  EXPECT_EQ(g.general.max_drops, 100);
  create_pools(g);
  EXPECT_EQ(g.projectiles.size(), 4465);
  // No game-settings file: the defaults, and games_started is not counted.
  EXPECT_EQ(g.stats.games_started, 0);
  EXPECT_EQ(g.throw_strength, 20);
}

TEST_F(Settings, ShortGeneralFileKeepsWhatWasReadAndLogsIt) {
  std::vector<uint8_t> bytes = write_general_config(setup_default_general_config());
  // Eight bytes cover the width, 0x0320 = 800, but end before the windowed flag, which therefore
  // keeps the game's own default.
  bytes.resize(8);
  bytes[0] = 0x20; bytes[1] = 0x03;  // width 800
  put("K6konfig.kfg", bytes);
  Game g;
  make_game(g, true);
  // Unlike a missing file, a short one is not fatal: the result is empty and the fault goes to the
  // log alone.
  EXPECT_EQ(load_configuration(g), "");
  EXPECT_EQ(g.general.gfx_width, 800);
  EXPECT_EQ(g.general.gfx_windowed, 1);  // not read: the game's default
  EXPECT_EQ(g.general.key_bindings, kDefaultKeyBindings);
  EXPECT_NE(slurp("morbaklog.log").find("BLAD podczas odczytu konfiguracji ogolnej"), std::string::npos);
}

TEST_F(Settings, GameSettingsRoundTripThroughTheGame) {
  put("K6konfig.kfg", write_general_config(setup_default_general_config()));
  Game a;
  make_game(a);
  ASSERT_EQ(load_configuration(a), "");
  EXPECT_EQ(a.stats.games_started, 0);  // no file yet
  // The values from here on differ from the defaults, so a field lost in saving or loading shows
  // up in the comparison below.
  a.detail_level = 2;
  a.world.gravity = 1.5;
  a.world.aggression = 7;
  a.current_tool = 41;
  a.weapon_slots[0] = 16;
  a.weapon_settings[41][1] = 1234;
  a.edit_mode = 3;
  a.edit_settings.brush_size = 44;
  a.team(2).colour = 0x123456;
  a.stats.player_name = cp1250::from_utf8("Zażółć");
  a.stats.start_points = 900;  // the lifetime totals grow by this run's points
  a.stats.points = 99;
  a.random_terrain.width = 1500;
  a.last_terrain_name = "wyspa";
  a.entrances[0].interval = 17;  // the sky entrance's settings
  a.entrances[0].threshold = 45;
  a.also_from_sky = 0;
  save_configuration(a);
  ASSERT_TRUE(fs::exists(path("K6normkonfig.kfg")));
  ASSERT_TRUE(fs::exists(path("K6miskonfig.kfg")));

  Game b;
  make_game(b);
  ASSERT_EQ(load_configuration(b), "");
  GameSettings sa = gather_game_settings(a), sb = gather_game_settings(b);
  // a found no settings file and saved a count of 0; loading into b raised it to 1. Without this
  // adjustment the two gathered settings would differ.
  sa.games_started += 1;  // counted once per read
  EXPECT_EQ(sa.total_points, 999);
  EXPECT_EQ(sb, sa);
  EXPECT_EQ(b.entrances[0].interval, 17);
  EXPECT_EQ(b.entrances[0].threshold, 45);
  EXPECT_EQ(b.also_from_sky, 0);
  EXPECT_EQ(b.entrances[1].interval, 10);  // placed entrances are not settings
  // The saved total, 900 + 99 = 999, becomes the new starting value and the run's own points begin
  // at 0, so the lifetime sum does not count them twice.
  EXPECT_EQ(b.stats.start_points, 999);
  EXPECT_EQ(b.stats.points, 0);
  EXPECT_EQ(lifetime_points(b.stats), 999);

  // A damaged file keeps the fields before the fault; the counter still goes up by one.
  std::string bytes = slurp("K6normkonfig.kfg");
  // The first 100 bytes include detail_level but not the aggression, so the saved 7 is lost and
  // the default 4 remains. Loading still succeeds.
  put("K6normkonfig.kfg", bytes.substr(0, 100));
  Game c;
  make_game(c);
  ASSERT_EQ(load_configuration(c), "");
  EXPECT_EQ(c.detail_level, 2);
  EXPECT_EQ(c.world.aggression, 4);
  EXPECT_EQ(c.stats.games_started, 1);
}

TEST_F(Settings, HostileGameSettingsAreClampedAndLogged) {
  put("K6konfig.kfg", write_general_config(setup_default_general_config()));
  GameSettings s;
  // write_game_settings stores these values as they are; the limits are applied on reading. 1000
  // becomes the highest team, 9, and 1 << 30 the highest tool, 58.
  s.selected_team = 1000;
  s.current_tool = 1 << 30;
  put("K6normkonfig.kfg", write_game_settings(s));
  Game g;
  make_game(g, true);
  ASSERT_EQ(load_configuration(g), "");
  EXPECT_EQ(g.selected_team, 9);
  EXPECT_EQ(g.current_tool, 58);
  EXPECT_NE(slurp("morbaklog.log").find("selected_team"), std::string::npos);
}

TEST_F(Settings, CompletedMissions) {
  Game g;
  make_game(g, true);
  g.file_lists[5] = {"Alfa", "Beta", cp1250::from_utf8("Łąka")};
  // The names differ from the list in case, including the Polish letters, so matching has to fold
  // Windows-1250 and not just ASCII. Gamma is in the file but not in the list.
  put("K6miskonfig.kfg", write_completed_missions({"alfa", "Gamma", cp1250::from_utf8("ŁĄKA")}));
  read_completed_missions(g);
  // The marks run parallel to file_lists[5], one for each listed mission.
  EXPECT_EQ(g.missions_done, (std::vector<uint8_t>{1, 0, 1}));
  EXPECT_EQ(zliczSkonczoneMisje(g), 2);
  std::string log = slurp("morbaklog.log");
  EXPECT_NE(log.find(")  - Gamma\r\n"), std::string::npos);
  EXPECT_NE(log.find("Nie znaleziono misji na liscie"), std::string::npos);
  EXPECT_NE(log.find("Skonczonych misji= 2, wszystkich= 3"), std::string::npos);

  // The mission that is no longer in the list is dropped at the next write; the names are
  // written as the list spells them.
  save_configuration(g);
  std::string bytes = slurp("K6miskonfig.kfg");
  std::vector<std::string> names;
  ASSERT_TRUE(read_completed_missions(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), names).ok());
  EXPECT_EQ(names, (std::vector<std::string>{"Alfa", cp1250::from_utf8("Łąka")}));

  // Missing file: nothing marked.
  fs::remove(path("K6miskonfig.kfg"));
  // The marks from the first read are still set here, so this also shows that a read clears old
  // marks before it looks for the file.
  read_completed_missions(g);
  EXPECT_EQ(g.missions_done, (std::vector<uint8_t>{0, 0, 0}));
}

TEST_F(Settings, HighScores) {
  Game g;
  make_game(g);
  // The default rows are drawn from g.rng, so the seed has to be set before loading. The same seed
  // recreates these rows at the end of the test.
  g.rng.set_seed(77);
  load_hiscores(g);  // no file: random defaults, sorted
  for (int i = 0; i + 1 < kHiscoreRows; ++i) EXPECT_GE(g.hiscores[i].points, g.hiscores[i + 1].points);
  HiscoreTable before = g.hiscores;

  // A run that beats every row comes first and is written back.
  g.stats.points = 100000;
  g.stats.corpses = 12;
  g.stats.play_seconds = 61;
  // Longer than a row can store: 40 characters are cut to 30 in the saved table.
  g.stats.player_name = std::string(40, 'z');
  build_hiscore_display(g);
  EXPECT_EQ(g.current_rank, 1);
  save_hiscores(g);
  ASSERT_EQ(fs::file_size(path("hiscore.hi")), 1265u);
  Game h;
  make_game(h);
  load_hiscores(h);
  EXPECT_EQ(h.hiscores[0].points, 100000);
  EXPECT_EQ(h.hiscores[0].name, std::string(30, 'z'));
  EXPECT_EQ(h.hiscores[0].seconds, 61);
  // The new first row pushes the others down by one place, and the former last row drops out.
  for (int i = 1; i < kHiscoreRows; ++i) EXPECT_EQ(h.hiscores[i], before[i - 1]);

  // A run below every row is ranked 21 and does not reach the file.
  h.stats.points = -1;
  build_hiscore_display(h);
  // Ranks count from 1, so 21 is one past the 20 rows of the table.
  EXPECT_EQ(h.current_rank, 21);
  HiscoreTable kept = h.hiscores;
  save_hiscores(h);
  Game k;
  make_game(k);
  load_hiscores(k);
  EXPECT_EQ(k.hiscores, kept);

  // A damaged file gives the default table.
  put("hiscore.hi", std::string("K6_hX") + std::string(1260, '\0'));
  Game d;
  make_game(d);
  d.rng.set_seed(77);
  load_hiscores(d);
  for (int i = 0; i < kHiscoreRows; ++i) {  // the same random rows (dated now)
    EXPECT_EQ(d.hiscores[i].points, before[i].points);
    EXPECT_EQ(d.hiscores[i].corpses, before[i].corpses);
    EXPECT_EQ(d.hiscores[i].name, "Morbakor");
  }
}

TEST_F(Log, RotatesAndStampsEveryLine) {
  // Opening the log moves this file to morbaklog.old, and the older file already there is
  // replaced.
  put("morbaklog.log", std::string("stary\r\n"));
  put("morbaklog.old", std::string("starszy\r\n"));
  Game g;
  make_game(g, true);
  log_open(g);
  log_line_utf8(g, "Zapis listy ukończonych misji");
  log_line(g, "  wcięcie");
  EXPECT_EQ(slurp("morbaklog.old"), "stary\r\n");
  std::string log = slurp("morbaklog.log");
  std::regex line(R"(\(\d\d-\d\d-\d\d \d\d:\d\d:\d\d\.\d\d\d\) [^\r\n]*\r\n)");
  std::string rest = log;
  int lines = 0;
  std::smatch m;
  // match_continuous ties the match to the start of rest. Text that is not a complete stamped line
  // stops the loop and stays in rest, where the next check reports it.
  while (std::regex_search(rest, m, line, std::regex_constants::match_continuous)) {
    rest = m.suffix();
    ++lines;
  }
  EXPECT_TRUE(rest.empty()) << rest;
  // The Start line written by log_open and the two lines logged above.
  EXPECT_EQ(lines, 3);
  // The opening parenthesis and the 21 characters of the stamp fill positions 0 to 21, so the
  // closing parenthesis is at 22.
  EXPECT_EQ(log.substr(22, 7), ") Start");
  // Windows-1250: "ń" is the single byte F1.
  EXPECT_NE(log.find("uko\xF1" "czonych"), std::string::npos);
}

// With logging off, an existing log is neither rotated nor extended, and a missing one is not
// created.
TEST_F(Log, WithoutTheFlagNoFileIsTouched) {
  put("morbaklog.log", std::string("stary\r\n"));
  Game g;
  make_game(g, false);
  log_open(g);
  log_line(g, "nic");
  EXPECT_EQ(slurp("morbaklog.log"), "stary\r\n");
  EXPECT_FALSE(fs::exists(path("morbaklog.old")));
  fs::remove(path("morbaklog.log"));
  log_open(g);
  log_line(g, "nic");
  EXPECT_FALSE(fs::exists(path("morbaklog.log")));
  EXPECT_FALSE(fs::exists(path("morbaklog.old")));
}

// The flag must be the first parameter and match as a whole, so it is refused after --headless and
// as -Lx. The suite has its own name because googletest does not allow TEST and TEST_F in one
// suite.
TEST(LogFlag, FirstParameterInAnyCase) {
  const char* a1[] = {"arena", "-L"};
  const char* a2[] = {"arena", "-l", "--headless"};
  const char* a3[] = {"arena", "--headless", "-L"};
  const char* a4[] = {"arena"};
  const char* a5[] = {"arena", "-Lx"};
  EXPECT_TRUE(log_flag_from_args(2, const_cast<char**>(a1)));
  EXPECT_TRUE(log_flag_from_args(3, const_cast<char**>(a2)));
  EXPECT_FALSE(log_flag_from_args(3, const_cast<char**>(a3)));
  // With a count of 1 there is no parameter to look at, so the count has to be checked before the
  // array is read.
  EXPECT_FALSE(log_flag_from_args(1, const_cast<char**>(a4)));
  EXPECT_FALSE(log_flag_from_args(2, const_cast<char**>(a5)));
  std::string stamp = log_time_stamp();
  EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d\d-\d\d-\d\d \d\d:\d\d:\d\d\.\d\d\d)"))) << stamp;
}
