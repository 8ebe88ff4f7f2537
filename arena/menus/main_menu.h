// The main menu (screen mode 0): entering it, its tick and its drawing.
#pragma once

struct Game;

// Enters the menu with screen s: screen mode 0, processing and rendering enabled.
void enter_main_menu(Game& g, int screen);
void main_menu_tick(Game& g);
void main_menu_draw(Game& g);
