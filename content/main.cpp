// makecontent --out DIR [--force] [--contact-sheet FILE.png [--only TEXT]] [--verbose]
// Generates the default content of the game and its tools, deterministically.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "content.h"

int main(int argc, char** argv) {
  std::string out, sheet, only;
  bool force = false, verbose = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) {
      out = argv[++i];
    } else if (!std::strcmp(argv[i], "--verbose")) {
      verbose = true;
    } else if (!std::strcmp(argv[i], "--force")) {
      force = true;
    } else if (!std::strcmp(argv[i], "--contact-sheet") && i + 1 < argc) {
      sheet = argv[++i];
    } else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) {
      only = argv[++i];
    } else {
      std::fprintf(stderr, "usage: makecontent --out DIR [--force] [--contact-sheet FILE.png [--only TEXT]] [--verbose]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "makecontent: --out DIR is required\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  Content c(out, force);
  auto gens = generators();
  std::sort(gens.begin(), gens.end(), [](const Generator& a, const Generator& b) {
    return a.order != b.order ? a.order < b.order : std::strcmp(a.name, b.name) < 0;
  });
  for (const Generator& g : gens) {
    auto t0 = std::chrono::steady_clock::now();
    g.fn(c);
    if (verbose)
      std::printf("%-16s %6.0f ms\n", g.name,
                  std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  if (!c.save_manifest()) c.fail("makecontent.lst", "cannot write the manifest");
  if (!sheet.empty() && !write_contact_sheet(c, sheet, only)) {
    std::fprintf(stderr, "makecontent: cannot write the contact sheet %s\n", sheet.c_str());
    return 1;
  }
  std::printf("makecontent: %d files written, %d user files kept, %d failed\n", c.written(), c.kept(),
              c.failed());
  // Kept files are the user's choice; a file that could not be written leaves the game
  // without it, which the exit status says.
  return c.failed() > 0 ? 1 : 0;
}
