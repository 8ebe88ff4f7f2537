#include "app/state_io.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "app/game.h"
#include "app/record_fields.h"
#include "common/cp1250.h"
#include "match/tool_use.h"

namespace {

// Writes fields into a JSON object; strings are Windows-1250 in the game, UTF-8 in JSON.
struct JsonWriter {
  nlohmann::json& j;
  template <class T> void operator()(const char* name, const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
      j[name] = cp1250::to_utf8(v);
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      nlohmann::json list = nlohmann::json::array();
      for (const std::string& s : v) list.push_back(cp1250::to_utf8(s));
      j[name] = std::move(list);
    } else if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, int8_t>) {
      j[name] = static_cast<int>(v);
    } else {
      j[name] = v;
    }
  }
};

template <class T> nlohmann::json record_json(const T& r) {
  nlohmann::json j = nlohmann::json::object();
  JsonWriter w{j};
  fields(w, r);
  return j;
}

template <class T>
bool is_live(const T& r) {
  if constexpr (requires { r.alive; }) {
    return r.alive != 0;
  } else if constexpr (requires { r.life; }) {
    return r.life > 0;  // floating texts: a free slot has no life left
  } else {
    return false;  // records without an alive flag are listed by their own rule
  }
}

// Solid mask pixels of the terrain's own rows (not the rows under the picture), so
// craters and painting can be measured from outside.
int64_t solid_pixels(const TTerrain& t) {
  int64_t n = 0;
  if (t.width <= 0 || t.mask.size() < static_cast<size_t>(t.width) * static_cast<size_t>(t.stride)) return 0;
  const int rows = std::min(t.height, t.stride);
  for (int x = 0; x < t.width; ++x) {
    const uint8_t* col = t.column(x);
    for (int y = 0; y < rows; ++y) n += col[y] != 0;
  }
  return n;
}

// Pixels of each mask value 0..10 in the terrain's own rows (values above 10 count as 10),
// so what became terrain of which hardness can be measured from outside.
std::vector<int64_t> hardness_pixels(const TTerrain& t) {
  std::vector<int64_t> n(11, 0);
  if (t.width <= 0 || t.mask.size() < static_cast<size_t>(t.width) * static_cast<size_t>(t.stride)) return n;
  const int rows = std::min(t.height, t.stride);
  for (int x = 0; x < t.width; ++x) {
    const uint8_t* col = t.column(x);
    for (int y = 0; y < rows; ++y) n[std::min<size_t>(col[y], 10)] += 1;
  }
  return n;
}

// The tool use, the special weapons' state, and the current tool with its settings.
nlohmann::json tools_json(const Game& g) {
  nlohmann::json j = record_json(g.tools);
  JsonWriter w{j};
  fields(w, g.weapons);
  nlohmann::json bolts = nlohmann::json::array();
  for (int i = 0; i <= std::min<int>(g.weapons.bolt_count, kBolts - 1); ++i) bolts.push_back(record_json(g.weapons.bolts[static_cast<size_t>(i)]));
  j["bolts"] = std::move(bolts);
  j["current_tool"] = g.current_tool;
  j["available"] = tool_available(g, g.current_tool);
  nlohmann::json settings = nlohmann::json::array();
  for (int i = 0; i < kWeaponMenuItems; ++i) settings.push_back(tool_setting(g, g.current_tool, i));
  j["settings"] = std::move(settings);
  return j;
}

}  // namespace

uint64_t hash_state(const Game& g) {
  StateHasher h;
  game_fields(h, g);
  h.value(g.input.keys);
  h.value(g.input.prev_keys);
  h.value(g.input.buttons[0]);
  h.value(g.input.buttons[1]);
  h.value(g.input.mouse_dx);
  h.value(g.input.mouse_dy);
  fields(h, g.world);
  run_statistics_fields(h, g.stats);
  match_fields(h, g.match);
  fields(h, g.tools);
  fields(h, g.weapons);
  fields(h, g.mission);
  for (const TMissionRegion& r : g.mission.regions) fields(h, r);
  for (const TBolt& b : g.weapons.bolts) fields(h, b);
  for (const Tdruzyna& t : g.team_records) fields(h, t);
  for_each_pool(g, [&](const char* name, const auto& pool) {
    h.value(static_cast<uint64_t>(pool.size()));
    for (const auto& r : pool) fields(h, r);
  });
  fields(h, g.sky);
  for (const TSkyKey& k : g.sky.keys) fields(h, k);
  h.value(g.terrain.width);
  h.value(g.terrain.height);
  h.bytes(g.terrain.mask.data(), g.terrain.mask.size());
  h.bytes(g.terrain.picture.data(), g.terrain.picture.size() * sizeof(uint32_t));
  h.value(g.rng.seed());
  for (const TEntrance& e : g.entrances) fields(h, e);
  return h.digest();
}

std::string hash_hex(uint64_t h) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

