/*
 * Checks the loading of team files from disk into a game's team slots. A test builds a TeamFile in
 * memory, writes it into a temporary Teams folder, lists its name in file_lists[3] and runs
 * check_team_files, which drops unusable names, before read_team unpacks the embedded files into a
 * folder of the team's own and fills the slot. The team_unpacked flags carry over between loads
 * and decide whether unpacking is repeated. The last test needs no files and compares blood stamps
 * with their source picture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "app/game.h"
#include "characters/team_load.h"
#include "common/anim_file.h"
#include "common/binstream.h"
#include "common/cp1250.h"
#include "common/team_file.h"
#include "common/wav.h"

namespace fs = std::filesystem;

namespace {

// Owns a game folder that lives as long as the object. The random suffix keeps runs at the same
// time apart, and logging is on because tests search the log for what the loader did.
struct TempGame {
  Game g;
  fs::path dir;
  TempGame() {
    dir = fs::temp_directory_path() / ("arena_teams_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "Teams");
    g.game_dir = dir.string();
    g.log_enabled = 1;
  }
  ~TempGame() {
    // The error code form of remove_all reports failure without throwing, as an exception leaving
    // a destructor would end the program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string log() const {
    std::ifstream f(dir / "morbaklog.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // Writes the bytes as they are, with no check, so tests can also store cut or meaningless files.
  void put(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream f(dir / "Teams" / (name + ".k6p"), std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

// Makes square frames of one colour. The width is what the loader tests: 30 is accepted for an
// animation and 32 is refused.
std::vector<uint8_t> strip(int w, int frames, uint32_t colour) {
  std::vector<Picture> f(static_cast<size_t>(frames));
  for (Picture& p : f) {
    p.width = w;
    p.height = w;
    p.pixels.assign(static_cast<size_t>(w) * w, colour);
  }
  return encode_strip(f);
}

TeamFile small_team() {
  TeamFile t;
  t.name = "Maly";
  t.set_file(teamfile::anim_file(0), strip(30, 2, 0xFF112233));
  t.set_file(teamfile::anim_file(1), strip(32, 2, 0xFF112233));  // wrong width: refused
  t.set_file(teamfile::part_file(1), strip(12, 60, 0xFF445566));
  t.set_file(teamfile::sound_file(4), encode_wav16(std::vector<int16_t>(100, 5), 22050, 1));
  // The values differ so that a mix-up shows. The first is the strength, the fourth and fifth are
  // percentages (150 becomes speed 1.5, 80 becomes weight 0.8) and the last four are the
  // ammunition limits.
  t.params = {120, 400, 90, 150, 80, 110, 5, 6, 7, 8};
  t.blood_colour = 0x0000AA;
  t.anims[8] = TeamAnimSettings{5, 9, -4, 3, 2.5f, -1.5f};
  t.parts[1] = TeamPartSettings{15, 13, 0, 0, 0, 12, 60};
  // Parts 0 and 1 share the first value, 15, and differ by 13 - 3 = 10 in the second. The loader
  // turns that into angle 0 and distance 10 for the head.
  t.parts[0] = TeamPartSettings{15, 3, 5, 0, 0, 12, 60};
  t.frames[0] = {TeamFramePoints{1, 2, 3, 4, 5, 6}, TeamFramePoints{}};
  t.idle = {TeamIdleEntry{0, 2, 7, 0}};
  // List numbers in the file are not state numbers: list 2 ends up in slot 3 and list 7 in slot
  // 16.
  t.bubbles[2] = {"Lap!"};
  t.bubbles[7] = {"Tam!", "Bierz go!"};
  return t;
}

}  // namespace

TEST(TeamLoad, ReadsAFileAndUnpacksItOncePerRun) {
  TempGame tg;
  Game& g = tg.g;
  tg.put("Maly", write_team_file(small_team()));
  g.file_lists[3] = {"Maly"};
  ASSERT_EQ(check_team_files(g), "");
  ASSERT_TRUE(read_team(g, 2, "Maly", 0));
  Tdruzyna& t = g.team(2);
  EXPECT_EQ(t.anims[0].pattern_count, 2);
  EXPECT_EQ(t.anim_pattern_count[0], 2);
  EXPECT_EQ(t.anim_pattern_count[1], 0);
  EXPECT_EQ(t.anims[0].pattern_w, 30);
  EXPECT_EQ(t.anims[1].pattern_count, 0);  // 32 pixels wide: refused
  EXPECT_EQ(t.gore_sprites[1].pattern_count, 60);
  EXPECT_EQ(t.gore_sprites[1].pattern_w, 12);
  EXPECT_EQ(t.sound_files[4], "Teams\\Maly\\dzw4.wav");
  EXPECT_EQ(t.sound_files[3], "");
  EXPECT_EQ(t.initial_strength, 120);
  EXPECT_DOUBLE_EQ(t.speed, 1.5);
  EXPECT_DOUBLE_EQ(t.weight, 0.8);
  EXPECT_EQ(t.max_ammo, (std::array<int32_t, 4>{5, 6, 7, 8}));
  EXPECT_EQ(t.anim_delays[8], 5);
  EXPECT_EQ(t.anim_points[8].hit_dy, -4);
  EXPECT_EQ(t.anim_delays[3], 2);
  EXPECT_EQ(t.body_points[0].size(), 2u);
  EXPECT_EQ(t.hold_points[0][0].angle, 6);
  EXPECT_EQ(t.idle_anims.size(), 1u);
  // Bubble lists go to their state slots.
  EXPECT_EQ(t.bubble_texts[3], (std::vector<std::string>{"Lap!"}));
  EXPECT_EQ(t.bubble_texts[16].size(), 2u);
  EXPECT_TRUE(t.bubble_texts[0].empty());
  // The head sits straight above the torso, 10 pixels away.
  EXPECT_EQ(t.gore_parts[0].angle, 0);
  EXPECT_EQ(t.gore_parts[0].distance, 10);
  EXPECT_EQ(t.friends[2], 1);
  EXPECT_EQ(t.friends[3], 0);
  EXPECT_TRUE(fs::is_regular_file(tg.dir / "Teams" / "Maly" / "anim0.tga"));
  EXPECT_TRUE(fs::is_regular_file(tg.dir / "Teams" / "Maly" / "anim_mies1.tga"));
  EXPECT_FALSE(fs::exists(tg.dir / "Teams" / "Maly" / "anim2.tga"));

  // A second load in the same run does not unpack again: a changed unpacked picture is
  // what gets loaded, and the parameters after the embedded files still read the same.
  std::vector<uint8_t> three = strip(30, 3, 0xFF00FF00);
  // The unpacked picture gets three frames while the team file still has two, so the pattern count
  // tells which of them a load has used.
  write_file_atomic((tg.dir / "Teams" / "Maly" / "anim0.tga").string(), three);
  ASSERT_TRUE(read_team(g, 5, "Maly", 0));
  EXPECT_EQ(g.team(5).anims[0].pattern_count, 3);
  EXPECT_EQ(g.team(5).initial_strength, 120);
  EXPECT_NE(tg.log().find("juz jest rozpakowana"), std::string::npos);

  // A new run (fresh flags) unpacks again.
  g.team_unpacked.assign(1, 0);
  ASSERT_TRUE(read_team(g, 5, "Maly", 0));
  EXPECT_EQ(g.team(5).anims[0].pattern_count, 2);
}

TEST(TeamLoad, MinimalTeamWithEmptySlotsLoads) {
  TempGame tg;
  TeamFile t;
  t.idle.clear();
  tg.put("Pusty", write_team_file(t));
  tg.g.file_lists[3] = {"Pusty"};
  ASSERT_EQ(check_team_files(tg.g), "");
  ASSERT_TRUE(read_team(tg.g, 0, "Pusty", 0));
  const Tdruzyna& d = tg.g.team(0);
  for (const TeamSprite& s : d.anims) EXPECT_EQ(s.pattern_count, 0);
  EXPECT_TRUE(d.idle_anims.empty());
  for (const auto& b : d.bubble_texts) EXPECT_TRUE(b.empty());
}

TEST(TeamLoad, DamagedFilesAreSkipped) {
  TempGame tg;
  Game& g = tg.g;
  std::vector<uint8_t> good = write_team_file(small_team());
  tg.put("Dobry", good);
  tg.put("Uciety", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)));
  tg.put("Smieci", {'K', '6', 'T', 'e', 'a', 'm'});
  // Only one name may survive: the others are six bytes of a file, a file cut in half, a path
  // leading out of the folder, and a name with no file behind it.
  g.file_lists[3] = {"Smieci", "Uciety", "Dobry", "../Dobry", "Brak"};
  EXPECT_EQ(check_team_files(g), "");
  EXPECT_EQ(g.file_lists[3], (std::vector<std::string>{"Dobry"}));
  EXPECT_EQ(g.team_unpacked.size(), 1u);
  EXPECT_NE(tg.log().find("Uciety"), std::string::npos);

  // Every slot reads the one usable file, whatever its index says.
  g.team(4).file_index = 7;
  EXPECT_EQ(read_all_teams(g), "");
  EXPECT_EQ(g.team(4).file_index, 0);
  EXPECT_EQ(g.teams_loaded, 1);

  // Names that would leave "Teams\" are refused.
  EXPECT_FALSE(read_team(g, 1, "..\\Dobry", 0));
  EXPECT_FALSE(read_team(g, 1, "a/b", 0));

  // Nothing usable: the fatal message.
  g.file_lists[3] = {"Smieci"};
  // The source text is UTF-8, while the game's message is in code page 1250, so the expected
  // string is converted first.
  EXPECT_EQ(check_team_files(g), cp1250::from_utf8("Brak plików z drużynami!"));
  EXPECT_TRUE(g.file_lists[3].empty());
}

TEST(TeamLoad, BloodStampsMaskTheStampPicture) {
  Game g;
  make_blood_stamps(g, -1, 0x0000D0);
  const Tdruzyna& n = g.team(-1);
  EXPECT_EQ(n.blood_colour, 0xD0);
  const Picture& pic = blood_stamp_picture();
  ASSERT_EQ(pic.width, 6);
  ASSERT_EQ(pic.height, 30);
  int blood = 0;
  for (int s = 0; s < 5; ++s) {
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 7; ++x) {
        uint32_t v = static_cast<uint32_t>(n.blood_stamps[static_cast<size_t>(s)][static_cast<size_t>(y)][static_cast<size_t>(x)]);
        // Stamp s is a square of s + 2 pixels, taken from row 6 * s of the picture; stamp 4 uses 6
        // by 6 pixels from rows 24 to 29. The rest of the 7 by 7 grid must be marked as empty.
        if (x >= s + 2 || y >= s + 2) {
          EXPECT_EQ(v, kBloodStampNone);
          continue;
        }
        uint32_t src = pic.at(x, 6 * s + y);
        if ((src & 0xFFFFFF) == 0xFF00FF) {
          EXPECT_EQ(v, kBloodStampNone);
        } else {
          // A grey pixel masked by a pure red colour: red = grey & 0xD0, no green or blue.
          EXPECT_EQ(v, 0xFF000000u | (((src >> 16) & 0xD0) << 16));
          ++blood;
        }
      }
    }
  }
  // The five squares hold 4 + 9 + 16 + 25 + 36 = 90 pixels. Asking for more than 40 stops the test
  // from passing on a picture that is nearly all background.
  EXPECT_GT(blood, 40);
}
