// Feeds arbitrary bytes to the game settings' reader; whatever it takes, clamped, must
// write back to bytes that read again, completely, as the same record.
#include <cstddef>
#include <cstdint>

#include "common/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  GameSettings s;
  read_game_settings(data, size, s);
  clamp_game_settings(s);
  const std::vector<uint8_t> out = write_game_settings(s);
  GameSettings back;
  if (!read_game_settings(out.data(), out.size(), back).ok()) __builtin_trap();
  // A string of the two bytes 01 02 is how the format writes an empty one.
  GameSettings want = s;
  for (std::string* t : {&want.player_name, &want.last_terrain_name})
    if (*t == "\x01\x02") t->clear();
  if (!(back == want)) __builtin_trap();
  if (write_game_settings(back) != out) __builtin_trap();
  return 0;
}
