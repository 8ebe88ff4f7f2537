// Sound effects: the six sound collections loaded from "Data\" and the teams' sound
// collections, the table of sources with their free / interruptible / looping flags, and
// `graj`, which plays a sound at a world position. Everything goes through the Audio
// interface, so the rules here run the same against OpenAL and against a test fake.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/delphi.h"
#include "common/mathutil.h"

struct Game;
class Audio;

// World pixels per audio unit.
constexpr double audio_scale = 180.0;

// The six collections, in their loading order.
enum SoundSet : int {
  snd_explosions = 0,
  snd_weapons = 1,
  snd_objects = 2,
  snd_world = 3,
  snd_animals = 4,
  snd_voice = 5,
};
constexpr int kSoundSets = 6;
constexpr int kTeamSounds = 16;  // sounds of one team, numbered as in the team file
// Collection index of team t's sounds (t = -1..9).
constexpr int team_sound_set(int t) { return kSoundSets + t + 1; }

// Entries of the game's collections that other code names.
namespace snd {
constexpr int weapon_laser = 6, weapon_electricity = 7, weapon_flamer = 8;
constexpr int weapon_chainsaw_idle = 10, weapon_chainsaw_free = 11, weapon_chainsaw_cut = 12;
constexpr int object_fire = 5;
constexpr int world_rain = 6, world_arrival = 12, world_wind_first = 13, world_silence = 17;
}  // namespace snd

// One loaded sound.
struct TAlObject {
  bool loaded = false;
  int buffer = 0;           // the Audio's buffer id
  int source_index = -1;    // the source it last played on
  bool interruptible = false;
  float position[3] = {0, 0, 0};
  float velocity[3] = {0, 0, 0};
  float pitch = 1.0f;
  float gain = 1.0f;
  bool looping = false;
  bool positional = true;
};

// A collection of sounds addressed by index.
struct TDzwieki {
  std::vector<TAlObject> items;
};

// The sound system's state. Its settings ("Dźwięki" and "Głośność dźwięków") have their
// one home in the Game (sounds_on, sound_volume), which the settings file reads and writes.
struct SoundState {
  // The six game collections, then the teams -1..9.
  std::array<TDzwieki, kSoundSets + 11> sets{};

  struct Channel {
    bool free = true;
    bool interruptible = false;
    bool looping = false;
    int owner_set = -1, owner_index = -1;  // the sound last bound to it
  };
  std::vector<Channel> channels;
  int32_t started_this_tick = 0;

  // Pitch spreads draw from their own generator, so a session recorded with sound replays
  // the same simulation without it (the game's generator never depends on the output).
  delphi::Random pitch_rng{0x5EED50u};

  // The output opened at start-up (sound/sound_setup); g.audio points at it.
  std::shared_ptr<Audio> output;
  // No sound device could be opened: sound and music are off for this run.
  bool device_missing = false;
};

// Sounds started per tick at most.
constexpr int kMaxSoundsPerTick = 4;

// Start-up step 19. open_sound: unless sound_disabled, takes the opened Audio (whose
// sources were created with sound_channels) and clears the source table; wczytaj_dzwieki
// loads the six collections (empty entries when sound_disabled); sound_reset_listener puts
// the listener at the origin. Loading errors throw SoundError naming the file.
void open_sound(Game& g, Audio* audio);
void wczytaj_dzwieki(Game& g);
void sound_reset_listener(Game& g);

// Plays sound `index` of collection `set` at world position (x, y) with a random pitch
// spread (0 = none) and a volume factor (1 = full) of the effects volume. Does nothing
// (and returns false) when sound is disabled or off, after four sounds this tick, for an
// empty entry or when every source is busy with a looping sound.
bool graj(Game& g, int set, int index, int pitch_spread, double volume, Vec2 at);
// The same for sound `index` of team `team` (-1..9).
bool graj_team(Game& g, int team, int index, int pitch_spread, double volume, Vec2 at);
// Plays at a position given relative to the listener, in audio units (thunder, wind),
// with an explicit pitch and volume factor; same limits as graj.
bool graj_relative(Game& g, int set, int index, double pitch, double volume, double dx, double dy);

// A playing loop follows something: new world position, volume factor and pitch.
void move_sound(Game& g, int set, int index, double x, double y, double volume, double pitch);
// The same with a position relative to the listener in audio units.
void move_sound_relative(Game& g, int set, int index, double dx, double dy, double volume,
                         double pitch);
// Plays a sound on a given source (stopping what plays there), at the listener.
void play_on_source(Game& g, int set, int index, int source);
// Stops the sound's source (when it still holds this sound) and clears its looping flag.
void stop_sound(Game& g, int set, int index);
bool sound_playing(const Game& g, int set, int index);

// Match tick step 2 (and before every play): free := not playing and not looping.
void refresh_sources(Game& g);
// Process callback, before each match tick: the per-tick start counter restarts.
void sound_tick_reset(Game& g);
// Match tick step 4: the listener moves to the centre of the view.
void place_listener(Game& g);

// End of a match (and sounds switched off in the menu): the fire, rain, weapon and wind loops.
void stop_looping_sounds(Game& g);
// Every source stopped, marked free and not looping, its buffer detached.
void stop_all_sources(Game& g);
// End of a match: the silent world sound on each source in turn.
void silence_all_sources(Game& g);
// The in-game switch "Dźwięki": switching off stops the loops first.
void set_sounds_on(Game& g, bool on);
// "Głośność dźwięków" (0..100): what plays from now on, loops as they are next moved.
void set_sound_volume(Game& g, int32_t volume);

// Team sounds (team file reading): clear_team_sounds stops and frees the team's sounds
// (logging as the team reader does); load_team_sound loads one slot from a game path
// ("Teams\\name\\dzw3.wav"); absent slots stay silent.
void clear_team_sounds(Game& g, int team);
void load_team_sound(Game& g, int team, int slot, const std::string& game_path);

// Shutdown: unless sound_disabled, logs "Zatrzymywanie dzwiekow", stops every sound of
// every collection and frees the buffers. The Audio itself is closed by its owner after.
void close_sound(Game& g);
