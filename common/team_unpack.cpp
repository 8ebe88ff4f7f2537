/*
 * Writes a team's embedded files out to its own folder under "Teams\" and deletes them again.
 * unpack_team checks the name, makes sure the folder exists, then takes the bytes of each present
 * file from the raw buffer or from team.files and hands them to copy_out. remove_unpacked_team
 * derives the same paths through unpacked_game_path, so both directions agree on which names
 * belong to the team. One bad or unwritable file is skipped without stopping the rest.
 */
#include "common/team_unpack.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "common/paths.h"

namespace fs = std::filesystem;
using namespace teamfile;

namespace {

constexpr size_t kBlock = 2048;

// Copies size bytes to path.tmp in blocks and renames it over path. Returns the bytes copied
// (size on success).
int64_t copy_out(const std::string& path, const uint8_t* data, size_t size,
                 const std::function<void(int64_t)>& progress) {
  const std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return 0;
  size_t done = 0;
  bool ok = true;
  // The last block is the remainder: 5000 bytes go out as 2048, 2048 and 904. Progress reported
  // for earlier blocks is not taken back when a later write fails.
  while (done < size) {
    const size_t n = std::min(kBlock, size - done);
    if (std::fwrite(data + done, 1, n, f) != n) {
      ok = false;
      break;
    }
    done += n;
    if (progress) progress(static_cast<int64_t>(n));
  }
  // fclose comes first in the expression so the file is closed even after a failed write. Its
  // result counts because buffered data may reach the disk only here.
  ok = (std::fclose(f) == 0) && ok;
  if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return static_cast<int64_t>(done);
  std::remove(tmp.c_str());
  return 0;
}

}  // namespace

TeamUnpackResult unpack_team(const std::string& game_dir, const std::string& name, const TeamFile& team,
                             const std::vector<uint8_t>* file_bytes, const TeamUnpackOptions& opt) {
  TeamUnpackResult res;
  if (!paths::is_safe_name(name)) return res;
  const std::string dir = paths::resolve(game_dir, "Teams\\" + name);
  if (dir.empty()) return res;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    res.folder_created = fs::is_directory(dir, ec);
  }
  res.folder_ok = fs::is_directory(dir, ec);
  if (!res.folder_ok) return res;

  for (int i = 0; i < kFileCount; ++i) {
    if (!team.present(i)) continue;
    const size_t k = static_cast<size_t>(i);
    const uint64_t size = static_cast<uint64_t>(team.sizes[k]);
    const uint8_t* src = nullptr;
    // Comparing the size with what remains after the offset avoids adding the two, a sum that
    // could wrap around.
    if (file_bytes) {
      // The offsets come from the reader, but check them against the buffer all the same.
      if (team.offsets[k] > file_bytes->size() || size > file_bytes->size() - team.offsets[k]) continue;
      src = file_bytes->data() + team.offsets[k];
    } else {
      if (team.files[k].size() != size) continue;
      src = team.files[k].data();
    }
    const std::string game_path = unpacked_game_path(name, i);
    const std::string real = paths::resolve(game_dir, game_path);
    if (real.empty()) continue;
    // A kept file is reported as present without comparing its size or contents, and neither the
    // log nor the progress callback hears of it.
    if (opt.keep_existing && fs::is_regular_file(real, ec)) {
      res.game_paths[k] = game_path;
      continue;
    }
    const int64_t copied = copy_out(real, src, static_cast<size_t>(size), opt.progress);
    if (opt.log)
      opt.log(game_path + ": rozmiar=" + std::to_string(size) + ", wczytano=" + std::to_string(copied));
    if (copied == static_cast<int64_t>(size)) res.game_paths[k] = game_path;
  }
  return res;
}

bool remove_unpacked_team(const std::string& game_dir, const std::string& name) {
  if (!paths::is_safe_name(name)) return false;
  const std::string dir = paths::resolve(game_dir, "Teams\\" + name);
  if (dir.empty()) return false;
  std::error_code ec;
  // A folder that does not exist counts as already removed.
  if (!fs::exists(dir, ec)) return true;
  if (!fs::is_directory(dir, ec)) return false;
  for (int i = 0; i < kFileCount; ++i) {
    const std::string real = paths::resolve(game_dir, unpacked_game_path(name, i));
    if (real.empty()) continue;
    // Only regular files: a folder or link that happens to carry one of the names stays.
    if (fs::is_regular_file(fs::symlink_status(real, ec))) fs::remove(real, ec);
    // copy_out leaves such a file behind when the program stops between opening and renaming it.
    const std::string tmp = real + ".tmp";
    if (fs::is_regular_file(fs::symlink_status(tmp, ec))) fs::remove(tmp, ec);
  }
  // fs::remove on a folder only removes an empty one: a user's own files keep it.
  fs::remove(dir, ec);
  return !fs::exists(dir, ec);
}
