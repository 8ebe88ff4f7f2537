/*
 * Appends time-stamped lines to a log that exists only while g.log_enabled is set. log_open moves
 * the previous session's file aside before the first line; log_line_utf8 converts its text and
 * passes it to log_line.
 */
#include "app/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "app/game.h"
#include "common/cp1250.h"
#include "common/paths.h"

bool log_flag_from_args(int argc, char** argv) {
  if (argc < 2 || !argv[1]) return false;
  std::string_view a = argv[1];
  return a.size() == 2 && a[0] == '-' && (a[1] == 'L' || a[1] == 'l');
}

void log_open(Game& g) {
  if (!g.log_enabled) return;
  std::string cur = paths::resolve(g.game_dir, "morbaklog.log");
  std::string old = paths::resolve(g.game_dir, "morbaklog.old");
  if (!cur.empty() && !old.empty()) {
    // Removed first because rename may refuse an existing target on some platforms.
    std::remove(old.c_str());
    std::rename(cur.c_str(), old.c_str());
  }
  log_line(g, "Start");
}

std::string log_time_stamp() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Taken from the same clock reading as the seconds, so the two parts agree.
  int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year % 100,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return stamp;
}

void log_line(Game& g, std::string_view message) {
  if (!g.log_enabled) return;
  std::string path = paths::resolve(g.game_dir, "morbaklog.log");
  if (path.empty()) return;
  // Binary append keeps the CR LF as written.
  FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return;
  std::string line = "(" + log_time_stamp() + ") ";
  line.append(message);
  line += "\r\n";
  std::fwrite(line.data(), 1, line.size(), f);
  std::fclose(f);
}

void log_line_utf8(Game& g, std::string_view message) {
  // Tested here as well, to spare the conversion when the log is off.
  if (!g.log_enabled) return;
  log_line(g, cp1250::from_utf8(message));
}
