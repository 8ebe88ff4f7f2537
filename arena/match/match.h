// The match (screen mode 1): its tick and drawing in the main loop, and leaving it.
#pragma once

struct Game;

void match_tick(Game& g);
void match_draw(Game& g);
// Ends the match (Esc); the caller then enters the main menu with menu_return_screen.
void end_match(Game& g);
