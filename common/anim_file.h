// The animation file ".anpst" ("Animacje postaci") and the TGA import and export of the
// skeletal animation: bone pictures in, rendered frames out as one strip or numbered frames.
//
// File layout, little-endian: frame count F, width W, height H, bone count V (Int32 each);
// V bones of parent, attach, image (Int32); for each frame and bone x1, y1, x2, y2, length
// (Double); picture count N (Int32); N pictures of width, height, pivot_x, pivot_y (Int32)
// and width x height pixels R, G, B, A, rows top to bottom.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/skeleton.h"

std::vector<uint8_t> write_animation(const Animation& anim);
// Writes path.tmp and renames it over path.
bool save_animation(const std::string& path, const Animation& anim);

// Reads an animation file into `anim`. with_layout: frame count, size, bones and poses
// replace the current ones (otherwise they are read and dropped). with_pictures: the
// picture list is replaced (otherwise the current pictures stay and the rest of the file is
// not read). Every count and size is checked against the bytes present first; on failure
// `anim` is unchanged and *error says why.
bool read_animation(const uint8_t* data, size_t size, Animation& anim, bool with_layout,
                    bool with_pictures, std::string* error = nullptr);
// Reads a file: "Nie ma takiego pliku" + path when it does not exist.
bool load_animation(const std::string& path, Animation& anim, bool with_layout, bool with_pictures,
                    std::string* error = nullptr);

// A bone picture from a TGA: 24 or 32 bits per pixel, uncompressed true colour. Messages:
// "Zła ilość kolorów. TGA musi być 32-bitowa.", "TGA nie może być skompresowana.",
// "Blad przy odczycie pliku" (UTF-8).
bool decode_picture_tga(const uint8_t* data, size_t size, Tobr& out, std::string* error = nullptr);
bool load_picture(const std::string& path, Tobr& out, std::string* error = nullptr);

// One 32-bit TGA of the given frames stacked top to bottom (frame 0 at the top): header
// 0, 0, 2, colour map 0, 0, 32, origin (0, 0), W, F x H, 32 bits, descriptor 8; the frames
// written last to first, each bottom row first, pixels B, G, R, A. Empty when F x H does not
// fit the 16-bit height.
std::vector<uint8_t> encode_strip(const std::vector<Picture>& frames);
// Renders every frame of the animation and encodes the strip.
std::vector<uint8_t> export_strip(const Animation& anim, bool antialias = true);
bool export_strip_file(const std::string& path, const Animation& anim, bool antialias = true);
// One TGA per frame: "stoi.tga" gives "stoi000.tga", "stoi001.tga", ... Returns the names
// written (empty on failure).
std::string numbered_frame_name(const std::string& chosen_path, int frame);
std::vector<std::string> export_frames(const std::string& chosen_path, const Animation& anim,
                                       bool antialias = true);
