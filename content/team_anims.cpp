/*
 * Poses a small side-view figure by joint angles and turns it into animation frames, attachment
 * points for those frames, and severed body parts. pose() picks the angles for one frame, solve()
 * turns them into fourteen joined bones, and the result is either set on the ground or centred in
 * the 30 by 30 frame. build_animation() stores those frames; derive_points() must then get that
 * result with the same animation number, because it reads fixed frames such as the moment of a
 * hit. build_body_parts() cuts its pieces from the first standing frame. The figure faces right
 * and y grows downwards throughout.
 */
#include "team_anims.h"

#include <algorithm>
#include <cmath>

#include "common/delphi.h"
#include "team_art.h"

// Indexed by animation number. Some cases in pose() index tables of exactly this length by f: ten
// entries for animation 3, eight for 8, 11, 12, 15, 16 and 17. A changed count needs a changed
// table.
const std::array<int, teamfile::kAnimCount> kAnimFrames = {24, 12, 10, 10, 12, 8, 12, 8, 8, 6,
                                                           12, 8, 8, 16, 8, 8, 8, 8, 8};
const std::array<int, teamfile::kAnimCount> kAnimDelays = {6, 3, 2, 3, 3, 5, 4, 2, 3, 3,
                                                           5, 3, 4, 2, 3, 3, 4, 3, 3};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kGround = 27.4;  // soles on row 27; the ground starts at row 28
constexpr int kFar = 0, kNear = 1;

// Bone list: far arm, far leg, torso, near leg, head, near arm (drawing order).
enum Bone : int {
  // solve() reaches the rest of a limb by adding 1 or 2 to its first bone, so the three entries of
  // an arm or leg must stay together. The values also index kDefs and the stored vectors, whose
  // order has to match.
  kFarShoulder = 0, kFarUpper, kFarFore, kFarThigh, kFarShin, kFarFoot, kTorso,
  kNearThigh, kNearShin, kNearFoot, kHead, kNearShoulder, kNearUpper, kNearFore, kBoneCount
};

struct BoneDef {
  int picture, parent, attach;
};
// attach 1 joins a bone to its parent's first point, 2 to its second. The torso runs from neck to
// hip, so head and shoulders use 1 and thighs use 2. This must agree with the points that solve()
// starts from.
const BoneDef kDefs[kBoneCount] = {
    {kPicFarShoulder, kTorso, 1}, {kPicFarUpperArm, kFarShoulder, 2}, {kPicFarForearm, kFarUpper, 2},
    {kPicFarThigh, kTorso, 2},    {kPicFarShin, kFarThigh, 2},        {kPicFarFoot, kFarShin, 2},
    {kPicTorso, -1, 2},           {kPicThigh, kTorso, 2},             {kPicShin, kNearThigh, 2},
    {kPicFoot, kNearShin, 2},     {kPicHead, kTorso, 1},              {kPicShoulder, kTorso, 1},
    {kPicUpperArm, kNearShoulder, 2}, {kPicForearm, kNearUpper, 2}};

// Joint angles in degrees. Limbs: from straight down, positive towards the facing side.
// Torso and head: from straight up, positive leaning forward.
struct Figure {
  // Joints that a case leaves alone keep these values. Angles are absolute, not relative to the
  // parent bone, so a bent elbow is written as the upper arm's angle plus the bend.
  double hx = 15, hy = 17;
  double lean = 0, head = 0;
  double thigh[2] = {-3, 3}, shin[2] = {-3, 3}, foot[2] = {90, 90};
  double upper[2] = {6, 6}, fore[2] = {16, 16};
};

struct P2 {
  double x, y;
};
// 0 gives (0, 1), 90 gives (1, 0) and 180 gives (0, -1), which is why upright bones pass 180 minus
// their lean.
P2 dir_down(double a) { return {std::sin(a * kPi / 180), std::cos(a * kPi / 180)}; }
P2 add(P2 p, P2 d, double k) { return {p.x + d.x * k, p.y + d.y * k}; }

using Frame = std::array<TPose, kBoneCount>;

