/*
 * Loads wave files into indexed collections and plays them on a fixed table of audio sources. A
 * play request passes `playable`, gets its gain and pitch from `params_for`, and ends in
 * `start_on_free_source`, which binds a source to the sound. That binding is kept on both sides:
 * the entry remembers its source and the channel remembers its owner. Moving, stopping and
 * querying a sound act on the source while the two still agree. `open_sound` has to run before the
 * loaders, because they produce empty entries while `g.audio` is null.
 */
#include "sound/sound.h"

#include <algorithm>

#include "app/game.h"
#include "app/log.h"
#include "common/cp1250.h"
#include "common/delphi.h"
#include "common/paths.h"
#include "platform/audio.h"

namespace {

// A row's position in its table is the sound's index, the number callers pass and the snd::
// constants name. Inserting or removing a row shifts the indices after it.
struct SoundFile {
  const char* name;
  bool looping;
  bool positional;
};

constexpr SoundFile kExplosions[] = {
    {"wybuch1.wav", false, true}, {"wybuch2.wav", false, true}, {"wybuch3.wav", false, true},
    {"wybuch4.wav", false, true}, {"wybuch5.wav", false, true},
};
// Counting from 0, laser1.wav is row 6, as snd::weapon_laser expects, and the chainsaw loops are
// rows 10 to 12.
constexpr SoundFile kWeapons[] = {
    {"bazuka.wav", false, true},     {"granat-bomba.wav", false, true}, {"Minigan.wav", false, true},
    {"karabin.wav", false, true},    {"strzelba.wav", false, true},     {"snajper.wav", false, true},
    {"laser1.wav", true, true},      {"prad.wav", true, true},          {"miotacz.wav", true, true},
    {"zemsta.wav", false, true},     {"pilaluz.wav", true, true},       {"pilatnie1.wav", true, true},
    {"pilatnie.wav", true, true},    {"rejlgan.wav", false, true},
};
constexpr SoundFile kObjects[] = {
    {"granat-odbijasie.wav", false, true},  {"bomba-odbijasie.wav", false, true},
    {"przedmiot-odbijasie.wav", false, true}, {"minapip.wav", false, true},
    {"duzygranat-rozpadasie.wav", false, true}, {"ogien.wav", true, false},
    {"rikoszet1.wav", false, true},         {"rikoszet2.wav", false, true},
    {"rikoszet3.wav", false, true},         {"kowadlo.wav", false, true},
    {"ciezkikamol.wav", false, true},       {"fortepian.wav", false, true},
    {"beczka.wav", false, true},
};
// The repeated bulbul.wav rows (2, 10 and 11) hold their places in the numbering: they put
// postac.wav at 12, the four winds at 13 to 16 and cisza.wav at 17, where the snd:: constants look
// for them.
constexpr SoundFile kWorld[] = {
    {"postac-bierze-bron.wav", false, true}, {"syf-spada.wav", false, true},
    {"bulbul.wav", false, true},  {"psss1.wav", false, true},   {"psss2.wav", false, true},
    {"plum.wav", false, true},    {"deszcz.wav", true, false},  {"grzmot1.wav", false, true},
    {"grzmot2.wav", false, true}, {"grzmot3.wav", false, true}, {"bulbul.wav", false, true},
    {"bulbul.wav", false, true},  {"postac.wav", false, true},  {"wiatr1.wav", true, true},
    {"wiatr2.wav", true, true},   {"wiatr3.wav", true, true},   {"wiatr4.wav", true, true},
    {"cisza.wav", false, true},
};
constexpr SoundFile kAnimals[] = {{"netoper.wav", false, true}};
constexpr SoundFile kVoice[] = {
    {"smiech1.wav", false, true}, {"smiech2.wav", false, true}, {"smiech3.wav", false, true},
    {"smiech4.wav", false, true}, {"smiech5.wav", false, true}, {"smiech6.wav", false, true},
    {"smiech7.wav", false, true},
};

struct SetList {
  const SoundFile* files;
  size_t count;
};
// The order must match SoundSet, since row n is loaded into collection n.
constexpr SetList kSets[kSoundSets] = {
    {kExplosions, std::size(kExplosions)}, {kWeapons, std::size(kWeapons)},
    {kObjects, std::size(kObjects)},       {kWorld, std::size(kWorld)},
    {kAnimals, std::size(kAnimals)},       {kVoice, std::size(kVoice)},
};

// The player's switch `sounds_on` is deliberately not part of this test; `playable` checks it, so
// a running sound can still be moved or stopped while the switch is off.
bool active(const Game& g) { return !g.general.sound_disabled && g.audio != nullptr; }

// The pointer leads into a vector, so it is valid only until that collection is resized or
// reassigned.
TAlObject* sound_at(Game& g, int set, int index) {
  if (set < 0 || set >= static_cast<int>(g.sound.sets.size())) return nullptr;
  auto& items = g.sound.sets[static_cast<size_t>(set)].items;
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<size_t>(index)];
}
// The cast only lets both versions share the range checks; nothing is written and the result is
// const again.
const TAlObject* sound_at(const Game& g, int set, int index) {
  return sound_at(const_cast<Game&>(g), set, index);
}

