/*
 * Provides sine and cosine in whole degrees from one shared table, along with number formatting,
 * vector angles and path splitting. The table is filled by the first sine or cosine call if
 * init_trig_tables has not run yet, and a flag makes later fills return at once. The other
 * functions keep no state.
 */
#include "common/mathutil.h"

#include <cmath>

#include "common/delphi.h"

namespace {
double g_sin[809];
bool g_sin_ready = false;
}  // namespace

void init_trig_tables() {
  if (g_sin_ready) return;
  for (int i = 0; i < 809; ++i) {
    long double rad = static_cast<long double>(i - 359) * 3.14159265358979323846264338327950288L / 180.0L;
    g_sin[i] = static_cast<double>(sinl(rad));
  }
  g_sin_ready = true;
}

double sin_table(int32_t a) {
  if (!g_sin_ready) init_trig_tables();
  // The remainder keeps the sign of a, so it lies in -359..359 and the index in 0..718.
  return g_sin[(a % 360) + 359];
}

double cos_table(int32_t a) {
  if (!g_sin_ready) init_trig_tables();
  // cos(a) is sin(a + 90), hence 359 + 90; the highest index is 808, the last entry.
  return g_sin[(a % 360) + 449];
}

std::string format_zeros(int64_t value, int width) {
  std::string s = std::to_string(value);
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
  return s;
}

std::string format_dots(int64_t value) {
  std::string s = std::to_string(value);
  if (s.size() <= 3) return s;
  // Groups are counted from the right over the digits; a leading minus stays in front.
  size_t first_digit = (s[0] == '-') ? 1 : 0;
  std::string out;
  size_t ndig = s.size() - first_digit;
  out.append(s, 0, first_digit);
  for (size_t i = 0; i < ndig; ++i) {
    // 1234567 has 7 digits, so dots fall where 6 and 3 remain: 1.234.567.
    if (i > 0 && (ndig - i) % 3 == 0) out += '.';
    out += s[first_digit + i];
  }
  return out;
}

double sqrt0(double x) { return x == 0 ? 0.0 : std::sqrt(x); }

double angle_to_d(double dx, double dy) {
  constexpr double kDeg = 180.0 / 3.14159265358979323846;
  // atan covers only a half turn, so the sign of dx picks the half: (1, 0) gives 90, (-1, 0) gives
  // 270.
  if (dx > 0) return std::atan(dy / dx) * kDeg + 90.0;
  if (dx < 0) return std::atan(dy / dx) * kDeg + 270.0;
  return dy > 0 ? 180.0 : 0.0;
}

int32_t angle_to(double dx, double dy) { return static_cast<int32_t>(delphi::trunc(angle_to_d(dx, dy))); }

SplitName split_file_name(std::string_view path) {
  SplitName r;
  size_t slash = path.rfind('\\');
  std::string_view rest = path;
  if (slash != std::string_view::npos) {
    r.dir = std::string(path.substr(0, slash));
    rest = path.substr(slash + 1);
  }
  // Searched only after the last backslash, so a dot in a directory name starts no extension.
  size_t dot = rest.rfind('.');
  if (dot != std::string_view::npos) {
    r.name = std::string(rest.substr(0, dot));
    r.ext = std::string(rest.substr(dot + 1));
  } else {
    r.name = std::string(rest);
  }
  return r;
}
