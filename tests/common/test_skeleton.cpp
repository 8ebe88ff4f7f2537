#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "common/anim_file.h"
#include "common/binstream.h"
#include "common/mathutil.h"
#include "common/skeleton.h"

namespace {

Tobr solid(int w, int h, uint32_t c) {
  Tobr o;
  o.width = w;
  o.height = h;
  o.pivot_x = w / 2;
  o.pivot_y = h / 2;
  o.pixels.assign(static_cast<size_t>(w) * h, c);
  return o;
}

Animation sample_animation() {
  Animation a = default_skeleton();
  a.set_frame_count(3);
  a.pose(1, 2).x2 += 1.25;  // frames differ
  a.pose(2, 13).length = 7.5;
  a.pictures.push_back(solid(3, 2, rgba(10, 20, 30, 255)));
  a.pictures.push_back(solid(1, 1, rgba(1, 2, 3, 4)));
  return a;
}

}  // namespace

TEST(AnimFile, RoundTripIsByteIdentical) {
  Animation a = sample_animation();
  std::vector<uint8_t> bytes = write_animation(a);
  // 4 Int32, 14 bones, 3 x 14 poses, 1 count, two pictures.
  EXPECT_EQ(bytes.size(), 16u + 14 * 12 + 3 * 14 * 40 + 4 + (16 + 3 * 2 * 4) + (16 + 4));
  Animation b;
  std::string err;
  ASSERT_TRUE(read_animation(bytes.data(), bytes.size(), b, true, true, &err)) << err;
  EXPECT_EQ(write_animation(b), bytes);
  EXPECT_EQ(b.frame_count, 3);
  EXPECT_EQ(b.pose(2, 13).length, 7.5);
  EXPECT_EQ(b.pose(1, 2).x2, a.pose(1, 2).x2);
  EXPECT_EQ(b.vectors[9].parent, 8);
  EXPECT_EQ(b.pictures[0].at(2, 1), rgba(10, 20, 30, 255));
}

TEST(AnimFile, LayoutAndPicturesLoadSeparately) {
  std::vector<uint8_t> bytes = write_animation(sample_animation());
  Animation cur;
  cur.pictures.push_back(solid(5, 5, 0));
  ASSERT_TRUE(read_animation(bytes.data(), bytes.size(), cur, true, false));
  EXPECT_EQ(cur.vectors.size(), 14u);
  ASSERT_EQ(cur.pictures.size(), 1u);  // the current pictures stay
  EXPECT_EQ(cur.pictures[0].width, 5);

  Animation only_pics;
  only_pics.vectors.resize(2);
  only_pics.poses.assign(1, std::vector<TPose>(2));
  ASSERT_TRUE(read_animation(bytes.data(), bytes.size(), only_pics, false, true));
  EXPECT_EQ(only_pics.vectors.size(), 2u);  // the current skeleton and poses stay
  EXPECT_EQ(only_pics.pictures.size(), 2u);

  // Without pictures the rest of the file is not read: a damaged picture section is fine.
  std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 30);
  Animation c2;
  EXPECT_TRUE(read_animation(cut.data(), cut.size(), c2, true, false));
  EXPECT_FALSE(read_animation(cut.data(), cut.size(), c2, true, true));
}

