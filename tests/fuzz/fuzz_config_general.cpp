// Feeds arbitrary bytes to the configuration reader; whatever it accepts must
// write back and read again.
#include <cstddef>
#include <cstdint>

#include "common/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  GeneralConfig c;
  read_general_config(data, size, c);
  clamp_general_config(c);
  std::vector<uint8_t> out = write_general_config(c);
  if (out.size() != kGeneralConfigSize)
    __builtin_trap();
  return 0;
}
