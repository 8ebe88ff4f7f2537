/*
 * Turns team files into the team records that the match runs on. check_team_files comes first: it
 * filters file_lists[3] and resets team_unpacked, whose flags share the list's indices.
 * read_all_teams then walks the ten slots and calls read_team, trying other list entries when the
 * chosen one fails. read_team resets the record, parses the file, unpacks its media to disk, loads
 * the sprites from there and copies the settings, ending with the values derived from them.
 * Because the flags belong to files and not to slots, a second slot using the same file keeps what
 * the first one unpacked.
 */
#include "characters/team_load.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/game.h"
#include "app/log.h"
#include "common/binstream.h"
#include "common/cp1250.h"
#include "common/mathutil.h"
#include "common/paths.h"
#include "common/team_file.h"
#include "common/team_unpack.h"
#include "match/match.h"

namespace fs = std::filesystem;
using namespace teamfile;

namespace {

// The caller must pass a valid why: both failure paths write to it, and success leaves it as it
// was.
bool read_team_bytes(Game& g, const std::string& name, std::vector<uint8_t>& bytes, std::string* why) {
  const std::string game_path = team_game_path(name);
  if (game_path.empty()) {
    *why = "niedozwolona nazwa";
    return false;
  }
  std::string path = paths::resolve(g.game_dir, game_path);
  if (path.empty() || !read_file(path, bytes, kMaxTeamFileSize)) {
    *why = "nie mozna odczytac pliku";
    return false;
  }
  return true;
}

// A picture loaded from an unpacked file into a sprite record. Animation strips must be 30
// wide and a positive multiple of 30 high; body-part strips hold square frames as wide as
// the picture.
bool load_team_sprite(Game& g, const std::string& game_path, bool animation, TeamSprite& out) {
  Picture pic;
  std::string err;
  std::string real = paths::resolve(g.game_dir, game_path);
  if (real.empty() || !load_tga(real, pic, &err)) {
    log_line(g, "  Blad przy wczytywaniu obrazka " + game_path + ": " + err);
    return false;
  }
  int pw = animation ? kFrameSize : pic.width;
  // The test for pw <= 0 comes before the remainder, so a zero width never divides. A zero height
  // has remainder 0 and is caught by pic.height < pw instead. A body-part strip 12 wide and 48
  // high passes with four 12 x 12 patterns.
  if ((animation && pic.width != kFrameSize) || pw <= 0 || pic.height < pw || pic.height % pw != 0) {
    log_line(g, "  Obrazek " + game_path + " ma zle wymiary (" + std::to_string(pic.width) + "x" +
                    std::to_string(pic.height) + "), pominiety");
    return false;
  }
  // Nothing is written to out before this point, so a refused picture leaves the record as the
  // caller prepared it.
  out = TeamSprite{};
  out.pattern_w = pw;
  out.pattern_h = pw;
  out.half_w = pw / 2;
  out.half_h = pw / 2;
  out.pattern_count = pic.height / pw;
  if (g.device) {
    out.image = g.device->create_image(pic.width, pic.height, pic.pixels.data(), pw, pw);
    if (!out.image) {
      log_line(g, "  Blad przy tworzeniu tekstury obrazka " + game_path + ": " + g.device->error());
      out = TeamSprite{};
      return false;
    }
  }
  // Moved last, because the size sums and create_image above still read pic.
  out.pixels = std::move(pic);
  return true;
}

// Swaps red and blue and drops alpha: 0xFFFF8000 becomes 0x0080FF. Being its own mirror, it would
// turn the result back again, apart from the alpha.
uint32_t windows_colour(uint32_t argb) {
  return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF);
}

}  // namespace