// The source still holds this sound (no later sound took it).
bool owns_source(const Game& g, int set, int index, const TAlObject& s) {
  // `source_index` is not cleared when another sound takes the source, so it may be out of date.
  // If A played on source 3 and B then took it, A still says 3, but the channel names B, and
  // stopping A leaves B alone.
  if (s.source_index < 0 || s.source_index >= static_cast<int>(g.sound.channels.size())) return false;
  const auto& c = g.sound.channels[static_cast<size_t>(s.source_index)];
  return c.owner_set == set && c.owner_index == index;
}

// One sound entry: loaded from "Data\" (or the team's folder), or empty when sound is disabled.
TAlObject load_entry(Game& g, const std::string& game_path, const std::string& shown_name,
                     bool looping, bool positional) {
  TAlObject s;
  s.looping = looping;
  s.positional = positional;
  if (g.general.sound_disabled || !g.audio) {
    log_line(g, cp1250::from_utf8("Dzwiek: " + shown_name +
                                  " pominiety z powodu wylaczonych dzwiekow w konfiguracji"));
    // An empty entry is still returned, so the collection keeps its length and the indices stay
    // right; `loaded` stays false and the play functions skip it.
    return s;
  }
  log_line(g, "Wczytywanie dzwieku: " + shown_name);
  const std::string real = paths::resolve(g.game_dir, game_path);
  if (real.empty()) throw SoundError("Cannot load wave file " + game_path + ": bad path");
  s.buffer = g.audio->load_wav(real);
  // Buffer id 0 counts as no buffer: the entry then stays silent and is not freed later.
  s.loaded = s.buffer != 0;
  return s;
}

// Steps 3 and 4 of playing: choose a source and start the sound on it.
bool start_on_free_source(Game& g, int set, int index, TAlObject& s, const SourceParams& p) {
  // Brings the free flags up to date first, so that sources whose sound has ended are found by the
  // first search.
  refresh_sources(g);
  auto& ch = g.sound.channels;
  int pick = -1;
  // Three searches in falling order of preference: a free source, an interruptible one, then one
  // playing a sound that does not loop. Each takes the lowest number and is skipped once `pick` is
  // set, so a one-shot is cut off only when the first two find nothing.
  for (size_t i = 0; i < ch.size() && pick < 0; ++i)
    if (ch[i].free) pick = static_cast<int>(i);
  for (size_t i = 0; i < ch.size() && pick < 0; ++i)
    if (ch[i].interruptible) pick = static_cast<int>(i);
  for (size_t i = 0; i < ch.size() && pick < 0; ++i)
    if (!ch[i].looping) pick = static_cast<int>(i);
  if (pick < 0) return false;  // every source holds a loop: the sound is dropped
  if (g.audio->source_playing(pick)) g.audio->source_stop(pick);
  auto& c = ch[static_cast<size_t>(pick)];
  c.interruptible = s.interruptible;
  c.looping = s.looping;
  c.free = false;
  // Overwriting the owner is what detaches the previous sound: its `owns_source` test fails from
  // here on.
  c.owner_set = set;
  c.owner_index = index;
  // An entry remembers one source. When the same sound is started again while it plays, later
  // moves and stops reach the newest start.
  s.source_index = pick;
  s.position[0] = p.x;
  s.position[1] = p.y;
  s.position[2] = p.z;
  s.gain = p.gain;
  s.pitch = p.pitch;
  g.audio->source_play(pick, s.buffer, p);
  // Counted only after a real start, so dropped sounds do not use up the tick's limit.
  ++g.sound.started_this_tick;
  return true;
}

