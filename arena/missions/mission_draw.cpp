// Drawing a mission: its flags on the terrain, the goal lines at the top left and the
// briefing or result screen. Reads the mission and draws; changes nothing.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/game.h"
#include "common/cp1250.h"
#include "common/delphi.h"
#include "gfx/text.h"
#include "missions/mission.h"
#include "platform/device.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGoalWin = 0xFF6FFF6Fu;   // a winning goal reached
constexpr uint32_t kGoalLose = 0xFF6F6FFFu;  // a losing goal reached, or the time running short
// Distance between rows: three goal lines starting at y 0 sit at 0, 11 and 22.
constexpr int kHudLine = 11;
// Cloth colours by flag kind (red in the low byte): red, blue, yellow, green.
constexpr uint32_t kFlagColours[4] = {0xFF0000FFu, 0xFFFF0000u, 0xFF00FFFFu, 0xFF00FF00u};
constexpr int kFlagPhases = 30;  // the wave phase runs 0..30

// Interface texts are kept as Windows-1250 bytes. A copy each time: several of them are
// joined in one expression, where a reference into a growing cache could dangle.
std::string u(const char* s) { return cp1250::from_utf8(s); }

// The clamp keeps the alpha within one byte; without it 256 would shift out at the top and come
// back as 0. Any alpha already in the colour is dropped, so 0x404050 with 230 gives 0xE6404050.
uint32_t with_alpha(uint32_t colour, int alpha) {
  return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | (colour & 0x00FFFFFFu);
}

// y is the caller's running position and moves down a row after each line, so a goal that is not
// drawn leaves no gap. The given colour shows only once the goal is reached; until then the line
// is white.
void hud_line(Game& g, int& y, const std::string& text, bool reached, uint32_t colour, int x = 0) {
  draw_text_small(g, text, x, y, false, reached ? colour : kWhite);
  y += kHudLine;
}

std::string count_text(int32_t now, int32_t goal) { return std::to_string(now) + "/" + std::to_string(goal); }

// The watched team's small figure (its standing picture) before a deaths line, or its
// colour when the team has no picture.
void team_icon(Game& g, int team, int y) {
  // A team number outside 0..9 gets no icon, while the caller still writes its line of text.
  if (!g.device || team < 0 || team > 9) return;
  Device& d = *g.device;
  const Tdruzyna& t = g.team(team);
  Image* img = t.anims[kAnimStand].image.get();
  if (img) {
    PointF p[4];
    Device::box(0, static_cast<float>(y), 10, 10, p);
    const uint32_t c[4] = {kWhite, kWhite, kWhite, kWhite};
    d.texture_map(*img, p, c, 0, kEffectBlendDiffuse);
  } else {
    // This box fits inside the 10 by 10 cell the picture would fill, so the text starting at x 12
    // clears either one.
    d.frame_rect(1, static_cast<float>(y + 1), 8, 8, with_alpha(static_cast<uint32_t>(t.colour), 255), 0xFF000000u,
                 kEffectBlend);
  }
}

}  // namespace

