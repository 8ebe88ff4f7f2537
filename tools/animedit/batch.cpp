/*
 * Runs the two export commands without a window: it checks the arguments, loads the whole
 * animation, then writes either one strip or a set of frames, stopping with a message at the first
 * failure.
 */
#include "batch.h"

#include <filesystem>
#include <ostream>

#include "common/anim_file.h"

namespace fs = std::filesystem;

bool is_batch_command(const std::vector<std::string>& args) {
  return args.size() >= 2 && (args[1] == "--export-strip" || args[1] == "--export-frames");
}

int run_batch(const std::vector<std::string>& args, std::ostream& err) {
  if (!is_batch_command(args) || args.size() != 4) {
    err << "uzycie: animedit --export-strip PLIK.anpst WYJSCIE.tga | --export-frames PLIK.anpst KATALOG\n";
    return 1;
  }
  const std::string& in = args[2];
  const std::string& out = args[3];
  Animation anim = default_skeleton();
  std::string why;
  if (!load_animation(in, anim, true, true, &why)) {
    err << in << ": " << why << "\n";
    return 1;
  }
  if (args[1] == "--export-strip") {
    if (!export_strip_file(out, anim, true)) {
      err << out << ": Blad przy zapisie pliku\n";
      return 1;
    }
    return 0;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  // The directory is tested, not the creation result, since creating one that already exists
  // reports false without being an error.
  if (!fs::is_directory(out, ec)) {
    err << out << ": nie mozna utworzyc katalogu\n";
    return 1;
  }
  // IN "walk/krok.anpst" with DIR "out" gives "out/krok.tga" as the base name.
  const std::string chosen = (fs::path(out) / (fs::path(in).stem().string() + ".tga")).string();
  if (export_frames(chosen, anim, true).empty()) {
    err << out << ": Blad przy zapisie pliku\n";
    return 1;
  }
  return 0;
}
