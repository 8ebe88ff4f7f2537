/*
 * Turns the command line into Options, runs the game with them and returns the exit status.
 * run_game reads the input script, opens the recording, starts the game and then hands over to one
 * of two loops: a scripted one that runs a given number of ticks without pacing, or a real-time
 * one driven by a timer. Both loops pump the window's events, process ticks, draw the frames that
 * Captures wants and then let it take screenshots and dumps. Input reaches the game through one
 * closure, which merges script, random and device events.
 */
#include "app/harness.h"

#include <charconv>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <set>

#include "app/game.h"
#include "app/input_script.h"
#include "app/log.h"
#include "app/loop.h"
#include "app/random_input.h"
#include "app/steps.h"
#include "match/match.h"
#include "match/new_game.h"
#include "app/state_io.h"
#include "common/image_io.h"
#include "platform/sdl_device.h"
#include "platform/sdl_input.h"
#include "platform/sdl_system.h"
#include "platform/timer.h"

namespace {

constexpr int64_t kMaxTicks = 1'000'000'000'000LL;

// Accepts s only if the whole of it is one number within lo..hi: "12x", " 12" and "+12" fail. The
// range is tested as two conditions that must hold, so a NaN is refused as well. When the range
// test fails, v has already been overwritten.
template <class T>
bool parse_number(std::string_view s, T& v, T lo, T hi) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && v >= lo && v <= hi;
}

// Splits at the first colon, so the file name may hold more of them: "10:a:b.png" gives tick 10
// and "a:b.png". An empty name is refused, and tick 0 is allowed because captures can be taken
// after start-up.
bool parse_tick_file(std::string_view arg, int64_t& tick, std::string& file) {
  size_t colon = arg.find(':');
  if (colon == std::string_view::npos || colon + 1 >= arg.size()) return false;
  if (!parse_number<int64_t>(arg.substr(0, colon), tick, 0, kMaxTicks)) return false;
  file = std::string(arg.substr(colon + 1));
  return true;
}

// T:KIND:X:Y:VX:VY[:POWER]
bool parse_projectile(std::string_view arg, Options::ProjectileAt& p) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t colon = arg.find(':', start);
    parts.push_back(arg.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (parts.size() != 6 && parts.size() != 7) return false;
  constexpr double kFar = 1e6;
  return parse_number<int64_t>(parts[0], p.tick, 1, kMaxTicks) && parse_number<int>(parts[1], p.kind, 0, 255) &&
         parse_number<double>(parts[2], p.x, -kFar, kFar) && parse_number<double>(parts[3], p.y, -kFar, kFar) &&
         parse_number<double>(parts[4], p.vx, -100.0, 100.0) && parse_number<double>(parts[5], p.vy, -100.0, 100.0) &&
         (parts.size() == 6 || parse_number<int>(parts[6], p.power, 0, 255));
}

// An empty path stays empty, because run_game takes that to mean the option was not given. A path
// that cannot be made absolute is returned unchanged.
std::string absolute_path(const std::string& p) {
  if (p.empty()) return p;
  std::error_code ec;
  auto a = std::filesystem::absolute(p, ec);
  return ec ? p : a.lexically_normal().string();
}

uint64_t now_ns() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// The device's init event after SDL lost the textures.
void on_device_reset(Game& g, Runtime& rt) {
  if (rt.device) rt.device->restore_after_reset();
  load_pictures(g);
  load_gore_pictures(g);  // the neutral team's remains
  if (g.match_exists && g.screen_mode == 1) reload_terrain_textures(g);
}

// Keeps track of which screenshots and dumps have been taken. opt is a reference, so the Options
// must outlive this object. The sets hold indices into the option lists and not ticks, so two
// captures of the same tick are both taken.
struct Captures {
  const Options& opt;
  std::set<size_t> done_shots, done_dumps;
  bool failed = false;

