/*
 * Sizes the pools and arrays of a Game from its configured maxima, and builds the table that turns
 * a character code into a glyph index. create_pools reads g.general, so the settings must be in
 * place before it runs.
 */
#include "app/game.h"

void create_pools(Game& g) {
  const GeneralConfig& c = g.general;
  g.characters.create(c.max_characters);
  g.max_characters_copy = c.max_characters;
  g.projectiles.create(c.max_projectiles);
  g.mines.create(c.max_mines);
  g.particles.create(c.max_particles);
  g.gore.create(c.max_gore);
  g.heavy_objects.create(c.max_heavy);
  g.explosions.create(c.max_explosions);
  g.bubbles.create(c.max_bubbles);
  g.items.create(c.max_items);
  g.animals.create(c.max_animals);
  g.sky.stars.assign(static_cast<size_t>(c.max_stars) + 1, TStar{});
  g.drops.create(c.max_drops);
  g.clouds.fill(TCloud{});
  g.lights.assign(kMaxLights + 1, TLight{});
  g.light_count = 0;
  g.flung_bodies.create(c.max_characters);
}

void build_glyph_map(std::array<uint8_t, 256>& map) {
  // Codes without a glyph of their own, the space among them, stay 0, which is also the index of
  // '!' (33 - 33).
  map.fill(0);
  for (int c = 33; c <= 47; ++c) map[c] = static_cast<uint8_t>(c - 33);
  for (int c = '0'; c <= '9'; ++c) map[c] = static_cast<uint8_t>(15 + c - '0');
  for (int c = 58; c <= 64; ++c) map[c] = static_cast<uint8_t>(25 + c - 58);
  for (int c = 'A'; c <= 'Z'; ++c) map[c] = static_cast<uint8_t>(32 + c - 'A');
  for (int c = 'a'; c <= 'z'; ++c) map[c] = static_cast<uint8_t>(64 + c - 'a');
  // Windows-1250: A-ogonek, C-acute, E-ogonek, L-stroke, N-acute, O-acute, S-acute, Z-acute,
  // Z-dot, then the lower-case letters in the same order.
  const uint8_t polish[18] = {0xA5, 0xC6, 0xCA, 0xA3, 0xD1, 0xD3, 0x8C, 0x8F, 0xAF,
                              0xB9, 0xE6, 0xEA, 0xB3, 0xF1, 0xF3, 0x9C, 0x9F, 0xBF};
  // Goes on after 'z' at 64 + 25 = 89 with a gap of four; the last letter, 0xBF, gets 94 + 17 =
  // 111.
  for (int i = 0; i < 18; ++i) map[polish[i]] = static_cast<uint8_t>(94 + i);
}
