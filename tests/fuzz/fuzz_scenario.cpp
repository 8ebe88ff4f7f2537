// Scenario reader: any bytes must read without a crash, keep values in range, write back
// to a file that reads the same, and apply to the game without leaving the sky unusable.
#include <cstdint>
#include <cstdlib>

#include "app/game.h"
#include "common/scenario_file.h"
#include "world/scenario.h"
#include "world/weather.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScenarioFile f;
  ScenarioReadResult r = read_scenario_bytes(data, size, f);
  if (f.time_speed < kScenarioTimeSpeedMin || f.time_speed > kScenarioTimeSpeedMax) std::abort();
  if (f.top_mode < 0 || f.top_mode > 3 || f.bottom_mode < 0 || f.bottom_mode > 3) std::abort();
  for (const std::string& o : f.objects)
    if (o.size() > kScenarioMaxFileName) std::abort();
  if (r.complete()) {
    const std::vector<uint8_t> once = write_scenario_bytes(f);
    ScenarioFile back;
    if (!read_scenario_bytes(once, back).complete()) std::abort();
    if (write_scenario_bytes(back) != once) std::abort();
  }

  static Game g;
  static bool ready = false;
  if (!ready) {
    g.general.max_stars = 5;
    create_pools(g);
    terrain_allocate(g, 700, 500);
    g.file_lists[0] = {"drzewo1", "dom"};
    g.file_lists[1] = {"trawa"};
    ready = true;
  }
  apply_scenario(g, f, r, true);
  if (g.world.liquid_kind > 5) std::abort();
  ustaw_parametry_nieba(g);
  poprawustawienianieba_powczytaniu(g);
  for (int t : {0, 550, 1234, 2399}) {
    g.world.time_of_day = t;
    update_sky_colours(g);
  }
  for (int i = 0; i < 3; ++i) day_clock(g);
  return 0;
}
