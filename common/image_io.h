// Pictures on disk: TGA (uncompressed and run-length-encoded true colour, with or
// without alpha) for the game's content, PNG for screenshots and contact sheets.
// Pixels in memory are A8R8G8B8 (alpha 24-31, red 16-23, green 8-15, blue 0-7), row-major,
// top row first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // width * height
  uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Largest side accepted from a file: larger pictures are refused before decoding.
constexpr int kMaxPictureSide = 8192;

// Decodes a TGA held in memory. On failure returns false and says why in *error.
bool decode_tga(const uint8_t* data, size_t size, Picture& out, std::string* error = nullptr);
bool load_tga(const std::string& path, Picture& out, std::string* error = nullptr);

// Encodes a 32-bit TGA with alpha, top-left origin; rle selects run-length encoding.
// The bytes depend only on the pixels, so generated content is deterministic.
std::vector<uint8_t> encode_tga(const Picture& pic, bool rle = false);
bool save_tga(const std::string& path, const Picture& pic, bool rle = false);
bool save_png(const std::string& path, const Picture& pic);
// Reads a PNG (screenshots, contact sheets) into A8R8G8B8; false with the reason on failure.
bool load_png(const std::string& path, Picture& out, std::string* error = nullptr);
