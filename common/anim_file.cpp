/*
 * Turns skeletal animations into bytes and back, and moves pictures in and out as TGA. Loading
 * passes a whole file through read_animation, which fills a local Animation and hands over the
 * requested halves only once everything has been read. Export goes the other way: frames are
 * rendered from the poses, encoded by encode_strip and written to disk. Failures are reported by a
 * false or empty result, and the reading functions can also give a message.
 */
#include "common/anim_file.h"

#include <filesystem>

#include "common/binstream.h"
#include "common/mathutil.h"

namespace {
// Callers may pass a null pointer when they don't want the message; the text is then dropped.
void fail(std::string* e, const std::string& m) {
  if (e) *e = m;
}
// Bytes each record takes in the file: five doubles make 40, three Int32 make 12 and four Int32
// make 16. The reader multiplies these by stored counts before it allocates, so they must change
// together with the record layout.
constexpr size_t kPoseBytes = 40;
constexpr size_t kVectorBytes = 12;
constexpr size_t kPictureHeader = 16;
}  // namespace

std::vector<uint8_t> write_animation(const Animation& a) {
  BinWriter w;
  // The frame count comes from the poses actually held, not from a.frame_count, so the header
  // always matches the data that follows.
  const int32_t F = static_cast<int32_t>(a.poses.size());
  const int32_t V = static_cast<int32_t>(a.vectors.size());
  w.i32(F);
  w.i32(a.width);
  w.i32(a.height);
  w.i32(V);
  for (const TVector& v : a.vectors) {
    w.i32(v.parent);
    w.i32(v.attach);
    w.i32(v.image);
  }
  for (const auto& frame : a.poses) {
    for (int32_t i = 0; i < V; ++i) {
      // A frame with fewer poses than there are bones is padded with default poses. The reader
      // expects exactly V poses per frame, so a short frame would shift everything after it.
      TPose p = static_cast<size_t>(i) < frame.size() ? frame[static_cast<size_t>(i)] : TPose{};
      w.f64(p.x1);
      w.f64(p.y1);
      w.f64(p.x2);
      w.f64(p.y2);
      w.f64(p.length);
    }
  }
  w.i32(static_cast<int32_t>(a.pictures.size()));
  for (const Tobr& o : a.pictures) {
    w.i32(o.width);
    w.i32(o.height);
    w.i32(o.pivot_x);
    w.i32(o.pivot_y);
    for (uint32_t px : o.pixels) w.u32(px);
  }
  // The writer is local, so its buffer is moved out instead of copied.
  return std::move(w.data());
}

bool save_animation(const std::string& path, const Animation& anim) {
  return write_file_atomic(path, write_animation(anim));
}

