// The TGA reader on arbitrary bytes: it must refuse or decode, never crash, and a
// decoded picture must hold exactly width * height pixels within the size limit.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/image_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Picture p;
  std::string err;
  if (decode_tga(data, size, p, &err)) {
    if (p.width <= 0 || p.height <= 0 || p.width > kMaxPictureSide || p.height > kMaxPictureSide ||
        p.pixels.size() != static_cast<size_t>(p.width) * static_cast<size_t>(p.height))
      std::abort();
    // What was decoded encodes and decodes back to the same pixels.
    for (bool rle : {false, true}) {
      std::vector<uint8_t> again = encode_tga(p, rle);
      Picture q;
      if (!decode_tga(again.data(), again.size(), q) || q.pixels != p.pixels) std::abort();
    }
  } else if (err.empty()) {
    std::abort();
  }
  return 0;
}
