/*
 * Edits the poses of a bone skeleton and draws them as pictures. An Animation holds its bones in
 * vectors and their positions in poses, and both use the same bone index, so the editing functions
 * change the two together. After a point has been moved, pose_frame restores bone lengths and
 * joints in that frame. render_frame only reads the result: it pastes each bone's picture onto a
 * larger work picture, bleeds its edges, rotates it about the bone's start and lays it over the
 * frame, in list order. Pixels are handled in R, G, B, A order inside and converted on the way in
 * and out.
 */
#include "common/skeleton.h"

#include <algorithm>
#include <cmath>

#include "common/delphi.h"
#include "common/mathutil.h"

// The image column in default_skeleton runs over the same eight indices, so this order has to stay
// in step with it.
const char* const kDefaultPictureNames[kDefaultPictureCount] = {
    "tors.tga", "noga.tga", "reka.tga", "stopa.tga", "ramie.tga", "glowa.tga", "udo.tga", "reka2.tga"};

Tobr tobr_from_picture(const Picture& pic) {
  Tobr o;
  o.width = pic.width;
  o.height = pic.height;
  // Integer division: a picture 7 pixels wide gets pivot_x 3.
  o.pivot_x = pic.width / 2;
  o.pivot_y = pic.height / 2;
  o.pixels.resize(pic.pixels.size());
  // Swaps red and blue and leaves alpha and green in place: 0x80112233 becomes 0x80332211.
  for (size_t i = 0; i < pic.pixels.size(); ++i) o.pixels[i] = argb_to_rgba(pic.pixels[i]);
  return o;
}

Picture picture_from_tobr(const Tobr& obr) {
  Picture p;
  p.width = obr.width;
  p.height = obr.height;
  p.pixels.resize(obr.pixels.size());
  for (size_t i = 0; i < obr.pixels.size(); ++i) p.pixels[i] = rgba_to_argb(obr.pixels[i]);
  return p;
}

// Out-of-range counts are clamped, not refused: 0 gives 1 frame and 900 gives 500.
void Animation::set_frame_count(int count) {
  count = std::clamp(count, 1, kMaxAnimFrames);
  // The loop below copies poses.back(), which needs at least one frame to exist.
  if (poses.empty()) poses.assign(1, std::vector<TPose>(vectors.size()));
  while (static_cast<int>(poses.size()) < count) poses.push_back(poses.back());
  // Does nothing after growing; when the count shrinks, it drops the frames at the end.
  poses.resize(static_cast<size_t>(count));
  frame_count = count;
}

int Animation::add_vector(const TVector& v, double x1, double y1, double x2, double y2) {
  vectors.push_back(v);
  TPose p;
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
  // This becomes the length that pose_frame later restores, so it must match the points given
  // here.
  p.length = std::hypot(x2 - x1, y2 - y1);
  // Creates the frames that frame_count promises but poses does not hold yet.
  if (poses.size() < static_cast<size_t>(frame_count)) poses.resize(static_cast<size_t>(frame_count));
  for (auto& f : poses) {
    // Brings each frame to exactly the earlier bones, so the new pose lands at the new bone's
    // index. With 3 earlier bones, a frame holding 1 pose is padded to 3 and the new pose gets
    // index 3.
    f.resize(vectors.size() - 1);
    f.push_back(p);
  }
  return static_cast<int>(vectors.size()) - 1;
}

void mirror_horizontal(Animation& anim) {
  for (auto& f : anim.poses)
    for (TPose& p : f) {
      // In a frame 30 wide, x = 12 becomes 18; mirroring again brings back 12.
      p.x1 = anim.width - p.x1;
      p.x2 = anim.width - p.x2;
    }
}

void reverse_frames(Animation& anim) { std::reverse(anim.poses.begin(), anim.poses.end()); }