  // Everything due after tick `t` (the frame of tick t has been rendered).
  void after(Game& g, int64_t t) {
    for (size_t i = 0; i < opt.screenshots.size(); ++i) {
      if (opt.screenshots[i].first != t || done_shots.count(i)) continue;
      // Marked as done before the attempt, so a capture that fails is reported once, here, and not
      // again by report_missing as one the run never reached.
      done_shots.insert(i);
      Picture pic;
      pic.width = g.device ? g.device->width() : 0;
      pic.height = g.device ? g.device->height() : 0;
      if (!g.device || !g.device->read_frame(pic.pixels) || !save_png(opt.screenshots[i].second, pic)) {
        std::cerr << "arena: cannot write the screenshot " << opt.screenshots[i].second << "\n";
        failed = true;
      }
    }
    for (size_t i = 0; i < opt.dumps.size(); ++i) {
      if (opt.dumps[i].first != t || done_dumps.count(i)) continue;
      done_dumps.insert(i);
      std::string err;
      if (!write_dump(g, opt.dumps[i].second, &err)) {
        std::cerr << "arena: " << err << "\n";
        failed = true;
      }
    }
  }
  // A frame is wanted after tick t: every draw_every-th tick, and every tick a screenshot
  // or a dump is taken after (the dump then describes the state of a drawn frame). After
  // start-up (t = 0) only for a capture.
  bool wants(int64_t t) const {
    for (auto& s : opt.screenshots) if (s.first == t) return true;
    for (auto& d : opt.dumps) if (d.first == t) return true;
    // A draw_every of 0 turns periodic frames off, and testing it first also keeps the modulo from
    // dividing by zero. With 3, frames follow ticks 3, 6, 9 and so on.
    return t > 0 && opt.draw_every > 0 && t % opt.draw_every == 0;
  }
  void report_missing() {
    for (size_t i = 0; i < opt.screenshots.size(); ++i)
      if (!done_shots.count(i))
        std::cerr << "arena: no screenshot at tick " << opt.screenshots[i].first << ": the run ended before it\n";
    for (size_t i = 0; i < opt.dumps.size(); ++i)
      if (!done_dumps.count(i))
        std::cerr << "arena: no dump at tick " << opt.dumps[i].first << ": the run ended before it\n";
  }
};

// Window and system events; input events go to the runtime's queue when real input is on.
void pump_events(Game& g, Runtime& rt) {
  sdl_system::pump(*rt.sdl_input, rt.device.get(), rt.real_input, rt.sdl_events, [&](sdl_system::Event e) {
    switch (e) {
      case sdl_system::Event::Quit: g.quit_requested = true; break;
      case sdl_system::Event::DeviceReset: on_device_reset(g, rt); break;
      // Focus decides activation; scripted runs ignore the window system's focus.
      case sdl_system::Event::FocusGained: app_activate(g); break;
      case sdl_system::Event::FocusLost: app_deactivate(g); break;
    }
  });
}

// Runs ticks 1..opt.ticks back to back. The tick number advances even while processing is switched
// off, so the run still ends and captures still fall due on their tick.
void run_loop_scripted(Game& g, Runtime& rt, Captures& cap) {
  for (int64_t t = 1; t <= rt.opt.ticks && !g.quit_requested; ++t) {
    pump_events(g, rt);
    g.tick = t;
    if (g.processing_enabled) {
      process_callback(g);
      clock_after_tick(g);
    }
    if (g.rendering_enabled && cap.wants(t)) render_callback(g);
    cap.after(g, t);
  }
}