Frame solve(const Figure& f) {
  Frame out{};
  // TPose takes both x values before both y values, not point by point.
  auto set = [&](int b, P2 s, P2 e, double len) {
    out[static_cast<size_t>(b)] = TPose{s.x, e.x, s.y, e.y, len};
  };
  const P2 hip{f.hx, f.hy};
  const P2 neck = add(hip, dir_down(180 - f.lean), kBones.torso);
  set(kTorso, neck, hip, kBones.torso);
  set(kHead, neck, add(neck, dir_down(180 - f.head), kBones.head), kBones.head);
  // Negating the lean gives the direction from neck to hip, so the shoulder joint lies on the
  // torso line below the neck. Both arms hang from this one point.
  const P2 shoulder = add(neck, dir_down(-f.lean), kBones.shoulder);
  for (int s = 0; s < 2; ++s) {
    const int sh = s == kNear ? kNearShoulder : kFarShoulder;
    set(sh, neck, shoulder, kBones.shoulder);
    P2 elbow = add(shoulder, dir_down(f.upper[s]), kBones.upper_arm);
    set(sh + 1, shoulder, elbow, kBones.upper_arm);
    P2 hand = add(elbow, dir_down(f.fore[s]), kBones.forearm);
    set(sh + 2, elbow, hand, kBones.forearm);
    const int th = s == kNear ? kNearThigh : kFarThigh;
    P2 knee = add(hip, dir_down(f.thigh[s]), kBones.thigh);
    set(th, hip, knee, kBones.thigh);
    P2 ankle = add(knee, dir_down(f.shin[s]), kBones.shin);
    set(th + 1, knee, ankle, kBones.shin);
    set(th + 2, ankle, add(ankle, dir_down(f.foot[s]), kBones.foot), kBones.foot);
  }
  return out;
}

void shift(Frame& fr, double dx, double dy) {
  for (TPose& p : fr) {
    p.x1 += dx;
    p.x2 += dx;
    p.y1 += dy;
    p.y2 += dy;
  }
}

// Puts the lowest sole on the ground line.
void ground(Frame& fr) {
  double low = -1e9;
  for (int b : {kFarFoot, kNearFoot}) {
    const TPose& p = fr[static_cast<size_t>(b)];
    // The largest y is the lowest point, and 1.2 and 1.1 leave room for the sole below the bone.
    // With the ankle at 25 and the toe at 25.5, low is 26.6 and the figure moves down by 0.8.
    low = std::max({low, p.y1 + 1.2, p.y2 + 1.1});
  }
  shift(fr, 0, kGround - low);
}

// Rotates the whole figure about the frame centre, clockwise.
void turn(Frame& fr, double deg) {
  const double a = deg * kPi / 180, c = std::cos(a), s = std::sin(a);
  auto rot = [&](double& x, double& y) {
    // Both differences are taken before x is overwritten, as the new y needs the old x. A quarter
    // turn takes (15, 5) to (25, 15).
    double dx = x - 15, dy = y - 15;
    x = 15 + dx * c - dy * s;
    y = 15 + dx * s + dy * c;
  };
  for (TPose& p : fr) {
    rot(p.x1, p.y1);
    rot(p.x2, p.y2);
  }
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }
// Half steps keep clear of the exact ends: over 8 frames it starts at 0.20, peaks at 0.98 on the
// two middle frames and falls back to 0.20.
double env(int f, int n) { return std::sin(kPi * (f + 0.5) / n); }  // 0 -> 1 -> 0 over n frames

void stance(Figure& g, double spread) {
  // Touches the legs alone, so a case may call it after setting arms and lean. A spread of 18
  // gives 18 and 10.8 for the near leg, -18 and -23.4 for the far one.
  g.thigh[kNear] = spread;
  g.shin[kNear] = spread * 0.6;
  g.thigh[kFar] = -spread;
  g.shin[kFar] = -spread * 1.3;
  g.foot[kNear] = g.foot[kFar] = 90;
}

// Walking-style leg cycle: amp swing, knee lift while the leg swings forward.
void leg_cycle(Figure& g, int s, double ph, double amp, double knee, double bias) {
  double th = amp * std::sin(ph) + bias;
  // cos(ph) is positive while the thigh swings forward, so the knee folds only then. With amp 24,
  // knee 42 and no bias, ph = 0 gives thigh 0, shin -46 and foot 69.3; at ph = pi the shin is back
  // at -4, almost straight.
  double lift = std::max(0.0, std::cos(ph));
  g.thigh[s] = th;
  g.shin[s] = th - knee * lift * lift - 4;
  g.foot[s] = 90 + 0.45 * g.shin[s];
}

