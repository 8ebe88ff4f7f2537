/*
 * Converts pictures between TGA or PNG files and pixels packed as 0xAARRGGBB, top row first.
 * Reading loads the whole file, checks it, lets stb_image decode to RGBA bytes and repacks those
 * into words. Writing builds the complete file in memory, TGA with its own encoder and PNG through
 * stb_image_write, and then hands it to the atomic file writer. The readers change the output
 * picture only after decoding has succeeded, and error texts are optional.
 */
#include "common/image_io.h"

#include <algorithm>

#include "common/binstream.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
// Must be defined before the include to take effect; it is the limit on sides for PNG files, which
// get no size check of their own here.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace {
void set_error(std::string* e, const std::string& msg) {
  if (e) *e = msg;
}

// Callback for stb_image_write, which may deliver the file in several pieces; ctx is the vector
// that collects them in order.
void append_bytes(void* ctx, void* data, int size) {
  auto* v = static_cast<std::vector<uint8_t>*>(ctx);
  auto* b = static_cast<uint8_t*>(data);
  v->insert(v->end(), b, b + size);
}
}  // namespace

bool decode_tga(const uint8_t* data, size_t size, Picture& out, std::string* error) {
  // Check the header ourselves first: only true-colour (2) and RLE true-colour (10)
  // pictures of 24 or 32 bits per pixel, with sides in range.
  if (size < 18) {
    set_error(error, "plik TGA za krotki");
    return false;
  }
  int id_len = data[0];
  int cmap_type = data[1];
  int type = data[2];
  // Sides are 16-bit little-endian: bytes 0x80 0x02 give 128 + 512 = 640.
  int w = data[12] | (data[13] << 8);
  int h = data[14] | (data[15] << 8);
  int bpp = data[16];
  if (cmap_type != 0 || (type != 2 && type != 10)) {
    set_error(error, "nieobslugiwany rodzaj pliku TGA");
    return false;
  }
  if (bpp != 24 && bpp != 32) {
    set_error(error, "nieobslugiwana glebia koloru TGA");
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
    set_error(error, "bledne wymiary obrazka TGA");
    return false;
  }
  size_t px = static_cast<size_t>(bpp / 8);
  // Only a shortage is refused, so trailing data such as a footer passes. A 640x480 picture at 24
  // bits without an id field needs 18 + 3 * 307200 = 921618 bytes.
  if (type == 2 && size < 18u + static_cast<size_t>(id_len) + px * static_cast<size_t>(w) * static_cast<size_t>(h)) {
    set_error(error, "plik TGA obciety");
    return false;
  }
  if (type == 10) {
    // Walk the packets once: the decoder below would pad a short file silently.
    size_t pos = 18u + static_cast<size_t>(id_len);
    size_t need = static_cast<size_t>(w) * static_cast<size_t>(h);
    while (need > 0) {
      if (pos >= size) {
        set_error(error, "plik TGA obciety");
        return false;
      }
      uint8_t hdr = data[pos++];
      // The low seven bits hold the count less one and the top bit marks a repeated pixel. At 24
      // bits, 0x83 means four pixels from 3 bytes, while 0x03 means four pixels from 12 bytes.
      size_t count = static_cast<size_t>(hdr & 0x7F) + 1;
      size_t bytes = (hdr & 0x80) ? px : px * count;
      // Since pos never exceeds size here, subtracting cannot wrap around.
      if (bytes > size - pos) {
        set_error(error, "plik TGA obciety");
        return false;
      }
      pos += bytes;
      // The last packet may cover more pixels than remain; a plain subtraction would wrap the
      // unsigned count and keep the loop going.
      need = count >= need ? 0 : need - count;
    }
  }
  int x, y, n;
  // The decoder takes the length as an int, so a larger value would not survive the cast below.
  if (size > static_cast<size_t>(INT32_MAX)) {
    set_error(error, "plik TGA za duzy");
    return false;
  }
  stbi_uc* rgba = stbi_load_from_memory(data, static_cast<int>(size), &x, &y, &n, 4);
  if (!rgba) {
    set_error(error, std::string("blad dekodowania TGA: ") + stbi_failure_reason());
    return false;
  }
  out.width = x;
  out.height = y;
  out.pixels.resize(static_cast<size_t>(x) * static_cast<size_t>(y));
  const bool has_alpha = bpp == 32;
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    const stbi_uc* p = rgba + i * 4;
    // Pictures of 24 bits carry no alpha and become fully opaque.
    uint32_t a = has_alpha ? p[3] : 255u;
    out.pixels[i] = (a << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  stbi_image_free(rgba);
  return true;
}

bool load_tga(const std::string& path, Picture& out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!read_file(path, bytes, 256u << 20)) {
    set_error(error, "nie mozna odczytac pliku " + path);
    return false;
  }
  return decode_tga(bytes.data(), bytes.size(), out, error);
}

