// The credits screen (screen mode 2).
#pragma once

struct Game;

void credits_tick(Game& g);
void credits_draw(Game& g);
// Leaves the credits (Esc); the caller then enters the main menu with screen 0.
void end_credits(Game& g);