// Step 1 of playing, and the entry itself.
TAlObject* playable(Game& g, int set, int index) {
  // The order of the checks doesn't matter for the result, but nothing is drawn from the pitch
  // generator until they have all passed.
  if (!active(g) || !g.sounds_on) return nullptr;
  if (g.sound.started_this_tick >= kMaxSoundsPerTick) return nullptr;
  TAlObject* s = sound_at(g, set, index);
  if (!s || !s->loaded) return nullptr;
  return s;
}

// Position is left for the caller to fill in. The gain is the effects volume as a fraction times
// the factor: volume 50 and factor 0.8 give 0.4. The factor itself is not limited, so it may raise
// the gain above the setting.
SourceParams params_for(const Game& g, const TAlObject& s, double volume, double pitch) {
  SourceParams p;
  p.gain = static_cast<float>(std::clamp(g.sound_volume, 0, 100) / 100.0 * volume);
  p.pitch = static_cast<float>(pitch);
  p.looping = s.looping;
  p.positional = s.positional;
  p.vx = s.velocity[0];
  p.vy = s.velocity[1];
  p.vz = s.velocity[2];
  return p;
}

// The centre of the view in audio units: a camera at 388 with a screen 1024 wide gives (388 + 512)
// / 180 = 5.
float listener_x(const Game& g) { return static_cast<float>((g.camera_x + g.screen_w / 2) / audio_scale); }
float listener_y(const Game& g) { return static_cast<float>((g.camera_y + g.screen_h / 2) / audio_scale); }

}  // namespace

// The source table is emptied even when sound stays off, and `g.audio` becomes null, which turns
// the other functions here into no-ops through `active`.
void open_sound(Game& g, Audio* audio) {
  g.sound.channels.clear();
  g.sound.started_this_tick = 0;
  if (g.general.sound_disabled || !audio) {
    g.audio = nullptr;
    return;
  }
  g.audio = audio;
  // Sized by the sources the output really has, not by the configured number, so a channel index
  // is also a valid source number.
  g.sound.channels.assign(static_cast<size_t>(std::max(0, audio->source_count())), SoundState::Channel{});
}

void wczytaj_dzwieki(Game& g) {
  log_line(g, "Wczytywanie dzwiekow");
  for (int set = 0; set < kSoundSets; ++set) {
    auto& items = g.sound.sets[static_cast<size_t>(set)].items;
    items.clear();
    for (size_t i = 0; i < kSets[set].count; ++i) {
      const SoundFile& f = kSets[set].files[i];
      items.push_back(load_entry(g, std::string("Data\\") + f.name, f.name, f.looping, f.positional));
    }
  }
}

void sound_reset_listener(Game& g) {
  if (active(g)) g.audio->set_listener(0, 0);
}

bool graj(Game& g, int set, int index, int pitch_spread, double volume, Vec2 at) {
  TAlObject* s = playable(g, set, index);
  if (!s) return false;
  double pitch = 1.0;
  // The spread is centred on 22050. With a spread of 2205, a draw of 0 gives (0 - 1102 + 22050) /
  // 22050, about 0.95, and the largest draw about 1.05.
  if (pitch_spread > 0) {
    const int r = g.sound.pitch_rng.next(pitch_spread);
    pitch = (r - pitch_spread / 2 + 22050) / 22050.0;
  }
  SourceParams p = params_for(g, *s, volume, pitch);
  p.x = static_cast<float>(at.x / audio_scale);
  p.y = static_cast<float>(at.y / audio_scale);
  return start_on_free_source(g, set, index, *s, p);
}

bool graj_team(Game& g, int team, int index, int pitch_spread, double volume, Vec2 at) {
  // Team -1 maps to collection 6 and team 9 to 16, the last one; without this check a team of -2
  // would play from the voice collection.
  if (team < -1 || team > 9) return false;
  return graj(g, team_sound_set(team), index, pitch_spread, volume, at);
}

