// The scenario file ".K6Sce" (magic "K6Scenr100"), shared by the game and the scenario
// editor: name, author, creation date, 24 hourly sky keys, visibility of the sky
// elements, time speed, decorative objects, ground texture, edge shading and the
// liquids that may flood the terrain.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ScenarioHourKey {
  uint8_t enabled = 0;
  std::array<uint8_t, 3> top{};     // red, green, blue
  std::array<uint8_t, 3> bottom{};  // red, green, blue
};

struct ScenarioFile {
  std::string name;    // Windows-1250
  std::string author;  // Windows-1250
  double created = 0;  // days since 30 December 1899
  std::array<ScenarioHourKey, 24> keys{};
  std::array<uint8_t, 5> visible{1, 1, 1, 1, 1};  // sun, moon, stars, clouds, rain/snow
  int32_t time_speed = 40;                        // ticks per time-of-day step
  std::vector<std::string> objects;               // names in "Objects\" without ".tga"
  std::string texture;                            // name in "Textures\" without ".tga"
  int32_t top_mode = 1;
  int32_t top_colour = 0x609010;  // 0x00RRGGBB
  int32_t bottom_mode = 2;
  int32_t bottom_colour = 0x300000;
  std::array<uint8_t, 6> liquids{1, 0, 0, 0, 0, 0};  // none, water, lava, acid, blood, mud
};

// The fields of the file, in order. A reader that stops early has read every field
// before the one it stopped in.
enum class ScenarioField : int {
  kMagic = 0,
  kName,
  kAuthor,
  kCreated,
  kKeys,
  kVisible,
  kTimeSpeed,
  kObjects,
  kTexture,
  kTopMode,
  kTopColour,
  kBottomMode,
  kBottomColour,
  kLiquids,
  kEnd,  // everything was read
};

constexpr char kScenarioMagic[] = "K6Scenr100";
constexpr int32_t kScenarioTimeSpeedMin = 1;
constexpr int32_t kScenarioTimeSpeedMax = 500;
constexpr int32_t kScenarioMaxObjects = 1000;
constexpr size_t kScenarioMaxFileName = 255;   // object and texture names
constexpr size_t kScenarioMaxText = 4096;      // scenario name and author

struct ScenarioReadResult {
  bool magic_ok = false;
  // The first field not read completely (kEnd when the whole file was read).
  ScenarioField stopped_at = ScenarioField::kMagic;
  // Hour keys read completely (0..24); objects read so far are in the record.
  int keys_read = 0;
  // What was out of range and how it was clamped or refused (plain ASCII).
  std::vector<std::string> notes;
  bool complete() const { return stopped_at == ScenarioField::kEnd; }
  // True when field f was read completely.
  bool has(ScenarioField f) const { return static_cast<int>(f) < static_cast<int>(stopped_at); }
};

// Reads a scenario from bytes into out, field by field, leaving the fields it did not
// reach as they were. Every count and length is checked against the bytes present;
// out-of-range values are clamped or refused and noted. A wrong magic changes nothing.
ScenarioReadResult read_scenario_bytes(const uint8_t* data, size_t size, ScenarioFile& out);
inline ScenarioReadResult read_scenario_bytes(const std::vector<uint8_t>& v, ScenarioFile& out) {
  return read_scenario_bytes(v.data(), v.size(), out);
}

// A new scenario as the editor starts it: name "Nowy scenariusz", time speed 40, every
// element visible, the editor's default hour keys (0, 1, 2, 5, 8, 11, 13, 17, 20..23)
// and edge shading (top mode 1 in green, bottom mode 2), only "Nic" allowed.
ScenarioFile new_scenario_defaults();

// Edge colours are stored as 0x00RRGGBB; colour dialogs use red in the low byte. The
// conversion exchanges bytes 0 and 2 (it is its own inverse) and drops the top byte.
inline int32_t swap_edge_colour(int32_t c) {
  const uint32_t u = static_cast<uint32_t>(c);
  return static_cast<int32_t>(((u & 0xFFu) << 16) | (u & 0xFF00u) | ((u >> 16) & 0xFFu));
}

// The bytes of a scenario file, in the layout above.
std::vector<uint8_t> write_scenario_bytes(const ScenarioFile& s);
// Writes the file atomically (NAME.tmp, then renamed). False on failure.
bool save_scenario_file(const std::string& real_path, const ScenarioFile& s);
