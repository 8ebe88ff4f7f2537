// The credits (screen mode 2): eight slides cross-fading behind two slowly counter-turning
// copies of the logo, pages of centred text fading in and out, a flash of the logo now
// and then, to the credits' own music. Esc goes back to the main menu.
#pragma once
#include <string>
#include <vector>

struct Game;

// Starts the credits: screen mode 2, the pages laid out for the device, the logo, the music.
void start_credits(Game& g);
void credits_tick(Game& g);
void credits_draw(Game& g);
// Leaves the credits (Esc): the pictures and pages are freed; the caller then enters the
// main menu with screen 0.
void end_credits(Game& g);

// ---- The rules, for tests ----

// The lines of page 1..9 (Windows-1250); page 9 is empty.
const std::vector<std::string>& credits_page_lines(int page);
// A page's ticks: 15 for every character of its lines, at least 500.
int credits_page_duration(const std::vector<std::string>& lines);
// The text's alpha after one tick, for the page's timer (already counted down) and duration.
int credits_text_alpha_step(int alpha, int timer, int duration);
// The two logos' alphas at a frame: 30 -/+ trunc(30 cos(frame / 160)).
int credits_logo_alpha(int frame, int which);
// The flash at a frame: false outside the first 101 frames of each 824; else its side
// (10 t) and alpha (trunc(10 - 10 cos(3.6 t degrees))), t = frame mod 824.
bool credits_flash(int frame, int* side, int* alpha);
