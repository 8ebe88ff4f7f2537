// The game's command line and its main routine:
//   arena [-L] [--game-dir DIR] [--headless] [--seed N] [--ticks N] [--input FILE]
//         [--record FILE] [--screenshot T:FILE.png]... [--dump T:FILE.json]... [--state-hash]
// Ticks are counted from 1; "after tick T" means after the T-th tick and its frame, and
// T = 0 is the state after start-up.
#pragma once
#include <string>

#include "app/startup.h"

// Exit status of bad usage: unknown options, bad values, unreadable or malformed input.
constexpr int kExitUsage = 2;

// Parses argv into opt. On failure returns false with a message.
bool parse_options(int argc, char** argv, Options& opt, std::string* error);
const char* usage_text();

// Runs the game: start-up, the loop (real time, or --ticks without pacing), shutdown.
// Returns the process exit status.
int run_game(Options opt);
