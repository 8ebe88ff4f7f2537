/*
 * Builds the default team files from a table of looks, parameters and voices, and writes them with
 * the other files that depend on them. build_default_team turns one table row into a complete
 * TeamFile: its bone pictures feed both the animations and the body parts, then sounds, parameters
 * and speech bubbles are added. generate_teams saves the teams, the default bone pictures and the
 * animation sources, and finally a settings file if none exists. That last step looks the teams up
 * in a directory listing, so it must follow the writing of the team files.
 */
#include "teams.h"

#include <algorithm>
#include <cstdio>

#include "common/anim_file.h"
#include "common/config.h"
#include "common/paths.h"
#include "common/cp1250.h"
#include "common/wav.h"
#include "content.h"
#include "team_anims.h"
#include "team_art.h"
#include "voice.h"

namespace {

// A row's index is the team number used throughout: it picks the game slot, the bubble texts and
// the variants in team_sound.
struct TeamDef {
  // Goes into the team file without conversion and also forms the file name, so keep it plain
  // ASCII, unlike the motto, which is converted to code page 1250.
  const char* name;
  const char* motto;  // a line of its own for the idle bubbles (UTF-8)
  TeamLook look;
  // Parameters: initial strength, max strength, oxygen, speed, weight, blow.
  int strength, max_strength, oxygen, speed, weight, blow;
  // Red is in the low byte here, the reverse of the look's 0xRRGGBB: 0x2000C8 means red 0xC8 and
  // blue 0x20.
  int blood;  // Windows colour value
  voice::Speaker voice;
};

// Clothing follows the default team colours of the ten slots.
const TeamDef kTeams[kDefaultTeamCount] = {
    {"Czerwoni", "Gramy dalej!",
     {0xF0C8A0, 0x5A3418, 0xD02A22, 0x34405E, 0x2A2220, 0xE0302A, 0xF4F0E8, false, Headwear::kCap},
     100, 500, 100, 105, 100, 100, 0x0000BB, {128, 1.00, 0.06, 0.05, 11}},
    {"Niebiescy", "Trening czyni mistrza!",
     {0xC8946A, 0x1E1612, 0x2A58D8, 0xE8E8E8, 0xF0F0F0, 0x2A58D8, 0xF2F2F2, false, Headwear::kHeadband},
     95, 500, 110, 115, 90, 95, 0x0000C0, {155, 1.06, 0.08, 0.02, 23}},
    {"Zieloni", "Punk nie umarł!",
     {0xF2D0B0, 0x38E038, 0x2E9A3A, 0x1E1E24, 0x3A2A24, 0x38E038, 0x38E038, true, Headwear::kMohawk},
     100, 500, 95, 110, 95, 110, 0x0000B0, {118, 0.98, 0.1, 0.12, 37}},
    {"Kanarki", "Kask zawsze na głowie!",
     {0xE0B088, 0x6A4A2A, 0xF2D020, 0x3A5A9A, 0x5A3A1E, 0xF8D818, 0xE0E0D8, false, Headwear::kHardHat},
     110, 520, 100, 95, 115, 115, 0x0000BB, {102, 0.95, 0.07, 0.15, 41}},
    {"Fiolki", "Ale mam fryzurę!",
     {0xF6D8C4, 0xB83A20, 0xC03AC8, 0x4A2A5A, 0xE04AB0, 0xF8E040, 0xF8E040, false, Headwear::kLongHair},
     90, 480, 105, 120, 85, 90, 0x2000C8, {215, 1.22, 0.12, 0.02, 53}},
    {"Partyzanci", "Melduję gotowość!",
     {0xD8A878, 0x2A2018, 0x3E7A30, 0x4A5A2E, 0x2A2418, 0x4E6A2E, 0x2E3E1A, true, Headwear::kHelmet},
     115, 520, 100, 95, 110, 105, 0x0000A8, {110, 0.97, 0.06, 0.2, 67}},
    {"Szarzy", "Za moich czasów...",
     {0xE8C0A0, 0x9A9A9A, 0x5A5A5E, 0x3A3A3E, 0x1E1E1E, 0x6A6A70, 0x4A4A50, true, Headwear::kFlatCap},
     105, 500, 85, 90, 105, 100, 0x000098, {95, 0.93, 0.14, 0.3, 71}},
    {"Marynarze", "Ahoj, szczury lądowe!",
     {0xD09470, 0x3A2414, 0x4A98F8, 0xF0F0F0, 0x1E1E2E, 0xF6F6F6, 0x1E3A8A, false, Headwear::kSailor},
     100, 500, 130, 100, 100, 100, 0x0000BB, {140, 1.02, 0.07, 0.05, 83}},
    {"Lesnicy", "Szumią drzewa...",
     {0x8A5A3A, 0x14100C, 0x1E5A2A, 0x5A4028, 0x3A2A18, 0xC83A2A, 0xF2F2F2, true, Headwear::kBeanie},
     105, 510, 95, 100, 105, 105, 0x0000B4, {120, 1.0, 0.09, 0.08, 97}},
    {"Kowboje", "Gdzie mój koń?",
     {0xC88C60, 0x4A2A14, 0x9A9272, 0x3A4E78, 0x6A3A1A, 0x8A5A2E, 0x2A1A0E, true, Headwear::kCowboy},
     110, 500, 90, 105, 110, 110, 0x0000BB, {108, 0.96, 0.1, 0.18, 101}},
};

// Indexed by animation number, so the order must match the animations. Leaving out a name would
// shift those after it and put a null pointer at the end.
const char* const kAnimFileNames[teamfile::kAnimCount] = {
    "stoi", "idzie", "biegnie", "rzuca_granatem", "cieszy_sie", "trzyma", "plynie_w_bok",
    "panikuje", "kopie", "strzela_z_karabinu", "nurkuje", "bije", "wyrzuca", "obraca_sie",
    "spada", "wali_z_grzywy", "pokazuje", "skacze", "wspina_sie"};

// Speech bubbles: pools per situation; each team takes five of each plus its motto.
const std::vector<std::vector<const char*>> kBubblePools = {
    {"Nudzę się...", "Kiedy coś się wydarzy?", "Ale cisza.", "Hmm...", "Chce mi się spać.",
     "Ładna dziś pogoda.", "Gdzie są wszyscy?", "Ziew!"},
    {"Ej, uważaj!", "Swój, swój!", "Na kogo się zamierzasz?", "Auć! Za co?", "Ślepy jesteś?",
     "Jeszcze raz i oddam!", "Zdrajca!"},
    {"Masz prezent!", "Łap!", "Niespodzianka!", "Uwaga, leci!", "To dla ciebie!", "Ognia!", "Padnij!"},
    {"Hura!", "Tak jest!", "Jeden mniej!", "Wygrywamy!", "Ha, ha!", "Brawo my!", "Jeszcze!"},
    {"Co by tu z tym zrobić?", "Ciężkie to!", "Moje!", "Ładne znalezisko.", "Komu, komu?", "Nie oddam!"},
    {"Ratunku!", "Aaaa!", "Mamo!", "Uciekać!", "Pali się!", "Nie chcę umierać!", "Pomocy!"},
    {"A masz!", "Precz!", "Nie potrzebuję tego.", "Hop!", "Leci!", "Łap to!"},
    {"Tam jest!", "Bierzcie go!", "Do ataku!", "Za mną!", "Na niego!", "Widzę wroga!"}};

using voice::Segment;

// Builds sound k as floating-point samples, spoken segments with effects mixed in, and converts
// the result once at the end. The team number varies some sounds beyond what the speaker does.
std::vector<int16_t> team_sound(int k, const voice::Speaker& sp, int team) {
  using voice::bubbles;
  using voice::mix;
  using voice::speak;
  using voice::thud;
  // Derived from speaker and sound number only, so a rebuild gets the same seeds while the sounds
  // of one speaker get different ones.
  const uint32_t seed = sp.seed * 31u + static_cast<uint32_t>(k);
  std::vector<float> x;
  switch (k) {
    case 0: x = speak(sp, {{"a", 0.16, 1.55, 1.15, 0.9, 0.7}, {"u", 0.07, 1.15, 1.0, 0.6, 0.0}}); break;
    case 1: x = speak(sp, {{"a", 0.08, 1.3, 1.45, 0.8, 1.0}, {"u", 0.05, 1.45, 1.35, 0.9, 0.8}, {"a", 0.16, 1.35, 0.9, 0.9, 0.0}}); break;
    case 2: x = speak(sp, {{"h", 0.03, 1, 1, 0.3, 0.6}, {"u", 0.13, 1.25, 0.9, 1.0, 0.5}, {"h", 0.07, 1, 1, 0.4, 0.0}}); break;
    // The first argument rises by 3 per team, from 85 for team 0 to 112 for team 9.
    case 3: x = thud(85 + team * 3, 0.28, 0.6, seed); break;
    case 4: x = speak(sp, {{"a", 0.12, 1.5, 1.8, 0.7, 1.0}, {"a", 0.55, 1.8, 0.6, 1.0, 0.0}, {"h", 0.1, 1, 1, 0.2, 0.0}}); break;
    case 5:
      // Even and odd teams say different phrases here, as they do in case 13.
      if (team % 2 == 0)
        x = speak(sp, {{"h", 0.05, 1, 1, 0.3, 0.5}, {"u", 0.1, 1.1, 1.2, 0.8, 0.9}, {"y", 0.03, 1.2, 1.25, 0.6, 0.6},
                       {"a", 0.28, 1.35, 1.7, 1.0, 0.0}});
      else
        x = speak(sp, {{"i", 0.06, 1.2, 1.2, 0.5, 0.8}, {"u", 0.1, 1.2, 1.3, 0.9, 0.8}, {"p", 0.03, 1, 1, 0.5, 0.0},
                       {"i", 0.24, 1.45, 1.75, 1.0, 0.0}});
      break;
    case 6:
      x = speak(sp, {{"a", 0.18, 1.8, 2.05, 0.8, 1.0}, {"-", 0.04, 1, 1, 0, 0}, {"a", 0.18, 2.0, 1.9, 1.0, 0.9},
                     {"-", 0.04, 1, 1, 0, 0}, {"a", 0.3, 2.1, 1.6, 1.0, 0.0}});
      break;
    case 7:
      x = speak(sp, {{"h", 0.04, 1, 1, 0.4, 0.7}, {"y", 0.1, 1.0, 0.8, 0.9, 0.0}});
      // The offset is counted in samples, so the time of 0.05 seconds is multiplied by the rate;
      // the thud joins the voice instead of following it.
      mix(x, thud(120, 0.2, 0.35, seed), static_cast<size_t>(0.05 * voice::kRate), 0.8);
      break;
    case 8:
      x = speak(sp, {{"o", 0.38, 1.0, 0.85, 0.4, 0.3}});
      mix(x, bubbles(0.55, 9, seed), 0, 1.0);
      break;
    case 9:
      x = speak(sp, {{"o", 0.2, 1.25, 1.1, 0.6, 0.7}, {"u", 0.5, 1.0, 0.6, 0.7, 0.0}});
      mix(x, bubbles(0.95, 18, seed), 0, 1.0);
      break;
    case 10:
      x = speak(sp, {{"h", 0.03, 1, 1, 0.4, 0.7}, {"a", 0.08, 1.1, 0.9, 0.9, 0.0}});
      mix(x, thud(150, 0.15, 0.7, seed), static_cast<size_t>(0.03 * voice::kRate), 1.0);
      break;
    case 11: x = speak(sp, {{"h", 0.05, 1, 1, 0.3, 0.6}, {"o", 0.09, 1.2, 1.3, 1.0, 0.8}, {"p", 0.04, 1, 1, 0.6, 0.0}}); break;
    case 12:
      x = speak(sp, {{"h", 0.04, 1, 1, 0.3, 0.6}, {"y", 0.06, 1.2, 1.3, 0.8, 0.9}, {"a", 0.16, 1.3, 1.0, 1.0, 0.0}});
      mix(x, thud(70, 0.22, 0.4, seed), static_cast<size_t>(0.2 * voice::kRate), 1.0);
      break;
    case 13:
      if (team % 2 == 0)
        x = speak(sp, {{"t", 0.03, 1, 1, 0.7, 0.0}, {"a", 0.15, 1.25, 1.0, 1.0, 0.7}, {"u", 0.06, 1.0, 0.95, 0.5, 0.0}});
      else
        x = speak(sp, {{"h", 0.05, 1, 1, 0.3, 0.6}, {"e", 0.12, 1.2, 1.35, 1.0, 0.8}, {"i", 0.06, 1.35, 1.3, 0.7, 0.0}});
      break;
    case 14:
      for (int c = 0; c < 3; ++c) {
        // Three bursts are appended one after the other, each ending in a "-" segment; the
        // changing value of the "h" segment goes 1.0, 0.8, 0.6.
        std::vector<float> one = speak(sp, {{"k", 0.025, 1, 1, 1.0, 0.0}, {"h", 0.11, 1, 1, 1.0 - c * 0.2, 0.1},
                                            {"-", 0.09, 1, 1, 0, 0}});
        x.insert(x.end(), one.begin(), one.end());
      }
      break;
    default:
      x = speak(sp, {{"o", 0.08, 1.7, 1.7, 0.8, 1.0}, {"u", 0.22, 1.65, 1.2, 1.0, 0.0}});
      break;
  }
  return voice::finish(x);
}

}  // namespace

