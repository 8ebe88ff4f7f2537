// The mission file ".K6Mis" (magic "K6Misja100") in "Missions\", shared by the game, the
// content generator and the mission editor: the terrain to start from, the briefing, the
// reward, the player's permissions, the winning and losing conditions, the per-weapon
// ammunition, flags and regions on the terrain, the ten team rows and colours, and the
// characters placed on the terrain.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr char kMissionMagic[] = "K6Misja100";
constexpr int kMissionTeams = 10;
constexpr int kMissionWeapons = 59;         // weapons 0..58 carry an ammunition value
constexpr int kMissionAmmoSlots = 101;      // stored values; 59..100 are written as 0
constexpr int kMissionWeaponWithoutUse = 20;  // the unnamed slot; never a default weapon
constexpr int32_t kMissionAmmoMin = -1;     // -1 unlimited, 0 none, n that many
constexpr int32_t kMissionAmmoMax = 9999;
constexpr int32_t kMissionPackageRateMax = 10;
constexpr int kMissionFlagKinds = 4;        // planted, hanging, collectable planted / hanging
constexpr int kMissionMaxFlags = 1000;      // flags and regions past these are dropped
constexpr int kMissionMaxRegions = 1000;
constexpr int kMissionDefaultCharacterCapacity = 101;  // the default pool: maximum 100
constexpr size_t kMissionMaxText = 65536;       // name, author, description
constexpr size_t kMissionMaxFileName = 255;     // terrain, music and team file names
constexpr size_t kMissionCharacterBytes = 33;
constexpr size_t kMissionTeamRowNumbers = 25;   // the team row after its file name
constexpr int kSecondsPerDay = 86400;

// Ranges of the game's character fields: the reader mends stored values into them.
constexpr int32_t kMissionStateMax = 17;       // behaviour states 0..17
constexpr int32_t kMissionHeldKindMax = 4;     // 0 none, grenades, bombs, rifle, dynamite
constexpr int32_t kMissionHeldCountMax = 32767;

// A tri-state switch is stored as two bytes: active, checked. 0,0 off; 1,1 checked
// (required); 1,0 greyed (sufficient on its own).
enum class MissionTri : int { kOff = 0, kChecked = 1, kGreyed = 2 };

struct MissionCondition {
  uint8_t active = 0;
  uint8_t checked = 0;
  int32_t count = 0;  // deaths, characters in regions, flags (unused by the time condition)
  int32_t team = 0;   // 0..9 for deaths and regions (unused otherwise)

  MissionTri tri() const {
    if (!active) return MissionTri::kOff;
    return checked ? MissionTri::kChecked : MissionTri::kGreyed;
  }
  void set_tri(MissionTri t) {
    active = t == MissionTri::kOff ? 0 : 1;
    checked = t == MissionTri::kChecked ? 1 : 0;
  }
};

// The five conditions of one set, in file order.
struct MissionConditionSet {
  MissionCondition time_out;         // time runs out
  MissionCondition deaths;           // count characters of team died
  MissionCondition region;           // count characters of team in good (win) / bad (lose) regions
  MissionCondition flags_collected;  // count flags collected
  MissionCondition flags_destroyed;  // count flags destroyed
};

struct MissionFlag {
  int32_t x = 0, y = 0;
  int32_t kind = 0;  // 0..3
};

struct MissionRegion {
  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // x1 <= x2, y1 <= y2
  int32_t kind = 0;                         // 0 good, 1 bad
};

struct MissionTeamRow {
  std::string team_file = "Ludzie";  // in "Teams\", Windows-1250
  int32_t members = 0;               // members in total
  int32_t on_screen = 0;             // at most on screen at once
  uint8_t defend = 0;                // 0 kill, 1 defend
  int32_t needed = 0;                // how many to kill or save
  int32_t strength = 100;            // initial strength
  int32_t weapon = 1;                // 1 grenades, 2 bombs, 3 rifle
  int32_t ammo = 0;
};

struct MissionCharacter {
  int32_t team = 0;
  int32_t x = 0, y = 0;
  int32_t strength = 100;
  int32_t direction = 1;  // -1 or +1
  int32_t state = 0;
  int32_t held_kind = 0;
  int32_t held_count = 0;
  uint8_t burning = 0;
};

// The ten team colours the editor starts with (colour-dialog values, red in the low byte).
constexpr std::array<int32_t, kMissionTeams> kMissionDefaultColours = {
    0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF, 0xFF00FF, 0x509010, 0x404040, 0xFF9040, 0x004010, 0x709090};

struct MissionFile {
  std::string terrain;      // "Terrains\" + terrain + ".k6ter"
  std::string name;         // Windows-1250, as every text below
  std::string author;
  std::string description;  // may hold CR LF line breaks
  double created = 0;       // days since 30 December 1899
  int64_t reward = 0;       // points
  std::string music;        // a file of "Music\", empty for the default
  uint8_t time_limit_on = 0;
  double time_limit = 0;    // a time of day: its hours, minutes and seconds are the limit
  uint8_t controlled_on = 0;
  int32_t controlled = 0;   // index into characters
  uint8_t cursor_allowed = 1;
  uint8_t weather_allowed = 0;
  uint8_t drawing_allowed = 0;
  uint8_t entrances_allowed = 0;
  uint8_t teams_allowed = 0;
  uint8_t moving_allowed = 0;
  MissionConditionSet win;
  MissionConditionSet lose;
  int32_t package_rate = 0;  // 0..10
  int32_t default_weapon = 0;
  std::array<int32_t, kMissionWeapons> ammo{};
  std::vector<MissionFlag> flags;
  std::vector<MissionRegion> regions;
  std::array<MissionTeamRow, kMissionTeams> teams{};
  std::array<int32_t, kMissionTeams> colours = kMissionDefaultColours;
  std::vector<MissionCharacter> characters;