nlohmann::json dump_state(const Game& g) {
  nlohmann::json j;
  j["tick"] = g.tick;
  j["screen_mode"] = g.screen_mode;
  j["world"] = record_json(g.world);
  j["camera"] = {{"x", g.camera_x}, {"y", g.camera_y}, {"shake_x", g.shake_x}, {"shake_y", g.shake_y}};
  j["mouse"] = {{"x", g.mouse_x}, {"y", g.mouse_y}, {"min_y", g.mouse_min_y}, {"max_y", g.mouse_max_y}};
  // The input the last tick read: the keys down (scan codes) and the two buttons.
  {
    nlohmann::json down = nlohmann::json::array();
    for (int k = 0; k < 256; ++k)
      if (g.input.keys[static_cast<size_t>(k)]) down.push_back(k);
    j["input"] = {{"keys_down", std::move(down)}, {"buttons", {g.input.buttons[0], g.input.buttons[1]}}};
  }
  j["statistics"] = record_json(g.stats);
  {
    nlohmann::json m = nlohmann::json::object();
    JsonWriter w{m};
    match_fields(w, g.match);
    match_display_fields(w, g.match);
    j["match"] = std::move(m);
  }
  j["terrain"] = {{"width", g.terrain.width}, {"height", g.terrain.height}, {"solid_pixels", solid_pixels(g.terrain)}};
  j["terrain"]["hardness_pixels"] = hardness_pixels(g.terrain);
  j["tools"] = tools_json(g);
  {
    // The running mission with its regions, its flags' counters and the ammunition.
    nlohmann::json m = record_json(g.mission);
    nlohmann::json regions = nlohmann::json::array();
    for (const TMissionRegion& r : g.mission.regions) regions.push_back(record_json(r));
    m["regions"] = std::move(regions);
    m["active"] = g.mission_active;
    m["flags_collected"] = g.mission_flags.collected;
    m["flags_destroyed"] = g.mission_flags.destroyed;
    m["flags"] = g.mission_flags.flags.size();
    m["ammo"] = g.mission_ammo_left;
    j["mission"] = std::move(m);
  }
  nlohmann::json state = nlohmann::json::object();
  JsonWriter w{state};
  game_fields(w, g);
  j["game"] = state;
  j["random_seed"] = g.rng.seed();
  nlohmann::json pools = nlohmann::json::object();
  for_each_pool(g, [&](const char* name, const auto& pool) {
    nlohmann::json p;
    p["capacity"] = pool.size();
    nlohmann::json live = nlohmann::json::array();
    for (size_t i = 0; i < pool.size(); ++i) {
      if (!is_live(pool[i])) continue;
      nlohmann::json r = record_json(pool[i]);
      r["index"] = i;
      live.push_back(std::move(r));
    }
    p["live"] = std::move(live);
    pools[name] = std::move(p);
  });
  // Terrain lights have no alive flag: the used ones are 1..light_count.
  nlohmann::json lights = nlohmann::json::array();
  for (int i = 1; i <= g.light_count && i < static_cast<int>(g.lights.size()); ++i) {
    nlohmann::json r = record_json(g.lights[static_cast<size_t>(i)]);
    r["index"] = i;
    lights.push_back(std::move(r));
  }
  pools["lights"]["live"] = std::move(lights);
  // Mission flags have no alive flag either: every flag of the list is in play.
  nlohmann::json flags = nlohmann::json::array();
  for (size_t i = 0; i < g.mission_flags.flags.size(); ++i) {
    nlohmann::json r = record_json(g.mission_flags.flags[i]);
    r["index"] = i;
    flags.push_back(std::move(r));
  }
  pools["mission_flags"]["live"] = std::move(flags);
  // The liquid's surface columns have no alive flag: every column is listed, in x order.
  nlohmann::json columns = nlohmann::json::array();
  for (const TLiquidColumn& c : g.liquid_columns) columns.push_back(record_json(c));
  pools["liquid_columns"]["live"] = std::move(columns);
  j["pools"] = std::move(pools);
  // The sky: its hour keys and its current state.
  nlohmann::json sky = record_json(g.sky);
  nlohmann::json keys = nlohmann::json::array();
  for (const TSkyKey& k : g.sky.keys) keys.push_back(record_json(k));
  sky["keys"] = std::move(keys);
  j["sky"] = std::move(sky);
  // The teams (-1..9) and the entrances (0 the sky, then the placed ones).
  nlohmann::json teams = nlohmann::json::array();
  for (const Tdruzyna& t : g.team_records) teams.push_back(record_json(t));
  j["teams"] = std::move(teams);
  nlohmann::json entrances = nlohmann::json::array();
  for (const TEntrance& e : g.entrances) entrances.push_back(record_json(e));
  j["entrances"] = std::move(entrances);
  return j;
}

bool write_dump(const Game& g, const std::string& path, std::string* error) {
  std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) {
      if (error) *error = "cannot write " + path;
      return false;
    }
    f << dump_state(g).dump(1) << "\n";
    if (!f) {
      if (error) *error = "cannot write " + path;
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}
