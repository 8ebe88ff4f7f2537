// Skeletal character animation: a list of bones (vectors) with a start and an end point,
// each carrying one body-part picture, posed frame by frame and rendered into frame
// pictures by drawing every bone's picture rotated along the bone.
//
// Used by the animator, the team editor and the content generator; the game only shows
// the rendered strips.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/image_io.h"

// One bone. The list order is the drawing order: later bones are drawn over earlier ones.
struct TVector {
  int32_t parent = -1;  // index of the parent bone, -1 none
  int32_t attach = 2;   // point of the parent the start is fixed to: 1 its start, 2 its end
  int32_t image = 0;    // index into the picture list
};

// One bone in one frame: start (x1, y1), end (x2, y2) in frame pixels, and the length the
// bone keeps in every frame.
struct TPose {
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0, length = 0;
};

// A picture: 4-byte pixels R, G, B, A, rows top to bottom, stored as one uint32 per pixel
// with R in bits 0-7, G 8-15, B 16-23, A 24-31 (the byte order of the file).
struct Tobr {
  std::vector<uint32_t> pixels;
  int32_t width = 0, height = 0;
  int32_t pivot_x = 0, pivot_y = 0;   // width div 2, height div 2
  int32_t margin_x = 0, margin_y = 0; // only used by the renderer's work picture

  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  return uint32_t{r} | (uint32_t{g} << 8) | (uint32_t{b} << 16) | (uint32_t{a} << 24);
}
// A8R8G8B8 <-> R,G,B,A byte order.
inline uint32_t argb_to_rgba(uint32_t c) {
  return (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
}
inline uint32_t rgba_to_argb(uint32_t c) { return argb_to_rgba(c); }

// Converts between the game's A8R8G8B8 pictures and the animation's pictures
// (pivot at the middle).
Tobr tobr_from_picture(const Picture& pic);
Picture picture_from_tobr(const Tobr& obr);

struct Animation {
  int32_t frame_count = 1;
  int32_t width = 30, height = 30;
  std::vector<TVector> vectors;
  std::vector<std::vector<TPose>> poses;  // poses[frame][vector]
  std::vector<Tobr> pictures;

  TPose& pose(int frame, int vector) { return poses[static_cast<size_t>(frame)][static_cast<size_t>(vector)]; }
  const TPose& pose(int frame, int vector) const {
    return poses[static_cast<size_t>(frame)][static_cast<size_t>(vector)];
  }
  // Changes the frame count (1..500); new frames copy the last existing frame.
  void set_frame_count(int count);
  // Appends a bone with the same pose in every frame; returns its index.
  int add_vector(const TVector& v, double x1, double y1, double x2, double y2);
};

// Whole-animation edits of the animator.
// Every x1 and x2 of every frame becomes width - x (lengths and joints are kept).
void mirror_horizontal(Animation& anim);
// Frame i swaps with frame F - 1 - i.
void reverse_frames(Animation& anim);
// Exchanges two bones' places in the drawing order: children of a become children of b and
// the other way round, their parent, attach and picture and their poses in every frame are
// exchanged. The skeleton stays the same.
void swap_vectors(Animation& anim, int a, int b);
// Removes a bone: it is swapped with the last one, which is then dropped (children of the
// removed bone lose their parent).
void delete_vector(Animation& anim, int v);

constexpr int kMaxAnimFrames = 500;
// A frame's sides and the bones of an animation. Rendering a frame costs about bones x
// width x height: within these bounds (far beyond any character's 30 x 30 frames and its
// dozen and a half bones) a frame renders in a fraction of a second, so a file can never
// freeze the animator.
constexpr int kMinAnimSide = 3;
constexpr int kMaxAnimSide = 256;
constexpr int kMaxAnimVectors = 100;

// The default skeleton: 35 frames of 30 x 30, 14 bones, all frames equal, no pictures.
Animation default_skeleton();
// The eight default bone pictures, loaded from the animator's directory.
constexpr int kDefaultPictureCount = 8;
extern const char* const kDefaultPictureNames[kDefaultPictureCount];

// What an edit just did before the pose rules run.
struct PoseEdit {
  enum Mode { kNone = 0, kMovePoints = 1, kSkeleton = 2 } mode = kNone;
  int vector = -1;        // the bone whose point was moved
  int point = 0;          // 1 start, 2 end
  double dx = 0, dy = 0;  // how far that point was moved
};

// The pose rules on one frame: the edit's own rule (skeleton mode: the moved bone's length
// becomes its length in every frame; point mode: dragging a start drags the parent's attach
// point along), then every bone keeps its length, then every bone is moved onto its
// parent's attach point.
void pose_frame(Animation& anim, int frame, const PoseEdit& edit = PoseEdit{});

// Renders one frame into a W x H A8R8G8B8 picture (transparent background). With
// antialias the rotated pictures are blended over the frame instead of replacing it.
Picture render_frame(const Animation& anim, int frame, bool antialias = true);

// Rotates src about (cx, cy) by angle_deg clockwise into dst (same size) with bilinear
// sampling; transparent pixels next to opaque ones first take their neighbours' colour so
// that edges do not darken. Exposed for tests and tools.
void rotate_bilinear(const Tobr& src, Tobr& dst, double cx, double cy, double angle_deg);