// Negative time shows as zero. Hours are not padded: 3725 seconds give 3725 / 3600 = 1, 62 % 60 =
// 2 and 3725 % 60 = 5, so "1:02:05".
std::string mission_clock_text(int32_t seconds) {
  seconds = std::max(seconds, 0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return buf;
}

// Turns each flag's terrain position into a screen position, then draws the pole and the cloth
// over it. Either picture may be absent without stopping the other. The cloth's side and size
// follow the one world wind, while its frame and tint come from the flag.
void draw_mission_flags(Game& g) {
  if (!g.device) return;
  Device& d = *g.device;
  Image* pole = g.gfx.flag_pole.image.get();
  Image* cloth = g.gfx.flag.image.get();
  const int view_h = g.screen_h - g.menu_height;
  const double wind = g.world.wind;
  for (const TMissionFlag& f : g.mission_flags.flags) {
    const int fx = static_cast<int>(delphi::trunc(f.x)), fy = static_cast<int>(delphi::trunc(f.y));
    const int sx = fx - g.camera_x + g.shake_x, sy = fy - g.camera_y + g.shake_y;
    // The margin of 15 keeps a flag whose anchor has just left the view but whose picture may
    // still reach into it.
    if (sx < -15 || sx > g.screen_w + 15 || sy < -15 || sy > view_h + 15) continue;
    if (pole)
      d.draw_pattern(*pole, static_cast<float>(sx - pole->pattern_width() / 2),
                     static_cast<float>(sy - pole->pattern_height() / 2), 0, kEffectBlendDiffuse);
    if (!cloth) continue;
    const int cw = cloth->pattern_width(), ch = cloth->pattern_height();
    // The sign chooses the side. With cw 32 and wind 0.1 the product truncates to 14, so w is -14
    // and the box runs from sx + 14 back to sx: the cloth lies mirrored to the right, its edge
    // fixed at the pole.
    int w = -static_cast<int>(delphi::trunc(cw * wind * 4.4));
    // The length is held within 7..20, so calm air still shows a short cloth. A w of 0 carries no
    // sign, so the side is taken from the wind again, with zero wind counted as positive.
    if (std::abs(w) < 7) w = wind >= 0 ? -7 : 7;
    if (std::abs(w) > 20) w = wind >= 0 ? -20 : 20;
    // Stronger wind flattens the cloth: with ch 20, wind 0 gives 25 and wind 1 gives 15. As the
    // box starts at sy + h - 25, the flatter cloth also begins 10 higher.
    int h = static_cast<int>(delphi::trunc(ch / (std::fabs(wind) + 1) + 5));
    if (h == 0) h = 1;
    // The picture holds fewer frames than the phase has steps: the phase is spread over them.
    const int frames = std::max(1, cloth->pattern_count());
    // Phase 30 is held at 29 because 30 * frames / 30 would be one past the last frame. With 8
    // frames, phase 15 gives frame 4 and phase 29 gives 232 / 30 = 7.
    const int frame = std::clamp(static_cast<int>(delphi::trunc(f.wave_phase)), 0, kFlagPhases - 1) * frames / kFlagPhases;
    PointF p[4];
    Device::box(static_cast<float>(sx - w), static_cast<float>(sy + h - 25), static_cast<float>(w),
                static_cast<float>(h), p);
    // The mask keeps the index inside the four colours whatever the kind holds; 5 would give 1.
    const uint32_t col = kFlagColours[f.kind & 3];
    const uint32_t c[4] = {col, col, col, col};
    d.texture_map(*cloth, p, c, frame, kEffectBlendDiffuse);
  }
}

void draw_mission_hud(Game& g) {
  if (!g.mission_active) return;
  const MissionState& m = g.mission;
  // The goal lines start at the top left corner, below the message line while one shows.
  int y = g.match.message_ticks > 0 && !g.match.message.empty() ? 12 : 0;
  if (m.time_limit_on)
    hud_line(g, y, u("Czas: ") + mission_clock_text(m.time_left), m.time_left <= 10, kGoalLose);
  const int32_t collected = g.mission_flags.collected, destroyed = g.mission_flags.destroyed;
  // Winning and losing conditions share one counter but have their own goals, so the same label
  // can appear twice and each line changes colour at its own count.
  auto flags_line = [&](const MissionCondition& c, const char* label, int32_t now, uint32_t colour) {
    if (c.active) hud_line(g, y, u(label) + count_text(now, c.count), now >= c.count, colour);
  };
  flags_line(m.win.flags_collected, "Zebrane flagi: ", collected, kGoalWin);
  flags_line(m.lose.flags_collected, "Zebrane flagi: ", collected, kGoalLose);
  flags_line(m.win.flags_destroyed, "Zniszczone flagi: ", destroyed, kGoalWin);
  flags_line(m.lose.flags_destroyed, "Zniszczone flagi: ", destroyed, kGoalLose);
  auto deaths_line = [&](const MissionCondition& c, uint32_t colour) {
    if (!c.active) return;
    // The clamp protects the array index only; the icon and the printed number use the condition's
    // team as it is, counted from 1 for the player.
    const int32_t now = m.deaths[static_cast<size_t>(std::clamp(c.team, 0, kMissionTeams - 1))];
    team_icon(g, c.team, y);
    hud_line(g, y, u("Zginęło postaci: ") + count_text(now, c.count) + u(" z drużyny ") + std::to_string(c.team + 1),
             now >= c.count, colour, 12);
  };
  deaths_line(m.win.deaths, kGoalWin);
  deaths_line(m.lose.deaths, kGoalLose);
  if (m.win.region.active)
    hud_line(g, y,
             u("W dobrym miejscu jest już postaci: ") + count_text(m.in_good_regions, m.win.region.count) +
                 u(" z drużyny ") + std::to_string(m.win.region.team + 1),
             m.in_good_regions >= m.win.region.count, kGoalWin);
  if (m.lose.region.active)
    hud_line(g, y,
             u("W złym miejscu jest już postaci: ") + count_text(m.in_bad_regions, m.lose.region.count) +
                 u(" z drużyny ") + std::to_string(m.lose.region.team + 1),
             m.in_bad_regions >= m.lose.region.count, kGoalLose);
}

void draw_mission_screen(Game& g) {
  if (!g.device || !mission_screen_shown(g)) return;
  Device& d = *g.device;
  const MissionState& m = g.mission;
  const int a = std::clamp(m.fade, 0, 255);
  const int sw = g.screen_w, sh = g.screen_h;
  {
    // The panel stops at 230 while the text goes on to 255, so the match stays faintly visible
    // behind it. Up to 230 both fade in together.
    const int pa = std::min(a, 230);
    PointF p[4];
    Device::box(30, 30, static_cast<float>(sw - 60), static_cast<float>(sh - 60), p);
    const uint32_t top = with_alpha(0x404050u, pa), bottom = with_alpha(0x8080A0u, pa);
    const uint32_t c[4] = {top, top, bottom, bottom};
    d.quad(p, c, kEffectBlend);
  }
  const uint32_t white = with_alpha(0xFFFFFFu, a);
  const uint32_t hint = with_alpha(0xFFFFAFu, a);
  // Text starts at x 40 and wraps at sw - 80, leaving 10 inside the panel on both sides: at width
  // 640 the panel spans 30..610 and the text 40..600.
  auto text = [&](const std::string& s, int y, uint32_t colour) {
    draw_text_wrapped(g, s, colour, 9, false, sw - 80, 13, Vec2{40, static_cast<double>(y)});
  };
  const std::string crlf = "\r\n";
  switch (m.state) {
    case kMissionWon:
      text(u("Misja zakończona sukcesem!"), 40, white);
      text(u("Otrzymujesz ") + std::to_string(m.reward) + u(" pkt."), 110, white);
      text(u("Masz już ") + std::to_string(g.stats.points) + u(" pkt."), 150, white);
      text(u("Naciśnij SPACJĘ aby grać dalej w trybie zwykłej gry lub") + crlf +
               u("ESC by wrócić do menu i wybrać następna misję."),
           sh - 140, hint);
      break;
    case kMissionLost:
      text(u("Nie udało ci się wypełnić misji!"), 40, white);
      text(u("Naciśnij SPACJĘ aby grać dalej w trybie zwykłej gry lub") + crlf +
               u("ESC by wrócić do menu i wybrać jeszcze raz") + crlf + u("tę misję lub inną."),
           sh - 140, hint);
      break;
    // A running mission shows its briefing, as would any state value other than won or lost.
    default:
      text(m.name, 40, white);
      text(u("Twórca misji: ") + m.author, 60, with_alpha(0x9FFF9Fu, a));
      // This is the whole limit, not the time left, so a briefing reopened in mid-match shows the
      // same figure as at the start.
      text(u("Czas na wypełnienie misji: ") + (m.time_limit_on ? mission_clock_text(m.time_limit) : u("Nieograniczony")),
           90, white);
      text(u("Nagroda za wypełnienie: ") + std::to_string(m.reward) + u(" pkt."), 110, white);
      draw_text_wrapped(g, m.description, white, 8, false, sw - 80, 12, Vec2{40, 140});
      text(u("Naciśnij spację lub F8 aby kontynuować..."), sh - 60, hint);
      break;
  }
}
