/*
 * Unpacks teams into a temporary game folder and compares what lands on disk with the contents
 * that went in. Contents come either from the TeamFile itself or, when a byte buffer is passed,
 * from that buffer at the stored offsets. The tests also cover keeping files that already exist,
 * offsets that do not fit, names that would leave the Teams folder, and a removal that spares
 * foreign files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/binstream.h"
#include "common/team_file.h"
#include "common/team_unpack.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder, named after the random seed and the test. The same name can come
// up again in a later run, so SetUp first clears what an interrupted run may have left behind.
class TeamUnpack : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("team_unpack_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "Teams");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string game_dir() const { return dir_.string(); }
  std::vector<uint8_t> on_disk(const std::string& rel) const {
    std::vector<uint8_t> v;
    read_file((dir_ / rel).string(), v);
    return v;
  }
  fs::path dir_;
};

// Bytes go 1, 8, 15 and so on, wrapping at 256, so neighbouring bytes differ and a copy that
// starts one byte off does not match.
std::vector<uint8_t> counting(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 1);
  return v;
}

// One file of each kind, with sizes chosen around the 2048-byte block: 5000 needs three blocks, 10
// part of one, and 2048 fills one exactly.
TeamFile three_files() {
  TeamFile t;
  t.set_file(teamfile::anim_file(1), counting(5000));
  t.set_file(teamfile::part_file(0), counting(10));
  t.set_file(teamfile::sound_file(15), counting(2048));
  return t;
}

}  // namespace

// The game reads with offsets into the file's bytes, the editor with the contents loaded:
// both give the same files, copied in 2048-byte blocks and logged with their sizes.
TEST_F(TeamUnpack, FromFileBytesAndFromContentsGiveTheSameFiles) {
  const TeamFile t = three_files();
  const std::vector<uint8_t> bytes = write_team_file(t);
  // Holds sizes and offsets but no contents, so unpacking it depends on the bytes passed along.
  TeamFile offsets_only;
  TeamReadOptions ro;
  ro.load_files = false;
  ASSERT_TRUE(read_team_file(bytes, offsets_only, ro));

  for (bool from_bytes : {true, false}) {
    SCOPED_TRACE(from_bytes);
    std::vector<std::string> log;
    std::vector<int64_t> blocks;
    TeamUnpackOptions opt;
    opt.log = [&](const std::string& l) { log.push_back(l); };
    opt.progress = [&](int64_t n) { blocks.push_back(n); };
    TeamUnpackResult r = from_bytes ? unpack_team(game_dir(), "Ziomki", offsets_only, &bytes, opt)
                                    : unpack_team(game_dir(), "Ziomki", t, nullptr, opt);
    EXPECT_TRUE(r.folder_ok);
    EXPECT_EQ(on_disk("Teams/Ziomki/anim1.tga"), counting(5000));
    EXPECT_EQ(on_disk("Teams/Ziomki/anim_mies0.tga"), counting(10));
    EXPECT_EQ(on_disk("Teams/Ziomki/dzw15.wav"), counting(2048));
    EXPECT_FALSE(fs::exists(dir_ / "Teams/Ziomki/anim0.tga"));
    EXPECT_EQ(r.game_paths[1], "Teams\\Ziomki\\anim1.tga");
    EXPECT_EQ(r.game_paths[0], "");
    // 5000 splits into 2048 + 2048 + 904. The file of exactly 2048 bytes reports one block, with
    // no empty block after it.
    EXPECT_EQ(blocks, (std::vector<int64_t>{2048, 2048, 904, 10, 2048}));
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "Teams\\Ziomki\\anim1.tga: rozmiar=5000, wczytano=5000");
    EXPECT_EQ(log[2], "Teams\\Ziomki\\dzw15.wav: rozmiar=2048, wczytano=2048");
    // Removes the files before the second round, which could otherwise pass on those left by the
    // first.
    ASSERT_TRUE(remove_unpacked_team(game_dir(), "Ziomki"));
  }
}

TEST_F(TeamUnpack, KeepExistingLeavesFilesAndRestoresMissingOnes) {
  const TeamFile t = three_files();
  unpack_team(game_dir(), "Ziomki", t, nullptr);
  write_file_atomic((dir_ / "Teams/Ziomki/anim1.tga").string(), std::vector<uint8_t>{1, 2, 3});
  fs::remove(dir_ / "Teams/Ziomki/dzw15.wav");
  TeamUnpackOptions opt;
  opt.keep_existing = true;
  TeamUnpackResult r = unpack_team(game_dir(), "Ziomki", t, nullptr, opt);
  // Existence alone decides: the file on disk has 3 bytes instead of 5000 and is still kept.
  EXPECT_EQ(on_disk("Teams/Ziomki/anim1.tga"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(on_disk("Teams/Ziomki/dzw15.wav"), counting(2048));
  EXPECT_EQ(r.game_paths[static_cast<size_t>(teamfile::sound_file(15))], "Teams\\Ziomki\\dzw15.wav");
}

// Offsets that do not fit the bytes given (a caller's mistake) unpack nothing for that slot.
TEST_F(TeamUnpack, OffsetsPastTheBytesAreSkipped) {
  TeamFile t = three_files();
  std::vector<uint8_t> bytes(100);
  t.offsets[1] = 50;  // 5000 bytes from 50 do not fit in 100
  t.offsets[static_cast<size_t>(teamfile::part_file(0))] = 90;  // 10 bytes from 90 do
  // With a buffer given, the offsets decide, even though t still holds the contents. 90 + 10 = 100
  // just reaches the end and is accepted.
  TeamUnpackResult r = unpack_team(game_dir(), "Ziomki", t, &bytes);
  EXPECT_EQ(r.game_paths[1], "");
  EXPECT_FALSE(fs::exists(dir_ / "Teams/Ziomki/anim1.tga"));
  EXPECT_EQ(on_disk("Teams/Ziomki/anim_mies0.tga").size(), 10u);
}

TEST_F(TeamUnpack, NamesThatLeaveTheFolderUnpackAndRemoveNothing) {
  const TeamFile t = three_files();
  for (const char* bad : {"..", "../x", "a\\b", "", "c:x"}) {
    SCOPED_TRACE(bad);
    TeamUnpackResult r = unpack_team(game_dir(), bad, t, nullptr);
    EXPECT_FALSE(r.folder_ok);
    EXPECT_FALSE(remove_unpacked_team(game_dir(), bad));
  }
  // Refused names must not even create a folder.
  EXPECT_TRUE(fs::is_empty(dir_ / "Teams"));
}

// Clean-up removes only the names a team unpacks to; anything else keeps the folder.
TEST_F(TeamUnpack, RemovalTakesOnlyTheKnownNames) {
  const TeamFile t = three_files();
  unpack_team(game_dir(), "Ziomki", t, nullptr);
  std::ofstream(dir_ / "Teams/Ziomki/notatki.txt") << "moje";
  std::ofstream(dir_ / "Teams/Ziomki/anim3.tga.tmp") << "resztka";
  // Removal takes files only, so this folder stays although dzw0.wav is a name a team unpacks to.
  fs::create_directories(dir_ / "Teams/Ziomki/dzw0.wav");  // a folder under a known name
  // The known files are gone by now, but the result is false because the team's folder itself had
  // to stay.
  EXPECT_FALSE(remove_unpacked_team(game_dir(), "Ziomki"));
  EXPECT_TRUE(fs::exists(dir_ / "Teams/Ziomki/notatki.txt"));
  EXPECT_TRUE(fs::is_directory(dir_ / "Teams/Ziomki/dzw0.wav"));
  EXPECT_FALSE(fs::exists(dir_ / "Teams/Ziomki/anim1.tga"));
  EXPECT_FALSE(fs::exists(dir_ / "Teams/Ziomki/anim3.tga.tmp"));
  fs::remove(dir_ / "Teams/Ziomki/notatki.txt");
  fs::remove(dir_ / "Teams/Ziomki/dzw0.wav");
  // With the foreign entries gone, a second call finishes the job: known files that are already
  // missing do not make it fail.
  EXPECT_TRUE(remove_unpacked_team(game_dir(), "Ziomki"));
  EXPECT_FALSE(fs::exists(dir_ / "Teams/Ziomki"));
}
