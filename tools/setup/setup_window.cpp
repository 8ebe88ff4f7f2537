/*
 * Edits the game's general configuration through tabs of controls. The constructor builds the
 * tabs, fills them with defaults and then reads the file over those. set_config() and config() are
 * the two directions between a GeneralConfig and the controls, while wczytaj_kfg() and
 * zapisz_kfg() connect them to the file. loaded_ keeps the configuration last read, and config()
 * starts from it so that values the controls cannot show are carried over. The key bindings live
 * in keys_ rather than in a control, and the button texts are refreshed from it after each change.
 */
#include "setup_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "about_picture.h"
#include "common/keys.h"
#include "common/paths.h"
#include "key_capture.h"
#include "qtkit/messages.h"
#include "qtkit/util.h"

namespace {

struct Resolution {
  int w, h;
};
// The position in this table is also the index in the list on the graphics tab.
// make_graphics_tab(), config() and set_config() all depend on that, so a new entry needs no other
// change except to kDefaultResolution if it is inserted before 640 x 480.
constexpr Resolution kResolutions[] = {{320, 240}, {512, 384},  {640, 400},  {640, 480},
                                       {800, 600}, {1024, 768}, {1280, 1024}};
// Index 3 is 640 x 480. This and the two other default indexes only choose which item gets the
// "(Domyślnie)" suffix; the values selected at start come from setup_default_general_config().
constexpr int kDefaultResolution = 3;
constexpr int kDepths[] = {8, 16, 32};
constexpr int kDefaultDepth = 2;
// config() stores the entry and not its index, so the second item saves 60.
constexpr int kRefreshRates[] = {0, 60, 70, 72, 75, 80, 85, 90, 100};  // 0: "Bez zmieniania"
constexpr int kDefaultRefresh = 0;

// One row of the details tab. The pointer to member lets a single loop read or write the matching
// field of any GeneralConfig, as in c.*kPools[i].field, so a row cannot be loaded from one field
// and saved to another.
struct PoolControl {
  const char* name;
  const char* label;
  const char* hint;
  uint16_t GeneralConfig::*field;
};
// In the order of the file.
const PoolControl kPools[SetupWindow::kPoolCount] = {
    {"ilpoc", "pocisków", "Rakiety, granaty, kule i inne lecące pociski", &GeneralConfig::max_projectiles},
    {"ilsyf", "partikli (krew, woda, kamyki itp.)", "Drobne cząstki: krople krwi i wody, iskry, kamyki",
     &GeneralConfig::max_particles},
    {"ilmiesa", "mięsa, piłek, noży, cegieł, itp.", "Kawałki postaci i rzucane przedmioty",
     &GeneralConfig::max_gore},
    {"ilwyb", "wybuchów, dymów, odblasków", "Wybuchy, dym, ogień i błyski światła",
     &GeneralConfig::max_explosions},
    {"ilbombel", "bąbelków pod wodą", "Bąbelki powietrza w cieczy", &GeneralConfig::max_bubbles},
    {"ilciezkie", "obiektów ciężkich (kowadła, kamienie)", "Spadające kowadła, głazy i inne ciężkie rzeczy",
     &GeneralConfig::max_heavy},
    {"ilgwiazd", "gwiazd w tle", "Gwiazdy na nocnym niebie", &GeneralConfig::max_stars},
    {"ildeszcz", "deszczu, śniegu", "Krople deszczu i płatki śniegu", &GeneralConfig::max_drops},
    {"ilkol", "postaci", "Postacie wszystkich drużyn razem", &GeneralConfig::max_characters},
    {"ilzwierz", "zwierząt", "Ptaki, ryby i inne zwierzęta", &GeneralConfig::max_animals},
    {"ilmin", "min", "Miny i beczki", &GeneralConfig::max_mines},
    {"ilprzedm", "przedmiotów", "Paczki, apteczki i inne przedmioty do zebrania", &GeneralConfig::max_items},
};
// Rows 0 to 5, ilpoc to ilciezkie, go to the upper group; rows 6 to 11, from ilgwiazd on, go to
// the group that carries the warning.
constexpr int kFirstGroupPools = 6;

// The text at index i describes keys_[i], so the order must follow that of key_bindings in
// GeneralConfig. Too few entries would still compile: the rest would be null pointers and show as
// empty labels.
const char* const kKeyLabels[kKeyBindingCount] = {
    "Przesuwanie ekranu w lewo",
    "Przesuwanie ekranu w prawo",
    "Przesuwanie ekranu w górę",
    "Przesuwanie ekranu w dół",
    "Podnieś poziom wody w górę",
    "Opuść poziom wody w dół",
    "Sterowanie postacią: skocz",
    "Sterowanie postacią: płyń w górę",
    "Sterowanie postacią: płyń w dół",
    "Sterowanie postacią: idź/płyń w lewo",
    "Sterowanie postacią: idź/płyń w prawo",
    "Sterowanie postacią: biegnij (trzymaj+kierunek)",
    "Sterowanie postacią: uderz z grzywy",
    "Sterowanie postacią: bij ręką",
    "Sterowanie postacią: kopnij",
    "Sterowanie postacią: strzelaj",
    "Zbieranie min kursorem myszy",
    "Rzucanie trzymanym w wybranym kierunku",
    "Przenoszenie kursorem myszy",
    "Pauza",
    "Wybór postaci do sterowania, wskazanej kursorem",
    "Włączanie/wyłączanie menu na dole",
    "Następne menu",
    "Następne podmenu",
    "Pokaz liczniki (jeśli włączone ich chowanie)",
    "Rysowanie: poprzednia tekstura/kolor",
    "Rysowanie: następna tekstura/kolor",
    "Rysowanie: zmniejsz pędzel",
    "Rysowanie: zwiększ pędzel",
    "Rysowanie: rysuj maskę/teren",
    "Rysowanie: pokaż maskę/teren",
};

// The literals contain Polish letters, which QLatin1String would garble, so visible text is
// decoded as UTF-8 here.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
QString with_default(const QString& item, bool is_default) {
  return is_default ? item + u(" (Domyślnie)") : item;
}
// A null hint leaves the box without a tooltip. The object name is read as Latin-1, so it should
// stay plain ASCII, unlike the text and the hint.
QCheckBox* check_box(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* c = new QCheckBox(u(text), parent);
  c->setObjectName(QLatin1String(name));
  if (hint) c->setToolTip(u(hint));
  return c;
}
QComboBox* combo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QLatin1String(name));
  return c;
}

}  // namespace

