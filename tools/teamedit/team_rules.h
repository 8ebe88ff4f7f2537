// The team editor's rules for typed values and for the pictures it takes, without widgets.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/team_file.h"

namespace teamrules {

// A typed number: an optional leading minus, digits, and the first other character read as
// the decimal point ("12,5" and "12.5" are both 12.5). Surrounding blanks are ignored.
// nullopt when the text still does not read as a number (the field then keeps its value).
std::optional<double> parse_value(const std::string& text);
// The whole part of a typed number (toward zero), for the fields that hold whole numbers.
std::optional<int64_t> parse_whole(const std::string& text);

// "szybkość animacji=": ticks per frame, value mod 101, 0 (or less) giving 1.
int delay(int64_t v);
// "klatka=": the action frame, value mod the frame count, kept 0..count-1 (and 0..255, what
// the file stores). A picture with no frames has no action frame: 0.
int action_frame(int64_t v, int frame_count);
// The bomb's angle in 6-degree steps: Trunc(degrees / 6) mod 60, kept 0..59.
int bomb_angle_from_degrees(int64_t degrees);
// The held weapon's angle in 256ths of a turn, kept 0..255.
int hold_angle(int64_t v);
// Dragging with the right button turns an angle by twice the horizontal movement.
int turn_bomb_angle(int angle, int dx);
int turn_hold_angle(int angle, int dx);
// The hit point is stored in a signed byte: -128..127.
int hit_coordinate(int64_t v);
// Body and hold points: pixels from the character's centre, kept within a few frames.
constexpr int kPointLimit = 999;
int point_coordinate(int64_t v);
// Frame pixels (0..29 under the mouse in the preview) to the stored offset from the centre.
inline int offset_from_frame(int frame_pixel) { return frame_pixel - teamfile::kFrameSize / 2; }
inline int frame_from_offset(int offset) { return offset + teamfile::kFrameSize / 2; }

// The idle list: "od klatki=" is 1-based on screen; the entry always ends inside the
// picture's frames (count 1..frames, first 0..frames-1, first + count <= frames). With no
// frames the entry is first 0, count 1.
TeamIdleEntry idle_first(TeamIdleEntry e, int64_t typed, int frame_count);
TeamIdleEntry idle_count(TeamIdleEntry e, int64_t typed, int frame_count);
// "szybkość=": 1..100.
int idle_delay(int64_t v);
constexpr int kMaxIdleEntries = 99;

// Parameters: the ammunition 0..999, the others 10..999.
int param_min(int param);
constexpr int kParamMax = 999;

// A picture offered for an animation (30 wide, a multiple of 30 high) or a body part
// (square frames as wide as the picture): "" when it is fit, else the message to show.
// Messages (UTF-8): "Zła ilość kolorów. TGA musi być 32-bitowa.", "TGA nie może być
// skompresowana.", "Szerokość obrazka musi być równa 30 pixeli.", "Wysokość obrazka musi
// być wielokrotnością 30 pixeli.", "Blad przy odczycie pliku".
std::string check_picture(const std::vector<uint8_t>& tga, bool animation);

}  // namespace teamrules