bool graj_relative(Game& g, int set, int index, double pitch, double volume, double dx, double dy) {
  TAlObject* s = playable(g, set, index);
  if (!s) return false;
  SourceParams p = params_for(g, *s, volume, std::max(0.0, pitch));
  // The backend takes absolute positions, so the offset is added to the listener's place at this
  // moment; it does not follow the camera until the sound is moved again.
  p.x = listener_x(g) + static_cast<float>(dx);
  p.y = listener_y(g) + static_cast<float>(dy);
  return start_on_free_source(g, set, index, *s, p);
}

void move_sound(Game& g, int set, int index, double x, double y, double volume, double pitch) {
  // The listener's position is subtracted here and added back by the callee, so the source ends up
  // at x / 180, y / 180.
  move_sound_relative(g, set, index, x / audio_scale - listener_x(g), y / audio_scale - listener_y(g),
                      volume, pitch);
}

void move_sound_relative(Game& g, int set, int index, double dx, double dy, double volume, double pitch) {
  if (!active(g)) return;
  TAlObject* s = sound_at(g, set, index);
  if (!s || !s->loaded || !owns_source(g, set, index, *s)) return;
  // The effects volume is read again on each move, which is how a changed setting reaches a loop
  // that is already playing.
  SourceParams p = params_for(g, *s, volume, std::max(0.0, pitch));
  p.x = listener_x(g) + static_cast<float>(dx);
  p.y = listener_y(g) + static_cast<float>(dy);
  s->position[0] = p.x;
  s->position[1] = p.y;
  s->gain = p.gain;
  s->pitch = p.pitch;
  g.audio->source_update(s->source_index, p);
}

// Bypasses `playable`: neither the player's switch nor the limit per tick applies, and the start
// is not counted.
void play_on_source(Game& g, int set, int index, int source) {
  if (!active(g)) return;
  TAlObject* s = sound_at(g, set, index);
  if (!s || !s->loaded || source < 0 || source >= static_cast<int>(g.sound.channels.size())) return;
  if (g.audio->source_playing(source)) g.audio->source_stop(source);
  auto& c = g.sound.channels[static_cast<size_t>(source)];
  c.interruptible = s->interruptible;
  c.looping = s->looping;
  c.free = false;
  c.owner_set = set;
  c.owner_index = index;
  s->source_index = source;
  SourceParams p = params_for(g, *s, 1.0, 1.0);
  p.x = listener_x(g);
  p.y = listener_y(g);
  g.audio->source_play(source, s->buffer, p);
}

void stop_sound(Game& g, int set, int index) {
  if (!active(g)) return;
  TAlObject* s = sound_at(g, set, index);
  if (!s || !owns_source(g, set, index, *s)) return;
  g.audio->source_stop(s->source_index);
  // Without this the channel would never become free again, because `refresh_sources` treats a
  // looping channel as busy even when it is silent. The owner fields stay as they are.
  g.sound.channels[static_cast<size_t>(s->source_index)].looping = false;
}

bool sound_playing(const Game& g, int set, int index) {
  if (!active(g)) return false;
  const TAlObject* s = sound_at(g, set, index);
  if (!s || !owns_source(g, set, index, *s)) return false;
  return g.audio->source_playing(s->source_index);
}

void refresh_sources(Game& g) {
  if (!active(g)) return;
  for (size_t i = 0; i < g.sound.channels.size(); ++i) {
    auto& c = g.sound.channels[i];
    // A loop keeps its source reserved until `stop_sound` or `stop_all_sources` clears the flag.
    c.free = !g.audio->source_playing(static_cast<int>(i)) && !c.looping;
  }
}

void sound_tick_reset(Game& g) { g.sound.started_this_tick = 0; }

void place_listener(Game& g) {
  if (active(g)) g.audio->set_listener(listener_x(g), listener_y(g));
}