// The picture is drawn on the first call and kept in a static, so the returned reference stays
// valid for later callers.
const Picture& blood_stamp_picture() {
  static const Picture pic = [] {
    Picture p;
    p.width = 6;
    p.height = 30;
    p.pixels.assign(6 * 30, 0xFFFF00FFu);
    for (int s = 0; s < 5; ++s) {
      const int n = s + 2;
      // c is the middle of the n x n block and r its radius with a small margin. For n = 5, c is 2
      // and r is 2.65, so a corner at distance 2.83 stays magenta. For n = 3 a corner at 1.41
      // fails the fixed limit of 1.3, which leaves a plus shape.
      const double c = (n - 1) / 2.0;
      const double r = n / 2.0 + 0.15;
      for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
          double dx = x - c, dy = y - c;
          double d = std::sqrt(dx * dx + dy * dy);
          // Round splats; the two smallest are solid squares with clipped corners.
          if (n > 3 ? d > r : (n == 3 && d > 1.3)) continue;
          // Light from the top left: a bright highlight, a mid body and a darker rim.
          double light = 0.75 - (dx + dy) * 0.08 - (d / r) * 0.25;
          // The clamp keeps v within 89..255. For n = 2 the top-left pixel gets light 0.676 and v
          // = 172, the bottom-right one 0.516 and v = 132. Multiplying by 0x010101 copies v into
          // the three colour channels.
          int v = static_cast<int>(std::lround(std::clamp(light, 0.35, 1.0) * 255));
          // For n = 4 this picks just pixel (1, 1), whose distance 0.71 is under 2.15 * 0.45 =
          // 0.97.
          if (n >= 4 && dx < 0 && dy < 0 && d < r * 0.45) v = 255;
          p.at(x, 6 * s + y) = 0xFF000000u | (static_cast<uint32_t>(v) * 0x010101u);
        }
      }
    }
    return p;
  }();
  return pic;
}

void make_blood_stamps(Game& g, int slot, int32_t colour) {
  if (slot < -1 || slot > 9) return;
  Tdruzyna& t = g.team(slot);
  t.blood_colour = colour;
  const Picture& pic = blood_stamp_picture();
  // A stamp is a 7 x 7 array but stamp s fills just its first s + 2 rows and columns, so the rest
  // must be set to "no blood" beforehand.
  for (auto& stamp : t.blood_stamps)
    for (auto& row : stamp) row.fill(static_cast<int32_t>(kBloodStampNone));
  for (int s = 0; s < 5; ++s) {
    const int n = s + 2;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        uint32_t c = windows_colour(pic.at(x, 6 * s + y));
        uint32_t out = kBloodStampNone;
        // The comparison has no alpha byte because windows_colour removed it; magenta reads the
        // same in both channel orders.
        if (c != 0xFF00FFu) {
          // This is a bitwise mask, not a scaling. Grey 0x848484 with colour 208 (0x0000D0) gives
          // 0x84 & 0xD0 = 0x80 in the low byte, which ends up as 0xFF800000.
          uint32_t m = c & static_cast<uint32_t>(colour) & 0xFFFFFFu;
          // Windows colour (red low) -> A8R8G8B8 (red in bits 16-23).
          out = 0xFF000000u | ((m & 0xFF) << 16) | (m & 0xFF00) | ((m >> 16) & 0xFF);
        }
        t.blood_stamps[static_cast<size_t>(s)][static_cast<size_t>(y)][static_cast<size_t>(x)] =
            static_cast<int32_t>(out);
      }
    }
  }
  log_line(g, "Tworzenie sprajtow krwi druzyny " + std::to_string(slot));
}

std::string check_team_files(Game& g) {
  std::vector<std::string>& list = g.file_lists[3];
  std::vector<std::string> usable;
  for (const std::string& name : list) {
    std::vector<uint8_t> bytes;
    std::string why;
    TeamFile tf;
    TeamReadOptions opt;
    opt.load_files = false;
    // The second call runs only if the first succeeded, so why holds the reason of the step that
    // failed.
    if (read_team_bytes(g, name, bytes, &why) && read_team_file(bytes, tf, opt, &why)) {
      usable.push_back(name);
    } else {
      log_line(g, "Pominiety uszkodzony plik druzyny " + name + ": " + why);
    }
  }
  list = std::move(usable);
  // Sized after the list is replaced, since a flag is found by the index in the filtered list.
  // Zeroing them makes the first read of an entry in this run unpack its files afresh.
  g.team_unpacked.assign(list.size(), 0);
  if (list.empty()) return cp1250::from_utf8("Brak plików z drużynami!");
  return "";
}

