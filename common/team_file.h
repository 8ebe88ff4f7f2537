// Team files ("Teams\<name>.k6p", magic "K6Team100"): a team's name, author and date,
// its 19 animation strips, 6 body-part pictures and 16 sounds embedded as whole files,
// its parameters, blood colour, per-animation settings, body-part settings, per-frame
// body and hold points, idle animations and speech-bubble texts.
//
// Shared by the game (reads and unpacks), the team editor (reads and writes) and the
// content generator (writes). The reader treats the file as outside input: every size,
// count and length is checked against the bytes present before anything is allocated.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace teamfile {

constexpr int kAnimCount = 19;
constexpr int kPartCount = 6;
constexpr int kSoundCount = 16;
constexpr int kFileCount = kAnimCount + kPartCount + kSoundCount;  // 41
constexpr int kBubbleListCount = 8;
constexpr int kFrameSize = 30;  // animation frames are 30 x 30
constexpr char kMagic[] = "K6Team100";
constexpr size_t kMagicLen = 9;

// Index of embedded file k of each kind in the size table.
constexpr int anim_file(int k) { return k; }
constexpr int part_file(int k) { return kAnimCount + k; }
constexpr int sound_file(int k) { return kAnimCount + kPartCount + k; }

// Display names (UTF-8) of the animations, body parts, sounds and bubble situations.
extern const char* const kAnimNames[kAnimCount];
extern const char* const kPartNames[kPartCount];
extern const char* const kSoundNames[kSoundCount];
extern const char* const kBubbleListNames[kBubbleListCount];
// The state slot under which the game keeps bubble list d (0..7).
extern const int kBubbleListSlot[kBubbleListCount];

// Unpacked file names below "Teams\<name>\": anim<k>.tga, anim_mies<k>.tga, dzw<k>.wav.
std::string unpacked_name(int file_index);

// Game paths of a team's file and of its unpacked files. A team name comes from a file
// list, a file or the user: these return "" unless it is a plain name (paths::is_safe_name),
// so nothing is ever read or written outside "Teams\".
std::string team_game_path(const std::string& name);
std::string unpacked_game_path(const std::string& name, int file_index);

// Parameter order of section "Ustawienia (1)".
enum Param : int {
  kInitialStrength = 0, kMaxStrength, kMaxOxygen, kSpeed, kWeight, kBlow,
  kMaxGrenades, kMaxBombs, kMaxRifle, kMaxDynamite, kParamCount
};

}  // namespace teamfile

struct TeamAnimSettings {
  uint16_t delay = 2;  // ticks per frame
  int8_t hit_dx = 0, hit_dy = 0;
  uint8_t action_frame = 0;
  float push_dx = 0, push_dy = 0;
};

struct TeamPartSettings {
  int16_t x = 0, y = 0, frame = 0, anchor_x = 0, anchor_y = 0;
  int32_t frame_size = 0, frame_count = 0;
};

struct TeamFramePoints {
  int32_t body_x = 0, body_y = 0;
  uint8_t body_angle = 0;  // rotation frame 0..59 of a stuck bomb
  int32_t hold_x = 0, hold_y = 0;
  uint8_t hold_angle = 0;  // 256ths of a full turn
};

struct TeamIdleEntry {
  int16_t first_frame = 0, frame_count = 0, delay = 0;
  uint8_t play_once = 1;
};

struct TeamFile {
  std::string name;    // Windows-1250
  std::string author;  // Windows-1250
  double created = 0;  // OLE date: days since 1899-12-30

  // Stored size of each embedded file; present when > 0. An absent entry keeps the value it
  // was read with (the editor writes -1), so a file rewrites byte for byte.
  std::array<int64_t, teamfile::kFileCount> sizes = [] {
    std::array<int64_t, teamfile::kFileCount> a{};
    a.fill(-1);
    return a;
  }();
  // Contents of the present files (empty when absent or when the reader skipped them).
  std::array<std::vector<uint8_t>, teamfile::kFileCount> files;
  // Position of each embedded file's first byte in the file it was read from (0 when absent).
  std::array<uint64_t, teamfile::kFileCount> offsets{};

  std::array<int32_t, teamfile::kParamCount> params{100, 500, 100, 100, 100, 100, 10, 7, 30, 2};
  int32_t blood_colour = 0x0000BB;  // Windows colour value, red in the low byte
  std::array<TeamAnimSettings, teamfile::kAnimCount> anims{};
  std::array<TeamPartSettings, teamfile::kPartCount> parts{};
  std::array<std::vector<TeamFramePoints>, teamfile::kAnimCount> frames;
  std::vector<TeamIdleEntry> idle{TeamIdleEntry{}};
  std::array<std::vector<std::string>, teamfile::kBubbleListCount> bubbles;

  bool present(int file_index) const { return sizes[static_cast<size_t>(file_index)] > 0; }
  // Puts contents into slot file_index (an empty vector makes the slot absent, size -1).
  void set_file(int file_index, std::vector<uint8_t> bytes);
};

// Receives the section log lines ("** Rozmiary plikow: pozycja pliku:" + position ...),
// Windows-1250 text.
using TeamLog = std::function<void(const std::string&)>;

struct TeamReadOptions {
  bool load_files = true;  // copy the embedded files into TeamFile::files
  TeamLog log;             // may be empty
};

// Parses a whole team file. On failure returns false, leaves `out` unspecified and says
// why in *error ("Zły nagłówek pliku!" in Windows-1250 for a wrong magic).
bool read_team_file(const uint8_t* data, size_t size, TeamFile& out, const TeamReadOptions& opt,
                    std::string* error = nullptr);
bool read_team_file(const std::vector<uint8_t>& data, TeamFile& out, const TeamReadOptions& opt,
                    std::string* error = nullptr);

// Serialises the team. Present sizes are taken from the contents.
std::vector<uint8_t> write_team_file(const TeamFile& team, const TeamLog& log = {});
// Writes path.tmp and renames it over path.
bool save_team_file(const std::string& path, const TeamFile& team, const TeamLog& log = {});

// Largest team file the readers accept.
constexpr size_t kMaxTeamFileSize = size_t{512} << 20;
