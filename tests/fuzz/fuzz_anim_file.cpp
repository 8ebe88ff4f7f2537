// Animation files and bone pictures come from users: any bytes must be refused or read,
// never crash; what is read writes back byte for byte and renders.
#include <cstdint>
#include <cstdlib>

#include "common/anim_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tobr pic;
  decode_picture_tga(data, size, pic);
  Animation a;
  if (!read_animation(data, size, a, true, true)) return 0;
  std::vector<uint8_t> again = write_animation(a);
  Animation b;
  if (!read_animation(again.data(), again.size(), b, true, true)) std::abort();
  if (write_animation(b) != again) std::abort();
  // Posing and rendering a frame of whatever was read stays inside its pictures.
  if (a.width <= 64 && a.height <= 64 && a.vectors.size() <= 64) {
    pose_frame(a, 0);
    render_frame(a, 0, true);
  }
  return 0;
}
