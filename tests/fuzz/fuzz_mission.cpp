// Mission reader: any bytes must read without a crash, leave every value the game indexes
// with in range, and a complete read must write back to bytes that read the same.
#include <cstdint>
#include <cstdlib>

#include "common/mission_file.h"
#include "common/paths.h"

// Reads the input as a mission with room for eight characters and aborts on the first value
// outside its range, so a fuzzer sees a broken rule as a crash. The range checks apply however
// much of the input was read. Only a complete read goes on to be written, read and written again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kCapacity = 8;
  MissionFile m;
  MissionReadResult r = read_mission_bytes(data, size, m, kCapacity);
  if (m.characters.size() > static_cast<size_t>(kCapacity)) std::abort();
  if (m.flags.size() > static_cast<size_t>(kMissionMaxFlags)) std::abort();
  if (m.regions.size() > static_cast<size_t>(kMissionMaxRegions)) std::abort();
  // An empty terrain or music name is accepted as it is; the team file names below get no such
  // exemption.
  if (!m.terrain.empty() && !paths::is_safe_name(m.terrain)) std::abort();
  if (!m.music.empty() && !paths::is_safe_name(m.music)) std::abort();
  for (const MissionTeamRow& t : m.teams)
    if (!paths::is_safe_name(t.team_file) || t.defend > 1) std::abort();
  for (const MissionFlag& f : m.flags)
    if (f.kind < 0 || f.kind >= kMissionFlagKinds) std::abort();
  for (const MissionRegion& g : m.regions)
    if (g.kind < 0 || g.kind > 1 || g.x1 > g.x2 || g.y1 > g.y2) std::abort();
  for (const MissionCharacter& c : m.characters) {
    if (c.team < 0 || c.team >= kMissionTeams || (c.direction != 1 && c.direction != -1)) std::abort();
    if (c.state < 0 || c.state > kMissionStateMax || c.held_kind < 0 || c.held_kind > kMissionHeldKindMax) std::abort();
    if (c.held_count < 0 || c.burning > 1) std::abort();
  }
  for (const MissionConditionSet* s : {&m.win, &m.lose})
    for (const MissionCondition* c : {&s->deaths, &s->region})
      if (c->team < 0 || c->team >= kMissionTeams) std::abort();
  // The controlled index must point into the character list, but only while controlled_on is set.
  // With no characters no index can pass, so the reader has to leave the flag off.
  if (m.controlled_on && (m.controlled < 0 || m.controlled >= static_cast<int32_t>(m.characters.size()))) std::abort();
  if (m.default_weapon < 0 || m.default_weapon >= kMissionWeapons || m.default_weapon == kMissionWeaponWithoutUse)
    std::abort();
  for (int32_t a : m.ammo)
    if (a < kMissionAmmoMin || a > kMissionAmmoMax) std::abort();
  if (m.package_rate < 0 || m.package_rate > kMissionPackageRateMax) std::abort();
  const int32_t secs = mission_time_seconds(m.time_limit);
  if (secs < 0 || secs >= kSecondsPerDay) std::abort();
  // The two written forms are compared with each other, not with the input, so values adjusted
  // while reading do not count as a difference.
  if (r.complete()) {
    const std::vector<uint8_t> once = write_mission_bytes(m);
    MissionFile back;
    if (!read_mission_bytes(once, back, kCapacity).complete()) std::abort();
    if (write_mission_bytes(back) != once) std::abort();
  }
  return 0;
}
