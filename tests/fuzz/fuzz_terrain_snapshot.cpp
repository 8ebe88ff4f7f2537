// The snapshot reader on arbitrary bytes: it either refuses the bytes or gives a head
// that the game can take in and write back to the same bytes.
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
  terrain_file::Head head;
  if (!terrain_file::parse_snapshot(data, size, head)) return 0;
  static Game* g = [] {
    auto* game = new Game();
    create_pools(*game);
    return game;
  }();
  apply_terrain_head(*g, head);
  std::vector<uint8_t> out = terrain_file::write_snapshot(terrain_to_head(*g));
  size_t n = terrain_file::head_size(head.width, head.height);
  std::vector<uint8_t> in = with_marker(data, size, head.width, head.height);
  if (out.size() != n || std::memcmp(out.data(), in.data(), n) != 0) std::abort();
  if (terrain_mask_at(g->terrain, 0, g->terrain.height + 30) != 10) std::abort();
  return 0;
}
