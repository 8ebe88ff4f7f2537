// Entry point of the game program.
#include <iostream>

#include "app/harness.h"

// Answers --help or -h at any position before parsing, so invalid options beside it don't matter;
// otherwise parses the options and runs the game.
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << usage_text();
      return 0;
    }
  }
  Options opt;
  std::string error;
  if (!parse_options(argc, argv, opt, &error)) {
    std::cerr << "arena: " << error << "\n" << usage_text();
    return kExitUsage;
  }
  return run_game(opt);
}
