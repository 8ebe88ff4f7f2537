// Feeds arbitrary bytes to the high-score reader; the table must write back as 1265 bytes
// and sort and rank without fault.
#include <cstddef>
#include <cstdint>

#include "common/hiscore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HiscoreTable t;
  read_hiscores(data, size, t);
  if (write_hiscores(t).size() != kHiscoreFileSize) __builtin_trap();
  HiscoreDisplay d;
  HiscoreRow run;
  run.points = size;
  int rank = build_display_table(t, run, d);
  if (rank < 1 || rank > kHiscoreDisplayRows) __builtin_trap();
  return 0;
}
