// The team being edited: every setting of the team file, and for each embedded picture and
// sound the file it comes from. Loading unpacks a team file into "Teams\<name>\" and points
// the slots there; saving copies the chosen files into "Teams\<name>.k6p". No widgets.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/team_file.h"

class TeamDoc {
 public:
  TeamDoc() { reset(0); }

  TeamFile team;  // settings; files[] is filled only while saving
  std::array<std::string, teamfile::kFileCount> paths;  // local path of each slot, "" none

  // The new-team values ("Nowa drużyna", "Autor", the given date, no files, the defaults).
  void reset(double created);

  // Frames of the animation picture in slot `anim` (height / 30), 0 without a picture. Taken
  // when the picture is chosen or loaded.
  int frames(int anim) const { return frames_[static_cast<size_t>(anim)]; }
  // Sets slot file_index to a file (its frames counted for animations; body and hold point
  // arrays sized to them). "" empties the slot.
  void set_path(int file_index, const std::string& path, int frame_count = 0);

  using Progress = std::function<void(int64_t done, int64_t total)>;
  // Lines for the progress window (Windows-1250 bytes, as the file's own texts).
  using Log = std::function<void(const std::string&)>;

  // Reads game_dir's "Teams\<name>.k6p" (name as in the file system, UTF-8). On success the settings are the file's and the
  // present slots point at their unpacked files; on failure the document is a new team and
  // *error tells why ("Zły nagłówek pliku!" for a wrong magic, in Windows-1250).
  bool load(const std::string& game_dir, const std::string& name, const Log& log, const Progress& progress,
            std::string* error);
  // Writes "Teams\<name>.k6p" (to NAME.tmp, then renamed: a failure leaves the old file).
  bool save(const std::string& game_dir, const Log& log, const Progress& progress, std::string* error);
  // The whole document as bytes (the settings as the team file stores them, each slot's
  // file and frame count), for the undo history; set_state puts such bytes back and is false,
  // the document unchanged, for bytes state() did not make.
  std::vector<uint8_t> state() const;
  bool set_state(const std::vector<uint8_t>& bytes);
  // The team's name as a file name: the name field (Windows-1250) in the file system's UTF-8,
  // the form the game's file list holds it in.
  std::string file_name() const;
  // Sum of the sizes of the files to embed (the gauge's maximum); -1 when one cannot be read.
  int64_t total_size() const;

 private:
  std::array<int, teamfile::kAnimCount> frames_{};
};

// The names (without ".k6p") of the team files in game_dir's "Teams", sorted as the game sorts them.
std::vector<std::string> list_teams(const std::string& game_dir);
// The names the game keeps after its start-up check (readable team files), in its order;
// a team's index here is what the game settings store for a slot.
std::vector<std::string> usable_teams(const std::string& game_dir);
// Makes team slot 0 of the game settings "K6normkonfig.kfg" play `name` (the other settings
// are kept; a missing file is created with the defaults). False when the team is not usable.
bool put_team_in_slot0(const std::string& game_dir, const std::string& name, std::string* error);
