// The harness's input files: one timed event a line, applied before tick T is processed.
//   T key down NAME | T key up NAME          (names from the key table: Escape, F1, Left, A ...)
//   T mouse move DX DY | T mouse to X Y     (relative movement | absolute screen position)
//   T button down left|right | T button up left|right
//   T text "utf-8 text"                      (\" and \\ escape a quote and a backslash)
// '#' starts a comment (outside a quoted text); blank lines are ignored. --record writes
// the same format, so every session can be replayed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"

// Parses one line. Returns false with a message when it is malformed; *has_event is false
// for blank and comment lines.
bool parse_input_line(std::string_view line, InputEvent& ev, bool* has_event, std::string* error);

// Reads a whole file; events come back ordered by tick (lines of one tick keep their order).
// On failure the message names the file and the line: "FILE:LINE: what".
bool read_input_file(const std::string& path, std::vector<InputEvent>& out, std::string* error);

// One line (without the newline) that parse_input_line reads back as the same event.
std::string format_input_event(const InputEvent& ev);