void swap_vectors(Animation& anim, int a, int b) {
  const int n = static_cast<int>(anim.vectors.size());
  if (a < 0 || b < 0 || a >= n || b >= n || a == b) return;
  // Parent links are renamed before the bones trade places. The else matters: without it a link
  // just changed from a to b would be changed straight back.
  for (TVector& v : anim.vectors) {
    if (v.parent == a) {
      v.parent = b;
    } else if (v.parent == b) {
      v.parent = a;
    }
  }
  std::swap(anim.vectors[static_cast<size_t>(a)], anim.vectors[static_cast<size_t>(b)]);
  // A frame too short to hold both bones is left as it is.
  for (auto& f : anim.poses)
    if (static_cast<size_t>(std::max(a, b)) < f.size()) std::swap(f[static_cast<size_t>(a)], f[static_cast<size_t>(b)]);
}

void delete_vector(Animation& anim, int v) {
  const int n = static_cast<int>(anim.vectors.size());
  if (v < 0 || v >= n) return;
  // Moving the bone to the end first means no other index shifts when it is dropped. Deleting bone
  // 1 of 5 puts bone 4 in place 1, so that bone is also drawn earlier than before. If v is already
  // last, the swap does nothing.
  swap_vectors(anim, v, n - 1);
  anim.vectors.pop_back();
  // After the swap, children of the removed bone point at n - 1, an index that no longer exists.
  for (TVector& x : anim.vectors)
    if (x.parent == n - 1) x.parent = -1;
  for (auto& f : anim.poses)
    if (f.size() > anim.vectors.size()) f.resize(anim.vectors.size());
}

Animation default_skeleton() {
  struct Row {
    int x1, y1, x2, y2, image, attach, parent;
  };
  // Coordinates are pixels in the 30 x 30 frame. The third row, for example, is a vertical bone
  // from (12, 21) to (12, 27), length 6, with picture 1, fixed to the end of bone 1. Each parent
  // stands before its children, which lets pose_frame settle a whole chain in one pass.
  static const Row rows[14] = {
      {15, 8, 15, 17, 0, -1, -1}, {15, 15, 12, 21, 6, 2, 0}, {12, 21, 12, 27, 1, 2, 1},
      {12, 27, 9, 28, 3, 2, 2},   {15, 15, 18, 21, 6, 2, 0}, {18, 21, 18, 27, 1, 2, 4},
      {18, 27, 21, 28, 3, 2, 5},  {15, 8, 12, 9, 4, 1, 0},   {12, 9, 10, 14, 2, 2, 7},
      {10, 14, 11, 18, 7, 2, 8},  {15, 8, 18, 9, 4, 1, 0},   {18, 9, 20, 14, 2, 2, 10},
      {20, 14, 19, 18, 7, 2, 11}, {15, 8, 15, 4, 5, 1, 0}};
  Animation a;
  a.frame_count = 35;
  a.width = 30;
  a.height = 30;
  // One empty frame for each of the 35, which add_vector then fills bone by bone.
  a.poses.assign(35, {});
  for (const Row& r : rows) {
    TVector v;
    v.parent = r.parent;
    v.attach = r.attach;
    v.image = r.image;
    a.add_vector(v, r.x1, r.y1, r.x2, r.y2);
  }
  return a;
}

