/*
 * Turns backslash-separated game paths into real paths, and tests and lists files through them. A
 * path is split into components, and each is looked up on disk, first as given and then without
 * regard to case. An empty result means a refused path, which the callers here check before
 * touching the disk. File system errors come back as codes, so an unreadable directory counts as
 * one with no match.
 */
#include "common/paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace paths {
namespace {
bool iequal(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}
bool iless(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}
// Keeps empty components, so a doubled or trailing separator yields an empty part, which resolve
// refuses.
std::vector<std::string> split(std::string_view p) {
  std::vector<std::string> parts;
  std::string cur;
  for (char c : p) {
    if (c == '\\' || c == '/') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}
}  // namespace

bool is_safe_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find("..") != std::string_view::npos) return false;
  // Unsigned, so bytes from 128 up, such as Windows-1250 letters, pass; as signed chars they would
  // be negative and fail the test against 32.
  for (unsigned char c : name) {
    if (c < 32 || c == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::string resolve(const std::string& game_dir, std::string_view game_path) {
  if (game_path.empty() || game_path[0] == '\\' || game_path[0] == '/') return "";
  std::vector<std::string> parts = split(game_path);
  fs::path cur = game_dir.empty() ? fs::path(".") : fs::path(game_dir);
  bool missing = false;
  for (const std::string& part : parts) {
    if (part.empty() || part == "." || part == "..") return "";
    if (!missing) {
      std::error_code ec;
      if (fs::exists(cur / part, ec)) {
        cur /= part;
        continue;
      }
      std::string found;
      // Directory order is unspecified, so when several names differ only in case and none is
      // exact, whichever comes first is taken.
      for (fs::directory_iterator it(cur, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (iequal(n, part)) {
          found = n;
          break;
        }
      }
      if (!found.empty()) {
        cur /= found;
        continue;
      }
      // Nothing below a missing directory can exist, so the remaining components skip the lookup
      // and are appended as given.
      missing = true;
    }
    cur /= part;
  }
  return cur.string();
}

bool exists(const std::string& game_dir, std::string_view game_path) {
  std::string p = resolve(game_dir, game_path);
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

bool wildcard_match(std::string_view pat, std::string_view name) {
  if (pat == "*.*" || pat == "*") return true;
  size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
  while (n < name.size()) {
    if (p < pat.size() && (pat[p] == '?' ||
                           std::tolower(static_cast<unsigned char>(pat[p])) ==
                               std::tolower(static_cast<unsigned char>(name[n])))) {
      ++p;
      ++n;
    } else if (p < pat.size() && pat[p] == '*') {
      star = p++;
      mark = n;
    } else if (star != std::string_view::npos) {
      // Mismatch after a star: let the last star swallow one more character and retry the pattern
      // behind it. With "*.tga" and "a.b.tga" the first dot matches, "b" fails against "t", and
      // the retries move on to the second dot.
      p = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == '*') ++p;
  return p == pat.size();
}

std::vector<std::string> list(const std::string& game_dir, std::string_view dir_path,
                              std::string_view pattern) {
  std::vector<std::string> out;
  std::string dir = dir_path.empty() ? (game_dir.empty() ? std::string(".") : game_dir)
                                     : resolve(game_dir, dir_path);
  if (dir.empty()) return out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate code, because an error on one entry must skip only that entry and not end the
    // loop.
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    std::string n = it->path().filename().string();
    if (wildcard_match(pattern, n)) out.push_back(n);
  }
  std::sort(out.begin(), out.end(), iless);
  return out;
}

std::string program_dir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

}  // namespace paths