SetupWindow::SetupWindow(const QString& game_dir, QWidget* parent) : QDialog(parent), game_dir_(game_dir) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kGameTitle) + QStringLiteral(" - Konfiguracja"));
  setFixedSize(401, 484);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControl1"));
  // The tab builders also store the control pointers that set_config() and config() use without a
  // null check, so they have to run before the defaults are applied further down.
  pages_->addTab(make_graphics_tab(), u("Grafika"));
  pages_->addTab(make_details_tab(), u("Detale"));
  pages_->addTab(make_sound_tab(), u("Dźwięki"));
  pages_->addTab(make_keys_tab(), u("Klawisze"));
  pages_->addTab(make_about_tab(), u("O programie"));

  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("Panel1"));
  auto* bl = new QHBoxLayout(bottom);
  bl->setContentsMargins(0, 0, 0, 0);
  auto* bok = new QPushButton(u("Zapisz i zakończ"), bottom);
  bok->setObjectName(QStringLiteral("bok"));
  // Enter in a spin box must not save and quit: no button is the dialog's default.
  bok->setAutoDefault(false);
  auto* cancel = new QPushButton(u("Anuluj i zakończ"), bottom);
  cancel->setObjectName(QStringLiteral("SpeedButton1"));
  cancel->setAutoDefault(false);
  bl->addWidget(bok);
  bl->addWidget(cancel);
  connect(bok, &QPushButton::clicked, this, &SetupWindow::bokClick);
  connect(cancel, &QPushButton::clicked, this, &SetupWindow::SpeedButton1Click);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(6, 6, 6, 6);
  lay->setSpacing(6);
  lay->addWidget(pages_, 1);
  lay->addWidget(bottom);

  capture_ = new KeyCaptureWindow(this);
  connect(capture_, &KeyCaptureWindow::captured, this, &SetupWindow::key_captured);

  // The defaults go in first because wczytaj_kfg() returns early when the file is missing, and the
  // controls must hold a complete configuration by then.
  loaded_ = setup_default_general_config();
  set_config(loaded_);
  // keys_ has to be filled before the read, since wczytaj_kfg() passes it on as the starting set
  // of bindings.
  ustawieniadomyslneklawiszy();
  // The result is not needed here: the window opens in either case, after a message if the read
  // failed.
  wczytaj_kfg();
}