// Expects the dragged point to have been moved already; edit only tells which point it was and by
// how much. The three steps depend on their order: the edit's rule adjusts lengths or the parent,
// the lengths are then restored, and the final shift closes the joints without changing a length.
void pose_frame(Animation& anim, int frame, const PoseEdit& edit) {
  if (frame < 0 || frame >= static_cast<int>(anim.poses.size())) return;
  std::vector<TPose>& f = anim.poses[static_cast<size_t>(frame)];
  const int n = static_cast<int>(std::min(f.size(), anim.vectors.size()));
  const bool edited = edit.vector >= 0 && edit.vector < n;

  // 1. The edit's own rule.
  if (edited && edit.mode == PoseEdit::kSkeleton) {
    const TPose& p = f[static_cast<size_t>(edit.vector)];
    double len = std::hypot(p.x2 - p.x1, p.y2 - p.y1);
    for (auto& other : anim.poses)
      if (static_cast<size_t>(edit.vector) < other.size()) other[static_cast<size_t>(edit.vector)].length = len;
  } else if (edited && edit.mode == PoseEdit::kMovePoints && edit.point == 1) {
    // Without moving the parent's point too, the last step would pull the dragged start back to
    // where the parent still is.
    int parent = anim.vectors[static_cast<size_t>(edit.vector)].parent;
    if (parent >= 0 && parent < n) {
      TPose& pp = f[static_cast<size_t>(parent)];
      if (anim.vectors[static_cast<size_t>(edit.vector)].attach == 1) {
        pp.x1 += edit.dx;
        pp.y1 += edit.dy;
      } else {
        pp.x2 += edit.dx;
        pp.y2 += edit.dy;
      }
    }
  }

  // 2. Keep lengths, along each bone's current direction.
  for (int i = 0; i < n; ++i) {
    TPose& p = f[static_cast<size_t>(i)];
    double d = std::hypot(p.x2 - p.x1, p.y2 - p.y1);
    if (d == 0) d = 0.0001;
    // Bones already at their length keep their exact coordinates instead of going through the
    // angle and back.
    if (d == p.length) continue;
    // Turns the angle into one measured from straight down: an angle of 180 gives a = 0 and the
    // offset (0, length), an angle of 90 gives (length, 0).
    double a = (180.0 - angle_to_d(p.x2 - p.x1, p.y2 - p.y1)) * M_PI / 180.0;
    double sx = std::sin(a) * p.length, sy = std::cos(a) * p.length;
    // The end that stays put depends on the edit. A dragged start stays under the cursor and the
    // end moves; otherwise the end stays and the start is recomputed.
    bool start_dragged = edited && edit.vector == i && edit.point == 1 && edit.mode != PoseEdit::kNone;
    if (start_dragged) {
      p.x2 = p.x1 + sx;
      p.y2 = p.y1 + sy;
    } else {
      p.x1 = p.x2 - sx;
      p.y1 = p.y2 - sy;
    }
  }

  // 3. Connect every bone to its parent's attach point, in list order.
  for (int i = 0; i < n; ++i) {
    TVector& v = anim.vectors[static_cast<size_t>(i)];
    if (v.parent < 0 || v.parent >= n) {
      // Written to the bone itself, so the link is cleared for the whole animation, not just this
      // frame.
      v.parent = -1;
      continue;
    }
    const TPose& pp = f[static_cast<size_t>(v.parent)];
    double ax = v.attach == 1 ? pp.x1 : pp.x2;
    double ay = v.attach == 1 ? pp.y1 : pp.y2;
    TPose& p = f[static_cast<size_t>(i)];
    // Both points get the same shift, so length and direction survive.
    double dx = ax - p.x1, dy = ay - p.y1;
    p.x1 += dx;
    p.y1 += dy;
    p.x2 += dx;
    p.y2 += dy;
  }
}

