// The diagnostic log "morbaklog.log": one line per event, "(" time stamp ") " message,
// Windows-1250, written only when the game was started with "-L".
#pragma once
#include <string_view>

struct Game;

// Moves "morbaklog.log" to "morbaklog.old" and starts a new log with "Start".
void log_open(Game& g);
// Appends one line when the log is enabled; message is Windows-1250 text.
void log_line(Game& g, std::string_view message);