  MissionFile() { ammo.fill(-1); }
};

// The fields of the file in order; a reader that stops early has read every field before
// the one it stopped in.
enum class MissionField : int {
  kMagic = 0,
  kTerrain,
  kName,
  kAuthor,
  kDescription,
  kCreated,
  kReward,
  kMusic,
  kTimeLimit,     // the switch and the time
  kControlled,    // the switch and the index
  kPermissions,   // six bytes
  kWin,           // five conditions
  kLose,
  kPackageRate,
  kDefaultWeapon,
  kAmmo,
  kFlags,
  kRegions,
  kTeams,
  kColours,
  kCharacters,
  kEnd,  // everything was read
};

struct MissionReadResult {
  bool magic_ok = false;
  MissionField stopped_at = MissionField::kMagic;
  // Stored records beyond what was kept (past the capacity, or refused).
  int flags_dropped = 0, regions_dropped = 0, characters_dropped = 0;
  // What was out of range and how it was mended or refused (plain ASCII).
  std::vector<std::string> notes;
  bool complete() const { return stopped_at == MissionField::kEnd; }
  bool has(MissionField f) const { return static_cast<int>(f) < static_cast<int>(stopped_at); }
};

// A new mission as the editor starts it: "Nowa misja" by "Autor", the cursor allowed,
// unlimited ammunition, teams "Ludzie" in the default colours, nothing placed.
MissionFile new_mission_defaults();

// Reads a mission from bytes into a temporary record and hands it to `out` when the magic
// is right; with a wrong magic `out` is untouched. A damaged file stops at the field it
// cannot read: the fields before it are taken, the ones after keep what `out` held (of
// the team rows, the rows read completely are taken). Every count is checked against the
// bytes left before its records are read, and a list the bytes cannot hold is refused
// whole; characters past character_capacity (the character pool's maximum + 1) are
// dropped, as are flags and regions past their limits. Values out of range are mended:
//  - a character's team outside 0..9 becomes 0, state, held kind and count are clamped to
//    the game's ranges, a direction other than -1 / +1 takes the sign (0 becomes +1),
//    burning is 0 or 1;
//  - a team row's kill-or-defend byte above 1 becomes 1;
//  - a flag of a kind outside 0..3 or a region of a kind other than 0 / 1 is dropped;
//    region corners are put in order;
//  - a condition watching a team outside 0..9 is switched off;
//  - a controlled character beyond the kept characters switches the control off;
//  - a default weapon outside 0..58 is clamped and the unnamed slot 20 becomes 19;
//  - ammunition outside -1..9999 becomes -1 (unlimited); the package rate is clamped;
//  - the terrain, music and team file names must be safe file names (else emptied;
//    a team falls back to "Ludzie"); a date or time that is not a number becomes 0.
MissionReadResult read_mission_bytes(const uint8_t* data, size_t size, MissionFile& out,
                                     int character_capacity = kMissionDefaultCharacterCapacity);
inline MissionReadResult read_mission_bytes(const std::vector<uint8_t>& v, MissionFile& out,
                                            int character_capacity = kMissionDefaultCharacterCapacity) {
  return read_mission_bytes(v.data(), v.size(), out, character_capacity);
}

// The bytes of a mission file; the ammunition of weapons 59..100 is written as 0.
std::vector<uint8_t> write_mission_bytes(const MissionFile& m);
// Writes the file atomically (NAME.tmp, then renamed). False on failure.
bool save_mission_file(const std::string& real_path, const MissionFile& m);

// "Missions\" + name + ".K6Mis", or "" when the name is not a safe file name.
std::string mission_path(std::string_view name);

// The seconds of a stored time of day (its hours x 3600 + minutes x 60 + seconds), rounded
// to the millisecond first so that 0:00:11 gives 11 and not 10. A date part is ignored;
// a value that is not a number gives 0.
int32_t mission_time_seconds(double time_of_day);
// The time of day of a number of seconds (0..86399; others wrap into the day).
double mission_time_of_seconds(int32_t seconds);

// The default weapon mended as the reader and the editor do it: outside 0..58
// clamped, the unnamed slot 20 lowered to 19.
int32_t mend_default_weapon(int32_t w);
// An ammunition value outside -1..9999 becomes -1.
inline int32_t mend_ammo(int32_t a) { return a < kMissionAmmoMin || a > kMissionAmmoMax ? -1 : a; }
// A stored direction: -1 stays, 0 and positive values become +1, negative ones -1.
inline int32_t mend_direction(int32_t d) { return d < 0 ? -1 : 1; }