void run_loop_real_time(Game& g, Runtime& rt, Captures& cap) {
  LoopTimer timer(kTicksPerSecond);
  timer.reset(now_ns());
  bool was_processing = g.processing_enabled;
  while (!g.quit_requested) {
    pump_events(g, rt);
    if (!g.processing_enabled) {
      was_processing = false;
      sdl_system::wait_event(100);
      continue;
    }
    if (!was_processing) {
      timer.reset(now_ns());  // no catch-up for the time spent inactive
      was_processing = true;
    }
    int n = timer.due(now_ns());
    if (n == 0) {
      // The smaller of the two times is subtracted so that a due time already past gives 0 and not
      // a huge unsigned number. Nanoseconds become whole milliseconds: 7,400,000 gives 7, while
      // 300,000 gives 0 and is raised to 1 so that the loop does not spin.
      uint64_t wait = timer.next_due_ns() - std::min(timer.next_due_ns(), now_ns());
      sdl_system::sleep_ms(static_cast<int>(std::max<uint64_t>(1, wait / 1000000)));
      continue;
    }
    // Remembers where this batch begins: with g.tick at 100 and three ticks due, it covers
    // 101..103.
    int64_t first = g.tick + 1;
    // Both flags are tested before each tick because process_callback, or the events pumped above,
    // may have changed them. The rest of the batch is then dropped, and g.tick counts only the
    // ticks that ran.
    for (int i = 0; i < n && g.processing_enabled && !g.quit_requested; ++i) {
      ++g.tick;
      process_callback(g);
      clock_after_tick(g);
    }
    bool draw = false;
    // One frame serves the whole batch, drawn if any of its ticks wants one. After a delay the
    // loop thus catches up on processing without drawing each tick.
    for (int64_t t = first; t <= g.tick && !draw; ++t) draw = cap.wants(t);
    if (g.rendering_enabled && draw) render_callback(g);
    for (int64_t t = first; t <= g.tick; ++t) cap.after(g, t);
  }
}

}  // namespace

const char* usage_text() {
  return "usage: arena [-L] [--game-dir DIR] [--headless] [--software] [--seed N] [--ticks N]\n"
         "             [--input FILE] [--record FILE] [--screenshot T:FILE.png]...\n"
         "             [--dump T:FILE.json]... [--state-hash]\n"
         "             [--draw-every N]\n"
         "             [--new-game [--scenario NAME] [--terrain NAME] [--team-size N]\n"
         "              [--team-weapon KIND:COUNT]]\n"
         "             [--projectile T:KIND:X:Y:VX:VY[:POWER]]...\n"
         "             [--unlock-all] [--mission NAME]\n"
         "             [--random-input SEED]\n";
}