void stop_looping_sounds(Game& g) {
  if (!active(g)) return;
  stop_sound(g, snd_objects, snd::object_fire);
  stop_sound(g, snd_world, snd::world_rain);
  for (int w : {snd::weapon_laser, snd::weapon_electricity, snd::weapon_chainsaw_idle,
                snd::weapon_chainsaw_free, snd::weapon_chainsaw_cut})
    stop_sound(g, snd_weapons, w);
  // The flamer loop is a tool loop too; it would otherwise ring on into the menu.
  stop_sound(g, snd_weapons, snd::weapon_flamer);
  for (int w = snd::world_wind_first; w < snd::world_wind_first + 4; ++w)
    if (sound_playing(g, snd_world, w)) stop_sound(g, snd_world, w);
}

void stop_all_sources(Game& g) {
  if (!active(g)) return;
  for (size_t i = 0; i < g.sound.channels.size(); ++i) {
    // Detaching comes before the buffers are freed in `close_sound`; resetting the channel also
    // drops the owner, so no entry claims the source afterwards.
    g.audio->source_detach(static_cast<int>(i));
    g.sound.channels[i] = SoundState::Channel{};
  }
}

// Afterwards the silent sound owns the sources it was put on, so the sounds that held them can no
// longer move or stop them.
void silence_all_sources(Game& g) {
  for (size_t i = 0; i < g.sound.channels.size(); ++i)
    play_on_source(g, snd_world, snd::world_silence, static_cast<int>(i));
}

void set_sounds_on(Game& g, bool on) {
  // Acts only on the change from on to off; one-shots already playing are left to end by
  // themselves.
  if (!on && g.sounds_on) stop_looping_sounds(g);
  g.sounds_on = on ? 1 : 0;
}

void set_sound_volume(Game& g, int32_t volume) { g.sound_volume = std::clamp(volume, 0, 100); }

void clear_team_sounds(Game& g, int team) {
  if (team < -1 || team > 9) return;
  auto& items = g.sound.sets[static_cast<size_t>(team_sound_set(team))].items;
  if (!items.empty() && active(g)) {
    for (int k = static_cast<int>(items.size()) - 1; k >= 0; --k) {
      if (sound_playing(g, team_sound_set(team), k)) {
        log_line(g, " zatrzymywanie dzwieku " + std::to_string(k) + " z 15");
        stop_sound(g, team_sound_set(team), k);
      }
      log_line(g, " usuwanie dzwieku " + std::to_string(k) + " z 15");
      TAlObject& s = items[static_cast<size_t>(k)];
      // `stop_sound` leaves the owner in place, so this also catches the source stopped just
      // above.
      if (owns_source(g, team_sound_set(team), k, s)) {  // a freed buffer must not stay bound
        g.audio->source_detach(s.source_index);
        g.sound.channels[static_cast<size_t>(s.source_index)] = SoundState::Channel{};
      }
      if (s.loaded) g.audio->free_buffer(s.buffer);
    }
    log_line(g, " czyszczenie dzwiekow");
  }
  // Leaves 16 empty slots whether or not there was anything to free, so the team's slot numbers
  // are valid before loading.
  items.assign(kTeamSounds, TAlObject{});
}

void load_team_sound(Game& g, int team, int slot, const std::string& game_path) {
  if (team < -1 || team > 9 || slot < 0 || slot >= kTeamSounds) return;
  auto& items = g.sound.sets[static_cast<size_t>(team_sound_set(team))].items;
  // A collection that was never cleared gets its 16 slots here; the reference below is taken after
  // the resize because growing the vector would invalidate it.
  if (items.size() < kTeamSounds) items.resize(kTeamSounds);
  TAlObject& s = items[static_cast<size_t>(slot)];
  if (s.loaded && active(g)) g.audio->free_buffer(s.buffer);
  s = load_entry(g, game_path, game_path, false, true);
}

void close_sound(Game& g) {
  if (g.general.sound_disabled) return;
  log_line(g, "Zatrzymywanie dzwiekow");
  if (!active(g)) return;
  // Must precede the freeing below, while sources may still have these buffers attached.
  stop_all_sources(g);
  for (auto& set : g.sound.sets)
    for (TAlObject& s : set.items)
      if (s.loaded) {
        g.audio->free_buffer(s.buffer);
        s.loaded = false;
        s.buffer = 0;
      }
  // From here on `active` is false, so late calls to play, move or stop do nothing, and a second
  // close frees nothing.
  g.audio = nullptr;
}