bool read_team(Game& g, int slot, const std::string& name, int file_index) {
  if (slot < 0 || slot > 9) return false;
  Tdruzyna& t = g.team(slot);
  log_line(g, "Wczytywanie druzyny " + std::to_string(slot) + ": " + name);

  // The previous team's sounds are dropped; the sound system reloads from sound_files.
  if (t.sounds_loaded) log_line(g, " czyszczenie dzwiekow");
  // The reset runs before the file is opened, so a failed read does not leave the previous team's
  // pictures, points or texts behind. Strength, speed, ammunition, blood colour and friends are
  // not part of it; they change after a successful parse.
  t.sound_files.fill(std::string());
  t.sounds_loaded = 0;

  // Defaults.
  t.name = name;
  t.anim_delays.fill(2);
  t.anim_points.fill(TeamAnimPoints{});
  t.anim_pattern_count.fill(0);
  t.gore_parts.fill(TeamGorePart{});
  for (TeamSprite& s : t.anims) s = TeamSprite{};
  for (TeamSprite& s : t.gore_sprites) s = TeamSprite{};
  // One entry with no frames keeps the list from being empty when the read fails; a successful
  // read replaces it with the file's own entries.
  t.idle_anims.assign(1, TeamIdleAnim{0, 0, 0, 1});
  for (auto& v : t.body_points) v.clear();
  for (auto& v : t.hold_points) v.clear();
  for (auto& v : t.bubble_texts) v.clear();

  std::vector<uint8_t> bytes;
  std::string why;
  if (!read_team_bytes(g, name, bytes, &why)) {
    log_line(g, "Blad przy wczytywaniu druzyny " + name + ": " + why);
    return false;
  }
  TeamFile tf;
  TeamReadOptions opt;
  opt.load_files = false;  // copied straight from the buffer when unpacking
  opt.log = [&g](const std::string& line) { log_line(g, line); };
  if (!read_team_file(bytes, tf, opt, &why)) {
    log_line(g, "Blad przy wczytywaniu druzyny " + name + ": " + why);
    return false;
  }

  // An index outside the flags is accepted: the team still loads, but its files are unpacked in
  // full and no flag is set.
  const bool indexed = file_index >= 0 && static_cast<size_t>(file_index) < g.team_unpacked.size();
  bool unpacked = indexed && g.team_unpacked[static_cast<size_t>(file_index)];
  // A folder created now (none was there, or it was removed behind the game's back) holds
  // nothing yet, whatever the flag says.
  std::error_code ec;
  const std::string dir = paths::resolve(g.game_dir, "Teams\\" + name);
  if (dir.empty()) return false;
  // The overload with ec reports errors as false instead of throwing, so an unreadable folder is
  // treated like a missing one.
  if (!fs::is_directory(dir, ec)) {
    unpacked = false;
    if (indexed) g.team_unpacked[static_cast<size_t>(file_index)] = 0;
  }
  if (unpacked)
    log_line(g, "Druzyna \"" + name +
                    "\" juz jest rozpakowana, pominiete zostanie wypakowywanie jej plikow dla przyspieszenia "
                    "wczytywania!");
  TeamUnpackOptions uo;
  uo.keep_existing = unpacked;  // a file deleted behind the game's back is unpacked again
  uo.log = [&g](const std::string& line) { log_line(g, line); };
  // tf was read with load_files off, so the media still sit in bytes; the buffer must live until
  // this call is done.
  const TeamUnpackResult un = unpack_team(g.game_dir, name, tf, &bytes, uo);
  if (!un.folder_ok) return false;

  // The index runs through animations, then body parts, then sounds, and the subtractions turn it
  // into each array's own index. The result of load_team_sprite is ignored on purpose of the
  // defaults: a refused picture keeps the empty sprite with pattern_count 0 and the team still
  // loads.
  for (int i = 0; i < kFileCount; ++i) {
    const std::string& game_path = un.game_paths[static_cast<size_t>(i)];
    if (game_path.empty()) continue;
    if (i < kAnimCount) {
      load_team_sprite(g, game_path, true, t.anims[static_cast<size_t>(i)]);
    } else if (i < kAnimCount + kPartCount) {
      load_team_sprite(g, game_path, false, t.gore_sprites[static_cast<size_t>(i - kAnimCount)]);
    } else {
      t.sound_files[static_cast<size_t>(i - kAnimCount - kPartCount)] = game_path;
    }
  }
  t.sounds_loaded = 1;
  // Must follow the sprite loading; team_anim_frames reads this copy, and a strip that failed
  // gives 0 there.
  for (int a = 0; a < kAnimCount; ++a) t.anim_pattern_count[static_cast<size_t>(a)] = t.anims[static_cast<size_t>(a)].pattern_count;

  t.initial_strength = tf.params[kInitialStrength];
  t.max_strength = tf.params[kMaxStrength];
  t.max_oxygen = tf.params[kMaxOxygen];
  // These three are percentages in the file: 125 becomes 1.25.
  t.speed = tf.params[kSpeed] / 100.0;
  t.weight = tf.params[kWeight] / 100.0;
  t.punch = tf.params[kBlow] / 100.0;
  // Relies on the four ammunition parameters standing next to one another, starting at
  // kMaxGrenades.
  for (int k = 0; k < 4; ++k) t.max_ammo[static_cast<size_t>(k)] = tf.params[static_cast<size_t>(kMaxGrenades + k)];

  for (int a = 0; a < kAnimCount; ++a) {
    const TeamAnimSettings& s = tf.anims[static_cast<size_t>(a)];
    t.anim_delays[static_cast<size_t>(a)] = s.delay;
    t.anim_points[static_cast<size_t>(a)] = TeamAnimPoints{s.hit_dx, s.hit_dy, s.action_frame, s.push_dx, s.push_dy};
  }
  for (int p = 0; p < kPartCount; ++p) {
    const TeamPartSettings& s = tf.parts[static_cast<size_t>(p)];
    TeamGorePart& gp = t.gore_parts[static_cast<size_t>(p)];
    gp.x = s.x;
    gp.y = s.y;
    gp.frame = s.frame;
    gp.anchor_x = s.anchor_x;
    gp.anchor_y = s.anchor_y;
  }
  for (int a = 0; a < kAnimCount; ++a) {
    const auto& src = tf.frames[static_cast<size_t>(a)];
    auto& body = t.body_points[static_cast<size_t>(a)];
    auto& hold = t.hold_points[static_cast<size_t>(a)];
    // Both lists get one entry per frame record of the file, while pattern_count comes from the
    // picture's height, so the list's own size is the bound to check when indexing.
    body.resize(src.size());
    hold.resize(src.size());
    for (size_t f = 0; f < src.size(); ++f) {
      body[f] = TeamBodyPoint{src[f].body_x, src[f].body_y, src[f].body_angle};
      hold[f] = TeamBodyPoint{src[f].hold_x, src[f].hold_y, src[f].hold_angle};
    }
    log_line(g, "  Ustawienie animacji " + std::to_string(a) + ", klatek " + std::to_string(src.size()));
  }
  t.idle_anims.resize(tf.idle.size());
  for (size_t i = 0; i < tf.idle.size(); ++i) {
    const TeamIdleEntry& e = tf.idle[i];
    t.idle_anims[i] = TeamIdleAnim{e.first_frame, e.frame_count, e.delay, e.play_once};
  }

  // Also stores the blood colour in the record, which is why it is not copied with the other
  // settings.
  make_blood_stamps(g, slot, tf.blood_colour);
  t.start_kind = 1;
  t.start_count = 0;
  t.wanted_count = 0;
  // A freshly read team is friendly to itself alone.
  t.friends.fill(0);
  t.friends[static_cast<size_t>(slot)] = 1;
  // Set after the parse and the unpacking went through, so a file that failed earlier is not taken
  // for unpacked by a later read.
  if (indexed) g.team_unpacked[static_cast<size_t>(file_index)] = 1;

  // Part 1 is the reference point, so it is skipped and keeps angle and distance 0. With the torso
  // at (10, 10) and a part at (14, 15) the offsets are 4 and 5, the length 6.40, and the stored
  // distance 6. The positions must have been copied from the file before this.
  const TeamGorePart torso = t.gore_parts[1];
  for (int p = 0; p < kPartCount; ++p) {
    if (p == 1) continue;
    TeamGorePart& gp = t.gore_parts[static_cast<size_t>(p)];
    double dx = gp.x - torso.x, dy = gp.y - torso.y;
    gp.angle = angle_to(dx, dy);
    gp.distance = static_cast<int32_t>(std::trunc(std::sqrt(dx * dx + dy * dy)));
  }

  for (int d = 0; d < kBubbleListCount; ++d) {
    const auto& list = tf.bubbles[static_cast<size_t>(d)];
    log_line(g, std::to_string(d) + ") ilosc=" + std::to_string(list.size()));
    // Moves list d to the state number it belongs to. States without a list stay empty from the
    // reset, and say() does nothing for them.
    t.bubble_texts[static_cast<size_t>(kBubbleListSlot[d])] = list;
  }
  return true;
}