// Returns at the first argument it cannot use, leaving in opt what was read up to then. A repeated
// option overrides its earlier value, except that --projectile, --screenshot and --dump add to
// their lists.
bool parse_options(int argc, char** argv, Options& opt, std::string* error) {
  auto fail = [&](std::string m) {
    if (error) *error = std::move(m);
    return false;
  };
  int i = 1;
  // The log switch is recognised only as the first argument; in a later option's place it is an
  // unknown option.
  if (argc > 1 && (std::string_view(argv[1]) == "-L" || std::string_view(argv[1]) == "-l")) {
    opt.log = true;
    i = 2;
  }
  for (; i < argc; ++i) {
    std::string_view a = argv[i];
    // Takes the next argument as the option's value and moves i past it. It does not look at the
    // text, so "--input --seed" names a file called "--seed".
    auto value = [&](std::string_view& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--headless") {
      opt.headless = true;
    } else if (a == "--software") {
      opt.software = true;
    } else if (a == "--new-game") {
      opt.new_game = true;
    } else if (a == "--scenario" || a == "--terrain") {
      if (!value(v) || v.empty()) return fail(std::string(a) + " needs a name");
      (a == "--scenario" ? opt.new_game_scenario : opt.new_game_terrain) = std::string(v);
    } else if (a == "--team-size") {
      if (!value(v) || !parse_number<int>(v, opt.team_size, 0, kMaxTeamSize))
        return fail("--team-size needs a whole number 0.." + std::to_string(kMaxTeamSize));
    } else if (a == "--team-weapon") {
      const size_t colon = value(v) ? v.find(':') : std::string_view::npos;
      if (colon == std::string_view::npos ||
          !parse_number<int>(v.substr(0, colon), opt.team_weapon_kind, 1, 4) ||
          !parse_number<int>(v.substr(colon + 1), opt.team_weapon_count, 0, 30))
        return fail("--team-weapon needs KIND:COUNT, kind 1..4 (grenades, bombs, rifle, dynamite), count 0..30");
    } else if (a == "--projectile") {
      Options::ProjectileAt p;
      if (!value(v) || !parse_projectile(v, p))
        return fail("--projectile needs TICK:KIND:X:Y:VX:VY[:POWER], for example 5:0:300:100:2:1");
      opt.projectiles.push_back(p);
    } else if (a == "--mission") {
      if (!value(v) || v.empty()) return fail("--mission needs a name");
      opt.mission = std::string(v);
    } else if (a == "--random-input") {
      if (!value(v) || !parse_number<uint64_t>(v, opt.random_input_seed, 0, UINT64_MAX))
        return fail("--random-input needs a seed, a whole number 0..18446744073709551615");
      opt.random_input = true;
    } else if (a == "--unlock-all") {
      opt.unlock_all = true;
    } else if (a == "--state-hash") {
      opt.state_hash = true;
    } else if (a == "--game-dir") {
      if (!value(v) || v.empty()) return fail("--game-dir needs a directory");
      opt.game_dir = std::string(v);
    } else if (a == "--seed") {
      if (!value(v) || !parse_number<uint32_t>(v, opt.seed, 0, UINT32_MAX))
        return fail("--seed needs a whole number 0..4294967295");
      opt.seed_set = true;
    } else if (a == "--ticks") {
      if (!value(v) || !parse_number<int64_t>(v, opt.ticks, 0, kMaxTicks))
        return fail("--ticks needs a whole number of ticks, 0 or more");
    } else if (a == "--draw-every") {
      if (!value(v) || !parse_number<int64_t>(v, opt.draw_every, 0, kMaxTicks))
        return fail("--draw-every needs a whole number of ticks, 0 or more");
    } else if (a == "--input") {
      if (!value(v) || v.empty()) return fail("--input needs a file");
      opt.input_file = std::string(v);
    } else if (a == "--record") {
      if (!value(v) || v.empty()) return fail("--record needs a file");
      opt.record_file = std::string(v);
    } else if (a == "--screenshot" || a == "--dump") {
      int64_t t = 0;
      std::string file;
      if (!value(v) || !parse_tick_file(v, t, file))
        return fail(std::string(a) + " needs TICK:FILE, for example 10:frame.png");
      (a == "--screenshot" ? opt.screenshots : opt.dumps).emplace_back(t, file);
    } else {
      return fail("unknown option \"" + std::string(a) + "\"");
    }
  }
  // Checked after the loop so that the options may come in any order. A team size of 0 counts as
  // given, hence the test for 0 and above.
  if (!opt.new_game && (!opt.new_game_scenario.empty() || !opt.new_game_terrain.empty() || opt.team_size >= 0 ||
                        opt.team_weapon_kind > 0))
    return fail("--scenario, --terrain, --team-size and --team-weapon go with --new-game");
  if (opt.new_game && !opt.mission.empty()) return fail("--mission and --new-game start different games");
  // Without --ticks there is no last tick to compare with. A capture at the last tick itself is
  // fine: with --ticks 10, tick 10 passes and 11 is refused.
  if (opt.ticks >= 0) {
    for (auto& s : opt.screenshots)
      if (s.first > opt.ticks) return fail("--screenshot at tick " + std::to_string(s.first) + " is after the last tick");
    for (auto& d : opt.dumps)
      if (d.first > opt.ticks) return fail("--dump at tick " + std::to_string(d.first) + " is after the last tick");
  }
  return true;
}

