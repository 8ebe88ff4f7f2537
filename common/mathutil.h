// Shared small routines: the trigonometry table, number formatting, angles,
// the zero-guarded square root, the point-in-rectangle test and file-name splitting.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// sin(d degrees) for d = -359..449, filled once (idempotent; called at start-up).
void init_trig_tables();
// sin(a degrees) for any integer a; uses (a mod 360) + 359 with the sign of a kept.
double sin_table(int32_t a);
// cos(a degrees): entry (a mod 360) + 449.
double cos_table(int32_t a);

// Decimal digits of value, zeros inserted in front until the length reaches width.
std::string format_zeros(int64_t value, int width);
// Decimal digits with a "." before every group of three counted from the right.
std::string format_dots(int64_t value);

// Both bounds inclusive: x <= px <= x+w and y <= py <= y+h.
inline bool point_in_rect(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h) {
  return px >= x && px <= x + w && py >= y && py <= y + h;
}

// 0 for 0, else sqrt(x). Callers pass non-negative values.
double sqrt0(double x);

// Degrees clockwise from straight up of the vector (dx, dy), y downward.
double angle_to_d(double dx, double dy);
// Integer variant: the same value truncated toward zero.
int32_t angle_to(double dx, double dy);

// A position (world pixels, or screen pixels where a routine says so), x first: routines
// take one of these rather than two loose numbers, so a swapped pair does not compile.
struct Vec2 {
  double x = 0, y = 0;
};

struct SplitName {
  std::string dir;   // everything before the last '\', without it
  std::string name;  // file name without extension
  std::string ext;   // extension without the '.'
};
SplitName split_file_name(std::string_view path);
