/*
 * Holds the team under edit as settings plus one source path per slot, and moves it to and from
 * disk. load parses the team file, has its embedded files unpacked and points the slots at the
 * results; save goes the other way, reading each chosen file into a copy of the settings and
 * writing that out. state and set_state turn the document into bytes and back. The free functions
 * at the end list the teams and set the game's slot 0.
 */
#include "team_doc.h"

#include <algorithm>
#include <filesystem>

#include "common/binstream.h"
#include "common/config.h"
#include "common/cp1250.h"
#include "common/paths.h"
#include "common/team_unpack.h"

namespace fs = std::filesystem;
using namespace teamfile;

namespace {
constexpr size_t kMaxEmbedded = size_t{64} << 20;

void fail(std::string* e, const std::string& m) {
  if (e) *e = m;
}

// Frames of an animation strip on disk (height / 30), 0 when it cannot be read.
int picture_frames(const std::string& path) {
  std::vector<uint8_t> b;
  if (path.empty() || !read_file(path, b, kMaxEmbedded) || b.size() < 18) return 0;
  // The TGA header holds the height in bytes 14 and 15, low byte first: 44 and 1 make 300, which
  // is 10 frames.
  return (b[14] | (b[15] << 8)) / kFrameSize;
}

// Cuts at the last dot, so a name with dots keeps the others: "A.B.k6p" gives "A.B".
std::string strip_k6p(const std::string& file) {
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}
}  // namespace

void TeamDoc::reset(double created) {
  team = TeamFile{};
  team.name = cp1250::from_utf8("Nowa drużyna");
  team.author = "Autor";
  team.created = created;
  team.blood_colour = 0x0000BB;
  paths.fill(std::string());
  frames_.fill(0);
}

// Keeps paths, frames_ and the per-frame arrays in team.frames in step, so a new picture should go
// through here rather than straight into paths. An index outside the slots is ignored.
void TeamDoc::set_path(int i, const std::string& path, int frame_count) {
  if (i < 0 || i >= kFileCount) return;
  paths[static_cast<size_t>(i)] = path;
  if (i < kAnimCount) {
    const int n = path.empty() ? 0 : std::max(0, frame_count);
    frames_[static_cast<size_t>(i)] = n;
    team.frames[static_cast<size_t>(i)].resize(static_cast<size_t>(n));
  }
  // -1 marks a slot without a file; the size of a chosen file reaches team.sizes when save
  // succeeds.
  if (path.empty()) team.sizes[static_cast<size_t>(i)] = -1;
}

int64_t TeamDoc::total_size() const {
  int64_t sum = 0;
  std::error_code ec;
  for (const std::string& p : paths) {
    if (p.empty()) continue;
    const auto n = fs::file_size(p, ec);
    if (ec) return -1;
    sum += static_cast<int64_t>(n);
  }
  return sum;
}

bool TeamDoc::load(const std::string& game_dir, const std::string& name, const Log& log, const Progress& progress,
                   std::string* error) {
  // Comes first so that each failure below leaves a new team. The file is parsed into tf, which
  // replaces team only after unpacking.
  reset(0);
  const std::string game_path = team_game_path(name);
  const std::string real = game_path.empty() ? "" : paths::resolve(game_dir, game_path);
  std::vector<uint8_t> bytes;
  if (real.empty() || !read_file(real, bytes, kMaxTeamFileSize)) {
    fail(error, "Blad przy odczycie pliku");
    return false;
  }
  TeamFile tf;
  TeamReadOptions opt;
  // Only the settings are parsed here; the embedded files stay in bytes, which unpack_team gets
  // below.
  opt.load_files = false;
  opt.log = log;
  std::string why;
  if (!read_team_file(bytes, tf, opt, &why)) {
    fail(error, why);
    return false;
  }
  int64_t total = 0, done = 0;
  for (int i = 0; i < kFileCount; ++i)
    if (tf.present(i)) total += tf.sizes[static_cast<size_t>(i)];
  TeamUnpackOptions uo;
  uo.log = log;
  uo.progress = [&](int64_t n) {
    // Each call brings the bytes since the last one, so they are summed for the caller's running
    // count.
    done += n;
    if (progress) progress(done, total);
  };
  // The editor always writes the files afresh: the folder may hold another team's leftovers.
  const TeamUnpackResult un = unpack_team(game_dir, name, tf, &bytes, uo);
  team = std::move(tf);
  for (auto& f : team.files) f.clear();
  for (int i = 0; i < kFileCount; ++i) {
    const std::string& gp = un.game_paths[static_cast<size_t>(i)];
    paths[static_cast<size_t>(i)] = gp.empty() ? "" : paths::resolve(game_dir, gp);
    // Counted from the unpacked picture itself; an empty slot or an unreadable picture gives 0.
    if (i < kAnimCount) frames_[static_cast<size_t>(i)] = picture_frames(paths[static_cast<size_t>(i)]);
  }
  return true;
}

// The layout is the length of the settings, the settings, the paths of all slots, then the frame
// counts. set_state reads in this same order, so the two must change together.
std::vector<uint8_t> TeamDoc::state() const {
  BinWriter w;
  const std::vector<uint8_t> settings = write_team_file(team);
  w.u64(settings.size());
  w.bytes(settings);
  for (const std::string& p : paths) write_lstring(w, p);
  for (int n : frames_) w.i32(n);
  return std::move(w.data());
}