Frame pose(int anim, int f, int n) {
  Figure g;
  // The last frame stops one step short of a full turn, so a cycle runs on into frame 0 without
  // showing a pose twice.
  const double ph = 2 * kPi * f / n;
  bool grounded = true;
  double lift = 0, spin = 0;
  switch (anim) {
    case 0: {  // stands: breathing, scratching the head, stretching
      stance(g, 4);
      // The 24 frames form three blocks of eight that idle_entries() addresses by number.
      // Breathing is a whole sine wave over its block, so that block can repeat on its own.
      if (f < 8) {
        double b = std::sin(2 * kPi * f / 8);
        g.hx += 0.35 * b;
        g.lean = 2 + 1.2 * b;
        g.head = 2 * b;
        g.upper[kNear] = 6 + 4 * b;
        g.upper[kFar] = 4 - 3 * b;
        g.fore[kNear] = g.upper[kNear] + 12;
        g.fore[kFar] = g.upper[kFar] + 12;
      } else if (f < 16) {
        double e = env(f - 8, 8);
        // The sign flips from frame to frame, and squaring e keeps the scratching to the middle:
        // about 0.5 degrees on frame 8, 13.5 on frame 11.
        double wig = (f % 2 ? 1 : -1) * 14 * e * e;
        g.upper[kNear] = lerp(6, 150, e);
        g.fore[kNear] = lerp(18, 218, e) + wig;
        g.head = 12 * e;
        g.lean = 2 - 3 * e;
      } else {
        double e = env(f - 16, 8);
        g.upper[kNear] = g.upper[kFar] = lerp(6, 172, e);
        g.fore[kNear] = g.fore[kFar] = lerp(18, 182, e);
        g.upper[kFar] -= 8 * e;
        g.lean = -9 * e;
        g.head = -14 * e;
        lift = 1.0 * e;  // up on the toes
        g.foot[kNear] = g.foot[kFar] = 90 - 25 * e;
      }
      break;
    }
    case 1:    // walks
    case 18: { // climbs (walking up a steep step, leaning in, reaching up)
      if (anim == 1) {
        leg_cycle(g, kNear, ph, 24, 42, 0);
        leg_cycle(g, kFar, ph + kPi, 24, 42, 0);
        g.lean = 6;
        // Each arm swings against the leg on its own side.
        g.upper[kNear] = -20 * std::sin(ph);
        g.upper[kFar] = 20 * std::sin(ph);
        g.fore[kNear] = g.upper[kNear] + 22;
        g.fore[kFar] = g.upper[kFar] + 22;
      } else {
        // The bias of 30 moves the thigh's swing to -4..64 degrees, so the knee comes up well in
        // front of the body.
        leg_cycle(g, kNear, ph, 34, 75, 30);
        leg_cycle(g, kFar, ph + kPi, 34, 75, 30);
        g.lean = 24;
        g.head = 10;
        g.upper[kNear] = 135 + 25 * std::sin(ph);
        g.upper[kFar] = 135 - 25 * std::sin(ph);
        g.fore[kNear] = g.upper[kNear] - 20;
        g.fore[kFar] = g.upper[kFar] - 20;
      }
      break;
    }
    case 2: {  // runs
      leg_cycle(g, kNear, ph, 38, 95, 8);
      leg_cycle(g, kFar, ph + kPi, 38, 95, 8);
      g.lean = 16;
      g.head = 6;
      g.upper[kNear] = -42 * std::sin(ph);
      g.upper[kFar] = 42 * std::sin(ph);
      g.fore[kNear] = g.upper[kNear] + 88;
      g.fore[kFar] = g.upper[kFar] + 88;
      // The absolute value gives two rises in a leg cycle, one for each step.
      lift = 1.0 * std::abs(std::cos(ph));
      break;
    }
    case 7: {  // panics: runs with its arms flailing over its head
      leg_cycle(g, kNear, ph, 32, 80, 4);
      leg_cycle(g, kFar, ph + kPi, 32, 80, 4);
      g.lean = -4;
      g.head = -14 + 6 * std::sin(2 * ph);
      for (int s = 0; s < 2; ++s) {
        double q = ph + s * kPi;
        g.upper[s] = 158 + 28 * std::sin(q);
        g.fore[s] = g.upper[s] + 35 * std::sin(2 * q + 1);
      }
      lift = 1.0 * std::abs(std::sin(ph));
      break;
    }
    case 3: {  // throws overhand
      // Frames are not blended, so the jump from -145 to 195 is no break: -145 is the same
      // direction as 215, only 20 degrees away. derive_points() takes the hand on frame 6 as the
      // release point.
      static const double up[10] = {20, -40, -100, -145, 195, 165, 125, 85, 55, 30};
      static const double bend[10] = {25, 15, -10, -35, -45, -30, -5, 5, 10, 15};
      static const double lean[10] = {0, -4, -8, -12, -10, -2, 6, 12, 12, 6};
      g.upper[kNear] = up[f];
      g.fore[kNear] = up[f] + bend[f];
      // Both halves meet at 70 on frame 4: the far arm rises from 10 while the near one winds up,
      // then drops to -20 by frame 9.
      g.upper[kFar] = f < 5 ? lerp(10, 70, f / 4.0) : lerp(70, -20, (f - 4) / 5.0);
      g.fore[kFar] = g.upper[kFar] + 15;
      g.lean = lean[f];
      g.head = lean[f] * 0.5;
      stance(g, 18);
      break;
    }
    case 4: {  // rejoices: two hops with the arms up
      // Cutting off the negative half leaves the feet on the ground between hops. With 12 frames,
      // 1, 2, 7 and 8 are in the air, about 2.2 * 0.87 = 1.9 pixels up.
      double h = std::max(0.0, std::sin(2 * kPi * 2 * f / n));
      lift = 2.2 * h;
      g.thigh[kNear] = 10 + 35 * h;
      g.shin[kNear] = 10 - 30 * h;
      g.thigh[kFar] = -6 + 30 * h;
      g.shin[kFar] = -6 - 35 * h;
      for (int s = 0; s < 2; ++s) {
        // Arms up in a V, fists shaking.
        g.upper[s] = (s == kNear ? 148 : 205) + 12 * std::sin(2 * kPi * f / 6 + s * kPi);
        g.fore[s] = g.upper[s] + (s == kNear ? -8 : 4);
      }
      g.head = -12;
      g.lean = -4;
      break;
    }
    case 5: {  // holds something over its head
      double b = std::sin(ph);
      g.upper[kNear] = 168 + 4 * b;
      g.fore[kNear] = 200 + 4 * b;
      g.upper[kFar] = 195 - 4 * b;
      g.fore[kFar] = 165 - 4 * b;
      g.lean = 2 * b;
      g.head = -6;
      g.thigh[kNear] = 14;
      g.shin[kNear] = -4;
      g.thigh[kFar] = -4;
      g.shin[kFar] = -14;
      break;
    }
    case 6: {  // swims: crawl stroke, legs fluttering behind
      grounded = false;
      g.hx = 10.5;
      g.hy = 16.5;
      g.lean = 78;
      g.head = 62 + 6 * std::sin(ph);
      for (int s = 0; s < 2; ++s) {
        double k = 15 * std::sin(2 * ph + s * kPi);
        g.thigh[s] = -62 + k;
        g.shin[s] = g.thigh[s] - 28 + 0.5 * k;
        g.foot[s] = g.shin[s] - 10;
        // The arm makes one full turn per cycle, 30 degrees a frame at n = 12, from overhead
        // through forward and down to behind. s * 180 keeps the two arms opposite each other.
        double arm = 180 - 360.0 * f / n + s * 180;
        g.upper[s] = arm;
        g.fore[s] = arm + 18;
      }
      break;
    }
    case 8: {  // kicks
      // On frame 4 thigh and shin are both at 88, a straight leg, and derive_points() places the
      // hit there. The far leg holds still, so ground() rests the figure on it while the near foot
      // is raised.
      static const double thigh[8] = {5, 40, 70, 85, 88, 70, 35, 5};
      static const double shin[8] = {5, -25, -10, 60, 88, 50, 10, 5};
      static const double lean[8] = {0, -5, -12, -20, -22, -15, -6, 0};
      g.thigh[kNear] = thigh[f];
      g.shin[kNear] = shin[f];
      g.foot[kNear] = shin[f] + 75;
      g.thigh[kFar] = -8;
      g.shin[kFar] = -8;
      g.lean = lean[f];
      g.head = lean[f] * 0.3;
      // Rises to 1 on frame 3, holds through frame 5 and is halved from frame 6, so the arms
      // spread with the kick and then relax.
      double e = std::min(1.0, f / 3.0) * (f >= 6 ? 0.5 : 1.0);
      g.upper[kNear] = 6 - 40 * e;
      g.fore[kNear] = g.upper[kNear] + 30;
      g.upper[kFar] = 6 + 60 * e;
      g.fore[kFar] = g.upper[kFar] + 25;
      break;
    }
    case 9: {  // shoots the rifle held at chest height; recoil on frames 1 and 2
      // The hand that derive_points() reads on frame 1 includes the full recoil, so changing r
      // moves that point too.
      double r = (f == 1 ? 1.0 : f == 2 ? 0.6 : 0.0);
      stance(g, 12);
      g.lean = 4 - 5 * r;
      g.upper[kNear] = 50 - 6 * r;
      g.fore[kNear] = 96 - 4 * r;
      g.upper[kFar] = 68 - 6 * r;
      g.fore[kFar] = 92 - 4 * r;
      g.head = 8 - 4 * r;
      break;
    }
    case 10: {  // treads water upright
      grounded = false;
      g.hy = 17.5;
      g.head = -4;
      for (int s = 0; s < 2; ++s) {
        double q = ph + s * kPi;
        g.thigh[s] = 25 + 22 * std::sin(q);
        // The knee stays bent by 25 to 65 degrees, so the leg never straightens.
        g.shin[s] = g.thigh[s] - 45 - 20 * std::cos(q);
        g.foot[s] = g.shin[s] + 60;
        g.upper[s] = 55 + 15 * std::sin(ph + s * 0.8);
        g.fore[s] = 95 + 35 * std::sin(2 * ph + s * kPi);
      }
      break;
    }
    case 11: {  // punches
      // Frame 4 has the arm almost straight, at 88 and 90 degrees; it is the frame derive_points()
      // uses for the hit.
      static const double up[8] = {40, 30, 20, 60, 88, 82, 55, 40};
      static const double fo[8] = {150, 160, 170, 112, 90, 94, 130, 150};
      static const double lean[8] = {4, 2, 0, 8, 14, 12, 8, 4};
      g.upper[kNear] = up[f];
      g.fore[kNear] = fo[f];
      g.upper[kFar] = 30;
      g.fore[kFar] = 160;
      g.lean = lean[f];
      g.head = lean[f] * 0.5;
      stance(g, 15);
      break;
    }
    case 12: {  // throws away what it holds over its head
      static const double up[8] = {172, 178, 186, 150, 100, 70, 40, 20};
      static const double bd[8] = {28, 30, 30, -5, -10, 0, 10, 10};
      static const double lean[8] = {-2, -6, -10, 0, 10, 14, 8, 2};
      for (int s = 0; s < 2; ++s) {
        g.upper[s] = up[f] - s * 6;
        g.fore[s] = up[f] + bd[f] - s * 6;
      }
      g.lean = lean[f];
      g.head = lean[f] * 0.6;
      stance(g, 14);
      break;
    }
    case 13: {  // tumbles: curled up, one clean full turn over the animation
      grounded = false;
      g.hx = 13.5;
      g.hy = 18;
      g.lean = 30;
      g.head = 45;
      for (int s = 0; s < 2; ++s) {
        g.thigh[s] = 105 - s * 8;
        g.shin[s] = -12 - s * 6;
        g.foot[s] = 70;
        g.upper[s] = 95 - s * 10;
        g.fore[s] = 25 - s * 10;
      }
      // Sixteen frames make steps of 22.5 degrees and end at 337.5, so returning to frame 0
      // completes the turn.
      spin = 360.0 * f / n;
      break;
    }
    case 14: {  // falls waving its arms
      grounded = false;
      g.hy = 17;
      g.lean = -8;
      g.head = -16;
      for (int s = 0; s < 2; ++s) {
        double q = ph + s * kPi;
        g.thigh[s] = (s ? 14 : -10) + 12 * std::sin(q);
        g.shin[s] = g.thigh[s] - 28 - 8 * std::cos(q);
        g.foot[s] = g.shin[s] + 75;
        g.upper[s] = 140 + 35 * std::sin(q);
        g.fore[s] = g.upper[s] + 30 * std::sin(q + 1.2);
      }
      break;
    }
    case 15: {  // head-butts
      static const double lean[8] = {0, -10, -18, -22, 8, 34, 24, 8};
      static const double head[8] = {0, -16, -28, -34, 18, 58, 36, 8};
      g.lean = lean[f];
      g.head = head[f];
      stance(g, 16);
      // e is 1 on frame 5, the deepest lean and the hit frame. On frame 3 it is -22 / 34 = -0.65,
      // which throws the near upper arm back to about -43 degrees.
      double e = lean[f] / 34.0;
      g.upper[kNear] = g.upper[kFar] = -30 + 20 * e;
      g.fore[kNear] = g.fore[kFar] = -10 + 30 * e;
      g.upper[kFar] += 15;
      break;
    }
    case 16: {  // points at the enemy
      static const double up[8] = {8, 40, 75, 88, 92, 86, 90, 60};
      static const double fo[8] = {20, 60, 86, 93, 86, 95, 90, 62};
      g.upper[kNear] = up[f];
      g.fore[kNear] = fo[f];
      g.upper[kFar] = -15;
      g.fore[kFar] = 50;  // hand on the hip
      g.head = 6;
      g.lean = 3;
      stance(g, 6);
      break;
    }
    case 17: {  // jumps: crouch, push off, tuck in the air
      static const double th[8] = {55, 65, 10, 40, 55, 55, 45, 30};
      static const double sh[8] = {-30, -40, 5, -10, -25, -25, -15, -5};
      static const double up[8] = {-30, -40, 150, 160, 150, 140, 120, 90};
      // Frames 0 to 2 have no lift, so crouch and push-off stay planted; the figure leaves the
      // ground on frame 3.
      static const double lf[8] = {0, 0, 0, 2.5, 3.5, 3.5, 3, 2};
      static const double ln[8] = {22, 28, 6, 4, 8, 10, 8, 6};
      for (int s = 0; s < 2; ++s) {
        g.thigh[s] = th[f] - s * 6;
        g.shin[s] = sh[f] - s * 6;
        g.foot[s] = 90 - (f >= 2 ? 25 : 0);
        g.upper[s] = up[f] - s * 12;
        g.fore[s] = g.upper[s] + 15;
      }
      g.lean = ln[f];
      g.head = ln[f] * 0.3;
      lift = lf[f];
      break;
    }
  }
  Frame fr = solve(g);
  if (grounded) {
    ground(fr);
    // Must follow ground(), which would otherwise cancel the lift. Up is negative.
    shift(fr, 0, -lift);
  } else {
    // Centre the figure's bounding box on the frame centre.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (const TPose& p : fr) {
      x0 = std::min({x0, p.x1, p.x2});
      x1 = std::max({x1, p.x1, p.x2});
      y0 = std::min({y0, p.y1, p.y2});
      y1 = std::max({y1, p.y1, p.y2});
    }
    // A box from 8 to 26 has its middle at 17 and moves by -2. The turn comes after this because
    // turn() works about (15, 15), which is the figure's middle only now.
    shift(fr, 15 - (x0 + x1) / 2, 15 - (y0 + y1) / 2);
    if (spin != 0) turn(fr, spin);
  }
  return fr;
}

