#include "app/log.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "app/game.h"
#include "common/paths.h"

void log_open(Game& g) {
  if (!g.log_enabled) return;
  std::string cur = paths::resolve(g.game_dir, "morbaklog.log");
  std::string old = paths::resolve(g.game_dir, "morbaklog.old");
  if (!cur.empty() && !old.empty()) {
    std::remove(old.c_str());
    std::rename(cur.c_str(), old.c_str());
  }
  log_line(g, "Start");
}

void log_line(Game& g, std::string_view message) {
  if (!g.log_enabled) return;
  std::string path = paths::resolve(g.game_dir, "morbaklog.log");
  if (path.empty()) return;
  FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return;
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
  std::fprintf(f, "(%s) %.*s\r\n", stamp, static_cast<int>(message.size()), message.data());
  std::fclose(f);
}