namespace {

// Channel i of a pixel, 0 to 3 for R, G, B, A: for 0x80332211, channel 0 is 0x11 and channel 3 is
// 0x80.
inline uint8_t ch(uint32_t c, int i) { return static_cast<uint8_t>(c >> (8 * i)); }

// May reach outside the picture; the loops that use it clip it to the picture's sides.
struct Box {
  int x0, y0, x1, y1;  // inclusive-exclusive
};

// Transparent pixels that border opaque ones take the average colour of their opaque
// 4-neighbours (alpha stays 0), so bilinear sampling does not pull in a dark fringe.
// Only pixels inside `box` (grown by one) can change: outside it nothing is opaque.
void bleed_edges(Tobr& img, Box box) {
  const Tobr src = img;
  const int w = src.width, h = src.height;
  for (int y = std::max(0, box.y0 - 1); y < std::min(h, box.y1 + 1); ++y) {
    for (int x = std::max(0, box.x0 - 1); x < std::min(w, box.x1 + 1); ++x) {
      if (ch(src.at(x, y), 3) != 0) continue;
      int sum[3] = {0, 0, 0}, cnt = 0;
      const int nx[4] = {x - 1, x + 1, x, x};
      const int ny[4] = {y, y, y - 1, y + 1};
      for (int k = 0; k < 4; ++k) {
        if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
        uint32_t c = src.at(nx[k], ny[k]);
        if (ch(c, 3) == 0) continue;
        for (int j = 0; j < 3; ++j) sum[j] += ch(c, j);
        ++cnt;
      }
      // Averages only the neighbours counted: reds of 200 and 101 give 150. With none, the pixel
      // stays unchanged and nothing is divided by zero.
      if (cnt) img.at(x, y) = rgba(static_cast<uint8_t>(sum[0] / cnt), static_cast<uint8_t>(sum[1] / cnt),
                                   static_cast<uint8_t>(sum[2] / cnt), 0);
    }
  }
}

// Rotation of an already bled picture; only the destination pixels inside `region` are
// computed (the others stay transparent white).
void rotate_region(const Tobr& src, Tobr& dst, double cx, double cy, double angle_deg, Box region) {
  const int w = src.width, h = src.height;
  const uint32_t outside = rgba(255, 255, 255, 0);
  dst.width = w;
  dst.height = h;
  dst.pixels.assign(static_cast<size_t>(w) * h, outside);
  // Walks the destination and looks up where each pixel came from, hence the negated angle. At 90
  // degrees the pixel just below the centre reads the one just right of it, which is a clockwise
  // turn on screen.
  const double t = -angle_deg * M_PI / 180.0;
  const double ct = std::cos(t), st = std::sin(t);
  auto sample = [&](int x, int y) -> uint32_t {
    if (x < 0 || y < 0 || x >= w || y >= h) return outside;
    return src.at(x, y);
  };
  for (int y = std::max(0, region.y0); y < std::min(h, region.y1); ++y) {
    for (int x = std::max(0, region.x0); x < std::min(w, region.x1); ++x) {
      double sx = cx + (x - cx) * ct - (y - cy) * st;
      double sy = cy + (x - cx) * st + (y - cy) * ct;
      // Kept as doubles until the range test has passed, since converting an out-of-range value to
      // int is undefined. From -1 on, the right and lower neighbours can still lie inside the
      // picture.
      double fx = std::floor(sx), fy = std::floor(sy);
      // Also false for NaN: a pose read from a file may hold any number.
      if (!(fx >= -1 && fy >= -1 && fx < w && fy < h)) continue;
      int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
      uint32_t c00 = sample(ix, iy), c10 = sample(ix + 1, iy);
      uint32_t c01 = sample(ix, iy + 1), c11 = sample(ix + 1, iy + 1);
      if (c00 == outside && c10 == outside && c01 == outside && c11 == outside) continue;
      double ax = sx - fx, ay = sy - fy;
      uint8_t out[4];
      for (int j = 0; j < 4; ++j) {
        double top = ch(c00, j) * (1 - ax) + ch(c10, j) * ax;
        double bot = ch(c01, j) * (1 - ax) + ch(c11, j) * ax;
        double v = top * (1 - ay) + bot * ay;
        out[j] = static_cast<uint8_t>(std::clamp<int64_t>(delphi::round(v), 0, 255));
      }
      dst.at(x, y) = rgba(out[0], out[1], out[2], out[3]);
    }
  }
}

}  // namespace

void rotate_bilinear(const Tobr& src_in, Tobr& dst, double cx, double cy, double angle_deg) {
  // Bleeding works on this copy, so the caller's picture stays unchanged and dst may even be the
  // same object as src_in.
  Tobr src = src_in;
  const Box all{0, 0, src.width, src.height};
  bleed_edges(src, all);
  rotate_region(src, dst, cx, cy, angle_deg, all);
}

