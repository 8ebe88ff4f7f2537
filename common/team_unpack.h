// Unpacking a team file's embedded pictures and sounds into "Teams\<name>\" (anim<k>.tga,
// anim_mies<k>.tga, dzw<k>.wav), and removing them again. Shared by the game, which unpacks
// once per team file per run, and the team editor, which unpacks on loading and clears the
// folders on closing.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/team_file.h"

struct TeamUnpackOptions {
  // Files that already exist are left as they are (the game's second load of a team).
  bool keep_existing = false;
  // Receives "Teams\<name>\anim0.tga: rozmiar=N, wczytano=M" (Windows-1250) per file written.
  TeamLog log;
  // Called with the number of bytes of each block copied (blocks of 2048 bytes).
  std::function<void(int64_t)> progress;
};

struct TeamUnpackResult {
  bool folder_ok = false;  // the folder exists (created when missing)
  bool folder_created = false;
  // Game path ("Teams\<name>\anim0.tga") of each present file that is now on disk; "" for
  // absent files and for files that could not be written.
  std::array<std::string, teamfile::kFileCount> game_paths;
};

// Unpacks every present embedded file of `team`. The contents come from `file_bytes` (the
// whole team file the offsets refer to) when given, else from team.files. A name that is not
// a plain name unpacks nothing. Each file is copied to NAME.tmp in blocks and renamed.
TeamUnpackResult unpack_team(const std::string& game_dir, const std::string& name, const TeamFile& team,
                             const std::vector<uint8_t>* file_bytes, const TeamUnpackOptions& opt = {});

// Removes the unpacked files of team `name` (only the 41 names above and their .tmp
// leftovers, never anything else) and then the folder when it is left empty. Returns true
// when the folder is gone afterwards.
bool remove_unpacked_team(const std::string& game_dir, const std::string& name);
