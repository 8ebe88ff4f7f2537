/*
 * Checks the reader and writer of the mission format against a byte image built by hand, so that
 * the reader is not judged only by the writer's own output. FixtureOptions feeds fixture(), which
 * chains Bytes calls into a vector; the tests then patch, cut or extend that vector and pass it to
 * read_mission_bytes. The result tells where reading stopped and what was mended, while the record
 * shows which values were stored. The k...At offsets hold for the default texts and empty lists,
 * so a change in fixture() must be matched there. Later tests cover the time conversion, mission
 * paths and saving to disk.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "common/binstream.h"
#include "common/mission_file.h"

namespace {

// The fixture is written by hand, field by field, in the order of the format.
struct Bytes {
  std::vector<uint8_t> v;
  // The appenders return the object itself, so a chain of calls puts bytes down in the order it is
  // read.
  Bytes& raw(std::initializer_list<uint8_t> b) {
    v.insert(v.end(), b);
    return *this;
  }
  // Low byte first. The cast to unsigned makes the shift well defined for negative values: -1
  // becomes FF FF FF FF and -2 becomes FE FF FF FF.
  Bytes& i32(int32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(static_cast<uint32_t>(x) >> (8 * i)));
    return *this;
  }
  Bytes& i64(int64_t x) {
    for (int i = 0; i < 8; ++i) v.push_back(static_cast<uint8_t>(static_cast<uint64_t>(x) >> (8 * i)));
    return *this;
  }
  // The bit pattern is copied with memcpy, not converted, so a NaN or a fraction reaches the file
  // unchanged, low byte first like an integer.
  Bytes& f64(double d) {
    uint64_t b;
    std::memcpy(&b, &d, 8);
    return i64(static_cast<int64_t>(b));
  }
  // A text is a 4-byte length and its characters, without a closing zero. An empty text is not
  // stored with length 0 but as length 2 and the bytes 1, 2, so it takes 6 bytes.
  Bytes& str(const std::string& s) {
    if (s.empty()) return raw({2, 0, 0, 0, 1, 2});
    i32(static_cast<int32_t>(s.size()));
    v.insert(v.end(), s.begin(), s.end());
    return *this;
  }
};

// One character row in file order: eight 32-bit numbers and a single byte, 33 bytes in the file.
// The fields are signed so that tests can store values such as team -3 or direction -7.
struct FixtureChar {
  int32_t team, x, y, strength, direction, state, held_kind, held_count;
  uint8_t burning;
};

// The values that tests vary; everything else is fixed in fixture(). The defaults lie within the
// accepted ranges, so a plain fixture() reads without notes and a note in a test comes from what
// that test changed.
struct FixtureOptions {
  std::string terrain = "Pole";
  std::string team0 = "Ludzie";
  double time_limit = 0;
  uint8_t controlled_on = 0;
  int32_t controlled = 0;
  int32_t win_deaths_team = 3;
  int32_t package_rate = 4;
  int32_t default_weapon = 2;
  int32_t ammo0 = -1;
  int32_t ammo_past = 7;  // stored in the slots 59..100
  std::vector<std::array<int32_t, 3>> flags;
  std::vector<std::array<int32_t, 5>> regions;
  std::vector<FixtureChar> chars;
};

// Offsets of the fixture with terrain "Pole", empty texts and music.
constexpr size_t kTimeAt = 58;      // time limit switch
// 58 plus 9 bytes of time limit, 5 of controlled character and 6 single switches gives 78.
constexpr size_t kWinAt = 78;       // winning conditions
// The win and lose blocks take 34 bytes each (2 + 10 + 10 + 6 + 6), then come package rate and
// default weapon: 78 + 68 + 8 = 154.
constexpr size_t kAmmoAt = 154;     // 101 ammunition values
// 154 + 101 * 4 = 558. With no flags the region count follows directly at 562.
constexpr size_t kFlagsAt = 558;    // flag count - 1
// 558 + two counts (8) + ten team rows of 35 bytes + ten colours (40) + the character count (4) =
// 960. A team name of another length than "Ludzie" would change this.
constexpr size_t kMinimalSize = 960;

std::vector<uint8_t> fixture(const FixtureOptions& o = {}) {
  Bytes b;
  b.raw({'K', '6', 'M', 'i', 's', 'j', 'a', '1', '0', '0'});
  b.str(o.terrain).str("").str("").str("");
  b.f64(45000.5);  // creation date
  b.i64(1500);     // reward
  b.str("");       // music
  b.raw({1}).f64(o.time_limit);
  b.raw({o.controlled_on}).i32(o.controlled);
  b.raw({1, 0, 1, 0, 0, 1});  // cursor, weather, drawing, entrances, teams, moving
  // Win: time off; deaths checked 5 of team; region greyed 2 of team 1; flags collected
  // checked 3; flags destroyed off.
  b.raw({0, 0});
  // A condition opens with two bytes, on and checked: 1,1 reads as checked, 1,0 as greyed and 0,0
  // as off. The numbers after them are stored even when the condition is off.
  b.raw({1, 1}).i32(5).i32(o.win_deaths_team);
  b.raw({1, 0}).i32(2).i32(1);
  b.raw({1, 1}).i32(3);
  b.raw({0, 0}).i32(0);
  // Lose: time checked; the rest off with numbers.
  b.raw({1, 1});
  b.raw({0, 0}).i32(1).i32(0);
  b.raw({0, 0}).i32(0).i32(9);
  b.raw({0, 0}).i32(0);
  b.raw({0, 0}).i32(4);
  b.i32(o.package_rate).i32(o.default_weapon);
  // Slot 0 and the slots from 59 on come from the options; those between hold i % 5, so slot 58
  // holds 3. The varied values would expose a reader that is off by a slot.
  for (int i = 0; i < 101; ++i) b.i32(i == 0 ? o.ammo0 : i < 59 ? i % 5 : o.ammo_past);
  // Flags and regions store the count less one: none gives -1, one gives 0. The size is cast to a
  // signed type first, because subtracting from an unsigned 0 would wrap.
  b.i32(static_cast<int32_t>(o.flags.size()) - 1);
  for (auto& f : o.flags) b.i32(f[0]).i32(f[1]).i32(f[2]);
  b.i32(static_cast<int32_t>(o.regions.size()) - 1);
  for (auto& g : o.regions) b.i32(g[0]).i32(g[1]).i32(g[2]).i32(g[3]).i32(g[4]);
  for (int t = 0; t < 10; ++t) {
    b.str(t == 0 ? o.team0 : "Ludzie");
    // The numbers depend on t so that rows can be told apart: row 3 has 23 members and defend 1,
    // row 5 has weapon 3. With a six-letter name a row is 10 + 25 = 35 bytes.
    b.i32(20 + t).i32(5).raw({static_cast<uint8_t>(t % 2)}).i32(3).i32(100).i32(1 + t % 3).i32(t);
  }
  for (int t = 0; t < 10; ++t) b.i32(0x101010 * t);
  // Unlike flags and regions, characters are stored with their plain count, so an empty list is 0
  // here and -1 is refused.
  b.i32(static_cast<int32_t>(o.chars.size()));
  for (const FixtureChar& c : o.chars) {
    b.i32(c.team).i32(c.x).i32(c.y).i32(c.strength).i32(c.direction).i32(c.state).i32(c.held_kind).i32(c.held_count);
    b.raw({c.burning});
  }
  return b.v;
}

// Overwrites four bytes in place, low byte first, without changing the length, so later offsets
// stay valid. The caller must keep at + 4 within the vector.
void put32_at(std::vector<uint8_t>& v, size_t at, int32_t x) {
  for (int i = 0; i < 4; ++i) v[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(x) >> (8 * i));
}

}  // namespace

TEST(MissionFile, EmptyListsAreStoredAsMinusOneAndReadBackEmpty) {
  const std::vector<uint8_t> bytes = fixture();
  ASSERT_EQ(bytes.size(), kMinimalSize);
  MissionFile m;
  // The stale flag and the four characters must disappear: a list read as empty replaces the old
  // one and does not leave it standing.
  m.flags.push_back({1, 2, 3});
  m.characters.resize(4);
  MissionReadResult r = read_mission_bytes(bytes, m);
  EXPECT_TRUE(r.complete()) << (r.notes.empty() ? "" : r.notes.back());
  EXPECT_TRUE(r.notes.empty());
  EXPECT_TRUE(m.flags.empty());
  EXPECT_TRUE(m.regions.empty());
  EXPECT_TRUE(m.characters.empty());
  EXPECT_EQ(m.terrain, "Pole");
  // The stored bytes 1, 2 mean an empty text and must not turn up as two characters.
  EXPECT_EQ(m.name, "");
  EXPECT_DOUBLE_EQ(m.created, 45000.5);
  EXPECT_EQ(m.reward, 1500);
  EXPECT_EQ(m.time_limit_on, 1);
  EXPECT_EQ(m.cursor_allowed, 1);
  EXPECT_EQ(m.weather_allowed, 0);
  EXPECT_EQ(m.drawing_allowed, 1);
  EXPECT_EQ(m.moving_allowed, 1);
  EXPECT_EQ(m.win.time_out.tri(), MissionTri::kOff);
  EXPECT_EQ(m.win.deaths.tri(), MissionTri::kChecked);
  EXPECT_EQ(m.win.deaths.count, 5);
  EXPECT_EQ(m.win.deaths.team, 3);
  EXPECT_EQ(m.win.region.tri(), MissionTri::kGreyed);
  EXPECT_EQ(m.win.region.team, 1);
  EXPECT_EQ(m.win.flags_collected.count, 3);
  EXPECT_EQ(m.lose.time_out.tri(), MissionTri::kChecked);
  EXPECT_EQ(m.lose.region.team, 9);
  EXPECT_EQ(m.lose.flags_destroyed.count, 4);
  EXPECT_EQ(m.package_rate, 4);
  EXPECT_EQ(m.default_weapon, 2);
  EXPECT_EQ(m.ammo[0], -1);
  // The last slot that is kept: 58 % 5 = 3.
  EXPECT_EQ(m.ammo[58], 3);
  EXPECT_EQ(m.teams[3].members, 23);
  EXPECT_EQ(m.teams[3].defend, 1);
  EXPECT_EQ(m.teams[5].weapon, 3);
  EXPECT_EQ(m.teams[9].ammo, 9);
  EXPECT_EQ(m.colours[2], 0x202020);
  // The stored ammunition of the slots past the weapons is not kept: they write back as 0.
  std::vector<uint8_t> expected = bytes;
  for (int i = 59; i < 101; ++i) put32_at(expected, kAmmoAt + 4u * static_cast<size_t>(i), 0);
  // Comparing whole images also covers fields not named above. The writer fills the 42 slots from
  // 59 to 100 with zeros, hence the patched copy.
  EXPECT_EQ(write_mission_bytes(m), expected);
}

TEST(MissionFile, ListsReadBackAndWriteBackIdentically) {
  FixtureOptions o;
  // The writer stores zeros in the slots from 59 on, so the input needs zeros there too or the
  // byte comparison at the end would fail.
  o.ammo_past = 0;
  o.controlled_on = 1;
  // Index 1 is the second of the two characters below. With fewer characters the reader would
  // switch the control off.
  o.controlled = 1;
  o.flags = {{100, 200, 2}};
  o.regions = {{10, 20, 30, 40, 0}, {5, 5, 6, 6, 1}};
  o.chars = {{0, 50, 60, 100, 1, 0, 0, 0, 0}, {9, 70, 80, 250, -1, 7, 3, 12, 1}};
  const std::vector<uint8_t> bytes = fixture(o);
  // One flag of 12 bytes, two regions of 20 and two characters of 33 are added to the minimal
  // image.
  ASSERT_EQ(bytes.size(), kMinimalSize + 12 + 40 + 66);
  EXPECT_EQ(bytes[kFlagsAt], 0) << "one flag is stored as 0";
  MissionFile m;
  MissionReadResult r = read_mission_bytes(bytes, m);
  ASSERT_TRUE(r.complete());
  EXPECT_TRUE(r.notes.empty());
  ASSERT_EQ(m.flags.size(), 1u);
  EXPECT_EQ(m.flags[0].x, 100);
  EXPECT_EQ(m.flags[0].kind, 2);
  ASSERT_EQ(m.regions.size(), 2u);
  EXPECT_EQ(m.regions[0].y2, 40);
  EXPECT_EQ(m.regions[1].kind, 1);
  ASSERT_EQ(m.characters.size(), 2u);
  EXPECT_EQ(m.characters[1].team, 9);
  EXPECT_EQ(m.characters[1].direction, -1);
  EXPECT_EQ(m.characters[1].state, 7);
  EXPECT_EQ(m.characters[1].held_kind, 3);
  EXPECT_EQ(m.characters[1].held_count, 12);
  EXPECT_EQ(m.characters[1].burning, 1);
  EXPECT_EQ(m.controlled_on, 1);
  EXPECT_EQ(m.controlled, 1);
  EXPECT_EQ(write_mission_bytes(m), bytes);
}

// Goes from record to bytes and back, with several values on the edge of their range: package rate
// 10, default weapon 58, ammunition 9999. Empty notes prove that the reader accepted them as they
// are.
TEST(MissionFile, EveryFieldSurvivesWritingAndReading) {
  MissionFile m = new_mission_defaults();
  m.terrain = "Dolina";
  // The second escape ends before the k because k is not a hexadecimal digit. A letter from a to f
  // in that place would be taken into the escape.
  m.name = "Obrona \xB3\xB9ki";  // Windows-1250 text
  m.author = "Ktos";
  m.description = "Linia 1\r\nLinia 2";
  m.created = 45321.75;
  // Larger than 32 bits can hold, so a reward cut to an int32_t on either side would show.
  m.reward = 9'000'000'000LL;
  m.music = "bitwa.xm";
  m.time_limit_on = 1;
  // 3725 seconds is 1:02:05, stored as a fraction of a day, about 0.0431.
  m.time_limit = mission_time_of_seconds(3725);
  m.controlled_on = 1;
  // Index 0 is valid because the record gets one character further down; without it the control
  // would be switched off on reading.
  m.controlled = 0;
  m.cursor_allowed = 0;
  m.weather_allowed = 1;
  m.entrances_allowed = 1;
  m.teams_allowed = 1;
  m.lose.deaths = {1, 0, 4, 6};
  m.lose.region = {1, 1, 2, 8};
  m.win.flags_destroyed = {1, 1, 2, 0};
  m.package_rate = 10;
  m.default_weapon = 58;
  m.ammo[7] = 9999;
  m.ammo[13] = 0;
  m.flags = {{1, 2, 0}, {3, 4, 3}};
  m.regions = {{0, 0, 100, 50, 1}};
  m.teams[4] = {"Zolnierze", 40, 8, 1, 6, 300, 2, 30};
  m.colours[9] = 0x123456;
  m.characters = {{4, 11, 22, 999, -1, 16, 2, 99, 1}};
  const std::vector<uint8_t> once = write_mission_bytes(m);
  MissionFile back;
  MissionReadResult r = read_mission_bytes(once, back);
  ASSERT_TRUE(r.complete());
  EXPECT_TRUE(r.notes.empty());
  // Equal images show that reading lost nothing that was written. A field the writer left out
  // would be missing from both, so single values are checked as well.
  EXPECT_EQ(write_mission_bytes(back), once);
  EXPECT_EQ(back.name, m.name);
  EXPECT_EQ(back.description, m.description);
  EXPECT_EQ(back.reward, 9'000'000'000LL);
  EXPECT_EQ(back.music, "bitwa.xm");
  EXPECT_EQ(mission_time_seconds(back.time_limit), 3725);
  EXPECT_EQ(back.cursor_allowed, 0);
  EXPECT_EQ(back.lose.deaths.tri(), MissionTri::kGreyed);
  EXPECT_EQ(back.lose.region.team, 8);
  EXPECT_EQ(back.win.flags_destroyed.count, 2);
  EXPECT_EQ(back.teams[4].team_file, "Zolnierze");
  EXPECT_EQ(back.teams[4].ammo, 30);
  EXPECT_EQ(back.characters[0].state, 16);
  EXPECT_EQ(back.colours[9], 0x123456);
}

TEST(MissionFile, WrongMagicChangesNothing) {
  std::vector<uint8_t> bytes = fixture();
  // Turns the last digit of the ten-byte magic, making 100 into 101. One differing character is
  // enough to refuse the data.
  bytes[9] = '1';
  MissionFile m;
  m.name = "kept";
  m.characters.resize(3);
  // The record is compared through its written bytes, which covers many fields at once without an
  // equality operator on the type.
  const std::vector<uint8_t> before = write_mission_bytes(m);
  MissionReadResult r = read_mission_bytes(bytes, m);
  EXPECT_FALSE(r.magic_ok);
  EXPECT_EQ(write_mission_bytes(m), before);
}

TEST(MissionFile, TruncatedFileKeepsWhatWasRead) {
  FixtureOptions o;
  o.flags = {{1, 1, 1}, {2, 2, 2}};
  o.chars = {{1, 5, 5, 100, 1, 0, 0, 0, 0}, {2, 6, 6, 100, 1, 0, 0, 0, 0}};
  const std::vector<uint8_t> full = fixture(o);
  // Start of the team rows when there are two flags and no regions: the flag count, 24 bytes of
  // flags and the region count, 558 + 32 = 590.
  const size_t teams_at = kFlagsAt + 4 + 24 + 4;
  struct Case {
    size_t length;
    MissionField stopped_at;
    size_t flags, characters;  // what the record holds afterwards
    int32_t package_rate;
  };
  // The record starts with one flag, no characters and a package rate of 9.
  const Case cases[] = {
      {5, MissionField::kMagic, 1, 0, 9},
      {14, MissionField::kTerrain, 1, 0, 9},
      {kTimeAt + 5, MissionField::kTimeLimit, 1, 0, 9},
      {kWinAt + 20, MissionField::kWin, 1, 0, 9},
      {kAmmoAt + 400, MissionField::kAmmo, 1, 0, 4},
      {kFlagsAt + 4 + 13, MissionField::kFlags, 1, 0, 4},  // two flags claimed, one and a bit present
      {teams_at + 35 * 3 + 10, MissionField::kTeams, 2, 0, 4},
      {full.size() - 1, MissionField::kCharacters, 2, 0, 4},
  };
  // The lengths cut inside a field: 14 leaves the terrain's length without its letters, kAmmoAt +
  // 400 lacks the last of 101 values, and the last case lacks one byte of the second character.
  // Flags and characters are taken whole or not at all, so that last case leaves no characters
  // although the first was complete.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    MissionFile m;
    // These starting values differ from the fixture's two flags, rate 4 and 25 members in row 5,
    // so old and newly read values cannot be confused.
    m.flags = {{9, 9, 0}};
    m.package_rate = 9;
    m.teams[5].members = 77;
    std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(c.length));
    MissionReadResult r = read_mission_bytes(cut, m);
    EXPECT_EQ(r.stopped_at, c.stopped_at);
    EXPECT_FALSE(r.complete());
    EXPECT_EQ(m.flags.size(), c.flags);
    EXPECT_EQ(m.characters.size(), c.characters);
    // The rate stands before the ammunition, so a cut inside the ammunition already shows 4, while
    // a cut in the winning conditions leaves 9.
    EXPECT_EQ(m.package_rate, c.package_rate);
    // Three team rows were complete in the cut inside the teams: row 5 keeps its value.
    EXPECT_EQ(m.teams[2].members, r.has(MissionField::kTeams) || c.stopped_at == MissionField::kTeams ? 22 : 0);
    // Teams are stored row by row, unlike the lists. The cut at 35 * 3 + 10 ends after the name in
    // row 3, so rows 0 to 2 are new and row 5 still has 77; read in full it has 20 + 5 = 25.
    EXPECT_EQ(m.teams[5].members, r.has(MissionField::kTeams) ? 25 : 77);
  }
}

// Damages one count or length at a time and expects the read to stop at that field, with the magic
// still accepted.
TEST(MissionFile, CountsBeyondTheBytesAreRefused) {
  struct Case {
    const char* what;
    size_t at;
    int32_t value;
    MissionField stopped_at;
  };
  // The image without characters ends with their count, so a count of 1 there already asks for
  // more than the file has.
  const size_t chars_at = kMinimalSize - 4;
  // For flags and regions the stored number is one less than the count: 50 claims 51 regions, 1020
  // bytes, where fewer than 400 remain. 0x7FFFFFFF is the hard case, because adding one to it in
  // 32 bits would overflow. -2 would mean a count of -1.
  const Case cases[] = {
      {"flag count below -1", kFlagsAt, -2, MissionField::kFlags},
      {"flag count past the bytes", kFlagsAt, 1000000, MissionField::kFlags},
      {"huge flag count", kFlagsAt, 0x7FFFFFFF, MissionField::kFlags},
      {"region count past the bytes", kFlagsAt + 4, 50, MissionField::kRegions},
      {"negative character count", chars_at, -1, MissionField::kCharacters},
      {"character count past the bytes", chars_at, 1, MissionField::kCharacters},
      {"negative string length", 10, -5, MissionField::kTerrain},
      {"string length past the bytes", 10, 100000, MissionField::kTerrain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bytes = fixture();
    put32_at(bytes, c.at, c.value);
    MissionFile m;
    // Each list starts with one entry, so that a list cleared or partly filled before the refusal
    // would be noticed.
    m.flags = {{7, 7, 0}};
    m.regions = {{1, 1, 2, 2, 1}};
    m.characters = {{5, 6, 7, 100, 1, 0, 0, 0, 0}};
    MissionReadResult r = read_mission_bytes(bytes, m);
    EXPECT_TRUE(r.magic_ok);
    EXPECT_EQ(r.stopped_at, c.stopped_at);
    // A refused list is refused whole: the record keeps what it held.
    if (c.stopped_at == MissionField::kFlags) {
      ASSERT_EQ(m.flags.size(), 1u);
      EXPECT_EQ(m.flags[0].x, 7);
    }
    if (c.stopped_at == MissionField::kRegions) {
      ASSERT_EQ(m.regions.size(), 1u);
      EXPECT_EQ(m.regions[0].x2, 2);
    }
    if (c.stopped_at == MissionField::kCharacters) {
      ASSERT_EQ(m.characters.size(), 1u);
      EXPECT_EQ(m.characters[0].team, 5);
    }
  }
}

TEST(MissionFile, CharactersPastThePoolAreDropped) {
  FixtureOptions o;
  o.controlled_on = 1;
  o.controlled = 2;  // the third character: past a pool of two records
  o.chars = {{1, 1, 1, 100, 1, 0, 0, 0, 0}, {2, 2, 2, 100, 1, 0, 0, 0, 0}, {3, 3, 3, 100, 1, 0, 0, 0, 0}};
  const std::vector<uint8_t> bytes = fixture(o);
  MissionFile m;
  // The third argument limits how many characters the record may take. Those beyond it are read
  // past and counted, and the read still ends as complete.
  MissionReadResult r = read_mission_bytes(bytes, m, 2);
  EXPECT_TRUE(r.complete());
  EXPECT_EQ(r.characters_dropped, 1);
  ASSERT_EQ(m.characters.size(), 2u);
  EXPECT_EQ(m.characters[1].team, 2);
  // Index 2 was valid in the file, but its character was dropped. The index is therefore judged
  // against the characters kept, not those stored.
  EXPECT_EQ(m.controlled_on, 0);
  // With room for all three the control stays.
  MissionFile all;
  read_mission_bytes(bytes, all, 3);
  EXPECT_EQ(all.characters.size(), 3u);
  EXPECT_EQ(all.controlled_on, 1);
}

TEST(MissionFile, OutOfRangeValuesAreMended) {
  struct Case {
    const char* what;
    FixtureOptions o;
    std::function<void(const MissionFile&)> check;
  };
  // Applies a change to default options and returns them, so a case names just the values that
  // differ from a valid file.
  auto with = [](auto f) {
    FixtureOptions o;
    f(o);
    return o;
  };
  // Most numbers move to a nearby limit, such as state 40 to 17, but not all: a bad team becomes 0
  // and ammunition outside its range becomes -1. A refused terrain name becomes empty, while a
  // refused team file falls back to "Ludzie". Checks use at(0), which throws on an empty list
  // instead of reading past it.
  const Case cases[] = {
      {"character team outside 0..9", with([](FixtureOptions& o) { o.chars = {{10, 0, 0, 1, 1, 0, 0, 0, 0}}; }),
       [](const MissionFile& m) { EXPECT_EQ(m.characters.at(0).team, 0); }},
      {"negative character team", with([](FixtureOptions& o) { o.chars = {{-3, 0, 0, 1, 1, 0, 0, 0, 0}}; }),
       [](const MissionFile& m) { EXPECT_EQ(m.characters.at(0).team, 0); }},
      {"direction 0", with([](FixtureOptions& o) { o.chars = {{1, 0, 0, 1, 0, 0, 0, 0, 0}}; }),
       [](const MissionFile& m) { EXPECT_EQ(m.characters.at(0).direction, 1); }},
      {"direction -7", with([](FixtureOptions& o) { o.chars = {{1, 0, 0, 1, -7, 0, 0, 0, 0}}; }),
       [](const MissionFile& m) { EXPECT_EQ(m.characters.at(0).direction, -1); }},
      {"state 40", with([](FixtureOptions& o) { o.chars = {{1, 0, 0, 1, 1, 40, 0, 0, 0}}; }),
       [](const MissionFile& m) { EXPECT_EQ(m.characters.at(0).state, 17); }},
      {"state -1", with([](FixtureOptions& o) { o.chars = {{1, 0, 0, 1, 1, -1, 0, 0, 0}}; }),
       [](const MissionFile& m) { EXPECT_EQ(m.characters.at(0).state, 0); }},
      {"held kind 9, count 70000, burning 5",
       with([](FixtureOptions& o) { o.chars = {{1, 0, 0, 1, 1, 0, 9, 70000, 5}}; }),
       [](const MissionFile& m) {
         // Three mends in one row: kind 9 falls to 4, count 70000 to the largest 16-bit signed
         // value, and a nonzero burning byte becomes 1.
         EXPECT_EQ(m.characters.at(0).held_kind, 4);
         EXPECT_EQ(m.characters.at(0).held_count, 32767);
         EXPECT_EQ(m.characters.at(0).burning, 1);
       }},
      {"flag kinds 4 and -1 dropped", with([](FixtureOptions& o) { o.flags = {{1, 1, 4}, {2, 2, 3}, {3, 3, -1}}; }),
       [](const MissionFile& m) {
         // A failed ASSERT leaves just this lambda, which is enough to keep flags[0] from being
         // read on an empty list. The middle flag, kind 3, is the one that stays.
         ASSERT_EQ(m.flags.size(), 1u);
         EXPECT_EQ(m.flags[0].x, 2);
       }},
      {"region kind 2 dropped, corners ordered",
       with([](FixtureOptions& o) { o.regions = {{50, 60, 10, 20, 1}, {0, 0, 1, 1, 2}}; }),
       [](const MissionFile& m) {
         ASSERT_EQ(m.regions.size(), 1u);
         // The corners are ordered on each axis: (50, 60) and (10, 20) become (10, 20) and (50,
         // 60).
         EXPECT_EQ(m.regions[0].x1, 10);
         EXPECT_EQ(m.regions[0].y1, 20);
         EXPECT_EQ(m.regions[0].x2, 50);
         EXPECT_EQ(m.regions[0].y2, 60);
       }},
      {"deaths condition of team 10 off", with([](FixtureOptions& o) { o.win_deaths_team = 10; }),
       [](const MissionFile& m) {
         // The fixture stores this condition as checked, so the off state comes from the mend. The
         // team is set back to 0 as well, leaving a valid index.
         EXPECT_EQ(m.win.deaths.tri(), MissionTri::kOff);
         EXPECT_EQ(m.win.deaths.team, 0);
       }},
      {"controlled index beyond the characters", with([](FixtureOptions& o) {
         o.controlled_on = 1;
         // With one character the sole valid index is 0, so 1 is just past the end.
         o.controlled = 1;
         o.chars = {{1, 0, 0, 1, 1, 0, 0, 0, 0}};
       }),
       [](const MissionFile& m) { EXPECT_EQ(m.controlled_on, 0); }},
      {"negative controlled index", with([](FixtureOptions& o) {
         o.controlled_on = 1;
         o.controlled = -1;
         o.chars = {{1, 0, 0, 1, 1, 0, 0, 0, 0}};
       }),
       [](const MissionFile& m) { EXPECT_EQ(m.controlled_on, 0); }},
      {"default weapon 20", with([](FixtureOptions& o) { o.default_weapon = 20; }),
       [](const MissionFile& m) { EXPECT_EQ(m.default_weapon, 19); }},
      {"default weapon 59", with([](FixtureOptions& o) { o.default_weapon = 59; }),
       [](const MissionFile& m) { EXPECT_EQ(m.default_weapon, 58); }},
      {"default weapon -4", with([](FixtureOptions& o) { o.default_weapon = -4; }),
       [](const MissionFile& m) { EXPECT_EQ(m.default_weapon, 0); }},
      {"ammunition -2", with([](FixtureOptions& o) { o.ammo0 = -2; }),
       [](const MissionFile& m) { EXPECT_EQ(m.ammo[0], -1); }},
      {"ammunition 10000", with([](FixtureOptions& o) { o.ammo0 = 10000; }),
       [](const MissionFile& m) { EXPECT_EQ(m.ammo[0], -1); }},
      {"package rate 11", with([](FixtureOptions& o) { o.package_rate = 11; }),
       [](const MissionFile& m) { EXPECT_EQ(m.package_rate, 10); }},
      {"terrain leaving its directory", with([](FixtureOptions& o) { o.terrain = "..\\..\\etc"; }),
       [](const MissionFile& m) { EXPECT_EQ(m.terrain, ""); }},
      {"terrain with a slash", with([](FixtureOptions& o) { o.terrain = "a/b"; }),
       [](const MissionFile& m) { EXPECT_EQ(m.terrain, ""); }},
      {"team file leaving its directory", with([](FixtureOptions& o) { o.team0 = "../x"; }),
       [](const MissionFile& m) { EXPECT_EQ(m.teams[0].team_file, "Ludzie"); }},
      {"time limit not a number", with([](FixtureOptions& o) { o.time_limit = std::nan(""); }),
       [](const MissionFile& m) { EXPECT_EQ(m.time_limit, 0.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionFile m;
    MissionReadResult r = read_mission_bytes(fixture(c.o), m);
    // A mended value does not stop the read: the result is complete, and the notes are the sign
    // that something was changed.
    EXPECT_TRUE(r.complete());
    EXPECT_FALSE(r.notes.empty()) << "the mend is noted";
    c.check(m);
  }
}

// A time is a fraction of a day: 0.5 gives 43200 seconds. The product must be rounded, since
// cutting it off could turn 11 seconds into 10. For -1.25 the fraction is 0.25, or 21600 seconds;
// rounding down to -2 first would give 0.75 instead.
TEST(MissionFile, TimeLimitKeepsEverySecond) {
  struct Case {
    double stored;
    int32_t seconds;
  };
  const Case cases[] = {
      {0.0, 0},
      {11.0 / 86400.0, 11},   // 0:00:11, a value just below the exact eleven seconds
      {0.5, 43200},
      {(3600.0 + 60.0 + 1.0) / 86400.0, 3661},
      {86399.0 / 86400.0, 86399},
      {45000.0 + 11.0 / 86400.0, 11},  // a date part is ignored
      {-1.25, 21600},                  // before 1899 the time part is still 6:00
      {0.9999999999, 0},               // rounds up to the next day: no limit left over
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(mission_time_seconds(c.stored), c.seconds);
  }
  // NaN compares unequal to everything, itself included, so it needs its own answer, 0, and stands
  // outside the table.
  EXPECT_EQ(mission_time_seconds(std::nan("")), 0);
  for (int32_t s : {0, 1, 11, 59, 61, 3599, 3725, 86399})
    EXPECT_EQ(mission_time_seconds(mission_time_of_seconds(s)), s) << s;
  // Seconds wrap at a day in both directions: 86405 becomes 5, and -1 becomes 86399, which the
  // plain C++ remainder would leave at -1.
  EXPECT_EQ(mission_time_seconds(mission_time_of_seconds(86400 + 5)), 5);
  EXPECT_EQ(mission_time_seconds(mission_time_of_seconds(-1)), 86399);
}

TEST(MissionFile, PathsStayInTheMissionsDirectory) {
  EXPECT_EQ(mission_path("Obrona"), "Missions\\Obrona.K6Mis");
  EXPECT_EQ(mission_path("Nowa misja"), "Missions\\Nowa misja.K6Mis");
  // A refused name gives an empty path. Two dots are refused inside a name too, as in x..y, and a
  // colon is refused because it could name a drive.
  for (const char* bad : {"", "..", "a\\b", "a/b", "c:x", "x..y"}) EXPECT_EQ(mission_path(bad), "") << bad;
}

TEST(MissionFile, SaveWritesTheFileAtomically) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "test_mission_save";
  // Removes what an earlier run may have left: a failed ASSERT returns before the cleanup at the
  // end.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "a.K6Mis").string();
  MissionFile m = new_mission_defaults();
  m.flags = {{4, 5, 1}};
  ASSERT_TRUE(save_mission_file(path, m));
  // The data passes through a .tmp neighbour, which must be gone once the save has succeeded.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(read_file(path, bytes));
  EXPECT_EQ(bytes, write_mission_bytes(m));
  // Saving does not create missing directories, and an empty path, which is what mission_path
  // gives for a refused name, fails too.
  EXPECT_FALSE(save_mission_file((dir / "missing" / "b.K6Mis").string(), m));
  EXPECT_FALSE(save_mission_file("", m));
  std::filesystem::remove_all(dir);
}