bool read_animation(const uint8_t* data, size_t size, Animation& anim, bool with_layout,
                    bool with_pictures, std::string* error) {
  try {
    BinReader r(data, size);
    // Everything is read into this temporary, so an early return or an exception leaves the
    // caller's animation as it was.
    Animation t;
    t.frame_count = r.i32();
    t.width = r.i32();
    t.height = r.i32();
    int32_t V = r.i32();
    if (t.frame_count < 1 || t.frame_count > kMaxAnimFrames) {
      fail(error, "bledna liczba klatek: " + std::to_string(t.frame_count));
      return false;
    }
    if (t.width < kMinAnimSide || t.height < kMinAnimSide || t.width > kMaxAnimSide ||
        t.height > kMaxAnimSide) {
      fail(error, "Klatka animacji ma " + std::to_string(t.width) + " x " + std::to_string(t.height) +
                      " pikseli; animator przyjmuje od " + std::to_string(kMinAnimSide) + " do " +
                      std::to_string(kMaxAnimSide) + " pikseli z każdej strony.");
      return false;
    }
    // Tested before the byte check below so that a merely oversized animation gets the message
    // that names the limit.
    if (V > kMaxAnimVectors) {
      fail(error, "Animacja ma " + std::to_string(V) + " wektorów; animator przyjmuje najwyżej " +
                      std::to_string(kMaxAnimVectors) + ".");
      return false;
    }
    // The sign is tested first because a negative V cast to uint64_t would become huge. With V =
    // 10 and 20 frames the bones need 120 bytes and the poses 8000. Each product is compared alone
    // with the bytes left, so a file that holds one but not both passes here and ends in the
    // StreamError handler.
    if (V < 0 || static_cast<uint64_t>(V) * kVectorBytes > r.left() ||
        static_cast<uint64_t>(V) * static_cast<uint64_t>(t.frame_count) * kPoseBytes > r.left()) {
      fail(error, "bledna liczba wektorow: " + std::to_string(V));
      return false;
    }
    t.vectors.resize(static_cast<size_t>(V));
    for (TVector& v : t.vectors) {
      v.parent = r.i32();
      v.attach = r.i32();
      v.image = r.i32();
    }
    t.poses.assign(static_cast<size_t>(t.frame_count), std::vector<TPose>(static_cast<size_t>(V)));
    for (auto& frame : t.poses) {
      for (TPose& p : frame) {
        p.x1 = r.f64();
        p.y1 = r.f64();
        p.x2 = r.f64();
        p.y2 = r.f64();
        p.length = r.f64();
      }
    }
    if (with_pictures) {
      int32_t N = r.i32();
      // Only the fixed 16-byte headers can be checked at this point; the pixels are checked
      // picture by picture below.
      if (N < 0 || static_cast<uint64_t>(N) * kPictureHeader > r.left()) {
        fail(error, "bledna liczba obrazkow: " + std::to_string(N));
        return false;
      }
      t.pictures.resize(static_cast<size_t>(N));
      for (Tobr& o : t.pictures) {
        o.width = r.i32();
        o.height = r.i32();
        o.pivot_x = r.i32();
        o.pivot_y = r.i32();
        // Limits the resize below to pixels that are really present: a 100 x 50 picture needs
        // 20000 more bytes. Zero width or height is accepted and gives an empty picture.
        if (o.width < 0 || o.height < 0 || o.width > kMaxPictureSide || o.height > kMaxPictureSide ||
            static_cast<uint64_t>(o.width) * static_cast<uint64_t>(o.height) * 4 > r.left()) {
          fail(error, "bledny rozmiar obrazka");
          return false;
        }
        o.pixels.resize(static_cast<size_t>(o.width) * static_cast<size_t>(o.height));
        for (uint32_t& px : o.pixels) px = r.u32();
      }
    }
    // Nothing can fail from here on, so the layout and the pictures are replaced together or not
    // at all.
    if (with_layout) {
      anim.frame_count = t.frame_count;
      anim.width = t.width;
      anim.height = t.height;
      anim.vectors = std::move(t.vectors);
      anim.poses = std::move(t.poses);
    }
    if (with_pictures) anim.pictures = std::move(t.pictures);
    return true;
  } catch (const StreamError&) {
    // The reader ran out of bytes: the file was cut short or damaged.
    fail(error, "Blad przy odczycie pliku: plik jest ucięty lub uszkodzony.");
    return false;
  }
}

bool load_animation(const std::string& path, Animation& anim, bool with_layout, bool with_pictures,
                    std::string* error) {
  std::error_code ec;
  // The error_code overload reports trouble through ec instead of throwing. A directory also
  // counts as a missing file here.
  if (!std::filesystem::is_regular_file(path, ec)) {
    fail(error, "Nie ma takiego pliku " + path);
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!read_file(path, bytes, size_t{1} << 30)) {
    fail(error, "Blad przy odczycie pliku");
    return false;
  }
  return read_animation(bytes.data(), bytes.size(), anim, with_layout, with_pictures, error);
}

bool decode_picture_tga(const uint8_t* data, size_t size, Tobr& out, std::string* error) {
  if (size < 18) {
    fail(error, "Blad przy odczycie pliku");
    return false;
  }
  const int id_len = data[0];
  const int cmap_type = data[1];
  const int type = data[2];
  const int w = data[12] | (data[13] << 8);
  const int h = data[14] | (data[15] << 8);
  const int bpp = data[16];
  const bool top_down = (data[17] & 0x20) != 0;
  // Depth is tested before the image type, so a compressed file with 8-bit pixels gets the depth
  // message, not the compression one.
  if (bpp != 24 && bpp != 32) {
    fail(error, "Zła ilość kolorów. TGA musi być 32-bitowa.");
    return false;
  }
  if (type != 2) {
    fail(error, type >= 9 ? "TGA nie może być skompresowana." : "Blad przy odczycie pliku");
    return false;
  }
  size_t cmap_bytes = 0;
  // A true-colour file may still carry a colour map, which has to be skipped to reach the pixels.
  // Entry sizes round up to whole bytes: 256 entries of 15 bits take 256 * 2 = 512 bytes.
  if (cmap_type == 1) {
    int len = data[5] | (data[6] << 8);
    cmap_bytes = static_cast<size_t>(len) * ((data[7] + 7) / 8);
  }
  const size_t bpx = static_cast<size_t>(bpp / 8);
  const size_t start = 18 + static_cast<size_t>(id_len) + cmap_bytes;
  // start > size comes before the subtraction, which would otherwise wrap around. Dividing gives
  // the number of whole rows present: 30000 bytes at 3 bytes per pixel and width 100 hold 100
  // rows, so a height of 101 is refused.
  if (w <= 0 || h <= 0 || start > size || (size - start) / bpx / static_cast<size_t>(w) < static_cast<size_t>(h)) {
    fail(error, "Blad przy odczycie pliku");
    return false;
  }
  Tobr o;
  o.width = w;
  o.height = h;
  // A new picture turns about its centre, rounded down: a width of 65 gives 32.
  o.pivot_x = w / 2;
  o.pivot_y = h / 2;
  o.pixels.resize(static_cast<size_t>(w) * h);
  const uint8_t* p = data + start;
  for (int row = 0; row < h; ++row) {
    // Without the top-down bit the first stored row is the bottom one, so with h = 4 row 0 lands
    // at y = 3.
    int y = top_down ? row : h - 1 - row;
    for (int x = 0; x < w; ++x, p += bpx) {
      // 24-bit pixels have no alpha byte and become fully opaque.
      uint8_t a = bpp == 32 ? p[3] : 255;
      o.at(x, y) = rgba(p[2], p[1], p[0], a);
    }
  }
  out = std::move(o);
  return true;
}

