// The general configuration the game refuses to start without: written with Setup's
// defaults when the game directory has none. An existing file is the player's own choice
// of screen mode and keys, so it is never replaced, not even with --force.
#include "common/config.h"
#include "common/paths.h"
#include "content.h"

namespace {
void generate_default_config(Content& c) {
  if (paths::exists(c.out_dir(), "K6konfig.kfg")) return;
  c.write("K6konfig.kfg", write_general_config(setup_default_general_config()));
}
}  // namespace

REGISTER_GENERATOR(config_default, 0, generate_default_config);
