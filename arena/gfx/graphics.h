// The game's pictures: the fixed list loaded at start-up (and after every device
// re-creation), the terrain texture and object chosen for painting, the icon of the
// current tool, the loading screen, and the error of a picture that failed to load.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/image_io.h"
#include "gfx/sprite.h"
#include "world/light.h"

struct Game;

struct Graphics {
  // Fonts.
  TSprite font;         // czcionka2.tga, 10 x 13
  TSprite font_bubble;  // czcionkadymki.tga, 8 x 10

  // Projectiles, by picture.
  TSprite bullet;              // pocisk0.tga
  TSprite rocket;              // pocisk1.tga (rockets, napalm and gas rockets)
  TSprite grenade;             // pocisk2.tga
  TSprite frag_bomb;           // pocisk3.tga
  TSprite fragment;            // pocisk4.tga
  TSprite fireball;            // napalm2.tga, 26 frames
  TSprite flame;               // napalm4.tga, 26 frames
  TSprite nail_bomb;           // pociskD.tga
  TSprite cluster_grenade;     // pocisk7.tga
  TSprite dynamite;            // pocisk8.tga
  TSprite killer_ball;         // pocisk9.tga
  TSprite photon;              // pociskA.tga, 20 frames
  TSprite saw_disc;            // pociskB.tga
  TSprite poison_cloud;        // chmura1.tga
  TSprite gas_canister;        // pociskE.tga
  TSprite molotov;             // molotov.tga
  TSprite gas_cloud;           // chmura2.tga
  TSprite homing_rocket;       // pociskC.tga
  TSprite body_bomb;           // pociskF.tga
  TSprite roller;              // pociskG.tga
  TSprite straight_rocket;     // pociskH.tga
  TSprite borer;               // pociskI.tga
  TSprite mud_bomb;            // pociskJ.tga
  TSprite explosive_canister;  // pociskK.tga
  TSprite atomic_bomb;         // bomba.tga

  // Mines: 0 land mine light off, 1 light on, 2 water mine, 3 rope hook, 4 napalm barrel.
  std::array<TSprite, 5> mines;

  // Cursor and pointers.
  TSprite cursor;        // kursor.tga, 51 x 51
  TSprite sight;         // celownik.tga
  TSprite pointer;       // wskaznik1.tga, edge marker
  TSprite pointer_big;   // wskaznik2.tga, marker above the followed character
  TSprite tool_badges;   // kursor-podb.tga, tool * 20 + phase
  TSprite team_mark;     // znakteam.tga

  // Blood, dirt and droplets by size 1..5 (index 0..4), sparks.
  std::array<TSprite, 5> blood;
  std::array<TSprite, 5> dirt;
  std::array<TSprite, 5> droplets;
  TSprite spark;  // iskra.tga

  // Thrown objects by kind: ball, ball, apple, stone, brick, dagger, cleaver, rifle.
  std::array<TSprite, 8> throwables;

  // Explosions by image set: fireballs (wybuch1..6), smoke (dym1, dym2, rocket flame,
  // dym3), light glows (swiatlo1, swiatlo2), the flash (latarka) and the blood spray.
  std::array<TSprite, 6> fireballs;
  std::array<TSprite, 4> smokes;
  std::array<TSprite, 2> glows;
  TSprite torch;        // latarka.tga
  TSprite blood_spray;  // krew.tga

  // Items by kind.
  std::array<TSprite, 8> items;

  // Characters' equipment and bars.
  TSprite minigun;  // minigan.tga
  TSprite energy;   // energia.tga

  // Bubbles, weather and sky.
  TSprite bubble;   // bombel.tga
  TSprite rain;     // deszczm.tga
  TSprite snow;     // sniegm.tga
  TSprite cloud;    // chmurka1.tga
  TSprite sniper;   // snajper.tga
  TSprite sun;      // slonce.tga
  TSprite moon;     // ksiezyc.tga
  TSprite star;     // gwiazda.tga

  // Heavy objects by kind: anvil, stone, safe, piano.
  std::array<TSprite, 4> heavy;

  // Melee and tools.
  TSprite chainsaw;  // pila.tga
  TSprite hammer;    // mlotek1.tga
  TSprite fan;       // wentylator.tga

