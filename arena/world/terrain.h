// The terrain: picture and material mask (column-major, 0 air, 1..9 hardness,
// 10 indestructible, 31 extra rows below the picture).
#pragma once
#include <cstdint>
#include <vector>

struct TTerrain {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> mask;       // width * (height + 31), column by column
  std::vector<uint32_t> picture;   // width * height, A8R8G8B8, row-major
};
