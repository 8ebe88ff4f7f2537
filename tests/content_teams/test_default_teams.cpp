#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "common/anim_file.h"
#include "common/image_io.h"
#include "common/team_file.h"
#include "team_anims.h"
#include "team_art.h"
#include "teams.h"

namespace {

const TeamFile& team(int i) {
  static std::vector<TeamFile> cache = [] {
    std::vector<TeamFile> v;
    for (int k = 0; k < kDefaultTeamCount; ++k) v.push_back(build_default_team(k));
    return v;
  }();
  return cache[static_cast<size_t>(i)];
}

Picture strip_of(const TeamFile& t, int file) {
  Picture p;
  std::string err;
  const auto& bytes = t.files[static_cast<size_t>(file)];
  EXPECT_TRUE(decode_tga(bytes.data(), bytes.size(), p, &err)) << err;
  return p;
}

// Opaque pixels within r of (x, y) in frame f of an animation strip.
int opaque_near(const Picture& strip, int f, int x, int y, int r) {
  int n = 0;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= 30 || py >= 30) continue;
      n += (strip.at(px, f * 30 + py) >> 24) > 64 ? 1 : 0;
    }
  return n;
}

}  // namespace

TEST(DefaultTeams, FilesAreCompleteAndRoundTrip) {
  std::vector<std::string> names;
  for (int i = 0; i < kDefaultTeamCount; ++i) {
    const TeamFile& t = team(i);
    names.push_back(default_team_name(i));
    for (int k = 0; k < teamfile::kFileCount; ++k) EXPECT_TRUE(t.present(k)) << i << " " << k;
    std::vector<uint8_t> bytes = write_team_file(t);
    TeamFile back;
    ASSERT_TRUE(read_team_file(bytes, back, TeamReadOptions{}));
    EXPECT_EQ(write_team_file(back), bytes);
    // Parameters inside the editor's ranges.
    for (int p = 0; p < 6; ++p) EXPECT_TRUE(t.params[static_cast<size_t>(p)] >= 10 && t.params[static_cast<size_t>(p)] <= 999);
    EXPECT_LE(t.params[teamfile::kInitialStrength], t.params[teamfile::kMaxStrength]);
    // Bubble lists: every situation has lines, none twice.
    for (const auto& list : t.bubbles) {
      EXPECT_FALSE(list.empty());
      std::vector<std::string> s = list;
      std::sort(s.begin(), s.end());
      EXPECT_EQ(std::adjacent_find(s.begin(), s.end()), s.end());
    }
    // Sounds are WAV files with some sound in them.
    for (int s = 0; s < teamfile::kSoundCount; ++s) {
      const auto& w = t.files[static_cast<size_t>(teamfile::sound_file(s))];
      ASSERT_GT(w.size(), 44u + 2000);
      EXPECT_EQ(std::memcmp(w.data(), "RIFF", 4), 0);
    }
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

// A team's bytes depend on nothing but its number: building other teams in between changes
// nothing, and two teams are not the same file. (That two separate runs of the generator
// give the same bytes is checked on makecontent's whole output.)
TEST(DefaultTeams, GenerationDependsOnlyOnTheTeam) {
  const std::vector<uint8_t> first = write_team_file(build_default_team(3));
  const std::vector<uint8_t> other = write_team_file(build_default_team(7));
  for (int k : {0, 9, 5}) (void)build_default_team(k);
  EXPECT_EQ(write_team_file(build_default_team(3)), first);
  EXPECT_NE(other, first);
  EXPECT_EQ(write_team_file(build_default_team(7)), other);
}

TEST(DefaultTeams, StripsMatchTheirFramesAndPoints) {
  const TeamFile& t = team(0);
  for (int a = 0; a < teamfile::kAnimCount; ++a) {
    Picture p = strip_of(t, teamfile::anim_file(a));
    EXPECT_EQ(p.width, 30);
    EXPECT_EQ(p.height, 30 * kAnimFrames[static_cast<size_t>(a)]) << a;
    EXPECT_EQ(t.frames[static_cast<size_t>(a)].size(), static_cast<size_t>(kAnimFrames[static_cast<size_t>(a)]));
    EXPECT_GE(t.anims[static_cast<size_t>(a)].delay, 1);
    EXPECT_LT(t.anims[static_cast<size_t>(a)].action_frame, kAnimFrames[static_cast<size_t>(a)]);
    for (int f = 0; f < p.height / 30; ++f) {
      // Every frame shows somebody, and the stuck-bomb point sits on the body.
      const TeamFramePoints& fp = t.frames[static_cast<size_t>(a)][static_cast<size_t>(f)];
      EXPECT_GT(opaque_near(p, f, 15 + fp.body_x, 15 + fp.body_y, 1), 3) << a << ":" << f;
      EXPECT_LT(fp.body_angle, 60);
    }
  }
  // Standing characters stand on frame row 27 and do not float: the feet reach it.
  Picture stand = strip_of(t, teamfile::anim_file(0));
  int lowest = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if ((stand.at(x, y) >> 24) > 64) lowest = y;
  EXPECT_EQ(lowest, 27);
  // Blows land where the strip shows the foot, fist or head, in front of the body.
  for (int a : {8, 11, 15}) {
    const TeamAnimSettings& s = t.anims[static_cast<size_t>(a)];
    Picture p = strip_of(t, teamfile::anim_file(a));
    EXPECT_GE(s.hit_dx, 6) << a;
    EXPECT_GT(s.push_dx, 1.0f) << a;
    EXPECT_GT(opaque_near(p, s.action_frame, 15 + s.hit_dx, 15 + s.hit_dy, 2), 0) << a;
  }
  // The tumble makes one clean turn: the torso's angle steps evenly through 360 degrees.
  const auto& tumble = t.frames[13];
  for (size_t f = 1; f < tumble.size(); ++f) {
    int step = (tumble[f].body_angle - tumble[f - 1].body_angle + 60) % 60;
    EXPECT_TRUE(step >= 3 && step <= 5) << f;
  }
  // Idle sequences lie inside the standing animation.
  for (const TeamIdleEntry& e : t.idle) {
    EXPECT_GE(e.first_frame, 0);
    EXPECT_GE(e.frame_count, 1);
    EXPECT_LE(e.first_frame + e.frame_count, kAnimFrames[0]);
  }
}

TEST(DefaultTeams, BodyPartsRotateInSquareFrames) {
  const TeamFile& t = team(5);
  for (int k = 0; k < teamfile::kPartCount; ++k) {
    Picture p = strip_of(t, teamfile::part_file(k));
    const TeamPartSettings& s = t.parts[static_cast<size_t>(k)];
    EXPECT_EQ(p.width, s.frame_size);
    EXPECT_EQ(p.height, s.frame_size * 60);
    EXPECT_EQ(s.frame_count, 60);
    EXPECT_TRUE(s.x > 0 && s.x < 30 && s.y > 0 && s.y < 30);
  }
  EXPECT_LT(t.parts[0].y, t.parts[1].y);  // the head above the torso
  EXPECT_GT(t.parts[2].y, t.parts[1].y);  // the legs below it
}

TEST(DefaultTeams, AnimationSourcesRenderThePackedStrips) {
  const std::vector<Tobr> pics = make_bone_pictures(TeamLook{0xF0C8A0, 0x5A3418, 0xD02A22, 0x34405E, 0x2A2220,
                                                             0xE0302A, 0xF4F0E8, false, Headwear::kCap});
  for (int a : {1, 13}) {
    Animation src = build_animation(a, pics);
    std::vector<uint8_t> file = write_animation(src);
    Animation back;
    ASSERT_TRUE(read_animation(file.data(), file.size(), back, true, true));
    EXPECT_EQ(export_strip(back), team(0).files[static_cast<size_t>(teamfile::anim_file(a))]) << a;
  }
}
