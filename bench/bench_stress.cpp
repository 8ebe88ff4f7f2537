// The stress scene: the whole game at its largest. A 2000 x 2000 random terrain, every pool
// configured at 999, ten armed teams of 99 fighting, a storm with rain and clouds, a liquid
// (water in one variant, lava in the other: the world holds one liquid kind at a time), and
// the pools kept full through the game's own spawns: mines, items, animals, heavy objects,
// gore, particles, projectiles (flames and napalm among them), explosions and bubbles. The
// scene runs some hundreds of ticks before anything is measured, so it is a battle under
// way; between iterations the pools are topped up again outside the timed part.
//
// Figures, each budget_share = processor time of one iteration / the 13.3 ms tick:
//   BM_StressTick      game_tick
//   BM_StressFrameSoftware   game_render on the headless software renderer, with present
//   BM_StressFrameAccelerated game_render on SDL's accelerated renderer in a window; needs a
//                      display (run under `xvfb-run -a`), else it is skipped with the reason
//   BM_StressMemory    resident memory once the scene is built (rss_mb, peak_mb)
//
// The scene is started from generated content: ARENA_CONTENT names its directory, else the
// game directory beside the benchmark (build/game after `build/game/makecontent --out
// build/game`). ARENA_STRESS_WARMUP sets the ticks run before measuring (default 300) and
// ARENA_STRESS_MIN_TIME the seconds each figure is measured (default 2); a smoke run uses
// little of both.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game.h"
#include "app/startup.h"
#include "characters/arrivals.h"
#include "budget.h"
#include "common/config.h"
#include "common/mathutil.h"
#include "entities/animal.h"
#include "entities/bubble.h"
#include "entities/explosion.h"
#include "entities/gore.h"
#include "entities/heavy.h"
#include "entities/item.h"
#include "entities/mine.h"
#include "entities/particle.h"
#include "entities/projectile.h"
#include "match/match.h"
#include "match/new_game.h"
#include "menus/main_menu.h"
#include "platform/device.h"
#include "platform/sdl_device.h"
#include "world/liquid.h"
#include "world/terrain.h"
#include "world/weather.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPool = 999;
constexpr int kSide = 2000;
constexpr int kTeamSize = 99;
constexpr uint8_t kWater = 1, kLava = 2;

std::string content_dir() {
  if (const char* c = std::getenv("ARENA_CONTENT")) return c;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("game") : (exe.parent_path().parent_path() / "game").string();
}

// Seconds of measuring per benchmark: ARENA_STRESS_MIN_TIME, else 2 (a smoke run uses less).
double min_time() {
  if (const char* t = std::getenv("ARENA_STRESS_MIN_TIME")) return std::clamp(std::atof(t), 0.001, 600.0);
  return 2.0;
}

int warmup_ticks() {
  if (const char* w = std::getenv("ARENA_STRESS_WARMUP")) return std::clamp(std::atoi(w), 0, 100000);
  return 300;
}

