// The full terrain reader on arbitrary bytes: refused, or taken in by the game (values
// clamped, pools cut to their capacity) and written back as a file that parses again.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "app/game.h"
#include "common/terrain_file.h"
#include "world/terrain.h"
#include "world/terrain_io.h"

// The input with the mask marker as the writer puts it (the readers skip it unread).
static std::vector<uint8_t> with_marker(const uint8_t* data, size_t size, int32_t w, int32_t h) {
  std::vector<uint8_t> v(data, data + size);
  size_t at = 8 + static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
  if (at + 5 <= v.size()) std::memcpy(v.data() + at, terrain_file::kMaskMarker, 5);
  return v;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  terrain_file::Full full;
  if (!terrain_file::parse_full(data, size, full)) return 0;
  // A record that parsed writes back to the bytes it came from.
  std::vector<uint8_t> again = terrain_file::write_full(full);
  std::vector<uint8_t> in = with_marker(data, size, full.head.width, full.head.height);
  if (again.size() > size || std::memcmp(again.data(), in.data(), again.size()) != 0) std::abort();
  static Game* g = [] {
    auto* game = new Game();
    game->general.max_characters = 4;
    game->general.max_mines = 4;
    game->general.max_items = 4;
    game->general.max_animals = 4;
    create_pools(*game);
    return game;
  }();
  apply_terrain_full(*g, full, (size & 1) != 0);
  std::vector<uint8_t> out = terrain_file::write_full(terrain_to_full(*g));
  terrain_file::Full back;
  if (!terrain_file::parse_full(out.data(), out.size(), back)) std::abort();
  if (g->light_count < 0 || g->light_count >= static_cast<int>(g->lights.size())) std::abort();
  if (g->entrance_count < 0 || g->entrance_count > 20) std::abort();
  return 0;
}