// ---------------------------------------------------------------------------------------------
// Tabs

QWidget* SetupWindow::make_graphics_tab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabSheet1"));
  auto* lay = new QVBoxLayout(tab);
  lay->setSpacing(4);

  grozdzielczosc_ = combo(tab, "grozdzielczosc");
  // Items are added in table order, which is what lets currentIndex() be used directly as an index
  // into kResolutions.
  for (int i = 0; i < static_cast<int>(std::size(kResolutions)); ++i)
    grozdzielczosc_->addItem(with_default(QStringLiteral("%1 x %2").arg(kResolutions[i].w).arg(kResolutions[i].h),
                                          i == kDefaultResolution));
  grozdzielczosc_->setToolTip(u("Rozmiar obrazu gry w pikselach"));
  gbitdepth_ = combo(tab, "gbitdepth");
  for (int i = 0; i < static_cast<int>(std::size(kDepths)); ++i)
    gbitdepth_->addItem(with_default(QStringLiteral("%1-bit").arg(kDepths[i]), i == kDefaultDepth));
  gbitdepth_->setToolTip(u("Liczba bitów na piksel obrazu"));
  grefresz_ = combo(tab, "grefresz");
  for (int i = 0; i < static_cast<int>(std::size(kRefreshRates)); ++i)
    grefresz_->addItem(with_default(i == 0 ? u("Bez zmieniania") : QStringLiteral("%1Hz").arg(kRefreshRates[i]),
                                    i == kDefaultRefresh));
  grefresz_->setToolTip(u("Używana tylko w trybie pełnoekranowym"));
  // Each list under its title, two to a row.
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(2);
  grid->setHorizontalSpacing(10);
  // The title takes the given cell and the list goes in the cell below, so each pair uses two grid
  // rows. That is why the refresh rate starts at row 2: its title is in row 2 and its list in row
  // 3.
  auto titled = [&](int row, int col, const char* title, QComboBox* box) {
    auto* l = new QLabel(u(title), tab);
    l->setBuddy(box);
    grid->addWidget(l, row, col);
    grid->addWidget(box, row + 1, col);
  };
  titled(0, 0, "Rozdzielczość ekranu", grozdzielczosc_);
  titled(0, 1, "Głębia kolorów ekranu", gbitdepth_);
  titled(2, 0, "Częstotliwość odświeżania ekranu", grefresz_);
  lay->addLayout(grid);
  lay->addSpacing(4);

  gaa_ = check_box(tab, "gaa", "Antialiasing (wygładzanie tekstur)", "Wygładza powiększone i obracane obrazki");
  gdither_ = check_box(tab, "gdither", "Dithering (rastrowanie tekstur w niższych\ngłębiach kolorów)",
                       "Łagodzi przejścia kolorów w trybie 16-bitowym");
  gvsync_ = check_box(tab, "gvsync", "Pionowa synchronizacja", "Obraz zmienia się razem z odświeżeniem monitora");
  gfullscr_ = check_box(tab, "gfullscr", "Tryb pełnoekranowy", "Gra zajmuje cały ekran zamiast okna");
  gtripbuf_ = check_box(tab, "gtripbuf", "Potrójny bufor ekranu", "Trzy bufory obrazu zamiast dwóch");
  for (QCheckBox* c : {gaa_, gdither_, gvsync_, gfullscr_, gtripbuf_}) lay->addWidget(c);

  gbitdepthtex_ = combo(tab, "gbitdepthtex");
  // The order of these items is the stored value itself: config() writes index 0, 1 or 2 to
  // texture_depth_mode. Reordering them would change the meaning of saved files.
  gbitdepthtex_->addItems({u("część 16-bit, reszta 32-bit (domyślnie)"), u("tylko 16-bit"), u("tylko 32-bit")});
  gbitdepthtex_->setToolTip(u("Głębia kolorów, w jakiej gra trzyma obrazki w pamięci karty graficznej"));
  lay->addSpacing(4);
  auto* tex_title = new QLabel(u("Głębia kolorów tekstur"), tab);
  tex_title->setBuddy(gbitdepthtex_);
  lay->addWidget(tex_title);
  lay->addWidget(gbitdepthtex_);

  auto* note = new QLabel(
      u("Gra jest przygotowana dla rozdzielczości 640 x 480. W wyższych trybach widać większą część "
        "terenu, ale menu na dole nie wypełnia całej szerokości ekranu. Trybów niższych niż 640 x 480 "
        "nie zalecamy, poza 640 x 400, w którym obraz jest rozciągnięty. Jeśli gra się nie uruchamia, "
        "spróbuj innego trybu."),
      tab);
  note->setObjectName(QStringLiteral("Label4"));
  note->setWordWrap(true);
  lay->addSpacing(6);
  lay->addWidget(note);
  lay->addStretch(1);
  return tab;
}