TEST(AnimFile, HostileCountsAreRefused) {
  std::vector<uint8_t> good = write_animation(sample_animation());
  struct Case {
    const char* what;
    size_t at;
    int32_t value;
  };
  const size_t pics_at = 16 + 14 * 12 + 3 * 14 * 40;
  const Case cases[] = {
      {"no frames", 0, 0},         {"501 frames", 0, 501},       {"frames past the data", 0, 400},
      {"width 2", 4, 2},           {"negative height", 8, -30},  {"huge bone count", 12, 0x7FFFFFFF},
      {"negative bone count", 12, -1}, {"picture count past the data", pics_at, 100000},
      {"picture wider than the data", pics_at + 4, 9000}, {"negative picture height", pics_at + 8, -1},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = good;
    for (int i = 0; i < 4; ++i) b[c.at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
    Animation a;
    a.frame_count = 77;
    std::string err;
    EXPECT_FALSE(read_animation(b.data(), b.size(), a, true, true, &err)) << c.what;
    EXPECT_EQ(a.frame_count, 77) << c.what;  // unchanged on failure
  }
  for (size_t n = 0; n < good.size(); n += 7) {
    Animation a;
    EXPECT_FALSE(read_animation(good.data(), n, a, true, true)) << n;
  }
}

TEST(AnimFile, StripHeaderAndFrameOrderAreExact) {
  // Two 2 x 2 frames with a distinct colour per pixel.
  std::vector<Picture> frames(2);
  for (int f = 0; f < 2; ++f) {
    frames[static_cast<size_t>(f)].width = 2;
    frames[static_cast<size_t>(f)].height = 2;
    for (int i = 0; i < 4; ++i)
      frames[static_cast<size_t>(f)].pixels.push_back(0x80000000u | static_cast<uint32_t>(f * 16 + i) << 16 | 0x0000AABBu);
  }
  std::vector<uint8_t> s = encode_strip(frames);
  const std::vector<uint8_t> head = {0, 0, 2, 0, 0, 0, 0, 32, 0, 0, 0, 0, 2, 0, 4, 0, 32, 8};
  ASSERT_EQ(s.size(), 18u + 2 * 4 * 4);
  EXPECT_EQ(std::vector<uint8_t>(s.begin(), s.begin() + 18), head);
  // Rows in the file: frame 1 bottom, frame 1 top, frame 0 bottom, frame 0 top; pixels B, G, R, A.
  const int expect_red[8] = {16 + 2, 16 + 3, 16 + 0, 16 + 1, 2, 3, 0, 1};
  for (int p = 0; p < 8; ++p) {
    const uint8_t* px = s.data() + 18 + p * 4;
    EXPECT_EQ(px[0], 0xBB);
    EXPECT_EQ(px[1], 0xAA);
    EXPECT_EQ(px[2], expect_red[p]) << p;
    EXPECT_EQ(px[3], 0x80);
  }
  // The strip decodes back with frame 0 at the top.
  Tobr back;
  ASSERT_TRUE(decode_picture_tga(s.data(), s.size(), back));
  EXPECT_EQ(back.height, 4);
  EXPECT_EQ(back.at(1, 0), rgba(1, 0xAA, 0xBB, 0x80));
  EXPECT_EQ(back.at(0, 3), rgba(16 + 2, 0xAA, 0xBB, 0x80));

  EXPECT_EQ(numbered_frame_name("stoi.tga", 0), "stoi000.tga");
  EXPECT_EQ(numbered_frame_name("dir/stoi.tga", 12), "dir/stoi012.tga");
}

TEST(AnimFile, PictureLoadingMessages) {
  auto header = [](int type, int bpp) {
    std::vector<uint8_t> h(18, 0);
    h[2] = static_cast<uint8_t>(type);
    h[12] = 1;
    h[14] = 1;
    h[16] = static_cast<uint8_t>(bpp);
    return h;
  };
  Tobr o;
  std::string err;
  std::vector<uint8_t> b16 = header(2, 16);
  b16.resize(20);
  EXPECT_FALSE(decode_picture_tga(b16.data(), b16.size(), o, &err));
  EXPECT_EQ(err, "Zła ilość kolorów. TGA musi być 32-bitowa.");
  std::vector<uint8_t> rle = header(10, 32);
  EXPECT_FALSE(decode_picture_tga(rle.data(), rle.size(), o, &err));
  EXPECT_EQ(err, "TGA nie może być skompresowana.");
  std::vector<uint8_t> short24 = header(2, 24);
  EXPECT_FALSE(decode_picture_tga(short24.data(), short24.size(), o, &err));
  EXPECT_EQ(err, "Blad przy odczycie pliku");
  // 24-bit pixels are made opaque; B, G, R become R, G, B.
  short24.insert(short24.end(), {3, 2, 1});
  ASSERT_TRUE(decode_picture_tga(short24.data(), short24.size(), o, &err));
  EXPECT_EQ(o.at(0, 0), rgba(1, 2, 3, 255));
}

TEST(Skeleton, PoseRules) {
  // Two bones: a parent pointing right from (5, 5) and a child hanging from its end.
  Animation a;
  a.width = a.height = 30;
  a.frame_count = 2;
  a.poses.assign(2, {});
  a.add_vector(TVector{-1, 2, 0}, 5, 5, 10, 5);
  a.add_vector(TVector{0, 2, 0}, 10, 5, 10, 9);
  // Keeping lengths: a child stretched by editing is pulled back along its direction, then
  // reconnected to its parent's end.
  a.pose(0, 1).y2 = 15;
  pose_frame(a, 0);
  EXPECT_NEAR(a.pose(0, 1).x1, 10, 1e-9);
  EXPECT_NEAR(a.pose(0, 1).y1, 5, 1e-9);
  EXPECT_NEAR(a.pose(0, 1).y2, 9, 1e-9);

  // Point mode: dragging the child's start drags the parent's end with it.
  a.pose(0, 1).x1 += 1;
  a.pose(0, 1).y1 += 2;
  PoseEdit drag{PoseEdit::kMovePoints, 1, 1, 1, 2};
  pose_frame(a, 0, drag);
  EXPECT_NEAR(a.pose(0, 0).x2, a.pose(0, 1).x1, 1e-9);
  EXPECT_NEAR(a.pose(0, 0).y2, a.pose(0, 1).y1, 1e-9);
  EXPECT_NEAR(std::hypot(a.pose(0, 0).x2 - a.pose(0, 0).x1, a.pose(0, 0).y2 - a.pose(0, 0).y1), 5, 1e-9);

  // Skeleton mode: the new length holds in every frame.
  a.pose(0, 1).y2 = a.pose(0, 1).y1 + 6;
  a.pose(0, 1).x2 = a.pose(0, 1).x1;
  pose_frame(a, 0, PoseEdit{PoseEdit::kSkeleton, 1, 2, 0, 0});
  EXPECT_NEAR(a.pose(0, 1).length, 6, 1e-9);
  EXPECT_NEAR(a.pose(1, 1).length, 6, 1e-9);

  // An invalid parent is dropped.
  a.vectors[1].parent = 7;
  pose_frame(a, 1);
  EXPECT_EQ(a.vectors[1].parent, -1);
}

TEST(Skeleton, RenderingFollowsTheBone) {
  Animation a;
  a.width = a.height = 30;
  a.frame_count = 1;
  a.poses.assign(1, {});
  a.pictures.push_back(solid(5, 1, rgba(200, 0, 0, 255)));
  // Pointing right: the picture lies along row 10 from column 10.
  a.add_vector(TVector{-1, 2, 0}, 10, 10, 15, 10);
  Picture p = render_frame(a, 0, false);
  EXPECT_EQ(p.at(12, 10), 0xFFC80000u);
  EXPECT_EQ(p.at(12, 12) >> 24, 0u);
  // Pointing down: the picture follows the bone down column 10.
  a.pose(0, 0).x2 = 10;
  a.pose(0, 0).y2 = 15;
  p = render_frame(a, 0, false);
  EXPECT_EQ(p.at(10, 12), 0xFFC80000u);
  EXPECT_EQ(p.at(12, 10) >> 24, 0u);
  // A bone of length 0 counts as pointing up.
  a.pose(0, 0).x2 = 10;
  a.pose(0, 0).y2 = 10;
  p = render_frame(a, 0, false);
  EXPECT_EQ(p.at(10, 8), 0xFFC80000u);
  EXPECT_EQ(p.at(10, 12) >> 24, 0u);
  // Antialiased compositing blends: (src * a + dst * (255 - a)) div 256 over transparent.
  a.pictures[0] = solid(5, 1, rgba(200, 0, 0, 255));
  p = render_frame(a, 0, true);
  EXPECT_EQ(p.at(10, 8), 0xFFC70000u);
  // An image index outside the list draws nothing.
  a.vectors[0].image = 3;
  p = render_frame(a, 0, true);
  for (uint32_t px : p.pixels) EXPECT_EQ(px >> 24, 0u);
}

TEST(Skeleton, EdgesBleedBeforeRotation) {
  // A transparent pixel next to an opaque one takes its colour, so sampling between them
  // keeps the colour and only fades the alpha.
  Tobr src = solid(4, 1, rgba(0, 0, 0, 0));
  src.at(1, 0) = rgba(100, 150, 200, 255);
  Tobr dst;
  rotate_bilinear(src, dst, 0, 0, 0);
  EXPECT_EQ(dst.at(1, 0), rgba(100, 150, 200, 255));
  Tobr half;
  rotate_bilinear(src, half, 2, 0, 180);  // mirrored about x = 2: pixel 3 samples pixel 1
  EXPECT_EQ(half.at(3, 0), rgba(100, 150, 200, 255));
  EXPECT_EQ(half.at(2, 0), rgba(100, 150, 200, 0));
}

TEST(Skeleton, WholeAnimationEdits) {
  Animation a = default_skeleton();
  a.pose(34, 2).x2 = 5;
  // Mirroring changes x only, so lengths and joints hold.
  Animation m = a;
  mirror_horizontal(m);
  EXPECT_EQ(m.pose(0, 1).x1, 30 - a.pose(0, 1).x1);
  EXPECT_EQ(m.pose(0, 1).y2, a.pose(0, 1).y2);
  // Reversing the frames.
  Animation r = a;
  reverse_frames(r);
  EXPECT_EQ(r.pose(0, 2).x2, 5);
  // Raising the frame count copies the last frame.
  Animation c = a;
  c.set_frame_count(40);
  EXPECT_EQ(c.poses.size(), 40u);
  EXPECT_EQ(c.pose(39, 2).x2, 5);
  // Swapping keeps the skeleton: the thigh's children follow it to its new index.
  Animation s = a;
  swap_vectors(s, 1, 13);
  EXPECT_EQ(s.vectors[2].parent, 13);
  EXPECT_EQ(s.vectors[13].image, 6);
  EXPECT_EQ(s.vectors[1].image, 5);
  EXPECT_EQ(s.pose(0, 13).x2, a.pose(0, 1).x2);
  // Deleting every bone leaves an empty skeleton that draws nothing and saves with V = 0.
  while (!s.vectors.empty()) delete_vector(s, 0);
  EXPECT_TRUE(s.poses[0].empty());
  std::vector<uint8_t> bytes = write_animation(s);
  EXPECT_EQ(bytes[12], 0);
  for (uint32_t px : render_frame(s, 0).pixels) EXPECT_EQ(px >> 24, 0u);
}

TEST(AnimFile, NumberedFramesAreWritten) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "anim_frames_test";
  fs::create_directories(dir);
  Animation a = default_skeleton();
  a.set_frame_count(2);
  a.pictures.assign(8, solid(3, 3, rgba(9, 9, 9, 255)));
  std::vector<std::string> names = export_frames((dir / "stoi.tga").string(), a);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[1], (dir / "stoi001.tga").string());
  Tobr back;
  ASSERT_TRUE(load_picture(names[0], back));
  EXPECT_EQ(back.width, 30);
  EXPECT_EQ(back.height, 30);
  fs::remove_all(dir);
}
