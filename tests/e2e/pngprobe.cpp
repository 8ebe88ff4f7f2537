// pngprobe FILE.png X Y W H: figures of a rectangle of a screenshot, for the end-to-end
// checks that must see something in a picture. Prints one line:
//   pixels N mean_r R mean_g G mean_b B mean_lum L max_lum M bright K
// where lum = (r * 299 + g * 587 + b * 114) / 1000 and bright counts pixels with lum > 200.
// The rectangle is clipped to the picture; exit 2 on bad usage or an unreadable file.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include <stb/stb_image.h>  // the decoder built into libcommon (reading from memory)

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: pngprobe FILE.png X Y W H\n");
    return 2;
  }
  std::ifstream f(argv[1], std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  int w = 0, h = 0, n = 0;
  unsigned char* px = bytes.empty() ? nullptr
                                    : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 3);
  if (!px) {
    std::fprintf(stderr, "pngprobe: cannot read %s\n", argv[1]);
    return 2;
  }
  const int x0 = std::atoi(argv[2]), y0 = std::atoi(argv[3]);
  const int x1 = x0 + std::atoi(argv[4]), y1 = y0 + std::atoi(argv[5]);
  long count = 0, sum[3] = {0, 0, 0}, lum_sum = 0, max_lum = 0, bright = 0;
  for (int y = y0 < 0 ? 0 : y0; y < y1 && y < h; ++y)
    for (int x = x0 < 0 ? 0 : x0; x < x1 && x < w; ++x) {
      const unsigned char* p = px + (static_cast<long>(y) * w + x) * 3;
      const long lum = (p[0] * 299L + p[1] * 587L + p[2] * 114L) / 1000;
      for (int k = 0; k < 3; ++k) sum[k] += p[k];
      lum_sum += lum;
      if (lum > max_lum) max_lum = lum;
      if (lum > 200) ++bright;
      ++count;
    }
  stbi_image_free(px);
  const long d = count > 0 ? count : 1;
  std::printf("pixels %ld mean_r %ld mean_g %ld mean_b %ld mean_lum %ld max_lum %ld bright %ld\n", count, sum[0] / d,
              sum[1] / d, sum[2] / d, lum_sum / d, max_lum, bright);
  return 0;
}