// The index is not checked: i must be from 0 to kDefaultTeamCount - 1, and the same holds for
// build_default_team.
std::string default_team_name(int i) { return kTeams[i].name; }

std::string animation_source_name(int anim) {
  char buf[8];
  // Two digits keep the files in animation order when sorted by name: animation 7 becomes
  // "07_panikuje.anpst".
  std::snprintf(buf, sizeof buf, "%02d_", anim);
  return std::string(buf) + kAnimFileNames[anim] + ".anpst";
}

TeamFile build_default_team(int i) {
  const TeamDef& d = kTeams[i];
  TeamFile t;
  t.name = d.name;
  t.author = cp1250::from_utf8("Generator zawartości");
  t.created = 46000.5 + i;  // a fixed date keeps the files reproducible
  // Drawn once and shared by the animations and the body parts, so both wear the same clothes.
  const std::vector<Tobr> pics = make_bone_pictures(d.look);
  for (int a = 0; a < teamfile::kAnimCount; ++a) {
    Animation anim = build_animation(a, pics);
    t.set_file(teamfile::anim_file(a), export_strip(anim, true));
    // The points must come from the same posed animation as the strip above, because they are
    // stored per frame and have to match its pictures.
    AnimDerived dp = derive_points(a, anim);
    t.anims[static_cast<size_t>(a)] = dp.settings;
    t.frames[static_cast<size_t>(a)] = dp.frames;
  }
  BodyParts parts = build_body_parts(pics);
  for (int p = 0; p < teamfile::kPartCount; ++p) {
    t.set_file(teamfile::part_file(p), encode_strip(parts.frames[static_cast<size_t>(p)]));
    t.parts[static_cast<size_t>(p)] = parts.settings[static_cast<size_t>(p)];
  }
  for (int s = 0; s < teamfile::kSoundCount; ++s)
    t.set_file(teamfile::sound_file(s), encode_wav16(team_sound(s, d.voice, i), voice::kRate, 1));
  // The values go in by position: six from the table row in the order of TeamDef, then four that
  // are the same for every default team.
  t.params = {d.strength, d.max_strength, d.oxygen, d.speed, d.weight, d.blow, 10, 7, 30, 2};
  t.blood_colour = d.blood;
  t.idle = idle_entries();
  // List l is filled from pool l, so t.bubbles needs a list for each pool, and the order of the
  // pools decides which situation a text belongs to.
  for (size_t l = 0; l < kBubblePools.size(); ++l) {
    const auto& pool = kBubblePools[l];
    auto& list = t.bubbles[l];
    // Takes five texts in steps of three, wrapping round, from a start that depends on team and
    // list. Team 1 in list 0, with a pool of eight, takes 2, 5, 0, 3 and 6.
    for (size_t k = 0; k < 5; ++k) list.push_back(cp1250::from_utf8(pool[(static_cast<size_t>(i) * 2 + k * 3 + l) % pool.size()]));
    // The first pool holds the idle texts, so the motto joins that list as its sixth entry.
    if (l == 0) list.push_back(cp1250::from_utf8(d.motto));
    // No duplicates within a list (the editor keeps one copy of a text).
    std::vector<std::string> uniq;
    // Keeps the first copy of each text in its original order. Repeats arise when the steps of
    // three come round to an index already taken, as in a pool of six.
    for (const std::string& s : list)
      if (std::find(uniq.begin(), uniq.end(), s) == uniq.end()) uniq.push_back(s);
    list = uniq;
  }
  return t;
}

