// The player's hand: the mouse with the current tool. Step 9 of the match tick turns the
// buttons into actions: aiming, the 59 tools (one table read by one dispatcher), the
// rope mine's second step, cooldowns, the beams' end, the hammer's swing, the fan, the
// tools' looping sounds, terrain painting, and placing entrances and lights.
#pragma once
#include <cstdint>

#include "common/mathutil.h"
#include "match/tool_state.h"

struct Game;

// What a tool does when it acts.
enum class ToolAct : uint8_t {
  kNothing,    // 20: no tool
  kFan,        // 0: the power follows the buttons, the fan step blows or sucks
  kShot,       // one projectile at the cursor
  kPellets,    // a count of projectiles (the shotgun)
  kRaid,       // a count of bombs falling from above the terrain
  kItem,       // a pick-up
  kMeat,       // body parts of a team
  kJunk,       // a throwable object
  kMine,       // a mine or a barrel thrown
  kRopeMine,   // the first step of the rope mine: the anchor
  kCharacter,  // a character of a team
  kBlood,      // a spray of blood
  kSniper,     // small blasts, a flare, panic around
  kAnimal,
  kHeavy,
  kBeam,       // the laser, electricity and alien ray: grows while held
  kRailgun,
  kLightning,
  kChainsaw,
  kHammer,
  kRay,        // the ray of vengeance
};

// A number a tool passes to what it spawns: its setting `setting` (-1: none, then `base`),
// plus Random(random) (minus Random(-random) when negative).
struct ToolNum {
  int8_t setting = -1;
  int32_t base = 0;
  int32_t random = 0;
};

// The projectile a tool fires (and the mine kind of the mine tools in `kind`).
struct ToolShot {
  uint8_t kind = 0;
  uint8_t flight = 0;
  int16_t wind_resistance = 1;
  ToolNum power, fuse{-1, -1, 0}, gravity, bounces, param_a, param_b, param_c;
  double speed = 0;         // 0: throw_strength / 2; else this speed
  double speed_jitter = 0;  // plus a random part of this size, centred
  int8_t spread = 0;        // the aim's angle changes by up to this many degrees either way
  bool sticks = false;      // param_a is the live character within 10 pixels of the cursor
};

struct ToolSound {
  int8_t set = -1;  // sound collection (-1: none)
  int8_t index = 0;
  int16_t spread = 0;
};

constexpr int16_t kCooldownTerrainHeight = -1;  // the ray: as many ticks as the terrain is high

struct ToolSpec {
  ToolAct act = ToolAct::kNothing;
  int16_t cooldown = 0;
  ToolSound sound;
  bool flame_loop = false;  // the flamethrower's loop plays while it fires
  ToolShot shot;
  ToolNum count;            // pellets or bombs
  // Beams: reach added per tick up to `reach` (a setting), power, reflection, igniting.
  int16_t beam_growth = 0;
  ToolNum beam_reach, beam_power, beam_reflect, beam_ignite;
};

// The table entry of tool 0..58 (tool 20 and numbers outside do nothing).
const ToolSpec& tool_spec(int tool);

// Setting `item` of the tool's weapon menu, within the item's range.
int32_t tool_setting(const Game& g, int tool, int item);
// Outside a mission: unlocked; in a mission: its ammunition is not 0.
bool tool_available(const Game& g, int tool);
// The cursor's position in the world (it may lie outside the terrain).
Vec2 cursor_world(const Game& g);

// Step 9 of the match tick.
void use_tools(Game& g);

// A new terrain: no beam, strike, swing, ray, rope or fan left from the old one, and the
// tools' loop silent. The aim, the buttons and the cooldown stay.
void clear_tool_state(Game& g);

// The rope of the hanging mine from its anchor to the cursor while it is being placed
// (render, after the clouds in front).
void draw_rope_preview(Game& g);

// The sniper rifle's scope picture over the scope's square around the cursor (render, only
// while the scope clips the view).
void draw_scope_overlay(Game& g);

// What the editing page's brush would do, drawn at the cursor while painting: the brush's
// disc or square in its colour, the object stamps with their count, spacing, angle and
// mirroring, the shading rectangle from its first corner to the cursor.
void draw_edit_previews(Game& g);
