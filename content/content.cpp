/*
 * Puts generated files on disk and decides from hashes which existing files may be replaced. The
 * constructor loads the hashes of earlier runs, write() checks the file on disk against them and
 * collects new hashes in a second map, and save_manifest() merges the two, so it must come after
 * the last write(). Generators reach the program through one shared list that static objects fill.
 */
#include "content.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/binstream.h"

namespace fs = std::filesystem;

// Hashes are kept in the manifest between runs, so a change to either constant would make files
// from earlier runs look like the user's own.
uint64_t fnv1a64(const uint8_t* data, size_t n) {
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < n; ++i) {
    h ^= data[i];
    h *= 1099511628211ull;
  }
  return h;
}

namespace {
constexpr const char* kManifest = "makecontent.lst";
}

// Without a manifest the map stays empty, and an existing file with other contents is then kept
// unless force is set.
Content::Content(std::string out_dir, bool force) : out_dir_(std::move(out_dir)), force_(force) {
  std::ifstream in(fs::path(out_dir_) / kManifest);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string hex, path;
    if (!(ls >> hex)) continue;
    // The rest of the line is the path, so names with spaces such as "Missions\Zbieranie
    // flag.K6Mis" survive.
    std::getline(ls >> std::ws, path);
    if (path.empty()) continue;
    old_manifest_[path] = std::strtoull(hex.c_str(), nullptr, 16);
  }
}

std::string Content::real_path(const std::string& game_path) const {
  std::string p = game_path;
  std::replace(p.begin(), p.end(), '\\', '/');
  return (fs::path(out_dir_) / p).string();
}

bool Content::write(const std::string& game_path, const std::vector<uint8_t>& bytes) {
  const std::string path = real_path(game_path);
  const uint64_t h = fnv1a64(bytes.data(), bytes.size());
  std::error_code ec;
  if (fs::exists(path, ec)) {
    std::vector<uint8_t> cur;
    bool readable = read_file(path, cur);
    uint64_t ch = readable ? fnv1a64(cur.data(), cur.size()) : 0;
    // An identical file enters the manifest without being counted as written or kept.
    if (readable && ch == h && cur.size() == bytes.size()) {
      new_manifest_[game_path] = h;
      return true;
    }
    auto it = old_manifest_.find(game_path);
    bool ours = readable && it != old_manifest_.end() && it->second == ch;
    if (!force_ && !ours) {
      ++kept_;
      return false;
    }
  }
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (!write_file_atomic(path, bytes)) {
    fail(game_path, "cannot write " + path);
    return false;
  }
  new_manifest_[game_path] = h;
  ++written_;
  return true;
}

void Content::fail(const std::string& game_path, const std::string& why) {
  std::fprintf(stderr, "makecontent: %s: %s\n", game_path.c_str(), why.c_str());
  ++failed_;
}

bool Content::write_tga(const std::string& game_path, const Picture& pic, bool rle) {
  // Remembered before the write, so the picture is listed even when the user's file is kept.
  pictures_.push_back({game_path, pic});
  return write(game_path, encode_tga(pic, rle));
}

bool Content::save_manifest() {
  // Entries of files not generated this run stay, so a partial run forgets nothing.
  for (auto& [k, v] : new_manifest_) old_manifest_[k] = v;
  std::string text;
  char buf[32];
  for (auto& [k, v] : old_manifest_) {
    std::snprintf(buf, sizeof buf, "%016llx ", static_cast<unsigned long long>(v));
    text += buf + k + "\n";
  }
  return write_file_atomic((fs::path(out_dir_) / kManifest).string(), text.data(), text.size());
}

std::vector<Generator>& generators() {
  // Built on the first call, so registrations from static initialisers in other files work in
  // whatever order they run.
  static std::vector<Generator> g;
  return g;
}

GeneratorReg::GeneratorReg(const char* name, int order, GeneratorFn fn) {
  generators().push_back({name, order, fn});
}
