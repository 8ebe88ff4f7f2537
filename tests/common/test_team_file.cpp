/*
 * Checks the team file format from both sides. A filled-in team goes through the writer, the
 * reader and the writer again, and must come out byte for byte the same; a minimal file put
 * together by hand ties the reader to the layout itself and not just to the writer. Copies of that
 * minimal file are then damaged at computed offsets, and a full file is cut at each length, to
 * show that the reader refuses them. The last test covers the game paths built from team names and
 * file slots.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/binstream.h"
#include "common/cp1250.h"
#include "common/team_file.h"

namespace {

// Uses values that differ from field to field, negative numbers and an empty bubble text, so that
// a swapped or dropped field shows up in the comparison. Slots that are not set here keep the size
// -1.
TeamFile sample_team() {
  TeamFile t;
  t.name = "Testowi";
  t.author = cp1250::from_utf8("Żółw");
  t.created = 45123.75;
  t.set_file(teamfile::anim_file(0), {1, 2, 3, 4, 5});
  t.set_file(teamfile::anim_file(18), {9});
  t.set_file(teamfile::part_file(1), {7, 7});
  t.set_file(teamfile::sound_file(15), std::vector<uint8_t>(300, 0x42));
  t.sizes[static_cast<size_t>(teamfile::anim_file(5))] = 0;  // a zero-size absent slot stays 0
  t.params = {101, 502, 103, 104, 105, 106, 11, 8, 31, 3};
  t.blood_colour = 0x0000AA;
  t.anims[3] = TeamAnimSettings{4, -5, 7, 6, 1.5f, -2.25f};
  t.parts[2] = TeamPartSettings{1, -2, 3, 4, 5, 16, 60};
  t.frames[1] = {TeamFramePoints{1, 2, 3, 4, 5, 6}, TeamFramePoints{-1, -2, 59, -4, -5, 255}};
  t.idle = {TeamIdleEntry{0, 8, 7, 0}, TeamIdleEntry{8, 4, 3, 1}};
  t.bubbles[0] = {"Hej", ""};
  t.bubbles[7] = {cp1250::from_utf8("Tam jest!")};
  return t;
}

// The smallest valid file, built from the layout: empty strings, every slot empty, no
// frames, no idle entries, empty bubble lists.
std::vector<uint8_t> minimal_file() {
  BinWriter w;
  // The length 9 leaves out the literal's terminating zero.
  w.bytes("K6Team100", 9);
  // An empty string is not stored with length 0 but as length 2 followed by the bytes 01 02.
  w.i32(2); w.u8(1); w.u8(2);  // name: empty
  w.i32(2); w.u8(1); w.u8(2);  // author: empty
  w.f64(0.0);
  // Alternates -1 and 0, since both sizes mark an empty slot and both must survive rewriting
  // unchanged.
  for (int i = 0; i < 41; ++i) w.i64(i % 2 ? 0 : -1);
  for (int i = 0; i < 11; ++i) w.i32(0);
  for (int i = 0; i < 19 * 13; ++i) w.u8(0);
  for (int i = 0; i < 6 * 18; ++i) w.u8(0);
  for (int i = 0; i < 19; ++i) w.i32(0);
  w.i32(0);                                // idle entries
  for (int i = 0; i < 8; ++i) w.i32(0);    // bubble lists
  return w.data();
}

}  // namespace

TEST(TeamFile, WriteReadWriteIsByteIdentical) {
  TeamFile t = sample_team();
  std::vector<uint8_t> a = write_team_file(t);
  TeamFile back;
  std::string err;
  ASSERT_TRUE(read_team_file(a, back, TeamReadOptions{}, &err)) << err;
  // Comparing whole files also covers the fields that are not checked one by one below.
  EXPECT_EQ(write_team_file(back), a);

  EXPECT_EQ(back.name, "Testowi");
  EXPECT_EQ(back.author, t.author);
  EXPECT_EQ(back.created, 45123.75);
  EXPECT_EQ(back.files[0], (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(back.files[static_cast<size_t>(teamfile::sound_file(15))].size(), 300u);
  // Slot 1 was never set and slot 5 was set to 0: the two sizes stay distinct although neither
  // slot counts as present.
  EXPECT_EQ(back.sizes[1], -1);
  EXPECT_EQ(back.sizes[5], 0);
  EXPECT_FALSE(back.present(5));
  EXPECT_EQ(back.params, t.params);
  EXPECT_EQ(back.anims[3].hit_dx, -5);
  EXPECT_EQ(back.anims[3].push_dy, -2.25f);
  EXPECT_EQ(back.parts[2].frame_count, 60);
  ASSERT_EQ(back.frames[1].size(), 2u);
  EXPECT_EQ(back.frames[1][1].hold_angle, 255);
  ASSERT_EQ(back.idle.size(), 2u);
  EXPECT_EQ(back.idle[1].play_once, 1);
  // The empty text is stored as 01 02 and reads back empty.
  EXPECT_EQ(back.bubbles[0], (std::vector<std::string>{"Hej", ""}));
  // Each embedded file's position points at its bytes.
  EXPECT_EQ(a[back.offsets[static_cast<size_t>(teamfile::part_file(1))]], 7);
}

TEST(TeamFile, SkippingContentsKeepsPositionsAndSettings) {
  std::vector<uint8_t> a = write_team_file(sample_team());
  TeamFile t;
  TeamReadOptions opt;
  // The reader still steps over the contents, so sizes, offsets and the settings behind them stay
  // right while the file vectors stay empty.
  opt.load_files = false;
  std::vector<std::string> log;
  opt.log = [&](const std::string& s) { log.push_back(s); };
  ASSERT_TRUE(read_team_file(a, t, opt));
  EXPECT_TRUE(t.files[0].empty());
  EXPECT_TRUE(t.present(0));
  EXPECT_EQ(t.params[0], 101);
  EXPECT_EQ(t.bubbles[7].size(), 1u);
  ASSERT_GE(log.size(), 9u);
  // 9 bytes of magic, 4 + 7 for the name, 4 + 4 for the author in Windows-1250 and 8 for the date
  // put the size table at 36.
  EXPECT_EQ(log[0], "** Rozmiary plikow: pozycja pliku:" + std::to_string(9 + 11 + 8 + 8));
  // 36 + 328 bytes of sizes + 5 + 1 + 2 bytes of earlier contents = 372. Skipped contents still
  // count towards the position.
  EXPECT_EQ(log[3], cp1250::from_utf8("** Dźwięki: pozycja pliku:") +
                        std::to_string(9 + 11 + 8 + 8 + 41 * 8 + 5 + 1 + 2));
}

TEST(TeamFile, MinimalHandBuiltFileLoads) {
  std::vector<uint8_t> bytes = minimal_file();
  TeamFile t;
  std::string err;
  ASSERT_TRUE(read_team_file(bytes, t, TeamReadOptions{}, &err)) << err;
  EXPECT_EQ(t.name, "");
  for (int i = 0; i < teamfile::kFileCount; ++i) EXPECT_FALSE(t.present(i));
  EXPECT_TRUE(t.idle.empty());
  for (const auto& l : t.bubbles) EXPECT_TRUE(l.empty());
  for (const auto& f : t.frames) EXPECT_TRUE(f.empty());
  EXPECT_EQ(write_team_file(t), bytes);
}

TEST(TeamFile, HostileSizesAndCountsAreRefused) {
  const std::vector<uint8_t> base = minimal_file();
  // Magic, two empty strings of 4 + 2 bytes and the date: 29. These offsets hold only for the
  // minimal file and must follow any change to its layout.
  const size_t sizes_at = 9 + 6 + 6 + 8;
  const size_t counts_at = sizes_at + 41 * 8 + 44 + 19 * 13 + 6 * 18;  // frame count of animation 0
  const size_t idle_at = counts_at + 19 * 4;
  const size_t bubbles_at = idle_at + 4;
  struct Case {
    const char* what;
    size_t at;
    int64_t value;
    int width;
  };
  const Case cases[] = {
      {"embedded file larger than the file", sizes_at, 1000000, 8},
      {"embedded file of 2^62 bytes", sizes_at + 8, int64_t{1} << 62, 8},
      {"max int64 size", sizes_at + 16, INT64_MAX, 8},
      {"negative frame count", counts_at, -1, 4},
      {"frame count past the data", counts_at + 4, 0x10000000, 4},
      {"idle count past the data", idle_at, 0x7FFFFFFF, 4},
      {"negative idle count", idle_at, -5, 4},
      {"bubble count past the data", bubbles_at + 8, 1000000, 4},
      {"name length past the data", 9, 0x7FFFFFF0, 4},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = base;
    // Stores the value lowest byte first over 8 bytes for a size or 4 for a count; the unsigned
    // cast comes before the shift so that negative values give their two's complement bytes.
    for (int i = 0; i < c.width; ++i) b[c.at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint64_t>(c.value) >> (8 * i));
    TeamFile t;
    std::string err;
    EXPECT_FALSE(read_team_file(b, t, TeamReadOptions{}, &err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
  }
  // Two sizes that each fit but together run past the end.
  {
    std::vector<uint8_t> b = base;
    for (int k = 0; k < 2; ++k) {
      // The file has 868 bytes, so each size is 444. The first file would end at 357 + 444 = 801,
      // which fits; the second would end at 1245.
      int64_t v = static_cast<int64_t>(b.size() / 2 + 10);
      for (int i = 0; i < 8; ++i) b[sizes_at + static_cast<size_t>(k) * 8 + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    }
    TeamFile t;
    EXPECT_FALSE(read_team_file(b, t, TeamReadOptions{}));
  }
  // A wrong magic gives the header message.
  {
    std::vector<uint8_t> b = base;
    // Changes the last character of the magic, K6Team100 to K6Team101.
    b[8] = '1';
    TeamFile t;
    std::string err;
    EXPECT_FALSE(read_team_file(b, t, TeamReadOptions{}, &err));
    EXPECT_EQ(err, cp1250::from_utf8("Zły nagłówek pliku!"));
  }
  // Every truncation of a valid file is refused without reading past its end.
  std::vector<uint8_t> full = write_team_file(sample_team());
  // The format has no optional tail, so even a file one byte short must fail.
  for (size_t n = 0; n < full.size(); ++n) {
    TeamFile t;
    EXPECT_FALSE(read_team_file(full.data(), n, t, TeamReadOptions{})) << n;
  }
}

TEST(TeamFile, PathsStayInsideTheTeamsDirectory) {
  EXPECT_EQ(teamfile::team_game_path("Czerwoni"), "Teams\\Czerwoni.k6p");
  EXPECT_EQ(teamfile::unpacked_game_path("Czerwoni", teamfile::part_file(2)), "Teams\\Czerwoni\\anim_mies2.tga");
  EXPECT_EQ(teamfile::unpacked_game_path("Czerwoni", teamfile::sound_file(15)), "Teams\\Czerwoni\\dzw15.wav");
  // A refused name gives an empty path, which callers can tell from any real one.
  for (const char* bad : {"", "..", "..\\Graphics", "a/b", "a\\b", "C:x", "x..y"}) {
    EXPECT_EQ(teamfile::team_game_path(bad), "") << bad;
    EXPECT_EQ(teamfile::unpacked_game_path(bad, 0), "") << bad;
  }
  // Slots run from 0 to 40, so 41 is the first index out of range.
  EXPECT_EQ(teamfile::unpacked_game_path("Czerwoni", 41), "");
}
