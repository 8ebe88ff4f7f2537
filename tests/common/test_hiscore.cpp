/*
 * Checks the high score file and the table logic around it. The file is a five-byte mark and 20
 * rows of 63 bytes, and the tests use these sizes to find, cut and patch single fields. Reading
 * fills a table the caller has already set to defaults, so whatever a damaged file lacks stays as
 * it was. The other tests cover the random default table, the sort, and the display table that
 * places a finished run among the stored rows.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/hiscore.h"

namespace {
// Derives corpses and seconds from the points, so a mixed-up field shows in a comparison of rows.
HiscoreRow row(int64_t points, const char* name, double date = 40000.5) {
  HiscoreRow r;
  r.points = points;
  r.corpses = points / 10;
  r.name = name;
  r.date = date;
  r.seconds = points * 2;
  return r;
}
HiscoreTable numbered_table() {
  HiscoreTable t;
  for (int i = 0; i < kHiscoreRows; ++i) t[i] = row(1000 - i * 10, ("gracz" + std::to_string(i)).c_str());
  return t;
}
}  // namespace

TEST(HiscoreFile, LayoutAndRoundTrip) {
  HiscoreTable t = numbered_table();
  t[3].name = std::string(30, 'x');
  std::vector<uint8_t> b = write_hiscores(t);
  // A row holds points 8, corpses 8, name length 1, name 30, date 8 and seconds 8, which makes 63,
  // and 5 + 20 * 63 = 1265.
  ASSERT_EQ(b.size(), 1265u);
  EXPECT_EQ(std::memcmp(b.data(), "K6_hi", 5), 0);
  // Row 1 starts at 5 + 63: points 990 little-endian, then corpses, then the name's length.
  EXPECT_EQ(b[68], 990 & 0xFF);
  EXPECT_EQ(b[69], 990 >> 8);
  EXPECT_EQ(b[68 + 16], 6);  // "gracz1"
  EXPECT_EQ(b[68 + 17], 'g');
  EXPECT_EQ(b[68 + 17 + 6], 0);  // unused name bytes are zero

  HiscoreTable back;
  HiscoreReadResult r = read_hiscores(b.data(), b.size(), back);
  EXPECT_EQ(r.status, HiscoreReadResult::kOk);
  EXPECT_EQ(r.rows_read, 20);
  EXPECT_EQ(back, t);
}

TEST(HiscoreFile, DamagedFilesKeepTheDefaults) {
  const HiscoreTable defaults = numbered_table();
  std::vector<uint8_t> good = write_hiscores([] {
    HiscoreTable t;
    for (int i = 0; i < kHiscoreRows; ++i) t[i] = row(7, "plik");
    return t;
  }());

  std::vector<uint8_t> bad_magic = good;
  bad_magic[0] = 'X';
  HiscoreTable t = defaults;
  EXPECT_EQ(read_hiscores(bad_magic.data(), bad_magic.size(), t).status, HiscoreReadResult::kBadMagic);
  EXPECT_EQ(t, defaults);

  t = defaults;
  // Three bytes are too few for the mark itself, so this counts as damaged and not as a wrong
  // mark.
  EXPECT_EQ(read_hiscores(good.data(), 3, t).status, HiscoreReadResult::kDamaged);
  EXPECT_EQ(t, defaults);

  // Cut in the middle of row 3: rows 0..2 from the file, row 3 has its points and corpses
  // from the file, the rest keep their defaults.
  t = defaults;
  // Twenty bytes of row 3 cover points, corpses, the length byte and three of the name's
  // characters. The name is incomplete, so its default stays.
  HiscoreReadResult r = read_hiscores(good.data(), 5 + 3 * 63 + 20, t);
  EXPECT_EQ(r.status, HiscoreReadResult::kDamaged);
  EXPECT_EQ(r.rows_read, 3);
  EXPECT_EQ(t[2].name, "plik");
  EXPECT_EQ(t[3].points, 7);
  EXPECT_EQ(t[3].name, defaults[3].name);
  EXPECT_EQ(t[4], defaults[4]);

  // A name length byte above 30 takes the 30 stored characters only.
  std::vector<uint8_t> long_name = good;
  // Offset 16 within row 0 is the name's length byte, after the two 8-byte numbers.
  long_name[5 + 16] = 255;
  t = defaults;
  EXPECT_EQ(read_hiscores(long_name.data(), long_name.size(), t).status, HiscoreReadResult::kOk);
  EXPECT_EQ(t[0].name.size(), 30u);
  EXPECT_EQ(t[0].name.substr(0, 4), "plik");
}

TEST(HiscoreTable, DefaultsAreRandomWithinTheirRanges) {
  // Two generators with one seed are needed because building a table advances the generator it is
  // given.
  delphi::Random a(1234), b(1234);
  HiscoreTable t = default_hiscores(a, 45000.25);
  EXPECT_EQ(t, default_hiscores(b, 45000.25));
  bool differ = false;
  for (const HiscoreRow& r : t) {
    EXPECT_GE(r.points, 0);
    EXPECT_LT(r.points, 5000);
    EXPECT_GE(r.corpses, 0);
    EXPECT_LT(r.corpses, 100);
    EXPECT_EQ(r.name, "Morbakor");
    EXPECT_EQ(r.date, 45000.25);
    EXPECT_EQ(r.seconds, 0);
    differ |= r.points != t[0].points;
  }
  EXPECT_TRUE(differ);
  // The first row draws points, then corpses, from the generator.
  delphi::Random c(1234);
  int32_t p = c.next(5000);
  EXPECT_EQ(t[0].points, p);
  // Must come after the draw for points above, since each call moves the generator on.
  EXPECT_EQ(t[0].corpses, c.next(100));
}

TEST(HiscoreTable, SortIsDescendingAndStable) {
  HiscoreRow rows[6] = {row(5, "a"), row(9, "b"), row(5, "c"), row(9, "d"), row(1, "e"), row(5, "f")};
  sort_hiscores(rows, 6);
  // Equal points keep their input order: b before d at 9, and a, c, f at 5.
  const char* order[] = {"b", "d", "a", "c", "f", "e"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rows[i].name, order[i]) << i;
}

TEST(HiscoreTable, DisplayTableAndRank) {
  HiscoreTable stored = numbered_table();  // 1000, 990, ..., 810
  HiscoreDisplay d;
  struct Case {
    // A run goes below stored rows with equal points: 990 ties with the second row and ranks 3,
    // and 810 ties with the last and ranks 21, just past the stored rows. 811 beats only the last
    // row and ranks 20.
    int64_t points;
    int rank;
  } cases[] = {{5, 21}, {2000, 1}, {990, 3}, {811, 20}, {810, 21}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.points);
    HiscoreRow run = row(k.points, "ja", 45123.5);
    EXPECT_EQ(build_display_table(stored, run, d), k.rank);
    EXPECT_EQ(d[k.rank - 1], run);
  }
  // A stored row identical to the run: the last match wins.
  HiscoreRow run = row(500, "ja", 45123.5);
  // The run now stands at both 20 and 21 in the display table.
  stored[19] = run;
  EXPECT_EQ(build_display_table(stored, run, d), 21);
  EXPECT_EQ(hiscore_name(std::string(40, 'n')).size(), 30u);
}

TEST(HiscoreTable, NowCountsDaysSince1899) {
  double now = datetime_now();
  EXPECT_GT(now, 45000.0);   // after 2023
  // 100000 days is about 273 years, so a count in seconds would fail here.
  EXPECT_LT(now, 100000.0);
  EXPECT_GE(now - static_cast<int64_t>(now), 0.0);
}
