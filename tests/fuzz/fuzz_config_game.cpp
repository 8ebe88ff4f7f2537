// Feeds arbitrary bytes to the configuration reader; whatever it accepts must
// write back and read again.
#include <cstddef>
#include <cstdint>

#include "common/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  GameSettings s;
  read_game_settings(data, size, s);
  clamp_game_settings(s);
  std::vector<uint8_t> out = write_game_settings(s);
  GameSettings back;
  if (!read_game_settings(out.data(), out.size(), back).ok())
    __builtin_trap();
  return 0;
}