Picture render_frame(const Animation& anim, int frame, bool antialias) {
  const int W = anim.width, H = anim.height;
  Tobr out;
  out.width = W;
  out.height = H;
  // A frame number out of range skips the drawing and returns this fully transparent picture.
  out.pixels.assign(static_cast<size_t>(W) * H, 0);
  if (frame >= 0 && frame < static_cast<int>(anim.poses.size())) {
    const auto& f = anim.poses[static_cast<size_t>(frame)];
    Tobr work, rotated;
    // Twice the frame's size with half a frame of margin around it, so parts of a picture that lie
    // outside the frame before the rotation can still turn into it.
    work.width = 2 * W;
    work.height = 2 * H;
    work.margin_x = W / 2;
    work.margin_y = H / 2;
    const size_t n = std::min(f.size(), anim.vectors.size());
    for (size_t i = 0; i < n; ++i) {
      const TVector& v = anim.vectors[i];
      // A bone without a usable picture is not drawn but still takes part in posing.
      if (v.image < 0 || v.image >= static_cast<int>(anim.pictures.size())) continue;
      const Tobr& P = anim.pictures[static_cast<size_t>(v.image)];
      if (P.width <= 0 || P.height <= 0) continue;
      const TPose& p = f[i];
      work.pixels.assign(static_cast<size_t>(work.width) * work.height, rgba(255, 255, 255, 0));
      // Poses from a file may hold any number: keep the offsets in a range where the
      // pixel loops below cannot overflow.
      constexpr int64_t kFar = 1 << 20;
      // The picture's left edge, halfway down, sits on the bone's start. With a 30 x 30 frame, a
      // start of (15, 8) and pivot_y 5, ox is 30 and oy is 18.
      const int ox = static_cast<int>(std::clamp<int64_t>(delphi::round(p.x1 + work.margin_x), -kFar, kFar));
      const int oy = static_cast<int>(
          std::clamp<int64_t>(delphi::round(p.y1 - static_cast<double>(P.pivot_y) + work.margin_y), -kFar, kFar));
      // Only the part of the picture that lands on the work picture is copied: a large
      // picture costs no more than the frame.
      const int y_from = std::max(0, -oy), y_to = std::min(P.height, work.height - oy);
      const int x_from = std::max(0, -ox), x_to = std::min(P.width, work.width - ox);
      for (int y = y_from; y < y_to; ++y)
        for (int x = x_from; x < x_to; ++x) work.at(ox + x, oy + y) = P.at(x, y);
      // Pictures lie along the x axis, so an angle of 90 means no rotation. The result is rounded
      // to whole degrees.
      double angle = static_cast<double>(delphi::round(angle_to_d(p.x2 - p.x1, p.y2 - p.y1) - 90.0));
      // Only the picture's own rectangle can bleed, and only the frame's part of the work
      // picture is ever laid over the frame.
      bleed_edges(work, Box{ox, oy, ox + P.width, oy + P.height});
      rotate_region(work, rotated, p.x1 + work.margin_x, p.y1 + work.margin_y, angle,
                    Box{work.margin_x, work.margin_y, work.margin_x + W, work.margin_y + H});
      for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
          uint32_t s = rotated.at(x + work.margin_x, y + work.margin_y);
          uint32_t sa = ch(s, 3);
          if (sa == 0) continue;
          uint32_t& d = out.at(x, y);
          // Without blending, any pixel that is not fully transparent replaces the one below, its
          // partial alpha included.
          if (!antialias) {
            d = s;
            continue;
          }
          // Mixes by the source's alpha: 200 at alpha 128 over 100 gives (25600 + 12700) / 256 =
          // 149. Alphas are added and capped at 255.
          uint8_t c[3];
          for (int j = 0; j < 3; ++j)
            c[j] = static_cast<uint8_t>((ch(s, j) * sa + ch(d, j) * (255 - sa)) / 256);
          uint32_t a = std::min<uint32_t>(255, sa + ch(d, 3));
          d = rgba(c[0], c[1], c[2], static_cast<uint8_t>(a));
        }
      }
    }
  }
  return picture_from_tobr(out);
}
