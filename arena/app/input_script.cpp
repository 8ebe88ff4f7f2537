/*
 * Reads and writes the text form of input events, one event to a line. read_input_file passes each
 * line to parse_input_line, which steps a Lexer over the words, and hands back the events sorted
 * by tick. format_input_event goes the other way and writes an event in the same form. Parse
 * errors travel as a false return plus an optional message, to which the file reader adds the path
 * and line number.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include "common/keys.h"

namespace {

constexpr int64_t kMaxTick = 1'000'000'000'000LL;
constexpr int32_t kMaxCoord = 1'000'000;

struct Lexer {
  std::string_view s;
  size_t i = 0;
  // A carriage return counts as a blank, because files are read in binary mode and lines may end
  // in CR LF.
  void skip() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
  }
  bool at_end() {
    skip();
    return i >= s.size() || s[i] == '#';
  }
  // Returns an empty word at the end of the line or at a #, which the callers use to notice a
  // missing part.
  std::string_view word() {
    skip();
    size_t b = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '#') ++i;
    return s.substr(b, i - b);
  }
};

template <class T>
bool to_int(std::string_view w, T& v, T lo, T hi) {
  if (w.empty()) return false;
  auto r = std::from_chars(w.data(), w.data() + w.size(), v);
  return r.ec == std::errc() && r.ptr == w.data() + w.size() && v >= lo && v <= hi;
}

bool fail(std::string* error, std::string msg) {
  if (error) *error = std::move(msg);
  return false;
}

}  // namespace

// A blank or comment line succeeds with has_event false and leaves ev untouched. On failure ev may
// be partly filled, so it counts only when has_event is true.
bool parse_input_line(std::string_view line, InputEvent& ev, bool* has_event, std::string* error) {
  *has_event = false;
  Lexer lx{line};
  if (lx.at_end()) return true;
  ev = InputEvent{};
  std::string_view w = lx.word();
  if (!to_int<int64_t>(w, ev.tick, 0, kMaxTick))
    return fail(error, "expected a tick number, found \"" + std::string(w) + "\"");
  std::string_view what = lx.word();
  if (what == "key") {
    std::string_view dir = lx.word();
    if (dir != "down" && dir != "up") return fail(error, "expected \"key down NAME\" or \"key up NAME\"");
    std::string_view name = lx.word();
    if (name.empty()) return fail(error, "missing key name");
    const keys::KeyInfo* k = keys::by_name(name);
    if (!k) return fail(error, "unknown key \"" + std::string(name) + "\"");
    ev.kind = dir == "down" ? InputKind::KeyDown : InputKind::KeyUp;
    ev.dik = k->dik;
  } else if (what == "mouse") {
    std::string_view how = lx.word();
    if (how != "move" && how != "to") return fail(error, "expected \"mouse move DX DY\" or \"mouse to X Y\"");
    ev.kind = how == "move" ? InputKind::MouseMove : InputKind::MouseTo;
    if (!to_int<int32_t>(lx.word(), ev.x, -kMaxCoord, kMaxCoord) ||
        !to_int<int32_t>(lx.word(), ev.y, -kMaxCoord, kMaxCoord))
      return fail(error, "expected two whole numbers after \"mouse " + std::string(how) + "\"");
  } else if (what == "button") {
    std::string_view dir = lx.word();
    if (dir != "down" && dir != "up") return fail(error, "expected \"button down\" or \"button up\"");
    std::string_view b = lx.word();
    if (b != "left" && b != "right") return fail(error, "expected \"left\" or \"right\" after \"button " + std::string(dir) + "\"");
    ev.kind = dir == "down" ? InputKind::ButtonDown : InputKind::ButtonUp;
    ev.button = b == "left" ? 0 : 1;
  } else if (what == "text") {
    lx.skip();
    // From here the line is read character by character and not by words, so that blanks and # can
    // be part of the text. lx.i moves along with it, so the end-of-line check below goes on after
    // the closing quote. The input "a\"b" yields a"b.
    if (lx.i >= line.size() || line[lx.i] != '"') return fail(error, "expected a quoted text after \"text\"");
    ++lx.i;
    bool closed = false;
    while (lx.i < line.size()) {
      char c = line[lx.i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c == '\\') {
        if (lx.i >= line.size() || (line[lx.i] != '"' && line[lx.i] != '\\'))
          return fail(error, "only \\\" and \\\\ may follow a backslash in a text");
        c = line[lx.i++];
      }
      ev.text.push_back(c);
    }
    if (!closed) return fail(error, "text without its closing quote");
    ev.kind = InputKind::Text;
  } else if (what.empty()) {
    return fail(error, "missing event after the tick number");
  } else {
    return fail(error, "unknown event \"" + std::string(what) + "\"");
  }
  if (!lx.at_end()) return fail(error, "unexpected \"" + std::string(lx.word()) + "\" at the end of the line");
  *has_event = true;
  return true;
}

bool read_input_file(const std::string& path, std::vector<InputEvent>& out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return fail(error, path + ": cannot read the input file");
  out.clear();
  std::string line;
  int n = 0;
  while (std::getline(f, line)) {
    ++n;
    InputEvent ev;
    bool has = false;
    std::string why;
    if (!parse_input_line(line, ev, &has, &why)) return fail(error, path + ":" + std::to_string(n) + ": " + why);
    if (has) out.push_back(std::move(ev));
  }
  // The loop also ends on a normal end of file; bad is set only by a real read error.
  if (f.bad()) return fail(error, path + ": read error");
  // The sort is stable so that events of one tick keep their order in the file, such as a key
  // going down before it goes up.
  std::stable_sort(out.begin(), out.end(), [](const InputEvent& a, const InputEvent& b) { return a.tick < b.tick; });
  return true;
}

std::string format_input_event(const InputEvent& ev) {
  std::string s = std::to_string(ev.tick) + " ";
  auto key_name = [&]() -> std::string {
    const keys::KeyInfo* k = keys::by_dik(ev.dik);
    return k ? k->name : "?";
  };
  switch (ev.kind) {
    case InputKind::KeyDown: return s + "key down " + key_name();
    case InputKind::KeyUp: return s + "key up " + key_name();
    case InputKind::MouseMove: return s + "mouse move " + std::to_string(ev.x) + " " + std::to_string(ev.y);
    case InputKind::MouseTo: return s + "mouse to " + std::to_string(ev.x) + " " + std::to_string(ev.y);
    case InputKind::ButtonDown: return s + "button down " + (ev.button == 0 ? "left" : "right");
    case InputKind::ButtonUp: return s + "button up " + (ev.button == 0 ? "left" : "right");
    case InputKind::Text: {
      s += "text \"";
      for (char c : ev.text) {
        if (c == '"' || c == '\\') s.push_back('\\');
        // A line break would split the event over two lines, so it is written as a space and reads
        // back as one.
        if (c == '\n' || c == '\r') c = ' ';
        s.push_back(c);
      }
      return s + "\"";
    }
  }
  return s;
}
