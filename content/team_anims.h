// The default teams' 19 character animations, posed with the skeletal animation code:
// a side-view skeleton of 14 bones facing right, posed frame by frame from joint angles.
#pragma once
#include <array>
#include <vector>

#include "common/skeleton.h"
#include "common/team_file.h"

// Frame counts and ticks per frame of the 19 animations.
extern const std::array<int, teamfile::kAnimCount> kAnimFrames;
extern const std::array<int, teamfile::kAnimCount> kAnimDelays;

// The skeleton of the default teams with every frame of animation `anim` posed, using the
// given bone pictures (make_bone_pictures).
Animation build_animation(int anim, const std::vector<Tobr>& pictures);

// Points derived from the poses of an animation built by build_animation.
struct AnimDerived {
  TeamAnimSettings settings;               // delay, hit point, action frame, push
  std::vector<TeamFramePoints> frames;     // body and hold points per frame
};
AnimDerived derive_points(int anim, const Animation& a);

// The idle sequences inside animation 0.
std::vector<TeamIdleEntry> idle_entries();

// The six body-part pictures (square frames, 60 rotation frames of 6 degrees stacked
// top to bottom) and their settings, from the standing pose.
struct BodyParts {
  std::array<std::vector<Picture>, teamfile::kPartCount> frames;
  std::array<TeamPartSettings, teamfile::kPartCount> settings;
};
BodyParts build_body_parts(const std::vector<Tobr>& pictures);
