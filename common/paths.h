// Game paths are relative to the game directory and use '\' as separator, with
// mixed-case names (".K6Sce" written, "*.k6sce" listed). The resolver matches each
// component without regard to case, so every open, list and save goes through it.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace paths {

// True for a plain file or directory name: not empty, no '/', '\', ':' or control
// characters, not "." or "..", and no ".." sequence. Names typed by a user or read
// from a file must pass this before they are joined to a directory.
bool is_safe_name(std::string_view name);

// Maps a game path ("Graphics\\kursor.tga") below game_dir to a real path. Each existing
// component is matched case-insensitively (an exact match wins); missing components are
// kept as given, so the result can be used to create a file. Refuses (returns "") a path
// with an empty, "." or ".." component or an absolute path.
std::string resolve(const std::string& game_dir, std::string_view game_path);

// True when the resolved path names an existing regular file.
bool exists(const std::string& game_dir, std::string_view game_path);

// Names (with extension) of the regular files in a game directory whose names match a
// pattern such as "*.tga" or "*.*", case-insensitively, sorted case-insensitively.
std::vector<std::string> list(const std::string& game_dir, std::string_view game_dir_path,
                              std::string_view pattern);

// Case-insensitive wildcard match of '*' and '?'. "*.*" matches every name.
bool wildcard_match(std::string_view pattern, std::string_view name);

// The directory of the running program (for the start-up directory change).
std::string program_dir();

}  // namespace paths
