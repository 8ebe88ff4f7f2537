// Loading the teams: reading team files into the team records, unpacking their pictures
// and sounds into "Teams\<name>\" once per file per run, and the teams' blood stamps.
#pragma once
#include <cstdint>
#include <string>

#include "common/image_io.h"

struct Game;

// Start-up, after the file lists are filled: every entry of the team list (file_lists[3])
// whose file cannot be read as a team file is dropped with a log line; the per-entry
// unpacked flags are sized to the list. Returns the fatal message "Brak plików z
// drużynami!" (Windows-1250) when no usable team file is left, else "".
std::string check_team_files(Game& g);

// Reads "Teams\<name>.k6p" into team slot 0..9 (file_index: its entry in the team list,
// whose unpacked flag is used and set). Pictures that do not fit their use are refused with
// a log line and leave their slot empty. Returns false (with a log line) when the file is
// missing or damaged; the slot then holds the defaults.
bool read_team(Game& g, int slot, const std::string& name, int file_index);

// Reads the ten slots, slot i from the team-list entry at its file_index (an index outside
// the list wraps); a slot whose file fails takes the first usable file of the list instead,
// and a notice for the match names the damaged file and the team playing in its place.
// Marks the teams as loaded. Returns the message that ends the game (Windows-1250) when
// the list is empty or no file of it can be read (naming them), else "".
std::string read_all_teams(Game& g);

// Stores the blood colour (a Windows colour value, red in the low byte) of team slot
// -1..9 and builds its five blood stamps from the stamp picture: stamp s is the
// (s + 2) x (s + 2) block whose top row is row 6s; each non-magenta pixel, read as a Windows
// colour value, is ANDed with the colour and stored as A8R8G8B8 with alpha 255. Magenta
// (no blood) is stored as 0xFFFF00FF.
void make_blood_stamps(Game& g, int slot, int32_t colour);

// The stamp picture (6 x 30, A8R8G8B8, magenta where there is no blood): five round splats
// of 2..6 pixels in light greys, so that masking with a blood colour gives its shades.
const Picture& blood_stamp_picture();

constexpr uint32_t kBloodStampNone = 0xFFFF00FFu;