P2 end_of(const Animation& a, int f, int b) {
  const TPose& p = a.pose(f, b);
  return {p.x2, p.y2};
}
// t runs from 0 at the bone's first point to 1 at its second. On the torso that is from neck to
// hip, so 0.3 lies on the chest.
P2 point_on(const Animation& a, int f, int b, double t) {
  const TPose& p = a.pose(f, b);
  return {p.x1 + (p.x2 - p.x1) * t, p.y1 + (p.y2 - p.y1) * t};
}
// Clamping before the narrowing cast stops a distant point from wrapping: 140 becomes 127 instead
// of -116.
int8_t clamp8(double v) { return static_cast<int8_t>(std::clamp<int64_t>(delphi::round(v), -128, 127)); }

}  // namespace

Animation build_animation(int anim, const std::vector<Tobr>& pictures) {
  Animation a;
  a.width = a.height = 30;
  // anim is used directly as an index, so it must lie in 0 to kAnimCount - 1.
  const int n = kAnimFrames[static_cast<size_t>(anim)];
  a.frame_count = n;
  a.poses.assign(static_cast<size_t>(n), {});
  a.pictures = pictures;
  // Pushed in Bone order, so that later lookups such as a.pose(f, kTorso) find the right bone, and
  // finished before pose_frame() is handed the animation.
  for (int b = 0; b < kBoneCount; ++b) {
    TVector v;
    v.parent = kDefs[b].parent;
    v.attach = kDefs[b].attach;
    v.image = kDefs[b].picture;
    a.vectors.push_back(v);
  }
  for (int f = 0; f < n; ++f) {
    Frame fr = pose(anim, f, n);
    a.poses[static_cast<size_t>(f)].assign(fr.begin(), fr.end());
    pose_frame(a, f);  // the pose rules keep the bones joined
  }
  return a;
}

