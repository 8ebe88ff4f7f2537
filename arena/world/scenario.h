// The game's side of scenarios: what a scenario contributes to terrain generation, and
// read_scenario, which applies a ".K6Sce" file to the sky, the generation settings and
// the liquid.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Game;
struct ScenarioFile;
struct ScenarioReadResult;

struct TScenarioObject {
  std::string file;  // file name in "Objects\" with ".tga", as listed
  int32_t index = 0; // index into the game's list of object files (file list 0)
};

struct TScenario {
  std::string texture;  // name in "Textures\" without ".tga" (as listed); empty: none usable
  std::vector<TScenarioObject> objects;
  int32_t top_mode = 1, top_colour = 0x609010;
  int32_t bottom_mode = 2, bottom_colour = 0x300000;
  std::array<uint8_t, 6> liquids{1, 0, 0, 0, 0, 0};  // none, water, lava, acid, blood, mud
};

// Reads "Scenarios\" + name + ".K6Sce" and applies it: hour keys and visibility into
// the sky, the time speed as the day length, the objects found in the object list, the
// texture when it is in the texture list, the edge shading and the allowed liquids;
// with choose_liquid the world's liquid kind becomes a random allowed one. A missing
// file or a wrong magic changes nothing; a damaged file keeps what was read before the
// damage. Returns true when the whole file was read. The caller then runs
// poprawustawienianieba_powczytaniu.
bool read_scenario(Game& g, const std::string& name, bool choose_liquid);
// The applying half of read_scenario: the fields r says were read, nothing when the
// magic was wrong.
void apply_scenario(Game& g, const ScenarioFile& f, const ScenarioReadResult& r, bool choose_liquid);