QWidget* SetupWindow::make_details_tab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabSheet2"));
  auto* lay = new QVBoxLayout(tab);
  lay->setSpacing(4);
  QGroupBox* groups[2];
  QGridLayout* forms[2];
  for (int g = 0; g < 2; ++g) {
    groups[g] = new QGroupBox(u("Maksymalne ilości obiektów jednocześnie..."), tab);
    groups[g]->setObjectName(QStringLiteral("GroupBox%1").arg(g + 1));
    auto* gl = new QVBoxLayout(groups[g]);
    gl->setContentsMargins(8, 4, 8, 4);
    gl->setSpacing(3);
    // Only the second group gets the warning, placed above its rows.
    if (g == 1) {
      auto* warn = new QLabel(
          u("Uwaga! Zmiana poniższych wartości może powodować błędy. Zmniejszenie ich pomaga na wolnym "
            "komputerze. Tereny i misje zrobione z większą ilością obiektów niż standardowa mogą na innych "
            "komputerach stracić część obiektów."),
          groups[g]);
      warn->setObjectName(QStringLiteral("Label5"));
      warn->setWordWrap(true);
      QFont f = warn->font();
      f.setPointSizeF(f.pointSizeF() * 0.9);
      warn->setFont(f);
      gl->addWidget(warn);
    }
    forms[g] = new QGridLayout;
    forms[g]->setVerticalSpacing(2);
    forms[g]->setColumnStretch(0, 1);
    gl->addLayout(forms[g]);
    lay->addWidget(groups[g]);
  }
  // Starting values only; set_config() replaces them before the constructor ends.
  const GeneralConfig d = setup_default_general_config();
  for (int i = 0; i < kPoolCount; ++i) {
    const int g = i < kFirstGroupPools ? 0 : 1;
    auto* spin = new QSpinBox(groups[g]);
    spin->setObjectName(QLatin1String(kPools[i].name));
    // A spin box clamps what setValue() gives it. A file value of 5 is shown as 10 and 2000 as
    // 999, and config() then returns the clamped number rather than the one that was read.
    spin->setRange(10, 999);
    spin->setValue(d.*kPools[i].field);
    spin->setToolTip(u(kPools[i].hint));
    spin->setFixedWidth(80);
    auto* label = new QLabel(u(kPools[i].label), groups[g]);
    label->setToolTip(u(kPools[i].hint));
    label->setBuddy(spin);
    // An empty QGridLayout already reports one row, so the first control lands in row 1 and each
    // later one directly below the last. Both cells need the same number, hence it is taken once
    // before the label is added.
    const int row = forms[g]->rowCount();
    forms[g]->addWidget(label, row, 0);
    forms[g]->addWidget(spin, row, 1);
    pools_[i] = spin;
  }
  lay->addStretch(1);
  return tab;
}

QWidget* SetupWindow::make_sound_tab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabSheet3"));
  auto* lay = new QVBoxLayout(tab);
  dwylaczdzwieki_ = check_box(tab, "dwylaczdzwieki", "Całkowite wyłączenie obsługi dźwięków",
                              "Gra nie otwiera urządzenia dźwiękowego. Pomaga, gdy gra nie startuje "
                              "z powodu karty dźwiękowej.");
  dwylaczmuzyke_ = check_box(tab, "dwylaczmuzyke", "Całkowite wyłączenie obsługi muzyki",
                             "Gra nie uruchamia odtwarzania muzyki. Pomaga, gdy muzyka sprawia kłopoty.");
  lay->addWidget(dwylaczdzwieki_);
  lay->addWidget(dwylaczmuzyke_);
  auto* form = new QFormLayout;
  dilekanalow_ = new QSpinBox(tab);
  dilekanalow_->setObjectName(QStringLiteral("dilekanalow"));
  // The upper limit also keeps the value within the uint8_t that config() casts it to.
  dilekanalow_->setRange(4, 64);
  dilekanalow_->setValue(20);
  dilekanalow_->setToolTip(u("Ile dźwięków może grać jednocześnie"));
  form->addRow(u("ilość kanałów dźwiękowych"), dilekanalow_);
  lay->addSpacing(8);
  lay->addLayout(form);
  lay->addStretch(1);
  return tab;
}

