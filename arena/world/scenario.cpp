/*
 * Turns a scenario file into game state in two stages. The bytes are first parsed into a
 * ScenarioFile plus a result telling how far reading got, then the parsed fields are copied into
 * the sky, the generation settings and, on request, the world's liquid kind. Object and texture
 * names are matched against the game's own file lists, so the state holds the listed spelling. A
 * damaged file still leaves its readable part applied, even though the caller gets false.
 */
#include "world/scenario.h"

#include <cctype>

#include "app/game.h"
#include "app/log.h"
#include "common/binstream.h"
#include "common/paths.h"
#include "common/scenario_file.h"

namespace {

constexpr size_t kMaxScenarioFileSize = 16u << 20;

// The casts to unsigned char are needed because tolower is undefined for negative values, which
// plain char can give for bytes above 127.
bool same_ci(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Index of name in a file list (names without extension), ignoring case; -1 if absent.
int find_listed(const std::vector<std::string>& list, const std::string& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (same_ci(list[i], name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

void apply_scenario(Game& g, const ScenarioFile& f, const ScenarioReadResult& r, bool choose_liquid) {
  if (!r.magic_ok) return;
  // Apply what was read, field by field, in the file's order.
  TSky& sky = g.sky;
  // Hours from keys_read on keep the keys they had before.
  for (int h = 0; h < r.keys_read; ++h) {
    const ScenarioHourKey& k = f.keys[static_cast<size_t>(h)];
    TSkyKey& s = sky.keys[static_cast<size_t>(h)];
    s.enabled = k.enabled;
    s.top = k.top;
    s.bottom = k.bottom;
  }
  if (r.has(ScenarioField::kVisible)) sky.visible = f.visible;
  if (r.has(ScenarioField::kTimeSpeed)) sky.day_length = f.time_speed;

  TScenario& sc = g.scenario;
  // Compares the stopping point instead of asking has(), so names from a list broken off midway
  // are still applied. The old list is replaced even when no name matches.
  if (r.stopped_at >= ScenarioField::kObjects) {
    sc.objects.clear();
    const std::vector<std::string>& listed = g.file_lists[0];
    for (const std::string& o : f.objects) {
      const int i = find_listed(listed, o);
      if (i < 0) continue;  // no such object file: dropped
      sc.objects.push_back({listed[static_cast<size_t>(i)] + ".tga", i});
    }
  }
  if (r.has(ScenarioField::kTexture)) {
    // An empty or unlisted name clears the texture; the log line appears just for a name that was
    // given but not found.
    const int i = f.texture.empty() ? -1 : find_listed(g.file_lists[1], f.texture);
    if (i < 0 && !f.texture.empty()) log_line(g, "Scenariusz: brak tekstury " + f.texture);
    sc.texture = i < 0 ? std::string() : g.file_lists[1][static_cast<size_t>(i)];
  }
  if (r.has(ScenarioField::kTopMode)) sc.top_mode = f.top_mode;
  if (r.has(ScenarioField::kTopColour)) sc.top_colour = f.top_colour;
  if (r.has(ScenarioField::kBottomMode)) sc.bottom_mode = f.bottom_mode;
  if (r.has(ScenarioField::kBottomColour)) sc.bottom_colour = f.bottom_colour;
  if (r.has(ScenarioField::kLiquids)) {
    sc.liquids = f.liquids;
    bool any = false;
    for (uint8_t v : sc.liquids) any = any || v;
    if (!any) sc.liquids[0] = 1;  // nothing ticked means "Nic"
    if (choose_liquid) {
      int k;
      // Redraws until an allowed kind comes up, so flags 0,0,1,0,0,1 give 2 or 5. The loop relies
      // on at least one flag being set, which the fallback to entry 0 ensures.
      do k = g.random(6);
      while (!sc.liquids[static_cast<size_t>(k)]);
      g.world.liquid_kind = static_cast<uint8_t>(k);
    }
  }
}

bool read_scenario(Game& g, const std::string& name, bool choose_liquid) {
  // The name becomes part of a path, so it is checked before the path is built.
  if (!paths::is_safe_name(name)) {
    log_line(g, "Scenariusz: niedozwolona nazwa pliku");
    return false;
  }
  const std::string game_path = "Scenarios\\" + name + ".K6Sce";
  if (!paths::exists(g.game_dir, game_path)) return false;
  log_line(g, "Wczytywanie scenariusza: " + name);
  std::vector<uint8_t> bytes;
  if (!read_file(paths::resolve(g.game_dir, game_path), bytes, kMaxScenarioFileSize)) {
    log_line(g, "Scenariusz: nie mozna odczytac pliku");
    return false;
  }
  ScenarioFile f;
  ScenarioReadResult r = read_scenario_bytes(bytes, f);
  for (const std::string& n : r.notes) log_line(g, "Scenariusz: " + n);
  if (!r.magic_ok) {
    log_line(g, "Zly naglowek");
    return false;
  }

  apply_scenario(g, f, r, choose_liquid);
  if (!r.complete()) log_line(g, "Scenariusz: plik uszkodzony, wczytano czesciowo");
  return r.complete();
}
