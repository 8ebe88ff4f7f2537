// Feeds arbitrary bytes to the configuration reader; whatever it accepts must
// write back and read again.
#include <cstddef>
#include <cstdint>

#include "common/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::vector<std::string> names;
  read_completed_missions(data, size, names);
  std::vector<uint8_t> out = write_completed_missions(names);
  std::vector<std::string> back;
  if (!read_completed_missions(out.data(), out.size(), back).ok() ||
      back.size() != names.size())
    __builtin_trap();
  return 0;
}