int run_game(Options opt) {
  // Paths on the command line are relative to where the program was started; they are
  // kept absolute so that messages name them in full.
  opt.input_file = absolute_path(opt.input_file);
  opt.record_file = absolute_path(opt.record_file);
  for (auto& s : opt.screenshots) s.second = absolute_path(s.second);
  for (auto& d : opt.dumps) d.second = absolute_path(d.second);
  if (!opt.game_dir.empty()) opt.game_dir = absolute_path(opt.game_dir);

  auto game = std::make_unique<Game>();
  Game& g = *game;
  Runtime rt;
  // Copied after the paths were made absolute. From here on the seed in rt.opt is the valid one,
  // as a seed taken from the clock is stored only there.
  rt.opt = opt;
  rt.real_input = opt.ticks < 0;

  std::string err;
  if (!opt.input_file.empty() && !read_input_file(opt.input_file, rt.script, &err)) {
    std::cerr << "arena: " << err << "\n";
    return kExitUsage;
  }
  // The seed is settled before the recording is opened, because its header names the seed needed
  // for a replay.
  if (!rt.opt.seed_set) {
    rt.opt.seed = static_cast<uint32_t>(now_ns() / 1000000);
    rt.opt.seed_set = true;
  }
  if (!opt.record_file.empty()) {
    // An existing file is emptied. The header lines start with #, which the input parser skips, so
    // the recording can be given to --input as it is.
    rt.record = std::make_unique<std::ofstream>(opt.record_file, std::ios::binary | std::ios::trunc);
    if (!*rt.record) {
      std::cerr << "arena: cannot write the record file " << opt.record_file << "\n";
      return kExitUsage;
    }
    *rt.record << "# arena input recording; replay with --seed " << rt.opt.seed << " --input FILE\n"
               << "# seed " << rt.opt.seed << "\n";
    // Flushed per event: a session stopped from outside keeps everything it took, and a
    // watcher can tell how far the session has come.
    g.input_recorder = [&rt](const InputEvent& ev) {
      *rt.record << format_input_event(ev) << "\n" << std::flush;
    };
  }
  std::unique_ptr<RandomInput> random_input;
  if (opt.random_input) random_input = std::make_unique<RandomInput>(opt.random_input_seed);
  auto input_source = [&rt, &random_input](Game& game_state, int64_t next) {
    // The script is sorted by tick, so one forward-moving position is enough. Comparing with <=
    // also queues events whose tick is already past, such as those of tick 0 at the first call.
    while (rt.script_pos < rt.script.size() && rt.script[rt.script_pos].tick <= next)
      game_state.input_queue.push_back(rt.script[rt.script_pos++]);
    if (random_input) random_input->next(game_state, next, game_state.input_queue);
    for (const Options::ProjectileAt& p : rt.opt.projectiles)
      if (p.tick == next) fire_sample_projectile(game_state, p.kind, Vec2{p.x, p.y}, p.vx, p.vy, p.power);
    if (rt.real_input) {
      rt.sdl_input->take_motion(rt.sdl_events);
      for (InputEvent& ev : rt.sdl_events) game_state.input_queue.push_back(std::move(ev));
      rt.sdl_events.clear();
    }
  };

  Captures cap{rt.opt, {}, {}, false};
  int status = 0;
  try {
    start(g, rt);
    if (rt.opt.unlock_all) {
      log_line(g, "Odblokowanie wszystkich broni");
      unlock_all_tools(g);
    }
    // The events of tick 1 are taken now that start-up (and --new-game) is over, so that
    // they act in the match they were meant for.
    g.input_source = input_source;
    input_poll(g);
    if (cap.wants(0) && g.rendering_enabled) render_callback(g);
    cap.after(g, 0);
    if (rt.opt.ticks >= 0) {
      run_loop_scripted(g, rt, cap);
    } else {
      run_loop_real_time(g, rt, cap);
    }
    // Taken before shutdown, so that the hash describes the state the loop left behind.
    uint64_t hash = hash_state(g);
    shutdown(g, rt);
    if (rt.record) rt.record->flush();
    if (opt.state_hash) std::cout << "state-hash " << g.tick << " " << hash_hex(hash) << std::endl;
    cap.report_missing();
    // The flush above brings out write errors still held back in the buffer, so a recording that
    // could not be written in full gives status 1.
    if (cap.failed || (rt.record && !*rt.record)) status = 1;
  } catch (const FatalError&) {
    status = 1;
  } catch (const std::exception& e) {
    std::cerr << "arena: " << e.what() << "\n";
    status = 1;
  }
  // Every texture goes before the device, also after a fatal error.
  free_pictures(g);
  // Cleared before the platform is released, so that the Game keeps no pointer to a device that is
  // gone.
  g.device = nullptr;
  release_platform(rt);
  return status;
}
