// Team files are outside input: any bytes must be refused or read, never crash, and
// whatever is read must write back to a file that reads the same.
#include <cstdint>
#include <cstdlib>

#include "common/team_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TeamFile t;
  TeamReadOptions opt;
  opt.log = [](const std::string&) {};
  if (!read_team_file(data, size, t, opt)) return 0;
  std::vector<uint8_t> again = write_team_file(t);
  TeamFile u;
  if (!read_team_file(again, u, TeamReadOptions{})) std::abort();
  if (write_team_file(u) != again) std::abort();
  // The skipping reader agrees with the full one.
  TeamReadOptions skip;
  skip.load_files = false;
  TeamFile v;
  if (!read_team_file(data, size, v, skip)) std::abort();
  return 0;
}
