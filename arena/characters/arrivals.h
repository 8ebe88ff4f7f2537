// Team arrivals: the places where new characters come onto the field (the sky, entry 0,
// and up to 20 entrances placed on the terrain), the rule that keeps every team at its
// wanted number of characters, and the mouse handling of the entrances page.
#pragma once
#include <cstdint>

struct Game;

// Places a new entrance at a world position with the values of a fresh one and selects
// it; nothing when all 20 are in use.
void add_entrance(Game& g, int32_t x, int32_t y);
// Removes placed entrance i (1..entrance_count): the later ones move down one place
// (their position, teams, interval and threshold; the run-time fields stay with the
// slot). The sky (0) and unused slots are never removed.
void delete_entrance(Game& g, int32_t i);
// While the entrances page is shown: selecting and dragging entrances with the mouse,
// and the markers' animation.
void update_entrances(Game& g);
// Every tick while the world runs: team shares, the entrances' hysteresis and at most one
// new character per team.
void team_arrivals(Game& g);

// The entrances page's "Wyrzuć teraz wszystkich brakujących": every team that entrance
// `index` admits (the sky admits all) gets its missing characters there at once.
void eject_missing_characters(Game& g, int32_t index);