bool TeamDoc::set_state(const std::vector<uint8_t>& bytes) {
  try {
    BinReader r(bytes);
    const uint64_t n = r.u64();
    // Checked before the view is taken, so a wrong length cannot reach past the buffer.
    if (n > r.left()) return false;
    const uint8_t* settings = r.view(static_cast<size_t>(n));
    TeamFile t;
    TeamReadOptions opt;
    opt.load_files = false;
    if (!read_team_file(settings, static_cast<size_t>(n), t, opt)) return false;
    std::array<std::string, kFileCount> p;
    for (std::string& one : p) one = read_lstring(r);
    std::array<int, kAnimCount> f{};
    for (int& one : f) one = r.i32();
    // Assigned only after everything has been read, so a StreamError halfway leaves the document
    // as it was.
    team = std::move(t);
    paths = std::move(p);
    frames_ = f;
    return true;
  } catch (const StreamError&) {
    return false;
  }
}

std::string TeamDoc::file_name() const { return cp1250::to_utf8(team.name); }

bool TeamDoc::save(const std::string& game_dir, const Log& log, const Progress& progress, std::string* error) {
  const std::string game_path = team_game_path(file_name());
  const std::string real = game_path.empty() ? "" : paths::resolve(game_dir, game_path);
  if (real.empty()) {
    fail(error, cp1250::from_utf8("Niedozwolona nazwa drużyny"));
    return false;
  }
  // A total of -1 becomes 0 here; the loop below names the file that cannot be read.
  const int64_t total = std::max<int64_t>(0, total_size());
  int64_t done = 0;
  // The files are read into a copy, so team never carries their bytes and a failed save leaves it
  // unchanged.
  TeamFile out = team;
  std::array<std::string, kFileCount> lines;
  for (int i = 0; i < kFileCount; ++i) {
    const size_t k = static_cast<size_t>(i);
    const std::string& p = paths[k];
    if (p.empty()) {
      // An empty slot is stored as -1 (a size of 0 read from a file is kept).
      if (out.sizes[k] > 0) out.sizes[k] = -1;
      continue;
    }
    std::vector<uint8_t> bytes;
    if (!read_file(p, bytes, kMaxEmbedded) || bytes.empty()) {
      const std::string msg = p + ": Blad przy odczycie pliku";
      if (log) log(msg);
      fail(error, msg);
      return false;
    }
    lines[k] = p + ": rozmiar=" + std::to_string(bytes.size()) + ", zgrano=" + std::to_string(bytes.size());
    out.set_file(i, std::move(bytes));
  }
  // Each file's line follows the start of its section, as it is copied.
  const std::vector<uint8_t> data = write_team_file(out, [&](const std::string& line) {
    if (log) log(line);
    int from = -1, to = -1;
    // The writer's section headings tell which slots are being copied: animations, then body
    // parts, then sounds. For other lines from stays -1 and the loop below does not run.
    if (line.rfind("** Animacje postaci", 0) == 0) from = 0, to = kAnimCount;
    else if (line.rfind("** Animacje miesa", 0) == 0) from = kAnimCount, to = kAnimCount + kPartCount;
    else if (line.rfind(cp1250::from_utf8("** Dźwięki"), 0) == 0) from = kAnimCount + kPartCount, to = kFileCount;
    for (int i = from; i >= 0 && i < to; ++i) {
      const size_t k = static_cast<size_t>(i);
      if (lines[k].empty()) continue;
      if (log) log(lines[k]);
      done += static_cast<int64_t>(out.files[k].size());
      if (progress) progress(done, total);
    }
  });
  // The error code keeps create_directories from throwing; a folder that could not be made shows
  // up as a failed write below.
  std::error_code ec;
  fs::create_directories(fs::path(real).parent_path(), ec);
  if (!write_file_atomic(real, data)) {
    fail(error, "Blad przy zapisie pliku");
    return false;
  }
  // Taken over only after the write succeeded, so the sizes match the file on disk.
  team.sizes = out.sizes;
  return true;
}

std::vector<std::string> list_teams(const std::string& game_dir) {
  std::vector<std::string> names;
  for (const std::string& f : paths::list(game_dir, "Teams", "*.k6p")) names.push_back(strip_k6p(f));
  return names;
}

// Reads and parses each listed file and keeps the order of list_teams. That order matters, since
// put_team_in_slot0 stores a position in this list.
std::vector<std::string> usable_teams(const std::string& game_dir) {
  std::vector<std::string> out;
  for (const std::string& name : list_teams(game_dir)) {
    const std::string gp = team_game_path(name);
    const std::string real = gp.empty() ? "" : paths::resolve(game_dir, gp);
    std::vector<uint8_t> bytes;
    TeamFile tf;
    TeamReadOptions opt;
    opt.load_files = false;
    if (!real.empty() && read_file(real, bytes, kMaxTeamFileSize) && read_team_file(bytes, tf, opt)) out.push_back(name);
  }
  return out;
}

bool put_team_in_slot0(const std::string& game_dir, const std::string& name, std::string* error) {
  const std::vector<std::string> teams = usable_teams(game_dir);
  const auto it = std::find(teams.begin(), teams.end(), name);
  if (it == teams.end()) {
    fail(error, "Blad przy odczycie pliku");
    return false;
  }
  const std::string path = paths::resolve(game_dir, "K6normkonfig.kfg");
  GameSettings s;
  if (paths::exists(game_dir, "K6normkonfig.kfg")) {
    // A damaged file gives the defaults for what could not be read, as in the game.
    load_game_settings(path, s);
    clamp_game_settings(s);
  }
  // The settings hold the team's position, not its name: the third usable team is stored as 2.
  s.teams.files[0] = static_cast<int32_t>(it - teams.begin());
  if (!save_game_settings(path, s)) {
    fail(error, "Blad przy zapisie pliku");
    return false;
  }
  return true;
}