// A private game directory: the content linked in, and a general configuration with every
// pool at 999, a window without vertical sync, no sound.
std::string make_game_dir(const std::string& content, std::string* why) {
  std::error_code ec;
  if (!fs::is_directory(fs::path(content) / "Teams", ec)) {
    *why = "no generated content in " + content + " (set ARENA_CONTENT or run makecontent --out there)";
    return "";
  }
  char tmpl[] = "/tmp/arena_stress_XXXXXX";
  if (!mkdtemp(tmpl)) {
    *why = "cannot make a temporary game directory";
    return "";
  }
  const fs::path dir = tmpl;
  // The folders made anew, the files linked (runs write their settings beside them).
  const fs::path from = fs::absolute(content);
  for (auto it = fs::recursive_directory_iterator(from, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path to = dir / fs::relative(it->path(), from);
    if (it->is_directory()) fs::create_directories(to, ec);
    else fs::create_symlink(it->path(), to, ec);
  }
  if (ec) {
    *why = "cannot link the content: " + ec.message();
    return "";
  }
  GeneralConfig c = setup_default_general_config();
  c.gfx_windowed = 1;
  c.gfx_vsync = 0;
  c.max_projectiles = c.max_particles = c.max_gore = c.max_explosions = c.max_bubbles = kPool;
  c.max_heavy = c.max_stars = c.max_drops = c.max_characters = c.max_animals = kPool;
  c.max_mines = c.max_items = kPool;
  c.sound_disabled = 1;
  c.music_disabled = 1;
  fs::remove(dir / "K6konfig.kfg", ec);
  if (!save_general_config((dir / "K6konfig.kfg").string(), c)) {
    *why = "cannot write the configuration";
    return "";
  }
  return dir.string();
}

class Scene {
 public:
  // accelerated: a real window with SDL's default (accelerated) renderer, else headless.
  Scene(uint8_t liquid, bool accelerated) {
    std::string why;
    const std::string content = content_dir();
    dir_ = make_game_dir(content, &why);
    if (dir_.empty()) {
      error_ = why;
      return;
    }
    rt_.opt.game_dir = dir_;
    rt_.opt.headless = !accelerated;
    rt_.opt.seed_set = true;
    rt_.opt.seed = 2024;
    rt_.real_input = false;
    try {
      start(g_, rt_);
      g_.random_terrain = RandomTerrainSettings{kSide, kSide, 1, 1, 1, 1};
      for (int t = 0; t < 10; ++t) g_.team(t).wanted_count = kTeamSize;
      set_team_weapons(g_, 3, 30);
      why = menu_start_free_game(g_, "", "");
    } catch (const FatalError& e) {
      why = e.what();
    }
    if (!why.empty() || g_.screen_mode != 1) {
      error_ = "the match did not start: " + why;
      return;
    }
    if (accelerated && rt_.device && rt_.device->software()) {
      error_ = "SDL gave no accelerated renderer on this display";
      return;
    }
    // Teams keep arriving and fighting each other; the player's cursor is not a target.
    for (int t = 0; t < 10; ++t) g_.team(t).wanted_count = kTeamSize;
    set_team_weapons(g_, 3, 30);
    TWorld& w = g_.world;
    w.fight_without_reason = 1;
    w.aggression = 10;
    w.liquid_kind = liquid;
    w.liquid_level = 500;
    w.liquid_rest_y = w.liquid_y = g_.terrain.height - w.liquid_level;
    popraw_dol_maski_terenu(g_);
    w.rain = 1;
    w.snow = 0;
    w.storm = 1;
    w.storm_interval = 60;
    w.clouds = 1;
    w.cloud_amount = 70;
    w.animals_appear = 1;
    // The menu bar out of the way, the camera over the battle near the liquid's edge.
    g_.menu_height = 0;
    g_.camera_x = kSide / 2 - g_.screen_w / 2;
    g_.camera_y = w.liquid_rest_y - g_.screen_h / 2;
    for (int i = 0; i < warmup_ticks(); ++i) {
      if (i % 25 == 0) top_up();
      tick();
    }
    top_up();
    ok_ = true;
  }
  ~Scene() {
    try {
      if (g_.device) shutdown(g_, rt_);
    } catch (const FatalError&) {
    }
    release_platform(rt_);
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  bool ok() const { return ok_; }
  // The renderer SDL gave the scene ("software", "opengl", ...).
  std::string renderer() const {
    SDL_RendererInfo info{};
    if (!rt_.device || !rt_.device->renderer() || SDL_GetRendererInfo(rt_.device->renderer(), &info) != 0) return "?";
    return info.name ? info.name : "?";
  }
  const std::string& error() const { return error_; }
  Game& g() { return g_; }
  // What the last frame sent to the renderer.
  SdlDevice::FrameStats frame_stats() const { return rt_.device ? rt_.device->last_frame_stats() : SdlDevice::FrameStats{}; }

  void tick() {
    game_tick(g_);
    // The camera follows the middle of the field whatever the tick did to it.
    g_.camera_x = kSide / 2 - g_.screen_w / 2;
    g_.camera_y = g_.world.liquid_rest_y - g_.screen_h / 2;
    clamp_camera(g_);
  }
  // One frame as the game loop draws it (game_render presents it).
  void frame() { game_render(g_); }

  // Fills every free record through the pools' own spawns, spread over the field.
  void top_up() {
    Game& g = g_;
    const int W = g.terrain.width, H = g.terrain.height, L = g.world.liquid_rest_y;
    auto x_any = [&] { return static_cast<double>(20 + g.random(W - 40)); };
    auto y_air = [&] { return static_cast<double>(20 + g.random(std::max(1, L - 40))); };
    auto y_liquid = [&] { return static_cast<double>(L + 5 + g.random(std::max(1, H - L - 30))); };
    auto free_count = [](auto& pool) { return pool.size() - pool.count_alive(); };
    // The missing team members drop in from the sky at once, as the menu's button sends them.
    eject_missing_characters(g, 0);
    for (int n = free_count(g.mines); n > 0; --n) {
      const int kind = g.random(3);
      const double x = x_any();
      spawn_mine(g, false, 0, kind, static_cast<int32_t>(x), L, kind == 1 && n % 2 == 0,
                 Vec2{x, kind == 0 ? y_air() : y_liquid()}, g.random_real() - 0.5, 0);
    }
    for (int n = free_count(g.items); n > 0; --n)
      spawn_item(g, false, g.random(8), -1, 0, Vec2{x_any(), y_air()}, g.random_real() - 0.5, 0);
    for (int n = free_count(g.heavy_objects); n > 0; --n)
      spawn_heavy(g, g.random(4), Vec2{x_any(), y_air() / 3}, g.random_real() * 4 - 2, g.random_real() * 3);
    for (int n = free_count(g.animals); n > 0; --n) {
      const int kind = g.random(6);
      const bool swims = kind == 1 || kind == 3 || kind == 5;
      spawn_animal(g, kind, Vec2{x_any(), swims ? y_liquid() : y_air()}, g.random_real() - 0.5,
                   g.random_real() - 0.5);
    }
    for (int n = free_count(g.gore); n > 0; --n)
      spawn_gore(g, g.random(8), g.random(10), g.random(4) == 0, x_any(), y_air(), g.random_real() * 4 - 2,
                 -g.random_real() * 3, -1, -1, -1, 255);
    // Projectiles: grenades, rockets, napalm, flames and the flamethrower's fire, bullets.
    static constexpr int kKinds[] = {0, 1, 2, 4, 5, 6, 8, 9, 14, 19, 25};
    for (int n = free_count(g.projectiles); n > 0; --n) {
      const int kind = kKinds[g.random(static_cast<int>(std::size(kKinds)))];
      fire_sample_projectile(g, kind, Vec2{x_any(), y_air()}, g.random_real() * 8 - 4, -g.random_real() * 4, 40);
    }
    for (int n = free_count(g.explosions); n > 0; --n) {
      const int type = g.random(5);
      spawn_explosion(g, g.random(2), type, 1 + g.random(3), x_any(), y_air(), g.random_real() - 0.5,
                      -g.random_real(), 200, 100 + g.random(200), 0xFFFFFF, type == kExplosionSmoke, 0);
    }
    for (int n = free_count(g.bubbles); n > 0; --n)
      spawn_bubble(g, 150, 40 + g.random(200), x_any(), y_liquid(), 0, -g.random_real());
    for (int n = free_count(g.particles); n > 0; --n) {
      const int kind = g.random(4);
      spawn_particle(g, true, g.random(4), g.random(2) == 0, x_any(), y_air(), g.random(360), 3 + g.random(6),
                     kind, true, g.random(10), kPresetNone, 0xDF8030);
    }
    for (int n = 0; n < kCloudCount; ++n) spawn_random_cloud(g, false);
  }

 private:
  Game g_;
  Runtime rt_;
  std::string dir_, error_;
  bool ok_ = false;
};

// The scene of a benchmark, built once per variant (building it takes some seconds).
std::unique_ptr<Scene> held;
int held_key = -1;

std::unique_ptr<Scene>& scene_for(uint8_t liquid, bool accelerated) {
  const int key = liquid * 2 + (accelerated ? 1 : 0);
  if (held_key != key) {
    held.reset();
    held = std::make_unique<Scene>(liquid, accelerated);
    held_key = key;
  }
  return held;
}

const char* liquid_name(int64_t kind) { return kind == kLava ? "lava" : "water"; }

void count_alive(benchmark::State& state, Game& g) {
  state.counters["characters"] = g.characters.count_alive();
  state.counters["particles"] = g.particles.count_alive();
  state.counters["projectiles"] = g.projectiles.count_alive();
  state.counters["gore"] = g.gore.count_alive();
}

// Times `measured` for every iteration after `prepare` (untimed), against the tick's budget,
// and reports the budget's share and the pools' counts.
template <class Prepare, class Measured>
void measure(benchmark::State& state, Scene& s, Prepare prepare, Measured measured) {
  Budget budget;
  budget.stop();
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    budget.start();
    measured();
    budget.stop();
  }
  budget.start();
  budget.report(state);
  count_alive(state, s.g());
}

void BM_StressTick(benchmark::State& state) {
  state.SetLabel(liquid_name(state.range(0)));
  auto& s = scene_for(static_cast<uint8_t>(state.range(0)), false);
  if (!s->ok()) {
    state.SkipWithError(s->error().c_str());
    return;
  }
  measure(state, *s, [&] { s->top_up(); }, [&] { s->tick(); });
}

void frames(benchmark::State& state, bool accelerated) {
  state.SetLabel(liquid_name(state.range(0)));
  if (accelerated && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display for an accelerated renderer (run under xvfb-run -a)");
    return;
  }
  auto& s = scene_for(static_cast<uint8_t>(state.range(0)), accelerated);
  if (!s->ok()) {
    state.SkipWithError(s->error().c_str());
    return;
  }
  measure(
      state, *s,
      [&] {
        s->top_up();
        s->tick();
      },
      [&] { s->frame(); });
  // The last frame's calls to the renderer: geometry calls, triangles, texture uploads.
  const SdlDevice::FrameStats fs = s->frame_stats();
  state.counters["draw_calls"] = fs.draw_calls;
  state.counters["triangles"] = fs.triangles;
  state.counters["uploaded_kpx"] = static_cast<double>(fs.upload_pixels) / 1000.0;
  state.SetLabel(std::string(liquid_name(state.range(0))) + " " + s->renderer());
}

void BM_StressFrameSoftware(benchmark::State& state) { frames(state, false); }

void BM_StressFrameAccelerated(benchmark::State& state) { frames(state, true); }

// Resident memory of the process with the headless scene built and running.
double status_mb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;  // kB
  return 0;
}