bool load_picture(const std::string& path, Tobr& out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!read_file(path, bytes, size_t{256} << 20)) {
    fail(error, "Blad przy odczycie pliku");
    return false;
  }
  return decode_picture_tga(bytes.data(), bytes.size(), out, error);
}

std::vector<uint8_t> encode_strip(const std::vector<Picture>& frames) {
  if (frames.empty()) return {};
  const int W = frames[0].width, H = frames[0].height;
  for (const Picture& f : frames)
    if (f.width != W || f.height != H) return {};
  // Computed in 64 bits and compared with the 16-bit header field: 300 frames of height 240 give
  // 72000, which is over 65535 and yields an empty result.
  const uint64_t total_h = static_cast<uint64_t>(H) * frames.size();
  if (W <= 0 || W > 0xFFFF || total_h == 0 || total_h > 0xFFFF) return {};
  BinWriter w;
  const uint8_t head[8] = {0, 0, 2, 0, 0, 0, 0, 32};  // id, map type, type, map 0, 0, 32
  w.bytes(head, 8);
  w.u16(0);  // origin x
  w.u16(0);  // origin y
  w.u16(static_cast<uint16_t>(W));
  w.u16(static_cast<uint16_t>(total_h));
  w.u8(32);
  w.u8(8);
  // Rows are stored bottom up, so the last frame goes first to end up lowest. With three frames f
  // runs 2, 1, 0; the test decrements it, which lets an unsigned index stop after 0.
  for (size_t f = frames.size(); f-- > 0;) {
    const Picture& pic = frames[f];
    for (int y = H - 1; y >= 0; --y) {
      for (int x = 0; x < W; ++x) {
        uint32_t c = pic.at(x, y);  // A8R8G8B8: stored as B, G, R, A
        w.u32(c);
      }
    }
  }
  return std::move(w.data());
}

std::vector<uint8_t> export_strip(const Animation& anim, bool antialias) {
  // A strip taller than a TGA can hold is refused before any frame is rendered.
  if (anim.width <= 0 || anim.width > 0xFFFF || static_cast<uint64_t>(anim.height) * anim.poses.size() > 0xFFFF)
    return {};
  std::vector<Picture> frames;
  frames.reserve(anim.poses.size());
  for (int f = 0; f < static_cast<int>(anim.poses.size()); ++f) frames.push_back(render_frame(anim, f, antialias));
  return encode_strip(frames);
}

bool export_strip_file(const std::string& path, const Animation& anim, bool antialias) {
  std::vector<uint8_t> bytes = export_strip(anim, antialias);
  // An empty strip means the export was refused, and an existing file at the path is then left
  // alone.
  return !bytes.empty() && write_file_atomic(path, bytes);
}

std::string numbered_frame_name(const std::string& chosen_path, int frame) {
  std::filesystem::path p(chosen_path);
  // The chosen extension is dropped and the folder kept: "out/stoi.tga" becomes "out/stoi", to
  // which the frame number and ".tga" are added.
  std::string stem = (p.parent_path() / p.stem()).string();
  if (p.parent_path().empty()) stem = p.stem().string();
  return stem + format_zeros(frame, 3) + ".tga";
}

std::vector<std::string> export_frames(const std::string& chosen_path, const Animation& anim, bool antialias) {
  std::vector<std::string> names;
  for (int f = 0; f < static_cast<int>(anim.poses.size()); ++f) {
    std::vector<uint8_t> bytes = encode_strip({render_frame(anim, f, antialias)});
    std::string name = numbered_frame_name(chosen_path, f);
    // Stops at the first failure and returns no names, though frames written before it remain on
    // disk.
    if (bytes.empty() || !write_file_atomic(name, bytes)) return {};
    names.push_back(name);
  }
  return names;
}
