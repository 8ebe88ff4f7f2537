/*
 * Checks the scenario reader and writer against a hand-written image of 239 bytes.
 * minimal_fixture() supplies the valid bytes, and the tests cut them, overwrite values at computed
 * offsets or splice in other object names before calling read_scenario_bytes. Old values placed in
 * the record beforehand show which fields a stopped read left alone. The offsets rest on both
 * leading strings being empty, so they must follow a change to the fixture.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/scenario_file.h"

namespace {

// Little helpers to write the fixture by hand, field by field.
void put(std::vector<uint8_t>& v, std::initializer_list<uint8_t> b) { v.insert(v.end(), b); }
void put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}
// Writes the length as it is, so an empty string would get length 0 and not the stored form 2, 01,
// 02. The fixture spells out its empty strings for that reason.
void put_str(std::vector<uint8_t>& v, const std::string& s) {
  put32(v, static_cast<uint32_t>(s.size()));
  v.insert(v.end(), s.begin(), s.end());
}

// The smallest complete scenario: empty strings (stored as 01 02), no objects, keys
// at 6 and 18 only.
std::vector<uint8_t> minimal_fixture() {
  // The magic is ten characters; the closing zero of the C string is not copied. After it an hour
  // key is 7 bytes: the switch, three bytes for the top colour and three for the bottom.
  std::vector<uint8_t> v;
  const char* magic = "K6Scenr100";
  v.insert(v.end(), magic, magic + 10);
  put(v, {2, 0, 0, 0, 1, 2});                 // name ""
  put(v, {2, 0, 0, 0, 1, 2});                 // author ""
  put(v, {0, 0, 0, 0, 0, 0x76, 0xE6, 0x40});  // 46000.0 as a Double
  for (int h = 0; h < 24; ++h) {
    if (h == 6)
      put(v, {1, 10, 20, 30, 40, 50, 60});
    else if (h == 18)
      put(v, {1, 70, 80, 90, 100, 110, 120});
    else
      put(v, {0, 0, 0, 0, 0, 0, 0});
  }
  put(v, {1, 0, 1, 1, 0});  // sun, moon, stars, clouds, rain/snow
  put32(v, 40);             // time speed
  put32(v, 0);              // no objects
  put(v, {2, 0, 0, 0, 1, 2});  // texture ""
  put32(v, 1);
  put32(v, 0x609010);
  put32(v, 2);
  put32(v, 0x300000);
  put(v, {0, 1, 0, 0, 0, 1});  // water, mud
  return v;
}

// Offset of the time speed and of the object count in the fixture.
constexpr size_t kTimeSpeedAt = 10 + 6 + 6 + 8 + 168 + 5;
// The keys start at 30 and take 24 * 7 = 168 bytes, five visibility bytes follow, so the time
// speed is at 203 and the object count at 207.
constexpr size_t kObjectCountAt = kTimeSpeedAt + 4;

}  // namespace

TEST(ScenarioFile, MinimalFileLoadsAndWritesBackIdentically) {
  const std::vector<uint8_t> bytes = minimal_fixture();
  // 211 bytes up to and including the object count, 6 for the texture, 16 for modes and colours, 6
  // for the liquids.
  ASSERT_EQ(bytes.size(), 239u);
  ScenarioFile f;
  ScenarioReadResult r = read_scenario_bytes(bytes, f);
  EXPECT_TRUE(r.magic_ok);
  EXPECT_TRUE(r.complete());
  EXPECT_TRUE(r.notes.empty());
  EXPECT_EQ(r.keys_read, 24);
  EXPECT_EQ(f.name, "");
  EXPECT_EQ(f.author, "");
  EXPECT_DOUBLE_EQ(f.created, 46000.0);
  EXPECT_EQ(f.keys[6].enabled, 1);
  EXPECT_EQ(f.keys[6].top[2], 30);
  EXPECT_EQ(f.keys[18].bottom[0], 100);
  EXPECT_EQ(f.keys[0].enabled, 0);
  EXPECT_EQ(f.visible[1], 0);
  EXPECT_EQ(f.time_speed, 40);
  EXPECT_TRUE(f.objects.empty());
  EXPECT_EQ(f.texture, "");
  EXPECT_EQ(f.top_colour, 0x609010);
  EXPECT_EQ(f.bottom_mode, 2);
  EXPECT_EQ(f.liquids[1], 1);
  EXPECT_EQ(f.liquids[5], 1);
  // The bytes must match exactly, which also covers the fields not checked one by one.
  EXPECT_EQ(write_scenario_bytes(f), bytes);
}

TEST(ScenarioFile, EmptyStringsAreStoredAsOneTwo) {
  ScenarioFile f;
  f.name = "Las";
  f.author = "";
  f.objects = {"drzewo1", "Kamien"};
  f.texture = "trawa";
  std::vector<uint8_t> b = write_scenario_bytes(f);
  // author follows magic and name: length 2, then 01 02
  const size_t at = 10 + 4 + 3;
  // The low byte of the author's length, at 10 + 4 + 3 = 17. The length counts the two filler
  // bytes, so it is 2 and not 0.
  EXPECT_EQ(b[at], 2);
  EXPECT_EQ(b[at + 4], 1);
  EXPECT_EQ(b[at + 5], 2);
  ScenarioFile back;
  ScenarioReadResult r = read_scenario_bytes(b, back);
  ASSERT_TRUE(r.complete());
  EXPECT_EQ(back.name, "Las");
  EXPECT_EQ(back.author, "");
  EXPECT_EQ(back.objects, f.objects);
  EXPECT_EQ(back.texture, "trawa");
}

TEST(ScenarioFile, WrongMagicChangesNothing) {
  std::vector<uint8_t> bytes = minimal_fixture();
  bytes[9] = '1';  // "K6Scenr101"
  ScenarioFile f;
  f.name = "kept";
  f.time_speed = 77;
  f.keys[3].enabled = 1;
  // The written form of the record before the read, compared again afterwards, shows that a
  // refused file altered none of the stored fields.
  const std::vector<uint8_t> before = write_scenario_bytes(f);
  ScenarioReadResult r = read_scenario_bytes(bytes, f);
  EXPECT_FALSE(r.magic_ok);
  EXPECT_FALSE(r.has(ScenarioField::kMagic));
  EXPECT_EQ(write_scenario_bytes(f), before);
}

TEST(ScenarioFile, TruncatedFileKeepsWhatWasRead) {
  const std::vector<uint8_t> full = minimal_fixture();
  struct Case {
    size_t length;
    ScenarioField stopped_at;
    int keys_read;
  };
  const Case cases[] = {
      {5, ScenarioField::kMagic, 0},
      {12, ScenarioField::kName, 0},
      {30 + 7 * 7 + 3, ScenarioField::kKeys, 7},  // inside hour 7: hours 0..6 read
      {30 + 168 + 2, ScenarioField::kVisible, 24},
      {kObjectCountAt + 2, ScenarioField::kObjects, 24},
      {full.size() - 3, ScenarioField::kLiquids, 24},
  };
  // A cut at 12 falls inside the length of the name, and one at 82 three bytes into the key of
  // hour 7. Keys are counted one at a time, so the seven before it remain.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    ScenarioFile f;
    f.time_speed = 99;
    f.liquids = {0, 0, 1, 0, 0, 0};
    std::vector<uint8_t> cut(full.begin(), full.begin() + static_cast<long>(c.length));
    ScenarioReadResult r = read_scenario_bytes(cut, f);
    EXPECT_EQ(r.stopped_at, c.stopped_at);
    EXPECT_EQ(r.keys_read, c.keys_read);
    EXPECT_FALSE(r.complete());
    // Hour 6 is the seventh key, hence the test for more than 6 keys read.
    EXPECT_EQ(f.keys[6].enabled, c.keys_read > 6 ? 1 : 0);
    // Fields after the damage keep their old values.
    EXPECT_EQ(f.time_speed, r.has(ScenarioField::kTimeSpeed) ? 40 : 99);
    // The last cut still contains byte 2 of the liquids, which is 0 in the fixture. The old 1
    // stays because the six bytes are taken together or not at all.
    EXPECT_EQ(f.liquids[2], 1);
  }
}

TEST(ScenarioFile, OutOfRangeValuesAreClampedAndNoted) {
  struct Case {
    const char* what;
    size_t offset;
    uint32_t value;
  };
  // Past the object count (4) and the empty texture (6), at 217. Top mode, top colour, bottom mode
  // and bottom colour follow, four bytes each.
  const size_t modes = kObjectCountAt + 4 + 6;
  const Case cases[] = {
      {"time speed 0", kTimeSpeedAt, 0},
      {"time speed huge", kTimeSpeedAt, 100000},
      {"time speed negative", kTimeSpeedAt, static_cast<uint32_t>(-3)},
      {"top mode", modes, 9},
      {"top colour", modes + 4, 0xFF123456u},
      {"bottom mode", modes + 8, static_cast<uint32_t>(-1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> b = minimal_fixture();
    for (int i = 0; i < 4; ++i) b[c.offset + i] = static_cast<uint8_t>(c.value >> (8 * i));
    ScenarioFile f;
    ScenarioReadResult r = read_scenario_bytes(b, f);
    EXPECT_TRUE(r.complete());
    // One damaged value gives exactly one note, so the mend does not spill over to other fields.
    EXPECT_EQ(r.notes.size(), 1u);
    EXPECT_GE(f.time_speed, kScenarioTimeSpeedMin);
    EXPECT_LE(f.time_speed, kScenarioTimeSpeedMax);
    EXPECT_GE(f.top_mode, 0);
    EXPECT_LE(f.top_mode, 3);
    EXPECT_GE(f.bottom_mode, 0);
    EXPECT_LE(f.bottom_mode, 3);
    // A colour uses the low three bytes: 0xFF123456 must lose its top byte.
    EXPECT_EQ(static_cast<uint32_t>(f.top_colour) >> 24, 0u);
  }
  // Flag bytes other than 0/1 read as set.
  std::vector<uint8_t> b = minimal_fixture();
  // The keys begin at 30, so 30 + 14 = 44 is the switch of hour 2. The 7 reads as 1 and is noted.
  b[30 + 7 * 2] = 7;  // hour 2 enabled
  ScenarioFile f;
  ScenarioReadResult r = read_scenario_bytes(b, f);
  EXPECT_TRUE(r.complete());
  EXPECT_EQ(f.keys[2].enabled, 1);
  EXPECT_EQ(r.notes.size(), 1u);
}

TEST(ScenarioFile, CountsAndLengthsAreCheckedAgainstTheBytes) {
  // An object count the file cannot hold is refused: reading stops before the objects.
  for (uint32_t count : {0x7FFFFFFFu, 0xFFFFFFFFu, 3u}) {
    SCOPED_TRACE(count);
    std::vector<uint8_t> b = minimal_fixture();
    // Cuts the image just before the object count, so that another count and other bytes can be
    // put there.
    b.resize(kObjectCountAt);
    // 0xFFFFFFFF is -1 as a signed number. Three names need at least 12 bytes for their lengths
    // alone, and six follow.
    put32(b, count);
    put(b, {2, 0, 0, 0, 1, 2});  // only bytes for part of one name
    ScenarioFile f;
    f.texture = "old";
    ScenarioReadResult r = read_scenario_bytes(b, f);
    EXPECT_EQ(r.stopped_at, ScenarioField::kObjects);
    EXPECT_EQ(f.texture, "old");
    // The time speed stands before the objects, so it has already been taken when the count is
    // refused.
    EXPECT_EQ(f.time_speed, 40);
  }
  // A name longer than any file name is dropped; the rest of the file is still read.
  std::vector<uint8_t> b = minimal_fixture();
  // Everything after the count, from the texture on. It is joined again behind the two new names
  // to make a complete file.
  std::vector<uint8_t> tail(b.begin() + kObjectCountAt + 4, b.end());
  b.resize(kObjectCountAt);
  put32(b, 2);
  put_str(b, std::string(300, 'x'));
  put_str(b, "Drzewo1");
  b.insert(b.end(), tail.begin(), tail.end());
  ScenarioFile f;
  ScenarioReadResult r = read_scenario_bytes(b, f);
  EXPECT_TRUE(r.complete());
  // The count said two; the 300-letter name was skipped by its length, so the next one is still
  // found in its place.
  ASSERT_EQ(f.objects.size(), 1u);
  EXPECT_EQ(f.objects[0], "Drzewo1");
  // A string length running past the end stops the read there.
  std::vector<uint8_t> c(b.begin(), b.begin() + 10);
  // Claims 1000 bytes where two follow, directly after the magic. The name keeps its old value.
  put32(c, 1000);
  put(c, {'a', 'b'});
  ScenarioFile g;
  g.name = "old";
  ScenarioReadResult rc = read_scenario_bytes(c, g);
  EXPECT_EQ(rc.stopped_at, ScenarioField::kName);
  EXPECT_EQ(g.name, "old");
}

TEST(ScenarioFile, EditorDefaultsAndEdgeColourSwap) {
  // Exchanges the lowest and the third byte and leaves the middle one, so doing it twice gives the
  // first value back. The fourth byte is dropped: 0xFF000030 becomes 0x300000.
  EXPECT_EQ(swap_edge_colour(0x109060), 0x609010);
  EXPECT_EQ(swap_edge_colour(swap_edge_colour(0x123456)), 0x123456);
  EXPECT_EQ(swap_edge_colour(static_cast<int32_t>(0xFF000030u)), 0x300000);
  ScenarioFile f = new_scenario_defaults();
  int enabled = 0;
  // The switches hold 0 or 1, so their sum is the number of enabled hours, here half of the 24.
  for (const ScenarioHourKey& k : f.keys) enabled += k.enabled;
  EXPECT_EQ(enabled, 12);
  EXPECT_EQ(f.keys[11].top[0], 37);
  EXPECT_EQ(f.keys[13].bottom[2], 239);
  EXPECT_EQ(f.top_colour, 0x609010);
  EXPECT_EQ(f.bottom_colour, 0x300000);
  ScenarioFile back;
  // The defaults must survive their own format: written, read and written again, they give the
  // same bytes.
  EXPECT_TRUE(read_scenario_bytes(write_scenario_bytes(f), back).complete());
  EXPECT_EQ(write_scenario_bytes(back), write_scenario_bytes(f));
}