std::string read_all_teams(Game& g) {
  const std::vector<std::string>& list = g.file_lists[3];
  // Unlike the assign in check_team_files, resize keeps the flags already set and adds zeroes for
  // new entries.
  if (g.team_unpacked.size() != list.size()) g.team_unpacked.resize(list.size(), 0);
  if (list.empty()) return cp1250::from_utf8("Brak plików z drużynami!");
  std::vector<std::string> damaged;  // the files that could not be read, in the order met
  // Several slots can meet the same damaged file, so a name is noted once; otherwise the count in
  // the final message would be too high.
  auto note_damaged = [&](const std::string& name) {
    if (std::find(damaged.begin(), damaged.end(), name) == damaged.end()) damaged.push_back(name);
  };
  for (int slot = 0; slot < 10; ++slot) {
    // With three files in the list, slot 7 with an index out of range gets entry 7 % 3 = 1.
    Tdruzyna& t = g.team(slot);
    // A choice beyond the list (files were removed) wraps, so the teams still differ.
    if (t.file_index < 0 || static_cast<size_t>(t.file_index) >= list.size())
      t.file_index = static_cast<int32_t>(static_cast<size_t>(slot) % list.size());
    // A reference to the list entry, not to file_index, so it still names the damaged file after
    // the fallback below changes the index.
    const std::string& chosen = list[static_cast<size_t>(t.file_index)];
    if (read_team(g, slot, chosen, t.file_index)) continue;
    note_damaged(chosen);
    bool ok = false;
    // The search starts from the top of the list each time, so two slots with damaged files can
    // end up playing the same team.
    for (size_t i = 0; i < list.size() && !ok; ++i) {
      if (static_cast<int>(i) == t.file_index) continue;
      if (read_team(g, slot, list[i], static_cast<int>(i))) {
        // Keeping the new index makes the next loading of this slot start with the file that
        // worked.
        t.file_index = static_cast<int32_t>(i);
        ok = true;
      } else {
        note_damaged(list[i]);
      }
    }
    if (!ok) {
      // Not one team file can be read: the message names them (the log says why each).
      std::string names;
      // Names at most three files: with five damaged ones the message lists three and adds " i 2
      // innych".
      for (size_t k = 0; k < damaged.size() && k < 3; ++k) names += (k ? ", " : "") + team_game_path(damaged[k]);
      if (damaged.size() > 3) names += cp1250::from_utf8(" i ") + std::to_string(damaged.size() - 3) + " innych";
      return cp1250::from_utf8("Żaden plik drużyny nie daje się odczytać: ") + names + ".";
    }
    // The game goes on with another team in this slot: the player is told which.
    const std::string notice = cp1250::from_utf8("Uszkodzony plik drużyny ") + team_game_path(chosen) +
                               cp1250::from_utf8(": drużyna ") + std::to_string(slot + 1) +
                               cp1250::from_utf8(" gra jako ") + list[static_cast<size_t>(t.file_index)] + ".";
    log_line(g, "Druzyna " + std::to_string(slot) + ": plik " + chosen + " uszkodzony, zamiast niego " +
                    list[static_cast<size_t>(t.file_index)]);
    post_notice(g, notice);
  }
  // Reached once the ten slots are filled; the early returns leave the mark unchanged.
  g.teams_loaded = 1;
  return "";
}