QWidget* SetupWindow::make_keys_tab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabSheet4"));
  auto* lay = new QVBoxLayout(tab);
  lay->setContentsMargins(2, 2, 2, 2);
  auto* scroll = new QScrollArea(tab);
  scroll->setObjectName(QStringLiteral("ScrollBox1"));
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* inner = new QWidget;
  // Copied from the inner widget so that the key names differ from the descriptions in weight
  // only.
  QFont bold = inner->font();
  bold.setBold(true);
  for (int i = 0; i < kKeyBindingCount; ++i) {
    auto* label = new QLabel(u(kKeyLabels[i]), inner);
    label->setObjectName(QStringLiteral("klawiszopis%1").arg(i));
    label->move(20, 30 + 20 * i);
    // The longest descriptions would run into the button: a slightly smaller font for them.
    for (QFont f = label->font(); label->sizeHint().width() > 255 && f.pointSizeF() > 6;) {
      // The font shrinks by half a point until the text needs at most 255 pixels or the size is
      // down to 6. From 9 points that is at most six steps. The label is 258 pixels wide, so text
      // that meets the limit fits with a little to spare.
      f.setPointSizeF(f.pointSizeF() - 0.5);
      label->setFont(f);
    }
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label spans x 20 to 278 and the button starts at 280, so the two do not overlap. Rows
    // are 20 pixels apart, which puts binding 3 at y = 30 + 60 = 90.
    label->setGeometry(20, 30 + 20 * i, 258, 20);
    auto* b = new QPushButton(inner);
    b->setObjectName(QStringLiteral("klawisz%1").arg(i));
    b->setProperty("tag", i);
    b->setGeometry(280, 30 + 20 * i, 90, 20);
    b->setFlat(true);
    b->setFont(bold);
    // Without focus a button cannot be pressed with Space, and clicking it does not move the
    // focus.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setToolTip(u("Kliknij i wciśnij nowy klawisz"));
    // The index is captured by value, so each button keeps its own binding after the loop has
    // moved on.
    connect(b, &QPushButton::clicked, this, [this, i] { KlawiszClick(i); });
    key_buttons_[i] = b;
  }
  auto* restore = new QPushButton(u("Przywróć domyślne ustawienia klawiszy"), inner);
  restore->setObjectName(QStringLiteral("ButPrzywrocDomyslne"));
  restore->setAutoDefault(false);
  // The size must be settled before it is used: the height of this button goes into the height of
  // the inner widget below.
  restore->adjustSize();
  // The next row would begin at 30 + 20 * kKeyBindingCount; the button sits 10 pixels under that.
  restore->move(20, 30 + 20 * kKeyBindingCount + 10);
  connect(restore, &QPushButton::clicked, this, &SetupWindow::ButPrzywrocDomyslneClick);
  // The children are placed by hand without a layout, and the scroll area does not resize its
  // widget by default. The height therefore has to reach past the last button, or the bottom could
  // not be scrolled into view.
  inner->setFixedSize(375, restore->y() + restore->height() + 20);
  scroll->setWidget(inner);
  lay->addWidget(scroll);
  return tab;
}