std::vector<uint8_t> encode_tga(const Picture& pic, bool rle) {
  std::vector<uint8_t> out;
  out.reserve(18 + pic.pixels.size() * 4);
  // Sides are stored in two bytes each, low byte first, so neither may exceed 65535.
  const uint8_t header[18] = {0, 0, static_cast<uint8_t>(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0,
                              static_cast<uint8_t>(pic.width & 0xFF), static_cast<uint8_t>(pic.width >> 8),
                              static_cast<uint8_t>(pic.height & 0xFF), static_cast<uint8_t>(pic.height >> 8),
                              32, 0x28};  // 8 alpha bits, top-left origin
  out.insert(out.end(), header, header + 18);
  auto put = [&](uint32_t c) {
    out.push_back(static_cast<uint8_t>(c));        // blue
    out.push_back(static_cast<uint8_t>(c >> 8));   // green
    out.push_back(static_cast<uint8_t>(c >> 16));  // red
    out.push_back(static_cast<uint8_t>(c >> 24));  // alpha
  };
  if (!rle) {
    for (uint32_t c : pic.pixels) put(c);
    return out;
  }
  // Packets never cross a row, as the format asks.
  for (int y = 0; y < pic.height; ++y) {
    const uint32_t* row = pic.pixels.data() + static_cast<size_t>(y) * pic.width;
    int x = 0;
    while (x < pic.width) {
      // A packet holds at most 128 pixels because its seven-bit field stores the count less one.
      int run = 1;
      while (x + run < pic.width && run < 128 && row[x + run] == row[x]) ++run;
      if (run > 1) {
        out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
        put(row[x]);
        x += run;
        continue;
      }
      // Pixel x is known to differ from its right neighbour or to end the row. The literal grows
      // until the next pixel starts a run, which is left for the following packet. The row A A A B
      // C C becomes 0x82 A, 0x00 B, 0x81 C.
      int lit = 1;
      while (x + lit < pic.width && lit < 128 &&
             !(x + lit + 1 < pic.width && row[x + lit] == row[x + lit + 1]))
        ++lit;
      out.push_back(static_cast<uint8_t>(lit - 1));
      for (int i = 0; i < lit; ++i) put(row[x + i]);
      x += lit;
    }
  }
  return out;
}

bool save_tga(const std::string& path, const Picture& pic, bool rle) {
  return write_file_atomic(path, encode_tga(pic, rle));
}

bool save_png(const std::string& path, const Picture& pic) {
  std::vector<uint8_t> rgba(pic.pixels.size() * 4);
  for (size_t i = 0; i < pic.pixels.size(); ++i) {
    uint32_t c = pic.pixels[i];
    rgba[i * 4 + 0] = static_cast<uint8_t>(c >> 16);
    rgba[i * 4 + 1] = static_cast<uint8_t>(c >> 8);
    rgba[i * 4 + 2] = static_cast<uint8_t>(c);
    rgba[i * 4 + 3] = static_cast<uint8_t>(c >> 24);
  }
  std::vector<uint8_t> png;
  // The last argument is the row stride, with no padding between rows. On failure nothing is
  // written to disk.
  if (!stbi_write_png_to_func(append_bytes, &png, pic.width, pic.height, 4, rgba.data(), pic.width * 4))
    return false;
  return write_file_atomic(path, png);
}

bool load_png(const std::string& path, Picture& out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!read_file(path, bytes, 256u << 20)) {
    set_error(error, "cannot read " + path);
    return false;
  }
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The TGA decoder is compiled in as well, so without this check stb_image could accept a TGA
  // file here.
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
    set_error(error, path + " is not a PNG file");
    return false;
  }
  int x = 0, y = 0, n = 0;
  // The 256 MiB limit given to read_file keeps the size within an int.
  stbi_uc* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &x, &y, &n, 4);
  if (!rgba) {
    set_error(error, path + ": " + stbi_failure_reason());
    return false;
  }
  out.width = x;
  out.height = y;
  out.pixels.resize(static_cast<size_t>(x) * static_cast<size_t>(y));
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    const stbi_uc* p = rgba + i * 4;
    // No alpha case is needed: stb_image supplies 255 when the source has none. Red 0x11, green
    // 0x22, blue 0x33 then give 0xFF112233.
    out.pixels[i] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
  }
  stbi_image_free(rgba);
  return true;
}
