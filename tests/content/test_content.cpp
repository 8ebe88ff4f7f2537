/*
 * Runs the content generator as a separate process and checks the directory it wrote. generated()
 * runs it once per number and remembers the directory, so the tests that ask for number 1 share
 * one output, and number 2 serves only for comparison with it. The test of a user's file plants a
 * file first, so it works in a directory of its own. Tests may run in any order, since whichever
 * asks first triggers the generation.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "app/game.h"
#include "arena/fake_device.h"
#include "common/binstream.h"
#include "common/image_io.h"
#include "gfx/graphics.h"

namespace fs = std::filesystem;

namespace {

// Shared by generated(), which fills it, and the environment's teardown, which empties the disk of
// what it lists. As a function-local static it is built on first use, whichever caller comes
// first.
std::map<int, fs::path>& generated_dirs() {
  static std::map<int, fs::path> dirs;
  return dirs;
}

// Removes the generated directories when the tests end.
class RemoveGenerated : public ::testing::Environment {
 public:
  void TearDown() override {
    for (auto& [k, d] : generated_dirs()) fs::remove_all(d);
  }
};
// Registered during static initialisation, so it is in place before the tests run. GoogleTest
// takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const remove_env = ::testing::AddGlobalTestEnvironment(new RemoveGenerated);

// Generates the content once per test run into a fresh directory.
const fs::path& generated(int which) {
  auto& dirs = generated_dirs();
  auto it = dirs.find(which);
  if (it != dirs.end()) return it->second;
  // The process id keeps test processes running at the same time apart: process 4242 asking for
  // number 1 gets arena_content_4242_1.
  fs::path d = fs::temp_directory_path() /
               ("arena_content_" + std::to_string(getpid()) + "_" + std::to_string(which));
  // Process ids are reused, so a directory left by an earlier run could otherwise mix its files
  // into this one.
  fs::remove_all(d);
  std::string cmd = std::string("\"") + MAKECONTENT + "\" --out \"" + d.string() + "\" > /dev/null";
  // EXPECT, because ASSERT cannot be used in a function that returns a value. After a failure the
  // directory is still recorded, so the generator is not run again for this number.
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  // Map nodes do not move on later insertions, so the returned reference stays valid when another
  // number is generated.
  return dirs[which] = d;
}

// Maps each regular file under root to its bytes. Keys are paths relative to root, so trees from
// different directories can be compared.
std::map<std::string, std::vector<uint8_t>> tree(const fs::path& root) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(read_file(e.path().string(), bytes));
    files[fs::relative(e.path(), root).string()] = std::move(bytes);
  }
  return files;
}

}  // namespace

TEST(Makecontent, TwoRunsGiveIdenticalBytes) {
  auto a = tree(generated(1)), b = tree(generated(2));
  // Two empty trees would compare equal, so this makes sure there is something to compare.
  ASSERT_GT(a.size(), 190u);
  // With equal counts, finding each name of a in b proves that neither run has an extra file.
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a) {
    auto it = b.find(name);
    ASSERT_NE(it, b.end()) << name;
    EXPECT_TRUE(bytes == it->second) << name;
  }
}

TEST(Makecontent, KeepsAUsersFileUnlessForced) {
  fs::path d = fs::temp_directory_path() / ("arena_content_user_" + std::to_string(getpid()));
  fs::remove_all(d);
  fs::create_directories(d / "Graphics");
  const std::string mine = "my own picture";
  {
    FILE* f = std::fopen((d / "Graphics" / "kursor.tga").string().c_str(), "wb");
    std::fwrite(mine.data(), 1, mine.size(), f);
    // Closing flushes the text to disk before the generator starts and looks at the file.
    std::fclose(f);
  }
  std::string cmd = std::string("\"") + MAKECONTENT + "\" --out \"" + d.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(read_file((d / "Graphics" / "kursor.tga").string(), bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), mine);
  std::string forced = std::string("\"") + MAKECONTENT + "\" --out \"" + d.string() + "\" --force > /dev/null";
  ASSERT_EQ(std::system(forced.c_str()), 0);
  ASSERT_TRUE(read_file((d / "Graphics" / "kursor.tga").string(), bytes));
  EXPECT_NE(std::string(bytes.begin(), bytes.end()), mine);
  // This directory is not in generated_dirs(), so the teardown would not remove it.
  fs::remove_all(d);
}

// Every picture of the fixed list loads, with at least the patterns the game indexes.
TEST(Makecontent, FixedPicturesLoadWithThePatternsTheGameUses) {
  Game g;
  FakeDevice dev;
  g.device = &dev;
  g.game_dir = generated(1).string();
  ASSERT_TRUE(wczytajobrazki(g)) << gfx_error_text(g);
  const std::map<std::string, int> least = {
      {"czcionka2.tga", 112}, {"czcionkadymki.tga", 112}, {"napalm2.tga", 26}, {"napalm4.tga", 26},
      {"pociskA.tga", 20}, {"chmura1.tga", 10}, {"chmura2.tga", 10}, {"bomba.tga", 10},
      {"wybuch1.tga", 26}, {"wybuch2.tga", 26}, {"wybuch3.tga", 26}, {"wybuch4.tga", 30},
      {"wybuch5.tga", 30}, {"wybuch6.tga", 35}, {"dym1.tga", 25}, {"dym2.tga", 25},
      {"plomienrakiet.tga", 30}, {"dym3.tga", 36}, {"swiatlo1.tga", 5}, {"swiatlo2.tga", 7},
      {"latarka.tga", 10}, {"krew.tga", 28}, {"kursor.tga", 12}, {"kursor-podb.tga", 59 * 20},
      {"wejscia.tga", 30}, {"flara.tga", 4}, {"ikowybmenu.tga", 5}, {"menud1.tga", 5},
      {"menudprawo.tga", 5}, {"menukratka22x22.tga", 2}, {"ikomenuwar.tga", 37}, {"pila.tga", 10},
      {"minigan.tga", 3}, {"energia.tga", 3}, {"bombel.tga", 2}, {"chmurka1.tga", 5},
      {"krewr1.tga", 4}, {"krewr2.tga", 4}, {"krewr3.tga", 4}, {"krewr4.tga", 4},
  };
  // These need exactly 60 patterns, not a minimum as in the table above.
  const char* rotating[] = {"pocisk1.tga", "pocisk2.tga", "pocisk3.tga", "pocisk4.tga", "pocisk7.tga",
                            "pocisk8.tga", "pocisk9.tga", "pociskB.tga", "pociskC.tga", "pociskD.tga",
                            "pociskE.tga", "pociskF.tga", "pociskG.tga", "pociskH.tga", "pociskI.tga",
                            "pociskJ.tga", "pociskK.tga", "molotov.tga", "mina0.tga", "mina1.tga",
                            "minawodna.tga", "minawhak.tga", "beczka.tga", "pilka1.tga", "pilka2.tga",
                            "jablko.tga", "kamol1.tga", "cegla.tga", "sztylet.tga", "tasak.tga",
                            "smiecikarabin.tga", "kowadlo.tga", "kamol.tga", "sejf.tga", "fortepian.tga"};
  for (const auto& [file, n] : least) {
    TSprite* s = find_sprite(g.gfx, file);
    ASSERT_NE(s, nullptr) << file;
    EXPECT_GE(s->pattern_count, n) << file;
  }
  for (const char* file : rotating) EXPECT_EQ(find_sprite(g.gfx, file)->pattern_count, 60) << file;
  for (const char* file : {"przedm-apteczka.tga", "przedm-paczkagracza.tga"})
    EXPECT_EQ(find_sprite(g.gfx, file)->pattern_count, 6) << file;
  // Tool icons: 20 phases of 40 x 40 for every tool.
  for (int t = 0; t <= 58; ++t) {
    // The function takes no tool argument: it reads the choice from g, and the icon is checked
    // before the next pass changes it.
    g.current_tool = t;
    zmienobrazkiikonbroni(g);
    EXPECT_EQ(g.gfx.tool_icon.pattern_count, 20) << t;
  }
  // The loading picture.
  TSprite pic;
  EXPECT_TRUE(load_sprite(g, pic, "Graphics\\wczytywanie.tga", 200, 200, 16));
  EXPECT_EQ(pic.pattern_count, 1);
}

// No generated picture is an empty or single-colour box.
TEST(Makecontent, PicturesAreNotFlatBoxes) {
  for (const auto& e : fs::recursive_directory_iterator(generated(1))) {
    if (e.path().extension() != ".tga") continue;
    Picture p;
    std::string err;
    ASSERT_TRUE(load_tga(e.path().string(), p, &err)) << e.path() << err;
    std::map<uint32_t, int> colours;
    for (uint32_t px : p.pixels) colours[px]++;
    // Whole 32-bit values are counted, so pixels differing only in alpha are different colours. A
    // 2 x 4 picture needs two, a 3 x 3 one needs three; there a single flat shape on a uniform
    // transparent ground fails.
    EXPECT_GE(colours.size(), p.pixels.size() > 8 ? 3u : 2u) << e.path();
  }
}
