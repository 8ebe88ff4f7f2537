// Terrain files in "Terrains\": the snapshot "temp.tmp" (picture and mask only) and full
// terrains ".k6ter" (picture, mask, world settings, entrances, sky, team settings and the
// persistent pools). Shared by the game and the mission editor.
//
// Reading is two-staged: parse_* turns the bytes into plain records and checks every size,
// count and index against the bytes left and the limits below; only a file that parses
// completely is handed to the caller, so a refused file changes nothing.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace terrain_file {

constexpr int kMaxSide = 2048;       // largest terrain side (the picture texture's limit)
constexpr int kHours = 24;
constexpr int kEntrances = 21;       // entry 0 is the sky
constexpr int kMaxEntranceCount = 20;
constexpr int kTeams = 10;
constexpr int kClouds = 71;
constexpr int kMaxPoolMax = 65535;   // pool maxima are 16-bit in the configuration
constexpr char kMaskMarker[5] = {'M', 'a', 'S', 'k', '='};
// Optional trailer after the lights: the number of lights in use, so that the lights of a
// saved terrain are lit again after loading. Readers that do not know it stop before it.
constexpr char kLightCountTag[4] = {'L', 'C', 'n', 't'};
// Whole files larger than this are not read.
constexpr size_t kMaxFileSize = 256u << 20;

// Picture and mask, common to both layouts.
struct Head {
  int32_t width = 0, height = 0;
  std::vector<uint32_t> picture;  // width * height A8R8G8B8, row-major, top row first
  std::vector<uint8_t> mask;      // width columns of height bytes, column-major
};

struct World {
  int32_t aggression = 0;
  uint8_t fight_own_team = 0, fight_without_reason = 0, liquid_kind = 0;
  int32_t liquid_level = 0, liquid_rest_y = 0, liquid_y = 0;
  double wind = 0;
  uint8_t animals_appear = 0, rain = 0, snow = 0, storm = 0, clouds = 0;
  int32_t storm_interval = 0, cloud_amount = 0;
  uint8_t cloud_type = 0;
  int32_t package_rate = 0;
  double gravity = 0;
  int32_t time_of_day = 0;
  uint8_t packages_anywhere = 0;
};

struct Entrance {
  int32_t x = 0, y = 0;
  std::array<uint8_t, kTeams> admitted_teams{};
  int32_t interval = 0, threshold = 0;
};

struct SkyKey {
  uint8_t enabled = 0;
  std::array<uint8_t, 3> top{}, bottom{};
  uint8_t span = 0, key_hour = 0;
};

struct Sky {
  std::array<SkyKey, kHours> keys{};
  int32_t top_colour = 0, bottom_colour = 0, terrain_tint = 0;
  std::array<double, 3> gradient{};
  int32_t band_count = 0, band_height = 0, day_length = 0, sky_width = 0, sky_height = 0;
  std::array<uint8_t, 5> visible{};  // sun, moon, stars, clouds, rain/snow
};

struct Team {
  std::array<int32_t, 4> max_ammo{};
  int32_t initial_strength = 0;
  uint8_t start_kind = 0, start_count = 0;
  int32_t wanted_count = 0;
  std::array<uint8_t, kTeams> friends{};
};

struct Character {
  uint8_t team = 0;
  double x = 0, y = 0;
  uint8_t alive = 0;
  int8_t direction = 0;
  int32_t strength = 0;
  uint8_t held_kind = 0;
  int32_t held_count = 0;
  int32_t oxygen = 0;
};

struct Animal {
  double x = 0, y = 0;
  uint8_t alive = 0, kind = 0, habitat = 0;
  double frame = 0;
  int8_t direction = 0;
  uint8_t perched = 0;
  int32_t health = 0;
};

struct Mine {
  double x = 0, y = 0;
  uint8_t alive = 0, damaged = 0;
  double frame = 0;
  uint8_t kind = 0, resting = 0, on_rope = 0;
  int32_t rope_length = 0, anchor_x = 0, anchor_y = 0, countdown = 0;
};

struct Item {
  double x = 0, y = 0;
  uint8_t alive = 0, kind = 0;
  double frame = 0, rotation = 0;
  uint8_t resting = 0;
};

struct Cloud {
  double x = 0, y = 0, speed = 0;
  uint8_t alive = 0, pattern = 0;
  int32_t width = 0, height = 0, colour = 0;
  double darkness = 0;
  uint8_t behind = 0, mirrored = 0;
};

struct Light {
  int32_t x = 0, y = 0;
  uint8_t kind = 0;
  int32_t size = 0, angle = 0, colour = 0;
  uint8_t destroyable = 0, effect = 0, back = 0;
};

// A pool as stored: the maximum N is records.size() - 1 (N + 1 records, alive or not).
struct Full {
  Head head;
  World world;
  int32_t selected_entrance = 0, entrance_count = 0;
  uint8_t also_from_sky = 0;
  std::array<Entrance, kEntrances> entrances{};
  Sky sky;
  std::array<Team, kTeams> teams{};
  std::vector<Character> characters;
  std::vector<Animal> animals;
  std::vector<Mine> mines;
  std::vector<Item> items;
  std::array<Cloud, kClouds> clouds{};
  std::vector<Light> lights;
  int32_t light_count = -1;  // from the trailer; -1 when the file has none
};

// Exact byte size of a head of w x h.
size_t head_size(int32_t w, int32_t h);

// Readers. On failure they return false, leave `out` unspecified and say why in *error.
bool parse_snapshot(const uint8_t* data, size_t size, Head& out, std::string* error = nullptr);
bool parse_full(const uint8_t* data, size_t size, Full& out, std::string* error = nullptr);

// Writers. A record with a picture or mask of the wrong size is written with zeros in
// the missing part, so the layout always matches width and height.
std::vector<uint8_t> write_snapshot(const Head& head);
std::vector<uint8_t> write_full(const Full& full);

// Game paths of the files, or "" when the name could leave "Terrains\" (a directory
// part, "..", a drive, control characters) or is empty.
std::string snapshot_path(std::string_view name);  // "Terrains\" + name
std::string full_path(std::string_view name);      // "Terrains\" + name + ".k6ter"

}  // namespace terrain_file
