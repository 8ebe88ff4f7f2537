// The match's own state beside the shared globals: unlocks, floating texts, the
// message and tooltip and the statistics display.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/delphi.h"
#include "match/tools.h"
#include "world/light.h"

struct FloatingText {
  int32_t x = 0, y = 0;  // world position
  int32_t life = 0;      // 0 = free slot
  std::string text;      // Windows-1250
  uint8_t style = 0;     // 0 zooming, 1 small
};

constexpr int kFloatingTextSlots = 19;
constexpr int kFloatingTextLife = 95;
constexpr int kStatsShowTicks = 400;

// The game settings the match reads (sounds, music, the voice, lights, the cursor, the
// information box, statistics, shake, lens flares, the mask view) have their one home in
// the Game, beside the other values of "K6normkonfig.kfg".
struct MatchState {
  // Unlocks: the thresholds in use (the hidden code zeroes them for the run), the flags
  // of the last check and the run counters it saw (-1: nothing checked yet).
  std::array<UnlockNeed, kToolCount> unlock_needs = kUnlockTable;
  std::array<uint8_t, kToolCount> unlocked{};
  int64_t last_points = -1, last_corpses = -1, last_packages = -1;

  int64_t last_package_points = 0;  // points at the last forced player package
  bool snapshot_stale = false;       // leaving the match could not save "temp.tmp"
  int32_t best_combo = 0;

  std::array<FloatingText, kFloatingTextSlots> texts{};
  std::string message;  // Windows-1250
  int32_t message_ticks = 0;
  // Notices for the player (a team file replaced, sound off for the run...): each becomes
  // the message in turn once the message before it is gone (post_notice, match.h).
  std::vector<std::string> notices;
  std::string tooltip;
  int32_t tooltip_x = -1, tooltip_y = 0, tooltip_ticks = 0;

  // Statistics display: values at the last frame and the ticks since they changed.
  int64_t shown_points = 0, shown_corpses = 0, shown_packages = 0;
  int32_t stats_display_ticks = 0;

  bool pointer_in_world = false;
  bool scope_clip = false;               // the last frame drew through the scope
  std::array<bool, 2> weapon_loop_on{};  // laser, electricity loops started

  // Random numbers for drawing only (the chainsaw's shiver), so that how many frames
  // are drawn never changes the simulation.
  delphi::Random render_rng{12345};
  // Lens-flare sources queued while the frame is drawn (emptied when a frame starts).
  FrameLights frame_lights;
};