QWidget* SetupWindow::make_about_tab() {
  auto* tab = new QWidget;
  tab->setObjectName(QStringLiteral("TabSheet5"));
  auto* lay = new QVBoxLayout(tab);
  auto* picture = new QLabel(tab);
  picture->setObjectName(QStringLiteral("Image1"));
  picture->setPixmap(draw_about_picture(360, 190));
  picture->setAlignment(Qt::AlignCenter);
  // The title is inserted into rich text without escaping, so kGameTitle must not contain markup
  // characters such as < or &.
  auto* text = new QLabel(
      u("<div align='center'><p style='font-size:15pt'><b>%1</b></p>"
        "<p><b>Program konfiguracyjny</b></p>"
        "<p>Ustawia tryb obrazu, ilości obiektów w grze, dźwięk i klawisze sterowania. "
        "Ustawienia trafiają do pliku K6konfig.kfg w katalogu gry, który gra odczytuje przy "
        "każdym uruchomieniu.</p>"
        "<p>Uruchom ten program ponownie, gdy gra nie startuje albo działa zbyt wolno.</p></div>")
          .arg(QString::fromUtf8(kGameTitle)),
      tab);
  text->setObjectName(QStringLiteral("Label6"));
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  lay->addWidget(picture);
  lay->addWidget(text);
  lay->addStretch(1);
  return tab;
}

// ---------------------------------------------------------------------------------------------
// The file

QString SetupWindow::config_path() const {
  // Worked out anew on each call, and used by both reading and writing, so the two go through the
  // same lookup in the game directory.
  return QString::fromStdString(paths::resolve(qtkit::local_path(game_dir_), "K6konfig.kfg"));
}

bool SetupWindow::wczytaj_kfg() {
  // The loader receives a configuration that is already filled in. Fields it does not get to keep
  // their defaults, and the bindings keep whatever keys_ holds now.
  GeneralConfig c = setup_default_general_config();
  c.key_bindings = keys_;
  ConfigReadResult r = load_general_config(qtkit::local_path(config_path()), c);
  // Returns before loaded_ or the controls are touched, so they go on showing what they had.
  // During construction that is the defaults.
  if (r.status == ConfigReadResult::kMissing) {
    qtkit::show_error(this, u("Blad"), u("Brak pliku konfiguracji, zostanie przywrócona konfiguracja domyślna"));
    return false;
  }
  // A damaged file still shows the fields read before the fault.
  loaded_ = c;
  set_config(c);
  // The controls have been updated by now, so a false result does not mean that nothing changed:
  // the partly read values are already on show behind the message.
  if (!r.ok()) {
    qtkit::show_error(this, u("Blad"), u("Blad przy odczycie pliku konfiguracji"));
    return false;
  }
  return true;
}

bool SetupWindow::zapisz_kfg() {
  // The controls are collected at the moment of saving. loaded_ is not updated afterwards, so it
  // still holds what was last read.
  if (!save_general_config(qtkit::local_path(config_path()), config())) {
    qtkit::show_error(this, u("Blad"), u("Blad przy zapisie pliku konfiguracji"));
    return false;
  }
  return true;
}

GeneralConfig SetupWindow::config() const {
  // Starting from loaded_ keeps every field that the controls leave alone. For example, a file
  // with 1920 x 1080 matches no item, so the list has index -1, both size assignments are skipped
  // and saving writes 1920 x 1080 back unless the user picks a size.
  GeneralConfig c = loaded_;
  if (int i = grozdzielczosc_->currentIndex(); i >= 0) {
    c.gfx_width = kResolutions[i].w;
    c.gfx_height = kResolutions[i].h;
  }
  if (int i = gbitdepth_->currentIndex(); i >= 0) c.gfx_bits = kDepths[i];
  if (int i = grefresz_->currentIndex(); i >= 0) c.gfx_refresh = kRefreshRates[i];
  if (int i = gbitdepthtex_->currentIndex(); i >= 0) c.texture_depth_mode = i;
  c.gfx_antialias = gaa_->isChecked();
  c.gfx_dither = gdither_->isChecked();
  c.gfx_vsync = gvsync_->isChecked();
  // The box asks for full screen while the field stores the opposite, so checked gives 0.
  c.gfx_windowed = gfullscr_->isChecked() ? 0 : 1;
  // Unlike the lists, a check box has no "nothing selected" state, so this field is rewritten as 3
  // or 2 whatever was read.
  c.gfx_back_buffers = gtripbuf_->isChecked() ? 3 : 2;
  // The spin boxes stop at 999, so the cast to uint16_t loses nothing.
  for (int i = 0; i < kPoolCount; ++i) c.*kPools[i].field = static_cast<uint16_t>(pools_[i]->value());
  c.sound_disabled = dwylaczdzwieki_->isChecked();
  c.music_disabled = dwylaczmuzyke_->isChecked();
  c.sound_channels = static_cast<uint8_t>(dilekanalow_->value());
  c.key_bindings = keys_;
  return c;
}