void BM_StressMemory(benchmark::State& state) {
  state.SetLabel(liquid_name(state.range(0)));
  auto& s = scene_for(static_cast<uint8_t>(state.range(0)), false);
  if (!s->ok()) {
    state.SkipWithError(s->error().c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(s->g().characters.count_alive());
  state.counters["rss_mb"] = status_mb("VmRSS");
  state.counters["peak_mb"] = status_mb("VmHWM");
}
// Grouped by scene, so each scene is built once: water headless, lava headless, then the
// two in a window.
BENCHMARK(BM_StressMemory)->Arg(kWater)->Iterations(1);
BENCHMARK(BM_StressTick)->Arg(kWater)->Unit(benchmark::kMillisecond)->MinTime(min_time());
BENCHMARK(BM_StressFrameSoftware)->Arg(kWater)->Unit(benchmark::kMillisecond)->MinTime(min_time());
BENCHMARK(BM_StressTick)->Arg(kLava)->Unit(benchmark::kMillisecond)->MinTime(min_time());
BENCHMARK(BM_StressFrameSoftware)->Arg(kLava)->Unit(benchmark::kMillisecond)->MinTime(min_time());
BENCHMARK(BM_StressFrameAccelerated)->Arg(kWater)->Unit(benchmark::kMillisecond)->MinTime(min_time());
BENCHMARK(BM_StressFrameAccelerated)->Arg(kLava)->Unit(benchmark::kMillisecond)->MinTime(min_time());

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  // The last scene goes while the program still runs: its renderer and SDL must not be
  // left to the order of static destruction.
  held.reset();
  benchmark::Shutdown();
  return 0;
}