  // Menus.
  TSprite entrances;        // wejscia.tga
  TSprite single_icons;     // ikony\pojedyncze.tga
  TSprite flag;             // flaga.tga
  TSprite flag_pole;        // flagaslupek.tga
  TSprite menu_back;        // menud1.tga
  TSprite menu_back_right;  // menudprawo.tga
  TSprite menu_grid;        // menukratka22x22.tga
  TSprite slider;           // menusuw1.tga
  TSprite slider_knob;      // menusuwp1.tga
  TSprite slider2;          // menusuw2.tga
  TSprite icons_world;      // ikomenu.tga
  TSprite icons_weapon;     // ikomenuwar.tga
  TSprite icons_team;       // ikomenudruz.tga
  TSprite menu_tabs;        // ikowybmenu.tga
  TSprite wall;             // ryscien.tga

  // Animals by kind (bat, fish, butterfly, eel, pigeon, large fish): flying or
  // swimming picture, perching picture (empty for water animals), remains.
  std::array<TSprite, 6> animal_move;
  std::array<TSprite, 6> animal_perch;
  std::array<TSprite, 6> animal_remains;

  TSprite flare;  // flara.tga
  TSprite tool_icons_menu;  // ikonymenu.tga: the 59 tools, 20 x 20, for the menu bar's rows

  // Icon of the current tool (ikony\NN.tga, 40 x 40) and the tool it shows (-1 none).
  TSprite tool_icon;
  int32_t tool_icon_of = -1;

  // Terrain texture and object for painting: a CPU copy for reading pixels and a sprite.
  std::string texture_name, object_name;
  Picture texture_pixels;
  TSprite texture_sprite;
  Picture object_pixels;
  TSprite object_sprite;
  std::vector<TLight> object_lights;

  // Text of the last picture that failed to load ("" when none).
  std::string load_error;
  // Called when a picture cannot be loaded; start-up points it at the fatal-error
  // routine. Without it a failure only stops rendering and requests the exit.
  void (*fatal)(Game& g, const std::string& message) = nullptr;
  // Reloads the teams' pictures after a device re-creation (the team loader sets it).
  void (*reload_teams)(Game& g) = nullptr;
};

// One entry of the fixed picture list: file under "Graphics\", pattern size (-1 the
// picture's width or height, -2 a square of its width) and depth request.
struct PictureSpec {
  const char* file;
  int pattern_w, pattern_h;
  int depth;
};
// The fixed list in loading order, and the sprite each entry loads into.
const std::vector<PictureSpec>& fixed_pictures();
TSprite& fixed_picture_sprite(Graphics& gfx, size_t index);
// The sprite loaded from a file of the fixed list ("pocisk1.tga"), or null.
TSprite* find_sprite(Graphics& gfx, const std::string& file);

// Loads the fixed picture list. Stops at the first picture that fails and returns false
// (gfx_error_text then names it).
bool wczytajobrazki(Game& g);
// The error text of the picture that failed to load, for the fatal-error box.
const std::string& gfx_error_text(const Game& g);

// Terrain texture from "Textures\" and object from "Objects\" (with the object's
// lights from its INI file). Return false, keeping the error text, when the picture
// is missing or unreadable; the caller decides what follows.
bool wczytajteksture(Game& g, const std::string& name);
bool wczytajobiekt(Game& g, const std::string& name);
// Lights of an object's properties file: sections "light0", "light1", ... read while the
// next one exists. Missing keys and unreadable values take the defaults.
std::vector<TLight> parse_object_lights(Game& g, const std::string& ini_text);
// (Re)reads the lights of the loaded object's properties file; a light angle of -1 draws
// a new random angle each time.
void read_object_lights(Game& g);

// After a device re-creation during a match: the loading screen with "wczytywanie",
// the teams' pictures (through the reload_teams hook), the terrain texture and the
// object that were loaded last.
void wczytaj_wszystkie_tekstury(Game& g);

// Reloads the icon of current_tool when it changed.
void zmienobrazkiikonbroni(Game& g);

// The loading screen: picture, optional message, and the loading tip.
void pokaz_wczytywanie(Game& g, const std::string& message = "");
void schowaj_wczytywanie(Game& g);

// The frame after the first loading screen: size, hardware, antialias, dithering,
// buffers and window mode of the device in the small font.
void draw_device_description(Game& g);

// Frees every picture of this unit.
void FreeDirectDraw(Game& g);

// Loading tips 1..43: category (0 "Czy wiesz, że...", 1 "Hasła") and text, UTF-8.
struct LoadingTip {
  int category;
  const char* text;
};
constexpr int kLoadingTipCount = 43;
const LoadingTip& loading_tip(int number);
const char* loading_tip_title(int category);
