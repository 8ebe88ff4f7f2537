// makecontent's shared machinery: where files go, the rule that a user's own file
// is never overwritten (unless --force), and the registry of generators.
//
// A file is replaced only when --force is given or when it is still exactly what
// makecontent wrote last time (its hash is in the manifest "makecontent.lst"); a file
// that a user put there or changed is kept, so original content drops in.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/image_io.h"

class Content {
 public:
  Content(std::string out_dir, bool force);

  // game_path uses '\' ("Graphics\\kursor.tga"). Returns true when the file now holds
  // these bytes (written, or already identical), false when a user's file was kept (counted
  // by kept()) or the write failed (reported on stderr and counted by failed()).
  bool write(const std::string& game_path, const std::vector<uint8_t>& bytes);
  // A file that could not be made at all (its encoder failed): reported and counted.
  void fail(const std::string& game_path, const std::string& why);
  // A picture as a 32-bit TGA, run-length-encoded unless rle is false (the content tools
  // read only uncompressed pictures); also remembered for the contact sheet.
  bool write_tga(const std::string& game_path, const Picture& pic, bool rle = true);

  const std::string& out_dir() const { return out_dir_; }
  // Real path of a game path below the output directory.
  std::string real_path(const std::string& game_path) const;

  struct Sheet {
    std::string name;
    Picture pic;
  };
  const std::vector<Sheet>& pictures() const { return pictures_; }
  int written() const { return written_; }
  int kept() const { return kept_; }
  int failed() const { return failed_; }
  bool save_manifest();

 private:
  std::string out_dir_;
  bool force_;
  std::map<std::string, uint64_t> old_manifest_, new_manifest_;
  std::vector<Sheet> pictures_;
  int written_ = 0, kept_ = 0, failed_ = 0;
};

uint64_t fnv1a64(const uint8_t* data, size_t n);

// Generators run in ascending order, then by name.
using GeneratorFn = void (*)(Content&);
struct GeneratorReg {
  GeneratorReg(const char* name, int order, GeneratorFn fn);
};
struct Generator {
  const char* name;
  int order;
  GeneratorFn fn;
};
std::vector<Generator>& generators();

#define REGISTER_GENERATOR(name, order, fn) \
  static GeneratorReg gen_reg_##name(#name, order, fn)

// Draws every generated picture (or those whose game path contains one of the comma-separated
// parts of only) with its name
// on one PNG for review.
bool write_contact_sheet(const Content& c, const std::string& png_path, const std::string& only = "");
