/*
 * Ties picture files to the sprites of Graphics through one table, and loads, looks up and frees
 * the fixed pictures by walking it. The terrain texture and the object for painting go another
 * way: their names are checked, the old data is dropped, then a CPU copy and a sprite are loaded,
 * and the name is stored only on success. Those stored names outlive FreeDirectDraw, which lets
 * wczytaj_wszystkie_tekstury load the same texture and object again for a new device. An object
 * also brings lights, parsed from an INI file beside it. The rest draws whole frames of its own:
 * the loading screen with its tips, a black frame and the device description.
 */
#include "gfx/graphics.h"

#include <ini.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "app/game.h"
#include "app/log.h"
#include "common/binstream.h"
#include "common/cp1250.h"
#include "common/paths.h"
#include "gfx/text.h"

namespace {

using Getter = TSprite& (*)(Graphics&);
// Pairs a picture's load parameters with a function that finds its sprite in a given Graphics. The
// table holds no sprite pointers, so one table serves whichever Graphics object is passed in.
struct Entry {
  PictureSpec picture;
  Getter get;
};

// The member argument is pasted after "x.", so an array element such as mines[0] works as well as
// a plain field. The lambda must stay without captures, or it no longer converts to the Getter
// function pointer.
#define PIC(file, pw, ph, depth, member) \
  Entry { {file, pw, ph, depth}, [](Graphics& x) -> TSprite& { return x.member; } }

// The fixed picture list, in loading order. -1: the picture's size; -2: square of its width.
const std::vector<Entry>& entries() {
  // Built on the first call and shared from then on. The position of an entry is its index in
  // fixed_pictures() and fixed_picture_sprite(), so both follow when entries are moved. A file may
  // appear twice: "motyl.tga" fills both animal_move[2] and animal_perch[2], as two separate
  // sprites.
  static const std::vector<Entry> list = {
      PIC("czcionka2.tga", 10, 13, 16, font),
      PIC("czcionkadymki.tga", 8, 10, 16, font_bubble),
      PIC("pocisk0.tga", 1, 30, 16, bullet),
      PIC("pocisk1.tga", 12, 12, 16, rocket),
      PIC("pocisk2.tga", 12, 12, 16, grenade),
      PIC("pocisk3.tga", 16, 16, 16, frag_bomb),
      PIC("pocisk4.tga", 8, 8, 16, fragment),
      PIC("napalm2.tga", 50, 50, 16, fireball),
      PIC("napalm4.tga", 50, 50, 16, flame),
      PIC("pociskD.tga", 15, 15, 16, nail_bomb),
      PIC("pocisk7.tga", 16, 16, 16, cluster_grenade),
      PIC("pocisk8.tga", 12, 12, 16, dynamite),
      PIC("pocisk9.tga", 20, 20, 16, killer_ball),
      PIC("pociskA.tga", 40, 40, 16, photon),
      PIC("pociskB.tga", 14, 14, 16, saw_disc),
      PIC("chmura1.tga", 60, 60, 32, poison_cloud),
      PIC("pociskE.tga", 12, 12, 16, gas_canister),
      PIC("molotov.tga", 14, 14, 16, molotov),
      PIC("chmura2.tga", 60, 60, 32, gas_cloud),
      PIC("pociskC.tga", 14, 14, 16, homing_rocket),
      PIC("pociskF.tga", 22, 22, 16, body_bomb),
      PIC("pociskG.tga", 12, 12, 16, roller),
      PIC("pociskH.tga", 19, 19, 16, straight_rocket),
      PIC("pociskI.tga", 15, 15, 16, borer),
      PIC("pociskJ.tga", 15, 15, 16, mud_bomb),
      PIC("pociskK.tga", 13, 13, 16, explosive_canister),
      PIC("bomba.tga", 28, 45, 16, atomic_bomb),
      PIC("mina0.tga", 12, 12, 16, mines[0]),
      PIC("mina1.tga", 12, 12, 16, mines[1]),
      PIC("minawodna.tga", 13, 13, 16, mines[2]),
      PIC("minawhak.tga", 9, 9, 16, mines[3]),
      PIC("beczka.tga", 23, 23, 16, mines[4]),
      PIC("kursor.tga", 51, 51, 16, cursor),
      PIC("celownik.tga", 2, 30, 16, sight),
      PIC("wskaznik1.tga", 7, 7, 16, pointer),
      PIC("wskaznik2.tga", -1, -1, 16, pointer_big),
      PIC("kursor-podb.tga", 14, 14, 16, tool_badges),
      PIC("znakteam.tga", -1, -1, 16, team_mark),
      PIC("krewr1.tga", 4, 4, 16, blood[0]),
      PIC("krewr2.tga", 3, 3, 16, blood[1]),
      PIC("krewr3.tga", 4, 4, 16, blood[2]),
      PIC("krewr4.tga", 5, 5, 16, blood[3]),
      PIC("krewr5.tga", 6, 6, 16, blood[4]),
      PIC("syf1.tga", 3, 6, 16, dirt[0]),
      PIC("syf2.tga", 3, 3, 16, dirt[1]),
      PIC("syf3.tga", 4, 4, 16, dirt[2]),
      PIC("syf4.tga", 6, 6, 16, dirt[3]),
      PIC("syf5.tga", 7, 7, 16, dirt[4]),
      PIC("chlup1.tga", -1, -1, 16, droplets[0]),
      PIC("chlup2.tga", -1, -1, 16, droplets[1]),
      PIC("chlup3.tga", -1, -1, 16, droplets[2]),
      PIC("chlup4.tga", -1, -1, 16, droplets[3]),
      PIC("chlup5.tga", -1, -1, 16, droplets[4]),
      PIC("iskra.tga", 3, 16, 16, spark),
      PIC("pilka1.tga", -1, -2, 16, throwables[0]),
      PIC("pilka2.tga", -1, -2, 16, throwables[1]),
      PIC("jablko.tga", -1, -2, 16, throwables[2]),
      PIC("kamol1.tga", -1, -2, 16, throwables[3]),
      PIC("cegla.tga", -1, -2, 16, throwables[4]),
      PIC("sztylet.tga", -1, -2, 16, throwables[5]),
      PIC("tasak.tga", -1, -2, 16, throwables[6]),
      PIC("smiecikarabin.tga", 22, 22, 16, throwables[7]),
      PIC("wybuch1.tga", 60, 60, 16, fireballs[0]),
      PIC("wybuch2.tga", 64, 64, 16, fireballs[1]),
      PIC("wybuch3.tga", 64, 64, 16, fireballs[2]),
      PIC("wybuch4.tga", 64, 64, 16, fireballs[3]),
      PIC("wybuch5.tga", 64, 64, 16, fireballs[4]),
      PIC("wybuch6.tga", 64, 64, 16, fireballs[5]),
      PIC("dym1.tga", 28, 28, 16, smokes[0]),
      PIC("dym2.tga", 16, 16, 16, smokes[1]),
      PIC("plomienrakiet.tga", 16, 16, 16, smokes[2]),
      PIC("dym3.tga", 40, 40, 16, smokes[3]),
      PIC("swiatlo1.tga", 160, 160, 16, glows[0]),
      PIC("swiatlo2.tga", 160, 160, 16, glows[1]),
      PIC("latarka.tga", 200, 200, 32, torch),
      PIC("krew.tga", 36, 36, 16, blood_spray),
      PIC("przedm-apteczka.tga", 13, 12, 16, items[0]),
      PIC("przedm-granat.tga", 13, 12, 16, items[1]),
      PIC("przedm-bomba.tga", 13, 12, 16, items[2]),
      PIC("przedm-karabin.tga", 13, 12, 16, items[3]),
      PIC("przedm-dynamit.tga", 13, 12, 16, items[4]),
      PIC("przedm-tlen.tga", 13, 12, 16, items[5]),
      PIC("przedm-predator.tga", 13, 12, 16, items[6]),
      PIC("przedm-paczkagracza.tga", 13, 12, 16, items[7]),
      PIC("minigan.tga", 34, 9, 16, minigun),
      PIC("energia.tga", 30, 4, 16, energy),
      PIC("bombel.tga", 7, 7, 16, bubble),
      PIC("deszczm.tga", 2, 100, 16, rain),
      PIC("sniegm.tga", 10, 10, 16, snow),
      PIC("chmurka1.tga", 256, 128, 32, cloud),
      PIC("snajper.tga", -1, -1, 32, sniper),
      PIC("slonce.tga", 60, 60, 16, sun),
      PIC("ksiezyc.tga", 60, 60, 16, moon),
      PIC("gwiazda.tga", 9, 9, 16, star),
      PIC("kowadlo.tga", 45, 45, 16, heavy[0]),
      PIC("kamol.tga", 45, 45, 16, heavy[1]),
      PIC("sejf.tga", 45, 45, 16, heavy[2]),
      PIC("fortepian.tga", 45, 45, 16, heavy[3]),
      PIC("pila.tga", 100, 43, 16, chainsaw),
      PIC("mlotek1.tga", 150, 65, 16, hammer),
      PIC("wentylator.tga", 80, 80, 16, fan),
      PIC("wejscia.tga", 40, 40, 16, entrances),
      PIC("ikony\\pojedyncze.tga", 40, 40, 16, single_icons),
      PIC("flaga.tga", 19, 15, 16, flag),
      PIC("flagaslupek.tga", -1, -1, 16, flag_pole),
      PIC("menud1.tga", 640, 76, 16, menu_back),
      PIC("menudprawo.tga", 512, 76, 16, menu_back_right),
      PIC("menukratka22x22.tga", 22, 22, 16, menu_grid),
      PIC("menusuw1.tga", -1, -1, 32, slider),
      PIC("menusuwp1.tga", -1, -1, 16, slider_knob),
      PIC("menusuw2.tga", -1, -1, 32, slider2),
      PIC("ikomenu.tga", -1, -2, 16, icons_world),
      PIC("ikomenuwar.tga", -1, -2, 16, icons_weapon),
      PIC("ikomenudruz.tga", -1, -2, 16, icons_team),
      PIC("ikowybmenu.tga", 40, 15, 16, menu_tabs),
      PIC("ryscien.tga", -1, -2, 16, wall),
      PIC("netoper.tga", 12, 12, 16, animal_move[0]),
      PIC("netoper-s.tga", 12, 12, 16, animal_perch[0]),
      PIC("netoper-t.tga", 12, 12, 16, animal_remains[0]),
      PIC("rybka1.tga", 12, 12, 16, animal_move[1]),
      PIC("rybka1-t.tga", 12, 12, 16, animal_remains[1]),
      PIC("motyl.tga", 10, 10, 16, animal_move[2]),
      PIC("motyl.tga", 10, 10, 16, animal_perch[2]),
      PIC("motyl-t.tga", 8, 8, 16, animal_remains[2]),
      PIC("wegorz.tga", 15, 15, 16, animal_move[3]),
      PIC("wegorz-t.tga", 15, 15, 16, animal_remains[3]),
      PIC("golab.tga", 14, 14, 16, animal_move[4]),
      PIC("golab-s.tga", 14, 14, 16, animal_perch[4]),
      PIC("golab-t.tga", 14, 14, 16, animal_remains[4]),
      PIC("ryba3.tga", 11, 11, 16, animal_move[5]),
      PIC("ryba3-t.tga", 11, 11, 16, animal_remains[5]),
      PIC("flara.tga", 64, 64, 16, flare),
      PIC("ikonymenu.tga", 20, 20, 32, tool_icons_menu),
  };
  return list;
}
#undef PIC

// Works byte by byte, which is enough for comparing file names and INI keys.
std::string lower(std::string s) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF, and a char above 127 may be negative.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Integer as the INI reader reads it: decimal with an optional sign, or hexadecimal
// after "$" or "0x"; anything else (or a value outside 32 bits) gives the default.
int64_t ini_int(const std::map<std::string, std::string>& sec, const char* key, int64_t def) {
  // The key must be given in lower case, since ini_handler_fn stores keys that way.
  auto it = sec.find(key);
  if (it == sec.end()) return def;
  std::string v = it->second;
  if (v.empty()) return def;
  bool neg = false;
  size_t i = 0;
  // Either sign is stepped over by the i++, but only "-" sets neg.
  if (v[i] == '-' || v[i] == '+') neg = v[i++] == '-';
  int base = 10;
  // The prefix is looked for after the sign, so "-$10" is read as -16.
  if (i < v.size() && v[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < v.size() && v[i] == '0' && (v[i + 1] == 'x' || v[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or prefix with no digits after it, such as "-" or "0x", counts as unreadable.
  if (i >= v.size()) return def;
  int64_t r = 0;
  for (; i < v.size(); ++i) {
    int d;
    char c = v[i];
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return def;
    if (d >= base) return def;
    r = r * base + d;
    // Checking after every digit keeps r itself from overflowing: it is at most 0xFFFFFFFF before
    // the next multiplication, far inside 64 bits, however long the text is.
    if (r > 0xFFFFFFFFll) return def;
  }
  // Hexadecimal covers the full 32 bits and wraps to signed, while decimal must fit a signed
  // 32-bit value: "-2147483648" is accepted because neg raises the limit by one, but "2147483648"
  // gives the default.
  if (base == 16) r = static_cast<int32_t>(static_cast<uint32_t>(r));  // "$FFFFFFFF" is -1
  else if (r > 0x7FFFFFFFll + (neg ? 1 : 0)) return def;
  return neg ? -r : r;
}

using IniData = std::map<std::string, std::map<std::string, std::string>>;

// Callback for inih, called once for each key; user is the IniData being filled. Section and key
// names are stored in lower case, which makes later lookups independent of case. The return value
// 1 tells inih that the line was handled.
int ini_handler_fn(void* user, const char* section, const char* name, const char* value) {
  auto* d = static_cast<IniData*>(user);
  auto& sec = (*d)[lower(section)];
  std::string key = lower(name);
  if (!sec.count(key)) sec[key] = value;  // the first value of a key wins
  return 1;
}

// Section names of an INI text, lower case; a section without keys exists too.
std::vector<std::string> ini_sections(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // The last line may lack a newline; it then runs to the end of the text, and pos moves past
    // the end and stops the loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    // Only a line whose first visible character is "[" can be a header, so a commented-out
    // ";[light1]" is not counted.
    size_t a = line.find_first_not_of(" \t\r");
    if (a == std::string::npos || line[a] != '[') continue;
    size_t b = line.find(']', a);
    if (b == std::string::npos) continue;
    std::string name = line.substr(a + 1, b - a - 1);
    // Trims blanks inside the brackets: "[ Light0 ]" gives "light0". A name of blanks alone
    // becomes an empty string, and the npos test keeps substr from being called with an invalid
    // start.
    size_t s = name.find_first_not_of(" \t"), e = name.find_last_not_of(" \t");
    out.push_back(s == std::string::npos ? std::string() : lower(name.substr(s, e - s + 1)));
  }
  return out;
}

// Reads a file below the game directory into out. On failure load_error receives the message in
// CP1250 with the file name, and the loader's own reason follows if there is one; a path that does
// not resolve has none.
bool load_picture(Game& g, const std::string& file, Picture& out) {
  const std::string path = paths::resolve(g.game_dir, file);
  std::string err;
  if (path.empty() || !load_tga(path, out, &err)) {
    g.gfx.load_error = cp1250::from_utf8("Błąd przy wczytywaniu pliku ") + file +
                       (err.empty() ? std::string() : ": " + err);
    return false;
  }
  return true;
}

// Loads a terrain texture or object: the CPU copy and the sprite. The sprite load must
// not end the program here, so the fatal hook is held back while it runs.
bool load_paint_picture(Game& g, const std::string& file, Picture& pixels, TSprite& sprite) {
  log_line(g, "  Tworzenie bitmapy");
  // The old pixels go first, so a failed load leaves no picture of the previous file behind.
  pixels = Picture{};
  log_line(g, "  Wczytywanie danych do bitmapy");
  if (!load_picture(g, file, pixels)) return false;
  // Painting needs only the pixels; without a device there is nothing to draw it on.
  if (!g.device) return true;
  log_line(g, "  Wczytywanie sprajta");
  // Hook and flags are saved together, to be put back after load_sprite whatever happens there. A
  // failed picture load can stop rendering and request the exit, which must not outlast a bad
  // texture or object.
  auto fatal = g.gfx.fatal;
  bool rendering = g.rendering_enabled, quit = g.quit_requested;
  // An empty function rather than null, because a null hook has a meaning of its own: see the
  // fatal field of Graphics.
  g.gfx.fatal = [](Game&, const std::string&) {};
  // The result is held in ok so that the three restores below run on failure too. On failure the
  // CPU copy is already filled although false is returned; callers go by the stored name, which
  // they then leave empty.
  bool ok = load_sprite(g, sprite, file, -1, -1, 16);
  g.gfx.fatal = fatal;
  g.rendering_enabled = rendering;
  g.quit_requested = quit;
  return ok;
}

// Texts are UTF-8 and are converted to CP1250 when drawn. The array size comes from
// kLoadingTipCount, so that constant must change with the list: extra tips do not compile, and
// missing ones would leave entries with a null text. Tip number n is element n - 1.
const LoadingTip kTips[kLoadingTipCount] = {
    {0, "Kiedy postać oberwie od drugiej, natychmiast próbuje się odwzajemnić."},
    {0, "Kiedy postać ma mało siły, ucieka przed wrogiem."},
    {0, "Postać weźmie przedmiot tylko wtedy, gdy go zobaczy niedaleko od siebie."},
    {0, "Postać bierze broń tylko jeśli nie ma pełnej amunicji lub broń jest lepsza niż ma obecnie."},
    {0, "Przechodząc postacią obok wielu wrogów masz większe szanse przeżyć biegnąc szybko niż próbując ich zabić."},
    {0, "Postacie uciekają przed ogniem."},
    {0, "Postacie zabijają szybko płonących, by nie zapaliły się same."},
    {0, "Postać nasyła na wroga innych ze swojej drużyny."},
    {0, "Kursorem myszy możesz przenosić postacie, zwierzęta, miny, itd."},
    {0, "Wymazując tylko maskę terenu i zostawiając rysunek możesz tworzyć tajne przejścia."},
    {0, "Podwodne miny na linie mogą również na niej wisieć w powietrzu."},
    {0, "Aby postawić minę na linie, najpierw zaczep myszką o teren i przeciągnij w inne miejsce samą minę."},
    {0, "Nie wszystkie bronie dostępne są od początku. Zbieraj punkty i zabijaj by odkrywać nowe bronie. Zbieraj też specjalne paczki kursorem (shift) zanim ukradną ci je inni!"},
    {0, "Zabici przez siły natury przyniosą ci znacznie mniej punktów niż zabici przez ciebie!"},
    {0, "Nakładaniem trawy w innych kolorach możesz symulować oświetlenie terenu w dowolnym kolorze."},
    {0, "Jeśli warunki pogodowe zbyt mocno zwalniają grę, wyłącz chmury."},
    {0, "Każda z cieczy (woda, kwas, błoto, itd.) ma swoją gęstość, co widać i po ruchu fal i prędkości tonięcia w niej."},
    {0, "Piorun lub prąd strzelony w wodę może natychmiast zabić w niej wszystkich."},
    {0, "Wentylator może dmuchać i wciągać powietrze (lewy lub prawy klawisz myszy)."},
    {0, "Gaz wybuchający można rozpylić i podpalić."},
    {0, "Bombę na ciało należy nałożyć na postać (mała siła strzału, kliknij na samej postaci)."},
    {0, "Postacie mogą wykopać daleko od siebie granat, dynamit, czy inną broń."},
    {0, "Postacie uciekają przed postacią z założoną bombą na ciało."},
    {0, "W dolnym menu możesz ustawić właściwości każdej drużyny: początkową broń, siłę i sposób pojawiania się."},
    {0, "Możesz ustalić, która drużyna będzie zaprzyjaźniona z którą. Można też ustalić przyjaźń jednostronną, gdzie jedna drużyna zabija drugą, ale nie odwrotnie."},
    {0, "W dolnym menu ustawień drużyny, klikaj na ikonkach przyjaźni lewym przyciskiem, by zmienić tylko dla wybranej drużyny lub prawym, by zmienić jednocześnie dla obu."},
    {0, "Największa \"twardość\" terenu jest całkowicie niezniszczalna."},
    {0, "Rysując obiekty, prawy klawisz myszy odwraca je lustrzanie w poziomie."},
    {0, "Możesz rysować na raz serie połączonych ze sobą obiektów. Do zmiany kierunku i rozstrzelenia użyj prawego klawisza myszy (jak w celowniku)."},
    {0, "Celownik obsługuje się bardzo łatwo: z prawym klawiszem myszy przesuwanie myszy na boki zmienia kąt, a w górę i w dół zmienia siłę."},
    {0, "Im bardziej wymyślne sposoby śmierci, tym więcej punktów."},
    {0, "Za zabicie z dużą siłą dostaniesz premię punktową (zobaczysz napis MEGAŚMIERĆ)."},
    {0, "Zabicie kilku postaci na raz to kombo. Im większe kombo, tym więcej punktów dostaniesz!"},
    {0, "W trybie misji klawisz F8 ponownie pokaże na ekranie cele misji."},
    {0, "Klawisz F7 zmienia widok kursora myszy"},
    {0, "Klawisze F1 i F2 zmieniają wybraną kategorię broni oraz broń na następną."},
    {0, "W czasie pauzy prawie wszystko nadal można robić, tylko czas stoi."},
    {0, "Klawisz \"tylda\" pozwala ukryć część lub całość dolnego menu."},
    {0, "Klawisz TAB zmienia dolne menu na następne."},
    {0, "Klawisze cyfr to skróty do ulubionych broni. Wciśnij klawisz z cyfrą, trzymając wciśnięty przycisk myszy na wybranej broni w menu, by stworzyć nowy skrót. Wciśnij sam klawisz cyfry, by wybrać broń."},
    {0, "Co 20.000 punktów spada paczka dla gracza. Zbierz ją shiftem. Paczki, punkty i trupy odblokowują kolejne bronie!"},
    {1, "Zabijanie jest fajne..."},
    {1, "Żyć po to by zabijać."},
};

}  // namespace

const std::vector<PictureSpec>& fixed_pictures() {
  // Copied out of entries() once, in the same order, so element i describes the sprite that
  // fixed_picture_sprite(gfx, i) returns. The returned reference stays valid for the life of the
  // program.
  static const std::vector<PictureSpec> specs = [] {
    std::vector<PictureSpec> v;
    for (const Entry& e : entries()) v.push_back(e.picture);
    return v;
  }();
  return specs;
}

// An index beyond the list throws std::out_of_range, because at() is used.
TSprite& fixed_picture_sprite(Graphics& gfx, size_t index) { return entries().at(index).get(gfx); }

// Ignores case and expects the name as written in the table, without "Graphics\" but with a
// subfolder where the table has one. The first match wins, so "motyl.tga" gives animal_move[2].
// The pointer leads into gfx and is returned whether or not the sprite is loaded.
TSprite* find_sprite(Graphics& gfx, const std::string& file) {
  const std::string want = lower(file);
  for (const Entry& e : entries())
    if (lower(e.picture.file) == want) return &e.get(gfx);
  return nullptr;
}

// Walks the table in order and passes the sizes -1 and -2 on to load_sprite as they are. After a
// failure the sprites loaded earlier stay loaded, and tool_icon_of is not reset.
bool wczytajobrazki(Game& g) {
  g.gfx.load_error.clear();
  for (const Entry& e : entries()) {
    if (!load_sprite(g, e.get(g.gfx), std::string("Graphics\\") + e.picture.file, e.picture.pattern_w,
                     e.picture.pattern_h, e.picture.depth))
      return false;
  }
  // The tool icon is reloaded for the current tool after a device re-creation.
  g.gfx.tool_icon_of = -1;
  return true;
}

const std::string& gfx_error_text(const Game& g) { return g.gfx.load_error; }

// Replaces the terrain texture. The name must not be a reference to texture_name itself, since
// that string is cleared here before name is used to build the path.
bool wczytajteksture(Game& g, const std::string& name) {
  log_line(g, "Wczytywanie tekstury do pamieci: " + name);
  // Checked before anything is freed, so a refused name leaves the current texture in place. A
  // failure further down leaves no texture, because the old one is gone by then.
  if (!paths::is_safe_name(name)) {
    g.gfx.load_error = cp1250::from_utf8("Niedozwolona nazwa pliku: ") + name;
    return false;
  }
  log_line(g, "  Usuwanie starej tekstury");
  g.gfx.texture_pixels = Picture{};
  log_line(g, "  Usuwanie starej tekstury 2");
  g.gfx.texture_sprite.free();
  g.gfx.texture_name.clear();
  if (!load_paint_picture(g, "Textures\\" + name, g.gfx.texture_pixels, g.gfx.texture_sprite)) return false;
  // Set only after the load succeeded; a non-empty name therefore marks a texture that can be
  // loaded again later.
  g.gfx.texture_name = name;
  log_line(g, "  OK");
  return true;
}

std::vector<TLight> parse_object_lights(Game& g, const std::string& ini_text) {
  IniData data;
  // The result is not checked, so a malformed line does not fail the object; the keys that reached
  // the handler are still used.
  ini_parse_string(ini_text.c_str(), ini_handler_fn, &data);
  std::vector<std::string> names = ini_sections(ini_text);
  std::vector<TLight> out;
  static const std::map<std::string, std::string> empty;
  // Stops at the first number without a section: with "light0" and "light2" in the file, only
  // light0 is read. At most kMaxLights lights are returned.
  for (int i = 0; i < kMaxLights; ++i) {
    const std::string sec = "light" + std::to_string(i);
    if (std::find(names.begin(), names.end(), sec) == names.end()) break;
    auto it = data.find(sec);
    // A section without keys is in names but not in data. It still produces a light, built from
    // the defaults alone.
    const auto& s = it == data.end() ? empty : it->second;
    TLight l;
    l.x = static_cast<int32_t>(ini_int(s, "x", 0));
    l.y = static_cast<int32_t>(ini_int(s, "y", 0));
    // Keeps the low byte, so 256 becomes 0 and -1 becomes 255.
    l.kind = static_cast<uint8_t>(ini_int(s, "type", 0) & 0xFF);
    l.size = static_cast<int16_t>(ini_int(s, "size", 0));
    int64_t angle = ini_int(s, "angle", 0);
    // The test for -1 has to come before the masking, which would turn it into an ordinary 16-bit
    // pattern. Any other angle keeps its low 16 bits.
    l.angle = angle == -1 ? static_cast<int16_t>(g.random(256)) : static_cast<int16_t>(angle & 0xFFFF);
    // Colour goes into the low 24 bits and intensity into the top byte: color "$FF8000" with
    // intensity 128 gives 0x80FF8000. The masks keep an oversized colour from spilling into the
    // intensity.
    uint32_t color = static_cast<uint32_t>(ini_int(s, "color", 0)) & 0xFFFFFFu;
    uint32_t intensity = static_cast<uint32_t>(ini_int(s, "intensity", 0)) & 0xFFu;
    l.colour = static_cast<int32_t>(color | (intensity << 24));
    // The one key whose default is not zero: a light can be destroyed unless the file says 0.
    l.destroyable = ini_int(s, "destroyable", 1) != 0;
    l.effect = static_cast<uint8_t>(ini_int(s, "effect", 0) & 0xFF);
    l.back = ini_int(s, "back", 0) != 0;
    out.push_back(l);
  }
  return out;
}

// Follows the same steps as wczytajteksture and also drops the old object's lights. Here too, name
// must not refer to object_name, which is cleared before name is used.
bool wczytajobiekt(Game& g, const std::string& name) {
  log_line(g, "Wczytywanie obiektu do pamieci: " + name);
  if (!paths::is_safe_name(name)) {
    g.gfx.load_error = cp1250::from_utf8("Niedozwolona nazwa pliku: ") + name;
    return false;
  }
  log_line(g, "  Usuwanie starego obiektu");
  g.gfx.object_pixels = Picture{};
  log_line(g, "  Usuwanie starego obiektu 2");
  g.gfx.object_sprite.free();
  g.gfx.object_name.clear();
  g.gfx.object_lights.clear();
  if (!load_paint_picture(g, "Objects\\" + name, g.gfx.object_pixels, g.gfx.object_sprite)) return false;
  // Must be set before read_object_lights, which takes the file name from object_name. That call
  // reports nothing back, so an object without a properties file still loads.
  g.gfx.object_name = name;
  read_object_lights(g);
  log_line(g, "  OK");
  return true;
}

void read_object_lights(Game& g) {
  const std::string& name = g.gfx.object_name;
  // Cleared first, so an object without a properties file ends up with no lights rather than those
  // read before.
  g.gfx.object_lights.clear();
  log_line(g, "  Sprawdzenie, czy jest plik dodatkowy z wlasciwosciami obiektu");
  // The last extension is replaced: for "lamp.tga" the file sought is "Objects\lamp.ini". A name
  // without a dot is used whole.
  std::string base = name;
  size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.resize(dot);
  const std::string ini_path = paths::resolve(g.game_dir, "Objects\\" + base + ".ini");
  std::vector<uint8_t> bytes;
  // The empty name is tested first, because with no object loaded the path would be built from
  // nothing but ".ini".
  if (!name.empty() && !ini_path.empty() && paths::exists(g.game_dir, "Objects\\" + base + ".ini") &&
      read_file(ini_path, bytes, 1u << 20)) {
    log_line(g, "    Jest - wczytywanie wlasciwosci obiektu z pliku " + name + ".ini");
    g.gfx.object_lights = parse_object_lights(g, std::string(bytes.begin(), bytes.end()));
  } else {
    log_line(g, "    Nie ma");
  }
}

void wczytaj_wszystkie_tekstury(Game& g) {
  // Presented before the slow loading begins, so this picture is what the player sees while the
  // rest runs.
  pokaz_wczytywanie(g, "wczytywanie");
  if (g.gfx.reload_teams) g.gfx.reload_teams(g);
  // These must be copies. Both loaders clear the stored name before they use their argument, so
  // passing the fields directly would hand them an emptied string.
  const std::string texture = g.gfx.texture_name, object = g.gfx.object_name;
  // The results are ignored. A texture or object that fails here loses its stored name, so the
  // next call no longer tries it. Reloading the object also reads its lights again, with a new
  // draw for random angles.
  if (!texture.empty()) wczytajteksture(g, texture);
  if (!object.empty()) wczytajobiekt(g, object);
}

void zmienobrazkiikonbroni(Game& g) {
  // The number alone is not enough: after a failed load tool_icon_of may still hold an earlier
  // tool while the sprite is already freed, so loaded() is tested as well.
  if (g.current_tool == g.gfx.tool_icon_of && g.gfx.tool_icon.loaded()) return;
  g.gfx.tool_icon.free();
  // Limits the file number to two digits: tool 7 gives "07.tga", a negative tool "00.tga" and 120
  // gives "99.tga".
  int t = std::clamp(g.current_tool, 0, 99);
  char name[32];
  std::snprintf(name, sizeof name, "Graphics\\ikony\\%02d.tga", t);
  // Stores current_tool, not the limited t, because the test at the top compares with
  // current_tool; with t, a tool outside 0..99 would be loaded again on every call. After a
  // failure the number is left alone and the next call tries again.
  if (load_sprite(g, g.gfx.tool_icon, name, 40, 40, 16)) g.gfx.tool_icon_of = g.current_tool;
}

// Tips are numbered from 1, and numbers outside the range go to the nearest end: 0 gives the first
// tip.
const LoadingTip& loading_tip(int number) { return kTips[std::clamp(number, 1, kLoadingTipCount) - 1]; }

// Any category other than 1 gets the "Czy wiesz" title. The text is UTF-8, so it needs converting
// before it is drawn.
const char* loading_tip_title(int category) { return category == 1 ? "Hasła" : "Czy wiesz, że..."; }

// Draws and presents one complete frame, so it must not be called inside an open scene. The
// message goes to draw_text unconverted and is expected in CP1250, unlike the tips, which are
// converted here.
void pokaz_wczytywanie(Game& g, const std::string& message) {
  if (!g.device) return;
  TSprite pic;
  // The picture is loaded anew for each call into a local sprite. Leaving here comes before
  // begin_scene, so a failure leaves no scene open.
  if (!load_sprite(g, pic, "Graphics\\wczytywanie.tga", 200, 200, 16)) return;
  Device& d = *g.device;
  d.clear(0xFF000000u);
  d.begin_scene();
  const int cx = d.width() / 2, cy = d.height() / 2;
  drawsprajt(g, pic, cx - pic.half_w, cy - pic.half_h, 0);
  if (g.log_enabled) draw_text(g, cp1250::from_utf8("Log włączony"), 0, 0);
  if (!message.empty()) {
    // Centres the message by counting 4.5 pixels to the left for each byte: "wczytywanie" has 11,
    // so 49.5 is cut to 49 and the text starts at cx - 49. A multi-byte encoding would shift it
    // too far left.
    int x = cx - static_cast<int>(delphi::trunc(4.5 * static_cast<double>(message.size())));
    draw_text(g, message, x, cy + pic.half_h + 10);
  }
  // Tested here because loading_tip() would turn 0 into the first tip; a number outside the list
  // is meant to show none.
  if (g.loading_tip > 0 && g.loading_tip <= kLoadingTipCount) {
    const LoadingTip& tip = loading_tip(g.loading_tip);
    draw_text_sized(g, cp1250::from_utf8(loading_tip_title(tip.category)), 0xFF1050FFu, 9, false, 11,
                    Vec2{30.0, cy + pic.half_h + 40.0});
    // Starting at x 50 with a width of screen_w - 100 leaves 50 pixels free on either side: on a
    // screen 800 wide the text spans 50 to 750.
    draw_text_wrapped(g, cp1250::from_utf8(tip.text), 0xFF20FFFFu, 8, false, g.screen_w - 100, 11,
                      Vec2{50.0, cy + pic.half_h + 70.0});
  }
  d.end_scene();
  d.present();
}

// Replaces the loading screen by presenting an empty black frame. Without a device it does
// nothing.
void schowaj_wczytywanie(Game& g) {
  if (!g.device) return;
  g.device->clear(0xFF000000u);
  g.device->begin_scene();
  g.device->end_scene();
  g.device->present();
}

void draw_device_description(Game& g) {
  if (!g.device) return;
  Device& d = *g.device;
  const DeviceInfo& info = d.info();
  // Returns std::string rather than a literal, since "Hardware: " + b(...) would otherwise add two
  // char pointers and not compile.
  auto b = [](bool v) { return std::string(v ? "true" : "false"); };
  d.clear(0xFF000000u);
  d.begin_scene();
  // The rows are 11 pixels apart, starting at y 11.
  draw_text_small(g, std::to_string(info.width) + "x" + std::to_string(info.height), 0, 11, false, kTextWhite);
  draw_text_small(g, "Hardware: " + b(info.hardware), 0, 22, false, kTextWhite);
  draw_text_small(g, "Antialias: " + b(info.antialias), 0, 33, false, kTextWhite);
  draw_text_small(g, "Dithering: " + b(info.dithering), 0, 44, false, kTextWhite);
  draw_text_small(g, "Buffers: " + std::to_string(info.back_buffers), 0, 55, false, kTextWhite);
  draw_text_small(g, info.windowed ? "Windowed" : "Full screen", 0, 66, false, kTextWhite);
  d.end_scene();
  d.present();
}

// Walks the same table as the loader, so a new table entry is freed without a change here, while a
// sprite kept outside it needs its own line. Names, CPU pixels and object lights are kept on
// purpose: painting can still read them, and the names are what wczytaj_wszystkie_tekstury reloads
// from.
void FreeDirectDraw(Game& g) {
  for (size_t i = 0; i < entries().size(); ++i) fixed_picture_sprite(g.gfx, i).free();
  g.gfx.tool_icon.free();
  // Resets the number along with the icon, so the next zmienobrazkiikonbroni call loads it again.
  g.gfx.tool_icon_of = -1;
  g.gfx.texture_sprite.free();
  g.gfx.object_sprite.free();
}
