// The default teams' looks and their bone pictures: clothing, skin and headwear drawn as
// shaded, outlined, anti-aliased shapes, one picture per bone of the skeleton.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/skeleton.h"

enum class Headwear { kCap, kHeadband, kMohawk, kHardHat, kLongHair, kHelmet, kFlatCap, kSailor, kBeanie, kCowboy };

struct TeamLook {
  uint32_t skin;      // 0xRRGGBB
  uint32_t hair;
  uint32_t shirt;
  uint32_t trousers;
  uint32_t shoes;
  uint32_t hat;       // main colour of the headwear
  uint32_t hat2;      // band, brim or stripe
  bool long_sleeves;
  Headwear headwear;
};

// Picture indices of the skeleton: the eight default bone pictures first (their names are
// kDefaultPictureNames), then the darker far-side copies of the limbs.
enum BonePicture : int {
  kPicTorso = 0, kPicShin = 1, kPicUpperArm = 2, kPicFoot = 3, kPicShoulder = 4, kPicHead = 5,
  kPicThigh = 6, kPicForearm = 7,
  kPicFarShin = 8, kPicFarUpperArm = 9, kPicFarFoot = 10, kPicFarShoulder = 11, kPicFarThigh = 12,
  kPicFarForearm = 13, kPicCount = 14
};

// Bone lengths of the default teams' skeleton, in frame pixels.
struct BoneLengths {
  double torso = 8.0, head = 4.0, shoulder = 1.5, upper_arm = 4.4, forearm = 4.4;
  double thigh = 5.7, shin = 4.8, foot = 3.0;
};
constexpr BoneLengths kBones{};

// All bone pictures of a look (kPicCount of them, pivot at the middle row, the bone running
// from the left edge along the middle row).
std::vector<Tobr> make_bone_pictures(const TeamLook& look);

// A small anti-aliased splash of blood (for the torn ends of body parts).
void draw_blood_spot(Tobr& pic, double cx, double cy, double r);