AnimDerived derive_points(int anim, const Animation& a) {
  AnimDerived d;
  d.settings.delay = static_cast<uint16_t>(kAnimDelays[static_cast<size_t>(anim)]);
  for (int f = 0; f < a.frame_count; ++f) {
    TeamFramePoints p;
    const TPose& t = a.pose(f, kTorso);
    P2 mid = point_on(a, f, kTorso, 0.45);
    // Body and hold points are stored relative to the frame centre, hence the 15 taken off.
    p.body_x = static_cast<int32_t>(delphi::round(mid.x - 15));
    p.body_y = static_cast<int32_t>(delphi::round(mid.y - 15));
    // Torso angle from straight up, in 6-degree steps.
    double up = std::atan2(t.x1 - t.x2, t.y2 - t.y1) * 180 / kPi;
    // % keeps the sign in C++, so 60 is added before the second %. A lean of -22 degrees is -4
    // steps and is stored as 56.
    p.body_angle = static_cast<uint8_t>(((delphi::round(up / 6) % 60) + 60) % 60);
    // The rifle is held at the chest at the height of the near hand, along the forearm.
    P2 chest = point_on(a, f, kTorso, 0.3);
    P2 hand = end_of(a, f, kNearFore);
    const TPose& fo = a.pose(f, kNearFore);
    p.hold_x = static_cast<int32_t>(delphi::round(chest.x - 15));
    p.hold_y = static_cast<int32_t>(delphi::round(hand.y - 15));
    // In 256ths of a turn, clockwise: 0 points forward and 64 straight down.
    double ang = std::atan2(fo.y2 - fo.y1, fo.x2 - fo.x1) / (2 * kPi) * 256;
    // A hand hanging down carries the rifle slung, muzzle up and forward, not at its feet.
    if (anim != 9 && ang > 40 && ang < 88) ang = -32;
    p.hold_angle = static_cast<uint8_t>(((delphi::round(ang) % 256) + 256) % 256);
    d.frames.push_back(p);
  }
  TeamAnimSettings& s = d.settings;
  // The frame passed here must be the one the point was read from, and must exist in that
  // animation. Animations without a case below keep the default settings.
  auto hit_at = [&](int frame, P2 pt) {
    s.action_frame = static_cast<uint8_t>(frame);
    s.hit_dx = clamp8(pt.x - 15);
    s.hit_dy = clamp8(pt.y - 15);
  };
  switch (anim) {
    case 3: hit_at(6, end_of(a, 6, kNearFore)); break;           // release point of the throw
    case 9: hit_at(1, end_of(a, 1, kNearFore)); break;           // muzzle side
    case 6: {                                                     // the swimmer's mouth
      const TPose& h = a.pose(0, kHead);
      P2 c = point_on(a, 0, kHead, 1.0);
      // This is the head bone's direction after a quarter turn: for an upright head, (0, -1), it
      // gives (1, 0), the side the figure faces.
      double nx = -(h.y2 - h.y1) / h.length, ny = (h.x2 - h.x1) / h.length;  // towards the face
      hit_at(0, {c.x + nx * 2.5, c.y + ny * 2.5});
      break;
    }
    case 8:
      hit_at(4, end_of(a, 4, kNearFoot));
      s.push_dx = 3.2f;
      s.push_dy = -2.2f;
      break;
    case 11:
      hit_at(4, end_of(a, 4, kNearFore));
      s.push_dx = 2.6f;
      s.push_dy = -1.2f;
      break;
    case 15: {
      P2 c = point_on(a, 5, kHead, 1.0);
      hit_at(5, {c.x + 3.0, c.y + 0.5});
      s.push_dx = 2.2f;
      s.push_dy = -1.8f;
      break;
    }
    case 12: hit_at(4, end_of(a, 4, kNearFore)); break;
    case 16: hit_at(4, end_of(a, 4, kNearFore)); break;
    default: break;
  }
  return d;
}

