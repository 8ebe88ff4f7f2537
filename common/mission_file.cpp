/*
 * Converts a mission between its byte stream and a MissionFile, with reader and writer going
 * through the same fields in the same fixed order. The reader works on a copy of the caller's
 * mission and marks each field before reading it. Values that can be mended are corrected, mostly
 * with a note, while a broken length or count throws StreamError and ends the read. What was read
 * up to then is still handed back, and fields not reached keep the caller's values. The writer
 * mends nothing, so it stores whatever the mission holds.
 */
#include "common/mission_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/binstream.h"
#include "common/paths.h"

namespace {

using Notes = std::vector<std::string>;

// Reads a 32-bit length and then that many bytes. The negative test must come before the casts to
// size_t, which would turn -1 into a huge length.
std::string text_field(BinReader& in, size_t max_len, const char* what) {
  const int32_t n = in.i32();
  if (n < 0) throw StreamError(std::string(what) + ": negative length");
  if (static_cast<size_t>(n) > in.left()) throw StreamError(std::string(what) + ": length past the end of the file");
  if (static_cast<size_t>(n) > max_len) throw StreamError(std::string(what) + ": longer than " + std::to_string(max_len));
  const uint8_t* p = in.view(static_cast<size_t>(n));
  std::string s(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
  // A text made of just the bytes 1 and 2 counts as empty.
  if (s.size() == 2 && s[0] == '\x01' && s[1] == '\x02') s.clear();
  return s;
}

// A file name that must stay inside its directory: an unsafe one is replaced.
std::string file_name_field(BinReader& in, const char* what, const std::string& fallback, Notes& notes) {
  std::string s = text_field(in, kMissionMaxFileName, what);
  // An empty name passes unchanged, so a caller that needs a name has to test for it, as the team
  // rows do.
  if (!s.empty() && !paths::is_safe_name(s)) {
    notes.push_back(std::string(what) + " is not a safe file name; replaced");
    return fallback;
  }
  return s;
}

// Keeps switches at exactly 0 or 1: a stored 7 becomes 1 and leaves a note.
uint8_t flag_byte(uint8_t v, const char* what, Notes& notes) {
  if (v > 1) {
    notes.push_back(std::string(what) + " byte " + std::to_string(v) + " read as 1");
    return 1;
  }
  return v;
}

// Infinities are replaced as well as NaN, so later arithmetic on dates and times starts from a
// finite number.
double finite_or_zero(double v, const char* what, Notes& notes) {
  if (std::isfinite(v)) return v;
  notes.push_back(std::string(what) + " is not a number; set to 0");
  return 0;
}

int32_t clamped(int32_t v, int32_t lo, int32_t hi, const char* what, Notes& notes) {
  if (v >= lo && v <= hi) return v;
  const int32_t c = std::clamp(v, lo, hi);
  notes.push_back(std::string(what) + " " + std::to_string(v) + " clamped to " + std::to_string(c));
  return c;
}

// One condition: the two switch bytes and, when the condition has them, its count and team.
void read_condition(BinReader& in, MissionCondition& c, bool has_count, bool has_team, const char* what,
                    Notes& notes) {
  c.active = flag_byte(in.u8(), what, notes);
  c.checked = flag_byte(in.u8(), what, notes);
  // Keeps the rule that a condition which is not active is never marked as checked.
  if (!c.active && c.checked) {
    notes.push_back(std::string(what) + ": checked but not active; read as off");
    c.checked = 0;
  }
  // Absent parts take no bytes in the stream, so these two switches must agree with those given to
  // write_condition, or every later field would be read from the wrong place.
  if (has_count) c.count = in.i32();
  if (has_team) {
    c.team = in.i32();
    if (c.team < 0 || c.team >= kMissionTeams) {
      notes.push_back(std::string(what) + ": team " + std::to_string(c.team) + " refused; condition off");
      c.team = 0;
      // A team outside the range turns the whole condition off, since putting it on team 0 would
      // make it apply to a different team. The count is kept.
      c.active = 0;
      c.checked = 0;
    }
  }
}

// The order and the has_count and has_team pairs mirror write_set. One set takes 2 + 10 + 10 + 6 +
// 6 = 34 bytes.
void read_set(BinReader& in, MissionConditionSet& s, Notes& notes) {
  read_condition(in, s.time_out, false, false, "time condition", notes);
  read_condition(in, s.deaths, true, true, "deaths condition", notes);
  read_condition(in, s.region, true, true, "region condition", notes);
  read_condition(in, s.flags_collected, true, false, "flags collected condition", notes);
  read_condition(in, s.flags_destroyed, true, false, "flags destroyed condition", notes);
}

void write_condition(BinWriter& w, const MissionCondition& c, bool has_count, bool has_team) {
  w.u8(c.active);
  w.u8(c.checked);
  if (has_count) w.i32(c.count);
  if (has_team) w.i32(c.team);
}

void write_set(BinWriter& w, const MissionConditionSet& s) {
  write_condition(w, s.time_out, false, false);
  write_condition(w, s.deaths, true, true);
  write_condition(w, s.region, true, true);
  write_condition(w, s.flags_collected, true, false);
  write_condition(w, s.flags_destroyed, true, false);
}

// The stored "count - 1" of a list of fixed-size records: -1 is the empty list. A count
// below -1 or one whose records cannot be in the bytes left is refused.
int32_t list_count(BinReader& in, size_t record_size, const char* what) {
  const int32_t last = in.i32();
  if (last < -1) throw StreamError(std::string(what) + ": count " + std::to_string(last) + " refused");
  // Widened to 64 bits before adding 1, so the largest 32-bit value cannot overflow.
  const size_t n = static_cast<size_t>(static_cast<int64_t>(last) + 1);
  // Dividing the bytes left avoids an overflowing product. With 36 bytes left and 12-byte records,
  // 3 records pass (stored as 2) and 4 are refused.
  if (n > in.left() / record_size) throw StreamError(std::string(what) + ": more records than bytes left");
  return static_cast<int32_t>(n);
}

}  // namespace

int32_t mend_default_weapon(int32_t w) {
  w = std::clamp(w, 0, kMissionWeapons - 1);
  // Tested after the clamp, so a value that the clamp moved onto the weapon without use also steps
  // down to the one below it.
  if (w == kMissionWeaponWithoutUse) w = kMissionWeaponWithoutUse - 1;
  return w;
}

int32_t mission_time_seconds(double t) {
  if (!std::isfinite(t)) return 0;
  // The time part of a date value is the distance from its whole day, for dates before
  // 1899 as well. Rounding to the millisecond keeps 11 / 86400 from becoming 10.999...
  const double frac = std::fabs(t - std::trunc(t));
  // The remainder catches a fraction that rounds up to a full day, which becomes 0 and not 86400
  // seconds. For t = -1.25 the fraction is 0.25, giving 21600000 ms and then 21600 seconds.
  const long long ms = std::llround(frac * 86400000.0) % 86400000LL;
  return static_cast<int32_t>(ms / 1000);
}

double mission_time_of_seconds(int32_t seconds) {
  int32_t s = seconds % kSecondsPerDay;
  // The C++ remainder keeps the sign, so -1 second becomes 86399, the last second of the day.
  if (s < 0) s += kSecondsPerDay;
  return static_cast<double>(s) / kSecondsPerDay;
}

// Sets only what differs from the member defaults of MissionFile.
MissionFile new_mission_defaults() {
  MissionFile m;
  m.name = "Nowa misja";
  m.author = "Autor";
  m.cursor_allowed = 1;
  return m;
}

// Never lets a StreamError out: problems come back as notes, and stopped_at tells how far the read
// got. A caller that needs a complete mission has to check that it is kEnd.
MissionReadResult read_mission_bytes(const uint8_t* data, size_t size, MissionFile& out, int character_capacity) {
  MissionReadResult r;
  if (character_capacity < 1) character_capacity = kMissionDefaultCharacterCapacity;
  BinReader in(data, size);
  // Starting from the caller's mission means that a read which stops early leaves the later fields
  // as they were.
  MissionFile m = out;
  Notes& notes = r.notes;
  // Called with the field about to be read, so after an exception stopped_at names the field that
  // failed.
  auto done = [&](MissionField next) { r.stopped_at = next; };
  try {
    char magic[10];
    in.bytes(magic, 10);
    if (std::memcmp(magic, kMissionMagic, 10) != 0) {
      notes.push_back("wrong magic");
      // The one return that leaves out untouched.
      return r;
    }
    r.magic_ok = true;
    done(MissionField::kTerrain);
    m.terrain = file_name_field(in, "terrain name", std::string(), notes);
    done(MissionField::kName);
    m.name = text_field(in, kMissionMaxText, "name");
    done(MissionField::kAuthor);
    m.author = text_field(in, kMissionMaxText, "author");
    done(MissionField::kDescription);
    m.description = text_field(in, kMissionMaxText, "description");
    done(MissionField::kCreated);
    m.created = finite_or_zero(in.f64(), "creation date", notes);
    done(MissionField::kReward);
    m.reward = in.i64();
    done(MissionField::kMusic);
    m.music = file_name_field(in, "music name", std::string(), notes);
    done(MissionField::kTimeLimit);
    {
      const uint8_t on = flag_byte(in.u8(), "time limit", notes);
      const double t = finite_or_zero(in.f64(), "time limit", notes);
      // Stored only once both parts are read, so a stop between them cannot pair a new switch with
      // an old time. The controlled character, the condition sets and the team rows follow the
      // same pattern.
      m.time_limit_on = on;
      m.time_limit = t;
    }
    done(MissionField::kControlled);
    {
      const uint8_t on = flag_byte(in.u8(), "controlled character", notes);
      const int32_t idx = in.i32();
      m.controlled_on = on;
      m.controlled = idx;
    }
    done(MissionField::kPermissions);
    {
      uint8_t p[6];
      in.bytes(p, 6);
      // The order of these addresses is the order of the bytes in the file and must match the
      // writer.
      uint8_t* dst[6] = {&m.cursor_allowed,    &m.weather_allowed, &m.drawing_allowed,
                         &m.entrances_allowed, &m.teams_allowed,   &m.moving_allowed};
      for (int i = 0; i < 6; ++i) *dst[i] = flag_byte(p[i], "permission", notes);
    }
    done(MissionField::kWin);
    {
      MissionConditionSet s;
      read_set(in, s, notes);
      m.win = s;
    }
    done(MissionField::kLose);
    {
      MissionConditionSet s;
      read_set(in, s, notes);
      m.lose = s;
    }
    done(MissionField::kPackageRate);
    m.package_rate = clamped(in.i32(), 0, kMissionPackageRateMax, "package rate", notes);
    done(MissionField::kDefaultWeapon);
    {
      const int32_t w = in.i32();
      m.default_weapon = mend_default_weapon(w);
      if (m.default_weapon != w)
        notes.push_back("default weapon " + std::to_string(w) + " mended to " + std::to_string(m.default_weapon));
    }
    done(MissionField::kAmmo);
    {
      // Checked for all slots at once, so a short file leaves the old ammunition whole instead of
      // partly replaced.
      if (in.left() < 4u * kMissionAmmoSlots) throw StreamError("ammunition: past the end of the file");
      for (int i = 0; i < kMissionAmmoSlots; ++i) {
        const int32_t a = in.i32();
        // The value has already been read at this point; skipping before the read would leave the
        // stream short of the flags.
        if (i >= kMissionWeapons) continue;  // slots past the weapons carry nothing
        m.ammo[static_cast<size_t>(i)] = mend_ammo(a);
        if (m.ammo[static_cast<size_t>(i)] != a)
          notes.push_back("ammunition of weapon " + std::to_string(i) + " (" + std::to_string(a) + ") read as -1");
      }
    }
    done(MissionField::kFlags);
    {
      // A flag is three 32-bit values, 12 bytes. The count is checked before the old list is
      // cleared, so a refused count keeps that list.
      const int32_t n = list_count(in, 12, "flags");
      m.flags.clear();
      for (int32_t i = 0; i < n; ++i) {
        MissionFlag f;
        f.x = in.i32();
        f.y = in.i32();
        f.kind = in.i32();
        if (f.kind < 0 || f.kind >= kMissionFlagKinds) {
          notes.push_back("flag of kind " + std::to_string(f.kind) + " dropped");
          ++r.flags_dropped;
        } else if (static_cast<int>(m.flags.size()) >= kMissionMaxFlags) {
          // Flags past the limit are counted without a note each; their bytes are still consumed,
          // so the regions that follow are read correctly.
          ++r.flags_dropped;
        } else {
          m.flags.push_back(f);
        }
      }
    }
    done(MissionField::kRegions);
    {
      // A region is five 32-bit values, 20 bytes.
      const int32_t n = list_count(in, 20, "regions");
      m.regions.clear();
      for (int32_t i = 0; i < n; ++i) {
        MissionRegion g;
        g.x1 = in.i32();
        g.y1 = in.i32();
        g.x2 = in.i32();
        g.y2 = in.i32();
        g.kind = in.i32();
        // Corners may be stored in any order; after the swaps x1 <= x2 and y1 <= y2 hold for every
        // region kept.
        if (g.x1 > g.x2) std::swap(g.x1, g.x2);
        if (g.y1 > g.y2) std::swap(g.y1, g.y2);
        if (g.kind != 0 && g.kind != 1) {
          notes.push_back("region of kind " + std::to_string(g.kind) + " dropped");
          ++r.regions_dropped;
        } else if (static_cast<int>(m.regions.size()) >= kMissionMaxRegions) {
          ++r.regions_dropped;
        } else {
          m.regions.push_back(g);
        }
      }
    }
    done(MissionField::kTeams);
    for (int t = 0; t < kMissionTeams; ++t) {
      MissionTeamRow row;
      row.team_file = file_name_field(in, "team file", "Ludzie", notes);
      // The fallback above covers only unsafe names, so an empty one gets the same default here,
      // without a note.
      if (row.team_file.empty()) row.team_file = "Ludzie";
      row.members = in.i32();
      row.on_screen = in.i32();
      row.defend = flag_byte(in.u8(), "kill or defend", notes);
      row.needed = in.i32();
      row.strength = in.i32();
      row.weapon = in.i32();
      row.ammo = in.i32();
      m.teams[static_cast<size_t>(t)] = row;
    }
    done(MissionField::kColours);
    for (int t = 0; t < kMissionTeams; ++t) {
      const int32_t c = in.i32();
      // Only the low 24 bits are kept: a stored -1 becomes 0xFFFFFF.
      m.colours[static_cast<size_t>(t)] = c & 0xFFFFFF;
      if (c & ~0xFFFFFF) notes.push_back("team colour " + std::to_string(t) + " masked to 24 bits");
    }
    done(MissionField::kCharacters);
    {
      // Unlike flags and regions, this list stores its plain count, so 0 is the empty list and
      // list_count does not fit.
      const int32_t k = in.i32();
      if (k < 0) throw StreamError("character count " + std::to_string(k) + " refused");
      // Checked before the old list is cleared. Each record below takes eight 32-bit values and
      // one byte.
      if (static_cast<size_t>(k) > in.left() / kMissionCharacterBytes)
        throw StreamError("characters: more records than bytes left");
      m.characters.clear();
      for (int32_t i = 0; i < k; ++i) {
        MissionCharacter c;
        c.team = in.i32();
        c.x = in.i32();
        c.y = in.i32();
        c.strength = in.i32();
        c.direction = in.i32();
        c.state = in.i32();
        c.held_kind = in.i32();
        c.held_count = in.i32();
        c.burning = in.u8();
        // Comes after the whole record is read, to keep the stream in step, and before the
        // mending, so dropped characters add no notes of their own. With a capacity of 3 and 5
        // records, the first 3 stay and one note reports 2 dropped.
        if (static_cast<int>(m.characters.size()) >= character_capacity) {
          ++r.characters_dropped;
          continue;
        }
        if (c.team < 0 || c.team >= kMissionTeams) {
          notes.push_back("character " + std::to_string(i) + ": team " + std::to_string(c.team) + " read as 0");
          c.team = 0;
        }
        if (c.direction != 1 && c.direction != -1) {
          notes.push_back("character " + std::to_string(i) + ": direction " + std::to_string(c.direction) + " mended");
          c.direction = mend_direction(c.direction);
        }
        c.state = clamped(c.state, 0, kMissionStateMax, "character state", notes);
        c.held_kind = clamped(c.held_kind, 0, kMissionHeldKindMax, "character held kind", notes);
        c.held_count = clamped(c.held_count, 0, kMissionHeldCountMax, "character held count", notes);
        c.burning = flag_byte(c.burning, "character burning", notes);
        m.characters.push_back(c);
      }
      if (r.characters_dropped > 0)
        notes.push_back(std::to_string(r.characters_dropped) + " characters past the pool dropped");
    }
    done(MissionField::kEnd);
    // Extra bytes do not make the read fail; stopped_at is already kEnd.
    if (in.left() > 0) notes.push_back(std::to_string(in.left()) + " bytes after the end ignored");
  } catch (const StreamError& e) {
    notes.push_back(std::string("read stopped: ") + e.what());
  }
  // A controlled character must be one of the characters that were kept.
  if (m.controlled_on && (m.controlled < 0 || m.controlled >= static_cast<int32_t>(m.characters.size()))) {
    notes.push_back("controlled character " + std::to_string(m.controlled) + " is not placed; control off");
    // Only the switch is cleared; the index keeps its value. This test also runs after a stopped
    // read, against whatever characters the mission holds then.
    m.controlled_on = 0;
  }
  out = std::move(m);
  return r;
}

// Any change to the order or width of a field here needs the same change in read_mission_bytes.
std::vector<uint8_t> write_mission_bytes(const MissionFile& m) {
  BinWriter w;
  w.bytes(kMissionMagic, 10);
  write_lstring(w, m.terrain);
  write_lstring(w, m.name);
  write_lstring(w, m.author);
  write_lstring(w, m.description);
  w.f64(m.created);
  w.i64(m.reward);
  write_lstring(w, m.music);
  w.u8(m.time_limit_on);
  w.f64(m.time_limit);
  w.u8(m.controlled_on);
  w.i32(m.controlled);
  w.u8(m.cursor_allowed);
  w.u8(m.weather_allowed);
  w.u8(m.drawing_allowed);
  w.u8(m.entrances_allowed);
  w.u8(m.teams_allowed);
  w.u8(m.moving_allowed);
  write_set(w, m.win);
  write_set(w, m.lose);
  w.i32(m.package_rate);
  w.i32(m.default_weapon);
  // The file has a fixed number of slots, so those past the weapons are filled with 0 to keep the
  // later fields in place.
  for (int i = 0; i < kMissionAmmoSlots; ++i) w.i32(i < kMissionWeapons ? m.ammo[static_cast<size_t>(i)] : 0);
  // Stored as count - 1, as list_count expects: an empty list writes -1 and three flags write 2.
  w.i32(static_cast<int32_t>(m.flags.size()) - 1);
  for (const MissionFlag& f : m.flags) {
    w.i32(f.x);
    w.i32(f.y);
    w.i32(f.kind);
  }
  w.i32(static_cast<int32_t>(m.regions.size()) - 1);
  for (const MissionRegion& g : m.regions) {
    w.i32(g.x1);
    w.i32(g.y1);
    w.i32(g.x2);
    w.i32(g.y2);
    w.i32(g.kind);
  }
  for (const MissionTeamRow& t : m.teams) {
    write_lstring(w, t.team_file);
    w.i32(t.members);
    w.i32(t.on_screen);
    w.u8(t.defend);
    w.i32(t.needed);
    w.i32(t.strength);
    w.i32(t.weapon);
    w.i32(t.ammo);
  }
  for (int32_t c : m.colours) w.i32(c);
  // The plain count this time, not count - 1.
  w.i32(static_cast<int32_t>(m.characters.size()));
  for (const MissionCharacter& c : m.characters) {
    w.i32(c.team);
    w.i32(c.x);
    w.i32(c.y);
    w.i32(c.strength);
    w.i32(c.direction);
    w.i32(c.state);
    w.i32(c.held_kind);
    w.i32(c.held_count);
    w.u8(c.burning);
  }
  return std::move(w.data());
}

// An empty path fails before anything is encoded.
bool save_mission_file(const std::string& real_path, const MissionFile& m) {
  if (real_path.empty()) return false;
  return write_file_atomic(real_path, write_mission_bytes(m));
}

// Gives a relative path with a backslash, so "Alfa" becomes Missions\Alfa.K6Mis. A refused name
// gives an empty string, which callers must test for.
std::string mission_path(std::string_view name) {
  if (!paths::is_safe_name(name)) return {};
  return "Missions\\" + std::string(name) + ".K6Mis";
}
