// The animator without a window, for content pipelines:
//   animedit --export-strip IN.anpst OUT.tga    one strip, as "Zapisz jako jeden obrazek"
//   animedit --export-frames IN.anpst DIR       DIR/<IN's name>000.tga, ... as "Zapisz jako
//                                               pojedyncze klatki" with that name chosen
// Both render with edge antialiasing, as the window does at start.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

// True when the arguments ask for a batch command (the first argument after the program).
bool is_batch_command(const std::vector<std::string>& args);
// Runs it: 0 on success; otherwise prints the problem to `err` and returns 1.
int run_batch(const std::vector<std::string>& args, std::ostream& err);