// The first two numbers are a start frame and a length, and have to follow the blocks of pose()
// case 0: 0 to 7, 8 to 15 and 16 to 23.
std::vector<TeamIdleEntry> idle_entries() {
  // Breathing loops; scratching the head and stretching play once.
  return {TeamIdleEntry{0, 8, 7, 0}, TeamIdleEntry{8, 8, 6, 1}, TeamIdleEntry{16, 8, 8, 1}};
}

BodyParts build_body_parts(const std::vector<Tobr>& pictures) {
  BodyParts out;
  // The breathing sine is zero on frame 0, so the parts come from a neutral stance.
  Frame stand = pose(0, 0, kAnimFrames[0]);
  struct PartDef {
    std::vector<int> bones;
    int size;
    int torn_bone;   // the joint where it came off: start of this bone
  };
  // The row number is the k tested below: 0 is the head, 1 the torso. The shoulders stay with the
  // torso, and its torn joint is the start of the near thigh, which is the hip.
  const PartDef defs[teamfile::kPartCount] = {
      {{kHead}, 12, kHead},
      {{kTorso, kFarShoulder, kNearShoulder}, 14, kNearThigh},
      {{kFarThigh, kFarShin, kFarFoot}, 16, kFarThigh},
      {{kNearThigh, kNearShin, kNearFoot}, 16, kNearThigh},
      {{kFarUpper, kFarFore}, 12, kFarUpper},
      {{kNearUpper, kNearFore}, 12, kNearUpper}};
  for (int k = 0; k < teamfile::kPartCount; ++k) {
    const PartDef& d = defs[k];
    // Where the part sits in the standing frame: the middle of its bones.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (int b : d.bones) {
      const TPose& p = stand[static_cast<size_t>(b)];
      x0 = std::min({x0, p.x1, p.x2});
      x1 = std::max({x1, p.x1, p.x2});
      y0 = std::min({y0, p.y1, p.y2});
      y1 = std::max({y1, p.y1, p.y2});
    }
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    if (k == 0) cy -= 2.5;  // the head's bulk is above its bone
    Animation a;
    a.width = a.height = d.size;
    a.frame_count = 1;
    a.pictures = pictures;
    a.poses.assign(1, {});
    for (int b : d.bones) {
      // No parent is set: solve() has already joined these bones, and one common offset keeps them
      // joined.
      TVector v;
      v.image = kDefs[b].picture;
      a.vectors.push_back(v);
      // A copy, because the torn joint and the parts still to come are read from the unshifted
      // standing frame.
      TPose p = stand[static_cast<size_t>(b)];
      // Brings the part's centre to the middle of its square, so in a 12 pixel square cx lands on
      // 6.
      double dx = d.size / 2.0 - cx, dy = d.size / 2.0 - cy;
      p.x1 += dx;
      p.x2 += dx;
      p.y1 += dy;
      p.y2 += dy;
      a.poses[0].push_back(p);
    }
    Tobr base = tobr_from_picture(render_frame(a, 0, true));
    // A bloody torn end at the joint it came off.
    const TPose& torn = stand[static_cast<size_t>(d.torn_bone)];
    // The same offset as for the bones gives the joint's place inside the part's own square.
    double tx = torn.x1 + d.size / 2.0 - cx, ty = torn.y1 + d.size / 2.0 - cy;
    if (k == 0) ty = stand[kHead].y1 + d.size / 2.0 - cy;
    draw_blood_spot(base, tx + 0.5, ty + 0.5, k == 1 ? 1.5 : 1.1);
    if (k == 1) {  // the neck too
      const TPose& t = stand[kTorso];
      draw_blood_spot(base, t.x1 + d.size / 2.0 - cx + 0.5, t.y1 + d.size / 2.0 - cy + 0.5, 1.1);
    }
    for (int r = 0; r < 60; ++r) {
      Tobr rot;
      // Each angle is made from base rather than from the previous frame, so the softening of
      // resampling does not build up. Blood is already on base and turns with the part.
      rotate_bilinear(base, rot, d.size / 2.0, d.size / 2.0, 6.0 * r);
      out.frames[static_cast<size_t>(k)].push_back(picture_from_tobr(rot));
    }
    TeamPartSettings& s = out.settings[static_cast<size_t>(k)];
    // x and y are the part's centre in the 30 pixel standing frame, while the anchor below is the
    // torn joint within the part's square, before rotation. The two must not be mixed.
    s.x = static_cast<int16_t>(delphi::round(cx));
    s.y = static_cast<int16_t>(delphi::round(cy));
    s.frame = 0;
    s.anchor_x = static_cast<int16_t>(delphi::round(tx));
    s.anchor_y = static_cast<int16_t>(delphi::round(ty));
    s.frame_size = d.size;
    s.frame_count = 60;
  }
  return out;
}
