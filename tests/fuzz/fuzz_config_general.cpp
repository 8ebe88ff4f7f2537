// Feeds arbitrary bytes to the general configuration's reader; whatever it takes, clamped,
// must write back to 107 bytes that read again as the same record.
#include <cstddef>
#include <cstdint>

#include "common/config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  GeneralConfig c;
  read_general_config(data, size, c);
  clamp_general_config(c);
  const std::vector<uint8_t> out = write_general_config(c);
  if (out.size() != kGeneralConfigSize) __builtin_trap();
  GeneralConfig back;
  const ConfigReadResult r = read_general_config(out.data(), out.size(), back);
  if (!r.ok() || r.fields_read != kGeneralFieldCount) __builtin_trap();
  // The file keeps the back buffers as "triple buffering": anything but 3 comes back as 2.
  GeneralConfig want = c;
  if (want.gfx_back_buffers != 3) want.gfx_back_buffers = 2;
  if (!(back == want)) __builtin_trap();
  if (write_general_config(back) != out) __builtin_trap();
  return 0;
}
