/*
 * Turns typed text and mouse movement into values the team file can hold, and checks the pictures
 * offered to it. parse_value and parse_whole read the text, and small functions then clamp or wrap
 * the number into its field's range. Nothing here keeps state, so the functions can be called in
 * any order.
 */
#include "team_rules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace teamrules {

namespace {
// A modulo that stays in 0..n-1 for negative values too, for n above 0: -1 with n = 60 gives 59.
int wrap(int64_t v, int n) { return static_cast<int>(((v % n) + n) % n); }
}  // namespace

// For "-12,5" the sign is set aside, whole grows to 12, the comma sets point and the 5 adds 0.5,
// giving -12.5. A second character that is not a digit rejects the text.
std::optional<double> parse_value(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  bool negative = false;
  if (b < e && (text[b] == '-' || text[b] == '+')) {
    negative = text[b] == '-';
    ++b;
  }
  double whole = 0, frac = 0, scale = 1;
  bool digits = false, point = false;
  for (size_t i = b; i < e; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isdigit(c)) {
      digits = true;
      if (point) {
        scale /= 10;
        frac += (c - '0') * scale;
      } else {
        whole = whole * 10 + (c - '0');
      }
    } else if (!point) {
      point = true;  // the first other character is the decimal point
    } else {
      return std::nullopt;
    }
  }
  // The upper limit also keeps parse_whole's cast to int64_t in range.
  if (!digits || whole > 1e15) return std::nullopt;
  const double v = whole + frac;
  return negative ? -v : v;
}

std::optional<int64_t> parse_whole(const std::string& text) {
  std::optional<double> v = parse_value(text);
  if (!v) return std::nullopt;
  return static_cast<int64_t>(std::trunc(*v));
}

int delay(int64_t v) {
  // The remainder keeps the sign of v, so negative values end at 1 as well: 150 gives 49, while
  // 202 and -5 give 1.
  const int64_t r = v % 101;
  return r <= 0 ? 1 : static_cast<int>(r);
}

int action_frame(int64_t v, int frame_count) {
  if (frame_count <= 0) return 0;
  // In a picture of 300 frames, 299 is held at 255.
  return std::min(255, wrap(v, frame_count));
}

// The division drops the fraction before wrapping: -9 degrees gives -1, then 59.
int bomb_angle_from_degrees(int64_t degrees) { return wrap(degrees / 6, 60); }
int hold_angle(int64_t v) { return wrap(v, 256); }
int turn_bomb_angle(int angle, int dx) { return wrap(int64_t{angle} + 2 * int64_t{dx}, 60); }
int turn_hold_angle(int angle, int dx) { return wrap(int64_t{angle} + 2 * int64_t{dx}, 256); }
int hit_coordinate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -128, 127)); }
int point_coordinate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -kPointLimit, kPointLimit)); }

TeamIdleEntry idle_first(TeamIdleEntry e, int64_t typed, int frame_count) {
  if (frame_count <= 0) return TeamIdleEntry{0, 1, e.delay, e.play_once};
  const int first = static_cast<int>(std::clamp<int64_t>(typed - 1, 0, frame_count - 1));
  // The count shrinks to what is left after the first frame: typing 5 for a 6-frame picture gives
  // first 4, so a count of 4 becomes 2.
  const int count = std::clamp<int>(e.frame_count, 1, frame_count - first);
  e.first_frame = static_cast<int16_t>(first);
  e.frame_count = static_cast<int16_t>(count);
  return e;
}

TeamIdleEntry idle_count(TeamIdleEntry e, int64_t typed, int frame_count) {
  if (frame_count <= 0) return TeamIdleEntry{0, 1, e.delay, e.play_once};
  const int count = static_cast<int>(std::clamp<int64_t>(typed, 1, frame_count));
  // A count that runs past the last frame moves the first frame back.
  const int first = std::clamp<int>(e.first_frame, 0, frame_count - count);
  e.first_frame = static_cast<int16_t>(first);
  e.frame_count = static_cast<int16_t>(count);
  return e;
}

int idle_delay(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 1, 100)); }

int param_min(int param) { return param >= teamfile::kMaxGrenades ? 0 : 10; }

std::string check_picture(const std::vector<uint8_t>& t, bool animation) {
  if (t.size() < 18) return "Blad przy odczycie pliku";
  const int type = t[2];
  const int w = t[12] | (t[13] << 8);
  const int h = t[14] | (t[15] << 8);
  const int bpp = t[16];
  if (bpp != 32) return "Zła ilość kolorów. TGA musi być 32-bitowa.";
  if (type == 9 || type == 10 || type == 11) return "TGA nie może być skompresowana.";
  if (type != 2) return "Zła ilość kolorów. TGA musi być 32-bitowa.";
  // Header, the ID field whose length is in byte 0, and 4 bytes per pixel, in 64 bits because
  // 65535 x 65535 x 4 overflows 32.
  const uint64_t need = 18 + uint64_t{t[0]} + uint64_t(w) * uint64_t(h) * 4;
  // A zero width must be refused before the modulo below, where a body part's side is w.
  if (w == 0 || h == 0 || need > t.size()) return "Blad przy odczycie pliku";
  const int side = animation ? teamfile::kFrameSize : w;
  if (animation && w != teamfile::kFrameSize) return "Szerokość obrazka musi być równa 30 pixeli.";
  if (h % side != 0) return "Wysokość obrazka musi być wielokrotnością " + std::to_string(side) + " pixeli.";
  return "";
}

}  // namespace teamrules