namespace {

void generate_teams(Content& c) {
  for (int i = 0; i < kDefaultTeamCount; ++i) {
    TeamFile t = build_default_team(i);
    // The name here must be spelled as in the search for each slot's file below, which compares
    // whole file names.
    c.write("Teams\\" + default_team_name(i) + ".k6p", write_team_file(t));
  }
  // The animator's default bone pictures, beside the programs, and the animation sources of
  // the first team in "Animacje\".
  const std::vector<Tobr> pics = make_bone_pictures(kTeams[0].look);
  // Stored bottom-up (as the animator's picture loader expects rows in the file).
  for (int k = 0; k < kDefaultPictureCount; ++k)
    c.write(kDefaultPictureNames[k], encode_strip({picture_from_tobr(pics[static_cast<size_t>(k)])}));
  // Built from the first team's pictures, so these sources show the same poses and clothes as the
  // strips in that team's file.
  for (int a = 0; a < teamfile::kAnimCount; ++a)
    c.write("Animacje\\" + animation_source_name(a), write_animation(build_animation(a, pics)));

  // The game lists team files alphabetically and slot t starts with the t-th one; the
  // default teams are dressed in the default colours of slots 0..9, so a first game's
  // settings pick each slot's own team. Settings a player already has are kept.
  if (paths::exists(c.out_dir(), "K6normkonfig.kfg")) return;
  // Read only after the team files are written, and relied on to be in the game's own order. Team
  // files already in the folder count too and shift the numbers, so the indices cannot be fixed in
  // advance.
  const std::vector<std::string> files = paths::list(c.out_dir(), "Teams", "*.k6p");
  GameSettings s;
  for (int t = 0; t < kDefaultTeamCount; ++t) {
    // Turns the slot's team into its place in the listing. With just the ten default files,
    // "Niebiescy.k6p" sorts seventh, so slot 1 stores 6; a name that is not found leaves the
    // slot's default value.
    const std::string want = default_team_name(t) + ".k6p";
    for (size_t i = 0; i < files.size(); ++i)
      if (files[i] == want) s.teams.files[static_cast<size_t>(t)] = static_cast<int32_t>(i);
  }
  c.write("K6normkonfig.kfg", write_game_settings(s));
}

REGISTER_GENERATOR(teams, 60, generate_teams);

}  // namespace
