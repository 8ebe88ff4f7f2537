// The diagnostic log "morbaklog.log": one line per event, "(" time stamp ") " message,
// lines ending in CR LF, Windows-1250 text. Written only when the game was started with "-L"
// (Game::log_enabled); every line opens and closes the file, so the log is complete up to a
// crash. Failures to write are ignored: the log is best effort.
#pragma once
#include <string>
#include <string_view>

struct Game;

// True when the first command-line parameter is "-L" in any case.
bool log_flag_from_args(int argc, char** argv);
// When the log is enabled: deletes "morbaklog.old", renames "morbaklog.log" to
// "morbaklog.old" and writes "Start". Does nothing otherwise.
void log_open(Game& g);
// Appends one line when the log is enabled; message is Windows-1250 text.
void log_line(Game& g, std::string_view message);
// The same for a message written as UTF-8 in the source (converted to Windows-1250).
void log_line_utf8(Game& g, std::string_view message);
// The time stamp of a line: local time as "yy-mm-dd hh:nn:ss.zzz".
std::string log_time_stamp();