// Only the controls and keys_ are set, not loaded_. Where a list ends up without a selection,
// config() falls back to loaded_ and not to c, so a caller that needs such values kept has to
// assign loaded_ as well, as wczytaj_kfg() does.
void SetupWindow::set_config(const GeneralConfig& c) {
  // A value that no item shows leaves the list without a selection.
  int res = -1;
  // Both sides must match, because two entries share the width 640: 640 x 400 gives index 2 and
  // 640 x 480 gives index 3.
  for (int i = 0; i < static_cast<int>(std::size(kResolutions)); ++i)
    if (kResolutions[i].w == c.gfx_width && kResolutions[i].h == c.gfx_height) {
      res = i;
      break;
    }
  grozdzielczosc_->setCurrentIndex(res);
  int depth = -1;
  // The depths are all different, so at most one index matches: 16 gives 1, while 24 leaves -1.
  for (int i = 0; i < static_cast<int>(std::size(kDepths)); ++i)
    if (kDepths[i] == c.gfx_bits) depth = i;
  gbitdepth_->setCurrentIndex(depth);
  int rate = -1;
  for (int i = 0; i < static_cast<int>(std::size(kRefreshRates)); ++i)
    if (kRefreshRates[i] == c.gfx_refresh) rate = i;
  grefresz_->setCurrentIndex(rate);
  // A mode outside 0 to 2 clears the selection instead of being forced to a valid item, which lets
  // config() keep the number held in loaded_.
  gbitdepthtex_->setCurrentIndex(c.texture_depth_mode >= 0 && c.texture_depth_mode <= 2 ? c.texture_depth_mode : -1);
  gaa_->setChecked(c.gfx_antialias);
  gdither_->setChecked(c.gfx_dither);
  gvsync_->setChecked(c.gfx_vsync);
  gfullscr_->setChecked(c.full_screen());
  gtripbuf_->setChecked(c.triple_buffer());
  for (int i = 0; i < kPoolCount; ++i) pools_[i]->setValue(c.*kPools[i].field);
  dwylaczdzwieki_->setChecked(c.sound_disabled);
  dwylaczmuzyke_->setChecked(c.music_disabled);
  dilekanalow_->setValue(c.sound_channels);
  // keys_ must be assigned before the refresh, which reads the bindings from there.
  keys_ = c.key_bindings;
  refresh_key_buttons();
}

// ---------------------------------------------------------------------------------------------
// Buttons and keys

void SetupWindow::ustawieniadomyslneklawiszy() {
  // Changes only the bindings in memory and the button texts; the file stays as it is until
  // zapisz_kfg() runs.
  keys_ = kDefaultKeyBindings;
  refresh_key_buttons();
}

void SetupWindow::refresh_key_buttons() {
  // The null check allows a call while some buttons have not been created yet.
  for (int i = 0; i < kKeyBindingCount; ++i)
    if (key_buttons_[i]) key_buttons_[i]->setText(QString::fromStdString(keys::display_name(keys_[i])));
}

void SetupWindow::bokClick() {
  // A failed save keeps the window open so the choices are not lost.
  if (zapisz_kfg()) accept();
}

// Closes without calling zapisz_kfg(), so edits made in the window are dropped.
void SetupWindow::SpeedButton1Click() { reject(); }

void SetupWindow::ButPrzywrocDomyslneClick() { ustawieniadomyslneklawiszy(); }

void SetupWindow::KlawiszClick(int binding) {
  // A public slot can be called with any number, so the index is checked before it is passed on;
  // key_captured() checks it again before writing to the array.
  if (binding < 0 || binding >= kKeyBindingCount) return;
  // start() does not block. The chosen key arrives later through the captured() signal in
  // key_captured(), and after Escape nothing arrives and the old binding stays.
  capture_->start(binding);
}

void SetupWindow::key_captured(int binding, int dik) {
  // The limit of 255 makes sure that the cast to uint8_t keeps the code whole.
  if (binding < 0 || binding >= kKeyBindingCount || dik < 2 || dik > 255) return;
  // Other bindings are not compared, so two actions may share one key.
  keys_[binding] = static_cast<uint8_t>(dik);
  refresh_key_buttons();
}
