// The default scenarios in "Scenarios\": the look and climate of a battlefield, each
// with its own sky through the day, ground texture, decorative objects and liquids.
#include <initializer_list>
#include <string>
#include <vector>

#include "common/cp1250.h"
#include "common/scenario_file.h"
#include "content.h"

namespace {

// Textures and objects the scenarios name; each must be a picture that makecontent
// writes to "Textures\" or "Objects\" (names without ".tga").
constexpr const char* kTexRock = "skala";
constexpr const char* kTexEarth = "ziemia";
constexpr const char* kTexGrass = "trawa";
constexpr const char* kTexSand = "piasek";
constexpr const char* kTexSnow = "snieg";
constexpr const char* kTexIce = "lod";
constexpr const char* kTexBrick = "cegla";
constexpr const char* kTexMetal = "metal";

constexpr const char* kObjTree = "drzewo";      // leafy tree
constexpr const char* kObjPine = "choinka";     // conifer
constexpr const char* kObjBush = "krzak";
constexpr const char* kObjBush2 = "grzyb";
constexpr const char* kObjStone = "kamien";
constexpr const char* kObjStone2 = "glaz";
constexpr const char* kObjHouse = "dom";
constexpr const char* kObjLamp = "latarnia";
constexpr const char* kObjCrate = "skrzynia";
constexpr const char* kObjCrate2 = "beczka";
constexpr const char* kObjGirder = "belka";
constexpr const char* kObjGirder2 = "plot";

// One sparse sky entry. hour is used directly as an index into ScenarioFile::keys, so it must be a
// valid slot there; the table below uses 0 to 23. The three bytes of top and bottom are copied in
// the order written.
struct Key {
  int hour;
  uint8_t top[3];
  uint8_t bottom[3];
};

// The values double as indices into f.liquids, so they must stay consecutive from 0 and match the
// slots of the scenario file. kNone is a real choice with slot 0 of its own, not the absence of an
// entry. A new liquid also needs a longer list of zeroes in generate_scenarios.
enum Liquid { kNone = 0, kWater, kLava, kAcid, kBlood, kMud };

// Rows of kScenarios fill this struct by position, so moving or inserting a field means changing
// every row. The initializer_list members only point at arrays that live as long as the table
// itself; a Scenario assigned later from a temporary would be left with dangling lists.
struct Scenario {
  // Goes into the path unconverted and is therefore kept to plain ASCII, while name may carry
  // Polish letters: "Mrozna zima" is the file of "Mroźna zima".
  const char* file;  // file name in "Scenarios\" without ".K6Sce"
  const char* name;  // UTF-8
  std::initializer_list<Key> keys;
  bool sun, moon, stars, clouds, precipitation;
  int time_speed;
  std::initializer_list<const char*> objects;
  const char* texture;
  int top_mode;
  uint32_t top_rgb;  // 0xRRGGBB
  int bottom_mode;
  uint32_t bottom_rgb;
  std::initializer_list<Liquid> liquids;
};

// Each row has a key for hour 0 and lists its hours in rising order. The writing loop does not
// depend on that order, but if an hour were given twice, the later key would win.
const Scenario kScenarios[] = {
    {"Zielona dolina", "Zielona dolina",
     {{0, {5, 8, 30}, {20, 30, 70}},
      {4, {10, 20, 60}, {60, 60, 110}},
      {6, {70, 90, 160}, {250, 170, 110}},
      {8, {60, 130, 220}, {170, 210, 250}},
      {12, {40, 120, 230}, {150, 200, 255}},
      {17, {60, 120, 210}, {200, 200, 220}},
      {19, {80, 70, 140}, {250, 150, 80}},
      {21, {20, 25, 70}, {70, 60, 110}},
      {23, {5, 8, 30}, {25, 30, 70}}},
     true, true, true, true, true, 40,
     {kObjTree, kObjPine, kObjBush, kObjBush2, kObjStone, kObjStone2, kObjHouse},
     kTexGrass, 1, 0x48A030, 2, 0x000000, {kWater, kNone}},

    {"Gwiezdna noc", "Gwiezdna noc",
     {{0, {0, 0, 10}, {10, 15, 45}},
      {6, {5, 10, 35}, {30, 35, 80}},
      {12, {10, 20, 55}, {40, 55, 100}},
      {18, {5, 10, 35}, {30, 30, 75}},
      {21, {0, 0, 12}, {12, 16, 50}}},
     false, true, true, true, false, 500,
     {kObjPine, kObjStone, kObjStone2, kObjHouse, kObjLamp},
     kTexEarth, 1, 0x304860, 2, 0x000000, {kWater}},

    {"Pustynny zmierzch", "Pustynny zmierzch",
     {{0, {20, 10, 40}, {90, 40, 60}},
      {6, {90, 60, 120}, {250, 150, 80}},
      {12, {120, 80, 150}, {255, 170, 90}},
      {18, {80, 40, 110}, {255, 120, 50}},
      {21, {40, 20, 70}, {180, 70, 60}}},
     true, true, true, true, false, 120,
     {kObjStone, kObjStone2, kObjBush2, kObjCrate},
     kTexSand, 1, 0xE8C888, 2, 0x000000, {kNone}},

    {"Mrozna zima", "Mroźna zima",
     {{0, {10, 15, 35}, {40, 50, 80}},
      {7, {120, 130, 160}, {210, 200, 210}},
      {12, {150, 170, 200}, {225, 230, 240}},
      {17, {120, 125, 160}, {230, 190, 180}},
      {20, {30, 35, 70}, {80, 85, 120}}},
     true, true, true, true, true, 60,
     {kObjPine, kObjStone, kObjHouse, kObjLamp},
     kTexSnow, 3, 0xF0F8FF, 1, 0x406080, {kWater, kNone}},

    {"Wulkan", "Wulkan",
     {{0, {10, 0, 0}, {80, 20, 5}},
      {6, {60, 20, 10}, {160, 60, 20}},
      {12, {90, 40, 30}, {200, 90, 30}},
      {18, {60, 15, 10}, {180, 50, 10}},
      {21, {25, 5, 5}, {120, 30, 5}}},
     true, true, false, true, true, 80,
     {kObjStone, kObjStone2, kObjGirder},
     kTexRock, 1, 0x502010, 1, 0xC04010, {kLava}},

    {"Burza", "Burza",
     {{0, {5, 5, 10}, {25, 25, 35}},
      {7, {50, 55, 65}, {100, 105, 115}},
      {12, {70, 75, 85}, {125, 130, 140}},
      {18, {45, 45, 55}, {90, 90, 100}},
      {21, {10, 10, 18}, {35, 35, 45}}},
     false, false, false, true, true, 40,
     {kObjTree, kObjBush, kObjHouse, kObjLamp, kObjCrate2},
     kTexEarth, 1, 0x305020, 2, 0x000000, {kWater, kMud}},

    {"Miasto", "Miasto",
     {{0, {0, 0, 0}, {0, 0, 32}},
      {2, {0, 0, 64}, {5, 48, 128}},
      {5, {0, 32, 96}, {32, 96, 192}},
      {8, {16, 80, 176}, {80, 128, 240}},
      {11, {37, 144, 208}, {80, 176, 255}},
      {13, {64, 144, 176}, {80, 152, 239}},
      {17, {112, 144, 128}, {176, 144, 207}},
      {20, {96, 128, 112}, {176, 160, 128}},
      {21, {48, 37, 128}, {224, 192, 80}},
      {22, {21, 16, 112}, {160, 144, 144}},
      {23, {0, 0, 64}, {64, 64, 144}}},
     true, true, true, true, true, 40,
     {kObjLamp, kObjCrate, kObjCrate2, kObjGirder, kObjGirder2, kObjHouse},
     kTexBrick, 2, 0x000000, 2, 0x000000, {kNone, kWater, kAcid}},

    {"Fabryka", "Fabryka",
     {{0, {10, 10, 14}, {40, 36, 30}},
      {7, {90, 95, 100}, {170, 160, 140}},
      {13, {110, 120, 130}, {190, 185, 170}},
      {19, {70, 60, 70}, {200, 140, 90}},
      {21, {15, 15, 22}, {60, 50, 45}}},
     true, true, true, true, true, 50,
     {kObjGirder, kObjGirder2, kObjCrate, kObjCrate2, kObjLamp},
     kTexMetal, 3, 0xC8D0D8, 2, 0x000000, {kAcid, kBlood, kMud}},

    {"Lodowa kraina", "Lodowa kraina",
     {{0, {0, 10, 30}, {20, 60, 90}},
      {8, {90, 150, 200}, {200, 235, 250}},
      {14, {100, 170, 220}, {210, 240, 255}},
      {19, {60, 90, 160}, {190, 160, 200}},
      {21, {5, 20, 50}, {30, 70, 110}}},
     true, true, true, true, true, 60,
     {kObjPine, kObjStone2},
     kTexIce, 3, 0xFFFFFF, 1, 0x104060, {kWater}},
};

// Creation date of the default scenarios (a fixed day, so the output is reproducible).
constexpr double kCreated = 46000.5;

// Turns each row of kScenarios into one ScenarioFile and writes it under its own file name. The
// ScenarioFile is created anew in each pass, so objects and keys of one scenario can't leak into
// the next. Two rows with the same file would write to the same path.
void generate_scenarios(Content& c) {
  for (const Scenario& sc : kScenarios) {
    ScenarioFile f;
    // Texts in the table are UTF-8, but the file stores them in code page 1250, so a new text may
    // only use letters which that code page has.
    f.name = cp1250::from_utf8(sc.name);
    f.author = cp1250::from_utf8("Autorzy gry");
    f.created = kCreated;
    // Every hour is put back to its default first, since the loop below touches only the hours
    // that have a Key.
    for (ScenarioHourKey& k : f.keys) k = ScenarioHourKey{};
    // For "Zielona dolina" the second key sets slot 4: enabled 1, top 10, 20, 60 and bottom 60,
    // 60, 110. Slots 1 to 3 keep their defaults.
    for (const Key& k : sc.keys) {
      ScenarioHourKey& d = f.keys[static_cast<size_t>(k.hour)];
      d.enabled = 1;
      for (int i = 0; i < 3; ++i) {
        d.top[static_cast<size_t>(i)] = k.top[i];
        d.bottom[static_cast<size_t>(i)] = k.bottom[i];
      }
    }
    // The order is fixed: sun, moon, stars, clouds, precipitation. "Burza" becomes 0, 0, 0, 1, 1.
    f.visible = {static_cast<uint8_t>(sc.sun), static_cast<uint8_t>(sc.moon), static_cast<uint8_t>(sc.stars),
                 static_cast<uint8_t>(sc.clouds), static_cast<uint8_t>(sc.precipitation)};
    f.time_speed = sc.time_speed;
    for (const char* o : sc.objects) f.objects.emplace_back(o);
    f.texture = sc.texture;
    f.top_mode = sc.top_mode;
    // Only the type changes, not the byte order: 0x48A030 is stored as 4759600. A colour of 24
    // bits always fits the signed type without turning negative.
    f.top_colour = static_cast<int32_t>(sc.top_rgb);
    f.bottom_mode = sc.bottom_mode;
    f.bottom_colour = static_cast<int32_t>(sc.bottom_rgb);
    // One flag for each Liquid value, cleared before the listed ones are set. {kNone, kWater,
    // kAcid} gives 1, 1, 0, 1, 0, 0; the order of the list and repeated entries make no
    // difference.
    f.liquids = {0, 0, 0, 0, 0, 0};
    for (Liquid l : sc.liquids) f.liquids[static_cast<size_t>(l)] = 1;
    // The std::string comes first because two plain character pointers can't be joined with +.
    // "Wulkan" ends up as "Scenarios\Wulkan.K6Sce".
    c.write(std::string("Scenarios\\") + sc.file + ".K6Sce", write_scenario_bytes(f));
  }
}

}  // namespace

// generate_scenarios is local to this file, so it is reached through this registration.
REGISTER_GENERATOR(scenarios, 50, generate_scenarios);
