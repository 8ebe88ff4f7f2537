/*
 * Builds the mission editor's window and keeps a mission record in step with it. Widgets hold part
 * of the mission, while flags, regions, characters, colours and a few exact numbers live in
 * members. mission() gathers both into a record and set_mission() spreads a record over them;
 * saving, loading and restoring a snapshot all go through this pair. Typed grid cells are
 * corrected by grid_rules and written back with signals blocked. The preview is a state machine on
 * tool_ whose clicks change the lists directly. capacity() depends on terrain_, so the terrain has
 * to be set before characters are counted against it.
 */
#include "mission_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "arena/match/tools.h"
#include "common/binstream.h"
#include "common/paths.h"
#include "grid_rules.h"
#include "preview_art.h"
#include "qtkit/dates.h"
#include "qtkit/dialogs.h"
#include "qtkit/editor.h"
#include "qtkit/history.h"
#include "qtkit/launch.h"
#include "qtkit/messages.h"
#include "qtkit/util.h"
#include "qtkit/zoom_view.h"

namespace {

// Goes to read_mission_bytes() in the place where load() later passes capacity(), so that the size
// of the character pool drops nothing.
constexpr int kReadEverything = std::numeric_limits<int>::max();

// Descriptions keep CR LF line breaks in the file; the form shows plain line breaks.
QString description_text(const std::string& bytes) {
  QString t = qtkit::from_cp1250(bytes);
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return t;
}
// Returns the bytes read from the file while the text on the form is still the one they give.
// Rebuilding would change a description that has a bare LF: "a", LF, "b" looks the same on the
// form, but would come back with CR LF in the middle.
std::string description_bytes(const QString& text, const std::string& kept) {
  if (description_text(kept) == text) return kept;
  QString t = text;
  t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return qtkit::to_cp1250(t);
}

// The number is padded to two digits, so slot 7 starts with "07. ", and a slot with an empty name
// gets a placeholder text. The index is not checked here and has to lie within kToolNamesUtf8.
QString weapon_row_text(int i) {
  const std::string_view name = kToolNamesUtf8[static_cast<size_t>(i)];
  return QStringLiteral("%1. %2")
      .arg(i, 2, 10, QLatin1Char('0'))
      .arg(name.empty() ? QStringLiteral("<<brak-niewazne>>") : QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

// Only the editable flag is removed, so the cell can still be selected and copied from.
QTableWidgetItem* fixed_item(const QString& text) {
  auto* it = new QTableWidgetItem(text);
  it->setFlags(it->flags() & ~Qt::ItemIsEditable);
  return it;
}

// The order has to follow grid_rules::TeamColumn, since headers are set by position. The tenth,
// empty one stands over column 9, which holds the colour buttons and has no TeamColumn value.
const char* const kTeamHeaders[] = {
    "Wybrana drużyna", "Ilość kolesi w całej drużynie", "Max kolesi na raz na ekranie", "Zabijać(0) czy bronić(1)",
    "Ilu trzeba zabić/uratować by skończyć misje", "Siła początkowa", "Broń:granaty(1),bomby(2),karabin(3)",
    "Amunicja", "Kolor", ""};
// In the order of grid_rules::CharacterColumn. refresh_character_grid() and
// character_cell_changed() index their own arrays of eleven by the same column numbers.
const char* const kCharacterHeaders[] = {"Koleś nr", "Jest?",  "Drużyna", "X",      "Y",       "Siła",
                                         "Kierunek", "Corobi", "Broń",    "Amunicja", "Pali się"};
// Position i means the same permission here, in kPermissionTexts, in permissions_ and in the
// arrays of mission() and set_mission(). Moving an entry in only one of them would store a tick
// under another permission.
const char* const kPermissionNames[6] = {"nwlaczonykursor", "nzmianawarunkow", "nrysowanie",
                                         "nzmianawejsc",    "nzmianadruzyn",   "nprzenoszenie"};
const char* const kPermissionTexts[6] = {
    "Można działać kursorem myszy",
    "Dozwolone zmienianie warunków pogodowych itp.",
    "Dozwolone rysowanie i stawianie obiektów itp.",
    "Dozwolone zmienianie ustawień wejść, ich dodawanie i usuwanie",
    "Dozwolone zmienianie ustawień drużyn",
    "Dozwolone przenoszenie kursorem postaci i obiektów",
};
const char* const kMusicExtensions[] = {".mod", ".s3m", ".xm", ".it", ".mp3", ".ogg"};

// The team column's editor: a drop-down of the team files of "Teams\", editable, so that
// whatever other text a mission holds stays as it was read.
class TeamFileDelegate : public QStyledItemDelegate {
 public:
  TeamFileDelegate(const QStringList* names, QObject* parent) : QStyledItemDelegate(parent), names_(names) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("wybordruzyny"));
    box->setEditable(true);
    // Typed text is used for the cell but does not become a new entry of the drop-down.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(*names_);
    // A team picked from the list is taken at once.
    auto* self = const_cast<TeamFileDelegate*>(this);
    // createEditor() is const while commitData is a signal of a non-const object, hence the cast
    // above. The signal makes the view write the cell through setModelData() while the editor
    // stays open. With self as the context, the connection ends with the delegate.
    connect(box, &QComboBox::activated, self, [self, box] { emit self->commitData(box); });
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // findText() gives -1 for a name that is not in the list, which leaves no entry selected. The
    // edit text is set after the index, because changing the index changes the text too; this
    // order is what keeps an unknown name visible.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
    box->setEditText(text);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
  }

 private:
  // Borrowed, not copied: it points at the window's team_files_, which zroblistyplikow() assigns
  // anew in place, so an editor opened later offers the current files. The list must outlive the
  // delegate.
  const QStringList* names_;
};

QString characters_past_pool_text(int capacity, int dropped) {
  return QString::fromUtf8("Ten teren mieści najwyżej %1 postaci; pominięto %2 nadmiarowych.").arg(capacity).arg(dropped);
}

// count and team may be null for conditions that lack them; the record then keeps its defaults
// there. Teams are shown from 1 and stored from 0, so team 3 on the form is written as 2, and
// set_mission() adds the 1 back.
MissionCondition condition_of(QCheckBox* box, QSpinBox* count, QSpinBox* team) {
  MissionCondition c;
  c.set_tri(box->checkState() == Qt::Checked            ? MissionTri::kChecked
            : box->checkState() == Qt::PartiallyChecked ? MissionTri::kGreyed
                                                         : MissionTri::kOff);
  if (count) c.count = count->value();
  if (team) c.team = team->value() - 1;
  return c;
}

}  // namespace

MissionWindow::MissionWindow(const QString& game_dir, QWidget* parent)
    : qtkit::DocumentWindow(game_dir, QString::fromUtf8(kTitle), QStringLiteral("Misja"), parent) {
  // The tabs create the widgets that the rest of the constructor uses. set_document() needs
  // nnazwa_ and listamisji_ from the first tab, and set_mission() writes to widgets of the first
  // five.
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pages"));
  pages_->addTab(make_general_tab(), QString::fromUtf8("Ogólne"));
  pages_->addTab(make_conditions_tab(), QStringLiteral("Warunki misji"));
  pages_->addTab(make_preview_tab(), QString::fromUtf8("Podgląd terenu"));
  pages_->addTab(make_teams_tab(), QString::fromUtf8("Drużyny"));
  pages_->addTab(make_characters_tab(), QStringLiteral("Kolesie"));
  pages_->addTab(make_about_tab(), QStringLiteral("O programie"));
  setCentralWidget(pages_);

  // The base window gets the mission as a pair of functions: one turns the whole form into the
  // bytes of a mission file, the other puts such bytes back through restore(). A value that
  // mission() leaves out would therefore be lost to snapshots as well as to saved files.
  set_document(nnazwa_, listamisji_, [this] { return qtkit::to_qbytes(write_mission_bytes(mission())); },
               [this](const QByteArray& bytes) { restore(bytes); });

  // A new mission is filled in by the same set_mission() as a loaded one; only the creation date
  // is taken from the clock.
  MissionFile m = new_mission_defaults();
  m.created = qtkit::to_file_date(QDateTime::currentDateTime());
  set_mission(m);
  zroblistyplikow();
  update_tools_enabled();
  loaded();
  resize(900, 640);
}

MissionWindow::~MissionWindow() = default;

// The number of characters the mission may hold: that of the loaded terrain, never negative, or
// the default without a terrain. The answer changes as soon as terrain_ is assigned, so code that
// swaps the terrain has to renew the limits afterwards.
int MissionWindow::capacity() const {
  return terrain_.loaded() ? std::max(0, terrain_.capacity) : kMissionDefaultCharacterCapacity;
}

// ---------------------------------------------------------------------------------------
// Tabs

QWidget* MissionWindow::make_general_tab() {
  auto* page = new QWidget;
  auto* top = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  const qtkit::FilePanel files = qtkit::make_file_panel(page, left, QStringLiteral("Misje:"), "listamisji",
                                                        QString::fromUtf8("Zapisuje misję i uruchamia ją w grze"));
  listamisji_ = files.list;
  zapisz_ = files.save;
  top->addLayout(left, 1);
  connect(files.save, &QPushButton::clicked, this, &MissionWindow::ZapiszClick);
  connect(files.load, &QPushButton::clicked, this, &MissionWindow::WczytajClick);
  connect(files.play, &QPushButton::clicked, this, &MissionWindow::ZagrajClick);

  auto* form = new QFormLayout;
  const qtkit::DocumentFields fields =
      qtkit::make_document_fields(page, form, QStringLiteral("Nazwa misji"), QStringLiteral("Autor misji"));
  nnazwa_ = fields.name;
  nautor_ = fields.author;
  ndatastworzenia_ = fields.created;
  nopis_ = new QPlainTextEdit(page);
  nopis_->setObjectName(QStringLiteral("nopis"));
  nnagroda_ = new QLineEdit(page);
  nnagroda_->setObjectName(QStringLiteral("nnagroda"));
  // The pattern lets through an empty field, a lone minus and 19-digit numbers above
  // 9223372036854775807. None of these converts to a 64-bit number, and mission() stores 0 for
  // them.
  nnagroda_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,19}")), nnagroda_));
  nmuzyka_ = new QComboBox(page);
  nmuzyka_->setObjectName(QStringLiteral("nmuzyka"));
  form->addRow(QStringLiteral("Opis misji (instrukcje)"), nopis_);
  form->addRow(QString::fromUtf8("Nagroda punktowa za wypełnienie misji"), nnagroda_);
  form->addRow(QString::fromUtf8("Muzyka w tej misji"), nmuzyka_);
  top->addLayout(form, 2);
  connect(nautor_, &QLineEdit::textChanged, this, [this] { edited(QStringLiteral("nautor")); });
  connect(nopis_, &QPlainTextEdit::textChanged, this, [this] { edited(QStringLiteral("nopis")); });
  connect(nnagroda_, &QLineEdit::textChanged, this, [this] { edited(QStringLiteral("nnagroda")); });
  connect(nmuzyka_, &QComboBox::currentIndexChanged, this, [this] { edited(); });
  connect(ndatastworzenia_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& dt) {
    // created_ holds the date in the file's form and is replaced only by a change the user makes,
    // not by the date that set_mission() puts on show.
    if (filling_) return;
    created_ = qtkit::to_file_date(dt);
    edited(QStringLiteral("ndatastworzenia"));
  });
  return page;
}

// Makes the widgets of one condition. count and team say which spin boxes it has, and later code
// tests for the missing ones. The parts are named after the box, so "nwyp_zginie" gets
// "nwyp_zginieile" and "nwyp_zginiegrup". time marks the condition that goes with the time limit.
MissionWindow::Condition MissionWindow::make_condition(QWidget* parent, const QString& text, const QString& name,
                                                       bool count, bool team, bool time) {
  Condition c;
  c.box = new QCheckBox(text, parent);
  c.box->setObjectName(name);
  c.box->setTristate(true);
  c.box->setToolTip(QString::fromUtf8("Zaznaczony: musi być spełniony. Zaszarzony: wystarczy sam."));
  if (count) {
    c.count = new QSpinBox(parent);
    c.count->setObjectName(name + QStringLiteral("ile"));
    c.count->setRange(0, std::numeric_limits<int32_t>::max());
    connect(c.count, &QSpinBox::valueChanged, this, [this, name] { edited(name + QStringLiteral("ile")); });
  }
  if (team) {
    c.team = new QSpinBox(parent);
    c.team->setObjectName(name + QStringLiteral("grup"));
    c.team->setRange(1, kMissionTeams);
    c.team->setPrefix(QString::fromUtf8("drużyny "));
    connect(c.team, &QSpinBox::valueChanged, this, [this, name] { edited(name + QStringLiteral("grup")); });
  }
  // The lambda copies c with its pointers, so this connection has to be made after count and team
  // are filled in; a copy taken earlier would not know the spin boxes.
  connect(c.box, &QCheckBox::stateChanged, this, [this, c, time] {
    update_condition(c, time);
    edited();
  });
  update_condition(c, time);
  return c;
}

// The numbers of a condition can be edited only while its box is ticked or greyed. This runs from
// the box's signal, and is called directly where that signal is blocked or has not fired yet.
void MissionWindow::update_condition(const Condition& c, bool time) {
  const bool on = c.box->checkState() != Qt::Unchecked;
  if (c.count) c.count->setEnabled(on);
  if (c.team) c.team->setEnabled(on);
  // Choosing the condition on time running out also ticks the time limit. Not while set_mission()
  // fills the form, where the file's own flag counts. The losing conditions are built before
  // njestczas_, hence the pointer test.
  if (time && on && njestczas_ && !filling_) njestczas_->setChecked(true);
}

QWidget* MissionWindow::make_conditions_tab() {
  // The conditions scroll on the left; the ammunition stays in view on the right with its
  // buttons below it.
  auto* outer = new QWidget;
  auto* top = new QHBoxLayout(outer);
  auto* scroll = new QScrollArea(outer);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  scroll->setWidget(page);
  auto* left = new QVBoxLayout(page);
  left->setContentsMargins(0, 0, 0, 0);

  // Builds the losing or the winning group. The calls stand before and after the rules box because
  // the layout shows the groups in the order in which they are added.
  auto set_group = [&](const QString& title, const char* prefix, bool win, const QString& note) {
    auto* group = new QGroupBox(title, page);
    auto* g = new QGridLayout(group);
    const QString pre = QLatin1String(prefix);
    auto& set = win ? win_ : lose_;
    const QString texts[5] = {
        QString::fromUtf8("Jeśli skończy się czas"), QString::fromUtf8("Jeśli zginie "),
        win ? QString::fromUtf8("Dojdzie do dobrego regionu...") : QString::fromUtf8("Dojdzie do złego regionu..."),
        QString::fromUtf8("Zostanie zebranych flag:"), QString::fromUtf8("Zostanie zniszczonych flag:")};
    const char* names[5] = {"czas", "zginie", "dojdzie", "zebrane", "zniszczone"};
    for (int i = 0; i < 5; ++i) {
      // Index 0 is time, 1 deaths, 2 the region, 3 and 4 the flags: all but the first have a
      // count, and only 1 and 2 have a team. mission() and set_mission() rely on this order when
      // they pair a Condition with a field of the record.
      set[static_cast<size_t>(i)] =
          make_condition(group, texts[i], pre + QLatin1String(names[i]), i > 0, i == 1 || i == 2, i == 0);
      const Condition& c = set[static_cast<size_t>(i)];
      g->addWidget(c.box, i, 0);
      if (c.count) g->addWidget(c.count, i, 1);
      if (c.team) g->addWidget(c.team, i, 2);
    }
    auto* n = new QLabel(note, group);
    n->setWordWrap(true);
    g->addWidget(n, 5, 0, 1, 3);
    left->addWidget(group);
  };
  set_group(QString::fromUtf8("Warunki przegrania misji"), "nprzeg_", false,
            QString::fromUtf8("Wszystkie zaznaczone muszą być spełnione jednocześnie lub co najmniej jeden "
                              "zaszarzony aby przegrać misję."));

  auto* rules = new QGroupBox(QString::fromUtf8("Warunki działania misji"), page);
  auto* r = new QGridLayout(rules);
  njestczas_ = new QCheckBox(QString::fromUtf8("Czas na wypełnienie misji"), rules);
  njestczas_->setObjectName(QStringLiteral("njestczas"));
  nileczasu_ = new QTimeEdit(rules);
  nileczasu_->setObjectName(QStringLiteral("nileczasu"));
  nileczasu_->setDisplayFormat(QStringLiteral("H:mm:ss"));
  r->addWidget(njestczas_, 0, 0);
  r->addWidget(nileczasu_, 0, 1);
  nsterowanie_ = new QCheckBox(
      QString::fromUtf8("Poruszanie się postacią nr (musi być dodana ręcznie w podglądzie terenu!)"), rules);
  nsterowanie_->setObjectName(QStringLiteral("nsterowanie"));
  nsterowanapostac_ = new QSpinBox(rules);
  nsterowanapostac_->setObjectName(QStringLiteral("nsterowanapostac"));
  // Provisional: update_tools_enabled() sets the maximum again from the terrain's pool.
  nsterowanapostac_->setRange(0, kMissionDefaultCharacterCapacity - 1);
  r->addWidget(nsterowanie_, 1, 0);
  r->addWidget(nsterowanapostac_, 1, 1);
  for (int i = 0; i < 6; ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(kPermissionTexts[i]), rules);
    box->setObjectName(QLatin1String(kPermissionNames[i]));
    permissions_[static_cast<size_t>(i)] = box;
    r->addWidget(box, 2 + i, 0, 1, 2);
    connect(box, &QCheckBox::toggled, this, [this] { edited(); });
  }
  r->addWidget(new QLabel(QString::fromUtf8("Częstotliwość spadania paczek (0-brak,10-max)"), rules), 8, 0);
  nczestpaczek_ = new QSpinBox(rules);
  nczestpaczek_->setObjectName(QStringLiteral("nczestpaczek"));
  nczestpaczek_->setRange(0, kMissionPackageRateMax);
  r->addWidget(nczestpaczek_, 8, 1);
  left->addWidget(rules);
  connect(njestczas_, &QCheckBox::toggled, this, [this](bool on) {
    nileczasu_->setEnabled(on);
    edited();
  });
  connect(nileczasu_, &QTimeEdit::timeChanged, this, [this](const QTime& t) {
    // time_limit_ keeps the file's own value until the user changes the field, so a limit that
    // H:mm:ss cannot show exactly survives loading and saving.
    if (filling_) return;
    time_limit_ = mission_time_of_seconds(qtkit::seconds_of_time(t));
    edited(QStringLiteral("nileczasu"));
  });
  connect(nsterowanie_, &QCheckBox::toggled, this, [this](bool on) {
    nsterowanapostac_->setEnabled(on);
    edited();
  });
  connect(nsterowanapostac_, &QSpinBox::valueChanged, this, [this](int v) {
    // controlled_ is the number the mission holds. The spin box may show a smaller one while its
    // range is too narrow, which is why mission() reads the member and not the box.
    if (filling_) return;
    controlled_ = v;
    edited(QStringLiteral("nsterowanapostac"));
  });
  connect(nczestpaczek_, &QSpinBox::valueChanged, this, [this] { edited(QStringLiteral("nczestpaczek")); });

  set_group(QString::fromUtf8("Warunki wypełnienia misji"), "nwyp_", true,
            QString::fromUtf8("Wszystkie zaznaczone muszą być spełnione jednocześnie lub co najmniej jeden "
                              "zaszarzony aby wypełnić misję."));
  left->addStretch(1);
  // Wide enough for the conditions, so that only the height scrolls.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Measured now that all three groups are in the layout; taken earlier, the hint would miss the
  // rows added later. The scroll bar's width is added because the bar takes its space from the
  // page.
  scroll->setMinimumWidth(page->minimumSizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
  top->addWidget(scroll, 3);

  auto* ammo = new QVBoxLayout;
  ammo->addWidget(new QLabel(QString::fromUtf8("Dostępne bronie:"), outer));
  namunicja_ = new QTableWidget(kMissionWeapons, 2, outer);
  namunicja_->setObjectName(QStringLiteral("namunicja"));
  namunicja_->setHorizontalHeaderLabels({QString::fromUtf8("Broń"), QString::fromUtf8("Ilość amunicji")});
  namunicja_->verticalHeader()->hide();
  namunicja_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  namunicja_->setToolTip(QString::fromUtf8("-1: bez ograniczeń, 0: niedostępna, n: tyle razy"));
  for (int i = 0; i < kMissionWeapons; ++i) {
    namunicja_->setItem(i, 0, fixed_item(weapon_row_text(i)));
    // Each row needs an item in this column, since mission() and set_mission() use item(i, 1)
    // without testing the pointer. cellChanged is connected further down, so these first texts
    // call no handler.
    namunicja_->setItem(i, 1, new QTableWidgetItem(QStringLiteral("-1")));
  }
  ammo->addWidget(namunicja_, 1);
  auto* all = new QHBoxLayout;
  auto* set_all = new QPushButton(QStringLiteral("Ustaw wszystkie na:"), outer);
  set_all->setObjectName(QStringLiteral("ustawwszystkie"));
  ustawwszystkie_ile_ = new QSpinBox(outer);
  ustawwszystkie_ile_->setObjectName(QStringLiteral("ustawwszystkie_ile"));
  ustawwszystkie_ile_->setRange(kMissionAmmoMin, kMissionAmmoMax);
  ustawwszystkie_ile_->setValue(-1);
  all->addWidget(set_all);
  all->addWidget(ustawwszystkie_ile_);
  ammo->addLayout(all);
  auto* def = new QHBoxLayout;
  def->addWidget(new QLabel(QString::fromUtf8("Broń domyślna (będzie wybrana pierwsza):"), outer));
  nbrondomyslna_ = new QSpinBox(outer);
  nbrondomyslna_->setObjectName(QStringLiteral("nbrondomyslna"));
  nbrondomyslna_->setRange(0, kMissionWeapons - 1);
  def->addWidget(nbrondomyslna_);
  ammo->addLayout(def);
  top->addLayout(ammo, 2);
  connect(set_all, &QPushButton::clicked, this, &MissionWindow::ustawwszystkieClick);
  connect(namunicja_, &QTableWidget::cellChanged, this, &MissionWindow::ammo_cell_changed);
  connect(nbrondomyslna_, &QSpinBox::valueChanged, this, [this](int v) {
    if (filling_) return;
    // The slot without a use is passed in the direction of travel: with 19 set, the up arrow asks
    // for 20 and 21 is stored; with 21 set, the down arrow ends at 19. The box is corrected with
    // its signal blocked, so that the handler does not run again for its own change.
    const int w = grid_rules::next_default_weapon(default_weapon_, v);
    default_weapon_ = w;
    if (w != v) {
      const QSignalBlocker b(nbrondomyslna_);
      nbrondomyslna_->setValue(w);
    }
    edited(QStringLiteral("nbrondomyslna"));
  });
  return outer;
}

QWidget* MissionWindow::make_preview_tab() {
  auto* page = new QWidget;
  auto* top = new QHBoxLayout(page);
  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel(QStringLiteral("Wybierz teren:"), page));
  lista_terenow_ = new QListWidget(page);
  lista_terenow_->setObjectName(QStringLiteral("ListaTerenow"));
  lista_terenow_->setMaximumWidth(200);
  side->addWidget(lista_terenow_, 1);
  connect(lista_terenow_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { choose_terrain(it->text()); });
  // Activation adds the keyboard: Enter on a row raises no itemClicked.
  connect(lista_terenow_, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) { choose_terrain(it->text()); });

  const QString captions[7] = {
      QString::fromUtf8("Dodaj flagę wbitą"),           QString::fromUtf8("Dodaj flagę wiszącą"),
      QString::fromUtf8("Dodaj flagę do\nzbierania wbitą"), QString::fromUtf8("Dodaj flagę do\nzbierania wiszącą"),
      QString::fromUtf8("Ustaw region\ngdzie mają dojść"), QString::fromUtf8("Ustaw region\ngdzie nie mogą wejść"),
      QString::fromUtf8("Dodaj postać z drużyny")};
  // The captions, names, tools and icons go by one index, and set_tool() uses the same numbers to
  // find the pressed button: 0 to 3 for the flags, 4 for the good region, 5 for the bad one, 6 for
  // the character.
  const char* names[7] = {"flaga0", "flaga1", "flaga2", "flaga3", "regiondobry", "regionzly", "dodajpostac"};
  const int tools[7] = {kFlagTool, kFlagTool + 1, kFlagTool + 2, kFlagTool + 3, kGoodFirst, kBadFirst, kCharacterTool};
  for (int i = 0; i < 7; ++i) {
    auto* b = new QToolButton(page);
    b->setObjectName(QLatin1String(names[i]));
    b->setText(captions[i]);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setIcon(i < 4 ? QIcon(preview_art::flag_icon(i))
               : i < 6 ? QIcon(preview_art::region_icon(i - 4))
                       : QIcon(preview_art::character_icon()));
    b->setIconSize(i < 4 ? QSize(22, 34) : QSize(22, 24));
    tool_buttons_[static_cast<size_t>(i)] = b;
    side->addWidget(b);
    // Widgets on this list can be used only with a terrain; update_tools_enabled() switches them
    // together.
    terrain_tools_.push_back(b);
    const int t = tools[i];
    // clicked comes from the user and not from setChecked(), so set_tool() can set the buttons
    // without being called again. Clicking the pressed button unchecks it and arrives here as
    // false, which puts the tool away.
    connect(b, &QToolButton::clicked, this, [this, t](bool on) { set_tool(on ? t : kNoTool); });
  }
  dodajpostaczgrupy_ = new QSpinBox(page);
  dodajpostaczgrupy_->setObjectName(QStringLiteral("dodajpostaczgrupy"));
  dodajpostaczgrupy_->setRange(1, kMissionTeams);
  dodajpostaczgrupy_->setPrefix(QString::fromUtf8("drużyna "));
  side->addWidget(dodajpostaczgrupy_);
  info_ = new QLabel(page);
  info_->setObjectName(QStringLiteral("info"));
  side->addWidget(info_);
  top->addLayout(side);

  auto* right = new QVBoxLayout;
  podgter_ = new qtkit::ZoomView(page);
  podgter_->setObjectName(QStringLiteral("podgter"));
  podgter_->set_zoom_range(0.01, 4.0);
  podgter_->setMouseTracking(true);
  qtkit::add_zoom_row(right, podgter_, QString(), page);
  right->addWidget(podgter_, 1);
  top->addLayout(right, 1);
  terrain_tools_.push_back(podgter_);

  // The overlay is drawn from the lists each time, so after a change to them a refresh() is all
  // the picture needs.
  podgter_->set_overlay([this](QPainter& p, double zoom) { paint_overlay(p, zoom); });
  connect(podgter_, &qtkit::ZoomView::pressed, this,
          [this](QPointF at, Qt::MouseButton b, Qt::KeyboardModifiers) { preview_pressed(at, b); });
  connect(podgter_, &qtkit::ZoomView::moved, this, [this](QPointF at, Qt::MouseButtons) { preview_moved(at); });
  connect(podgter_, &qtkit::ZoomView::released, this,
          [this](QPointF at, Qt::MouseButton b) { preview_released(at, b); });
  connect(podgter_, &qtkit::ZoomView::left, this, [this] {
    // Without this the half-transparent icon of the tool would stay at the point where the cursor
    // left the view.
    cursor_inside_ = false;
    podgter_->refresh();
  });
  return page;
}

QWidget* MissionWindow::make_teams_tab() {
  auto* page = new QWidget;
  auto* box = new QVBoxLayout(page);
  ndruzyny_ = new QTableWidget(kMissionTeams, 10, page);
  ndruzyny_->setObjectName(QStringLiteral("ndruzyny"));
  QStringList headers;
  for (const char* h : kTeamHeaders) headers << QString::fromUtf8(h);
  ndruzyny_->setHorizontalHeaderLabels(headers);
  // The long headers on several lines, so that the columns stay narrow.
  for (int c = 0; c < ndruzyny_->columnCount(); ++c) {
    QString spaced = headers[c];
    // The added blanks give split() places to break at. The weapon header, for example, is written
    // without a single blank and would otherwise stay one long line.
    spaced.replace(QLatin1String(":"), QLatin1String(": ")).replace(QLatin1String(","), QLatin1String(", "));
    const QStringList words = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString wrapped, line;
    for (const QString& w : words) {
      // A line is filled up to 14 characters. For "Siła początkowa" the sum is 4 + 1 + 10 = 15, so
      // the second word starts a new line. A word longer than 14 is left whole on its own line,
      // because an empty line is not broken.
      if (!line.isEmpty() && line.size() + 1 + w.size() > 14) {
        wrapped += line + QLatin1Char('\n');
        line.clear();
      }
      // Two parts that were separated only by an added blank are joined without it when they fit
      // on one line.
      const bool glued = line.endsWith(QLatin1Char(':')) || line.endsWith(QLatin1Char(','));
      line += (line.isEmpty() || glued ? QString() : QStringLiteral(" ")) + w;
    }
    ndruzyny_->horizontalHeaderItem(c)->setText(wrapped + line);
  }
  ndruzyny_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  const QString team_hint = QString::fromUtf8(
      "Plik drużyny (z katalogu Teams) zapisany w misji. Gra wystawia drużyny ustawione w grze, "
      "nie te nazwy: tekst jest tylko przechowywany w pliku misji.");
  ndruzyny_->horizontalHeaderItem(grid_rules::kTeamFile)->setToolTip(team_hint);
  // A view does not take ownership of a delegate, so the table is made its parent and deletes it.
  ndruzyny_->setItemDelegateForColumn(grid_rules::kTeamFile, new TeamFileDelegate(&team_files_, ndruzyny_));
  QStringList rows;
  for (int t = 0; t < kMissionTeams; ++t) {
    rows << QString::fromUtf8("Drużyna %1").arg(t + 1);
    // Columns 0 to 7 are the editable ones, from the team file to the ammunition. Each cell gets
    // its item here because mission() and set_mission() use the items without a null test. Column
    // 8 shows the colour as read-only text, and column 9 holds the button.
    for (int c = 0; c < 8; ++c) ndruzyny_->setItem(t, c, new QTableWidgetItem);
    ndruzyny_->item(t, grid_rules::kTeamFile)->setToolTip(team_hint);
    ndruzyny_->setItem(t, grid_rules::kColour, fixed_item(QString()));
    auto* shape = new QPushButton(page);
    shape->setObjectName(QStringLiteral("kolor%1").arg(t));
    shape->setToolTip(QStringLiteral("Kolor"));
    shape->setFixedSize(40, 20);
    ndruzyny_->setCellWidget(t, 9, shape);
    connect(shape, &QPushButton::clicked, this, [this, t] { pick_team_colour(t); });
  }
  ndruzyny_->setVerticalHeaderLabels(rows);
  box->addWidget(ndruzyny_);
  auto* hint = new QLabel(QString::fromUtf8("Kliknij kolorowy prostokąt, aby zmienić kolor drużyny."), page);
  box->addWidget(hint);
  connect(ndruzyny_, &QTableWidget::cellChanged, this, &MissionWindow::team_cell_changed);
  return page;
}

QWidget* MissionWindow::make_characters_tab() {
  auto* page = new QWidget;
  auto* box = new QVBoxLayout(page);
  // Starts without rows; refresh_character_grid() sets their number from characters_ and creates
  // the items that are missing.
  nkolesie_ = new QTableWidget(0, 11, page);
  nkolesie_->setObjectName(QStringLiteral("nkolesie"));
  QStringList headers;
  for (const char* h : kCharacterHeaders) headers << QString::fromUtf8(h);
  nkolesie_->setHorizontalHeaderLabels(headers);
  nkolesie_->verticalHeader()->hide();
  box->addWidget(nkolesie_);
  box->addWidget(new QLabel(QString::fromUtf8("Postacie dodaje się w zakładce „Podgląd terenu”. Kierunek: -1 w lewo, "
                                              "1 w prawo. Broń: 0 brak, 1 granaty, 2 bomby."),
                            page));
  connect(nkolesie_, &QTableWidget::cellChanged, this, &MissionWindow::character_cell_changed);
  return page;
}

QWidget* MissionWindow::make_about_tab() {
  return qtkit::make_about_page(QString::fromUtf8(
      "<h2>Arena — edytor misji</h2>"
      "<p>Misja to przygotowana bitwa z celem: zapisany teren, odprawa, nagroda, dozwolone "
      "działania gracza, amunicja broni, flagi i regiony na terenie, ustawienia drużyn, "
      "rozstawione postacie oraz warunki wygranej i przegranej.</p>"
      "<p>Pliki: <i>Missions\\NAZWA.K6Mis</i>; tereny z <i>Terrains\\</i> (zapisane w grze).</p>"
      "<p>W podglądzie: lewy przycisk dodaje lub przeciąga, prawy usuwa lub kończy narzędzie, "
      "środkowy przesuwa widok, Ctrl i kółko myszy powiększają. Ctrl+S zapisuje, Ctrl+Z cofa, "
      "Ctrl+Shift+Z ponawia, F9 zapisuje i uruchamia misję w grze.</p>"));
}

// ---------------------------------------------------------------------------------------
// The form and the record

MissionFile MissionWindow::mission() const {
  MissionFile m;
  m.terrain = qtkit::text_bytes(terrain_name_, kept_.terrain);
  m.name = qtkit::text_bytes(nnazwa_->text(), kept_.name);
  m.author = qtkit::text_bytes(nautor_->text(), kept_.author);
  m.description = description_bytes(nopis_->toPlainText(), kept_.description);
  // Values that a widget might round or clamp (created_, time_limit_, controlled_,
  // default_weapon_) are taken from the members, so that merely showing a file's value does not
  // alter it.
  m.created = created_;
  {
    bool ok = false;
    const qlonglong r = nnagroda_->text().toLongLong(&ok);
    m.reward = ok ? r : 0;
  }
  // Entry 0 is the random choice and is stored as an empty name; -1, with nothing selected, counts
  // the same.
  m.music = nmuzyka_->currentIndex() <= 0 ? std::string() : qtkit::text_bytes(nmuzyka_->currentText(), kept_.music);
  m.time_limit_on = njestczas_->isChecked() ? 1 : 0;
  m.time_limit = time_limit_;
  m.controlled_on = nsterowanie_->isChecked() ? 1 : 0;
  m.controlled = controlled_;
  uint8_t* perms[6] = {&m.cursor_allowed,    &m.weather_allowed, &m.drawing_allowed,
                       &m.entrances_allowed, &m.teams_allowed,   &m.moving_allowed};
  for (size_t i = 0; i < 6; ++i) *perms[i] = permissions_[i]->isChecked() ? 1 : 0;
  auto set = [](const std::array<Condition, 5>& c, MissionConditionSet& s) {
    s.time_out = condition_of(c[0].box, nullptr, nullptr);
    s.deaths = condition_of(c[1].box, c[1].count, c[1].team);
    s.region = condition_of(c[2].box, c[2].count, c[2].team);
    s.flags_collected = condition_of(c[3].box, c[3].count, nullptr);
    s.flags_destroyed = condition_of(c[4].box, c[4].count, nullptr);
  };
  set(win_, m.win);
  set(lose_, m.lose);
  m.package_rate = nczestpaczek_->value();
  m.default_weapon = default_weapon_;
  // The ammunition is limited here as well, because set_mission() shows the file's numbers without
  // sending them through ammo_cell_changed().
  for (int i = 0; i < kMissionWeapons; ++i)
    m.ammo[static_cast<size_t>(i)] = grid_rules::ammo(namunicja_->item(i, 1)->text());
  m.flags = flags_;
  m.regions = regions_;
  for (int t = 0; t < kMissionTeams; ++t) {
    MissionTeamRow& row = m.teams[static_cast<size_t>(t)];
    // Team cells are parsed but not limited here, and text that is no whole number counts as 0. A
    // number from a file that lies outside its column's range therefore stays until something
    // corrects its cell.
    auto cell = [&](int c) { return static_cast<int32_t>(grid_rules::number(ndruzyny_->item(t, c)->text()).value_or(0)); };
    row.team_file = qtkit::text_bytes(ndruzyny_->item(t, grid_rules::kTeamFile)->text(), kept_.teams[static_cast<size_t>(t)]);
    row.members = cell(grid_rules::kMembers);
    row.on_screen = cell(grid_rules::kOnScreen);
    row.defend = static_cast<uint8_t>(cell(grid_rules::kDefend) != 0);
    row.needed = cell(grid_rules::kNeeded);
    row.strength = cell(grid_rules::kStrength);
    row.weapon = cell(grid_rules::kWeapon);
    row.ammo = cell(grid_rules::kAmmo);
  }
  m.colours = colours_;
  m.characters = characters_;
  return m;
}

// Puts a whole record into the form and the members, replacing what was there. The typing handlers
// are kept quiet while the form is filled. The terrain picture is not changed here: load() and
// restore() set terrain_ before they call this.
void MissionWindow::set_mission(const MissionFile& m) {
  // A drag or a pending region belongs to the lists being replaced.
  if (tool_ == kDragging) tool_ = kNoTool;
  // A second-corner tool is numbered one above its first-corner tool, so the step back leaves the
  // same button pressed and ready for a new region. set_tool() is not used, since on leaving a
  // pending region it removes the last entry of regions_.
  if (tool_ == kGoodSecond || tool_ == kBadSecond) tool_ -= 1;
  drag_kind_ = Hit::None;
  drag_index_ = -1;
  filling_ = true;
  // The raw bytes of each text are kept beside the converted text on the form. mission() hands
  // over both, and an untouched description is written back from here byte for byte.
  kept_.terrain = m.terrain;
  kept_.name = m.name;
  kept_.author = m.author;
  kept_.description = m.description;
  kept_.music = m.music;
  for (size_t t = 0; t < kMissionTeams; ++t) kept_.teams[t] = m.teams[t].team_file;
  terrain_name_ = qtkit::from_cp1250(m.terrain);
  // With signals on, filling these would run the handlers meant for typing, which correct cells,
  // replace member values and report edits. The boxes of the conditions and permissions are not on
  // the list and get blockers of their own below.
  const QList<QWidget*> quiet = {nnazwa_, nautor_, nopis_, nnagroda_, nmuzyka_, ndatastworzenia_, nileczasu_,
                                 njestczas_, nsterowanie_, nsterowanapostac_, nczestpaczek_, nbrondomyslna_,
                                 namunicja_, ndruzyny_};
  std::vector<std::unique_ptr<QSignalBlocker>> blockers;
  for (QWidget* w : quiet) blockers.push_back(std::make_unique<QSignalBlocker>(w));
  nnazwa_->setText(qtkit::from_cp1250(m.name));
  nautor_->setText(qtkit::from_cp1250(m.author));
  nopis_->setPlainText(description_text(m.description));
  created_ = m.created;
  const QDateTime dt = qtkit::from_file_date(m.created);
  // A date that cannot be converted is shown as 30 December 1899, while created_ keeps the number
  // from the file.
  ndatastworzenia_->setDateTime(dt.isValid() ? dt : QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
  nnagroda_->setText(QString::number(m.reward));
  {
    select_music(qtkit::from_cp1250(m.music));
  }
  njestczas_->setChecked(m.time_limit_on != 0);
  // Set by hand, because the toggled signal that otherwise enables the field is blocked here. The
  // same holds for nsterowanapostac_ below.
  nileczasu_->setEnabled(m.time_limit_on != 0);
  time_limit_ = m.time_limit;
  nileczasu_->setTime(qtkit::time_of_seconds(mission_time_seconds(m.time_limit)));
  nsterowanie_->setChecked(m.controlled_on != 0);
  nsterowanapostac_->setEnabled(m.controlled_on != 0);
  controlled_ = m.controlled;
  nsterowanapostac_->setValue(m.controlled);
  const uint8_t perms[6] = {m.cursor_allowed,    m.weather_allowed, m.drawing_allowed,
                            m.entrances_allowed, m.teams_allowed,   m.moving_allowed};
  for (size_t i = 0; i < 6; ++i) {
    const QSignalBlocker b(permissions_[i]);
    permissions_[i]->setChecked(perms[i] != 0);
  }
  auto fill = [this](std::array<Condition, 5>& c, const MissionConditionSet& s) {
    const MissionCondition* conds[5] = {&s.time_out, &s.deaths, &s.region, &s.flags_collected, &s.flags_destroyed};
    for (size_t i = 0; i < 5; ++i) {
      const QSignalBlocker b0(c[i].box);
      const MissionTri t = conds[i]->tri();
      c[i].box->setCheckState(t == MissionTri::kChecked  ? Qt::Checked
                              : t == MissionTri::kGreyed ? Qt::PartiallyChecked
                                                         : Qt::Unchecked);
      if (c[i].count) {
        const QSignalBlocker b1(c[i].count);
        c[i].count->setValue(conds[i]->count);
      }
      if (c[i].team) {
        const QSignalBlocker b2(c[i].team);
        c[i].team->setValue(conds[i]->team + 1);
      }
      // Called directly, as the blocked signal of the box does not enable or disable the spin
      // boxes.
      update_condition(c[i], i == 0);
    }
  };
  fill(win_, m.win);
  fill(lose_, m.lose);
  nczestpaczek_->setValue(m.package_rate);
  default_weapon_ = m.default_weapon;
  nbrondomyslna_->setValue(m.default_weapon);
  for (int i = 0; i < kMissionWeapons; ++i) namunicja_->item(i, 1)->setText(QString::number(m.ammo[static_cast<size_t>(i)]));
  flags_ = m.flags;
  regions_ = m.regions;
  colours_ = m.colours;
  for (int t = 0; t < kMissionTeams; ++t) {
    const MissionTeamRow& row = m.teams[static_cast<size_t>(t)];
    ndruzyny_->item(t, grid_rules::kTeamFile)->setText(qtkit::from_cp1250(row.team_file));
    ndruzyny_->item(t, grid_rules::kMembers)->setText(QString::number(row.members));
    ndruzyny_->item(t, grid_rules::kOnScreen)->setText(QString::number(row.on_screen));
    ndruzyny_->item(t, grid_rules::kDefend)->setText(QString::number(row.defend));
    ndruzyny_->item(t, grid_rules::kNeeded)->setText(QString::number(row.needed));
    ndruzyny_->item(t, grid_rules::kStrength)->setText(QString::number(row.strength));
    ndruzyny_->item(t, grid_rules::kWeapon)->setText(QString::number(row.weapon));
    ndruzyny_->item(t, grid_rules::kAmmo)->setText(QString::number(row.ammo));
    refresh_team_colour(t);
  }
  characters_ = m.characters;
  // The calls below block the signals they need to by themselves. They read the members set above,
  // characters_ for the grid and controlled_ for the spin box, so they have to come last.
  blockers.clear();
  filling_ = false;
  refresh_character_grid();
  update_tools_enabled();
  refresh_preview();
  update_title();
}

// Has to follow a change of terrain_ or terrain_name_. The tools need a loaded terrain, while
// saving needs only its name, so a mission whose terrain file is missing can still be saved.
void MissionWindow::update_tools_enabled() {
  const bool on = terrain_.loaded();
  for (QWidget* w : terrain_tools_) w->setEnabled(on);
  dodajpostaczgrupy_->setEnabled(on);
  zapisz_->setEnabled(!terrain_name_.isEmpty());
  // Characters are numbered from 0, so a pool of 40 would allow 0 to 39. An empty pool leaves the
  // range 0 to 0.
  nsterowanapostac_->setMaximum(std::max(0, capacity() - 1));
  const QSignalBlocker b(nsterowanapostac_);
  // The box may have clamped the number while its range was narrower. If it went up to 9 when a
  // mission with character 20 was filled in, it shows 9 until the larger maximum is set, and then
  // gets 20 back from controlled_.
  nsterowanapostac_->setValue(controlled_);
}

QString MissionWindow::info_text() const {
  return QString::fromUtf8("Ilość flag: %1\nIlość regionów: %2\nIlość kolesi: %3\nIlość wejść: %4")
      .arg(flags_.size())
      .arg(regions_.size())
      .arg(characters_.size())
      .arg(terrain_.entrances.size());
}

void MissionWindow::refresh_preview() {
  info_->setText(info_text());
  podgter_->refresh();
}

void MissionWindow::refresh_team_colour(int row) {
  const int32_t c = colours_[static_cast<size_t>(row)];
  {
    // set_mission() calls this with the table already blocked, pick_team_colour() with its signals
    // on. QSignalBlocker restores the state it found, so the nested use does not unblock the table
    // too early.
    const QSignalBlocker b(ndruzyny_);
    ndruzyny_->item(row, grid_rules::kColour)->setText(qtkit::colour_hex(qtkit::from_dialog_colour(c)));
  }
  if (auto* shape = qobject_cast<QPushButton*>(ndruzyny_->cellWidget(row, 9)))
    shape->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid black;")
                             .arg(qtkit::from_dialog_colour(c).name()));
}

// Writes the grid anew from characters_, which holds the values; mission() does not read this
// grid. Has to follow a change in the number or order of the characters, because the row number is
// the index in the list.
void MissionWindow::refresh_character_grid() {
  const QSignalBlocker b(nkolesie_);
  nkolesie_->setRowCount(static_cast<int>(characters_.size()));
  for (int i = 0; i < static_cast<int>(characters_.size()); ++i) {
    const MissionCharacter& c = characters_[static_cast<size_t>(i)];
    // In column order. The second value is always 1, since a character that is not in the list has
    // no row.
    const int32_t values[11] = {i, 1, c.team, c.x, c.y, c.strength, c.direction, c.state, c.held_kind, c.held_count,
                                c.burning};
    for (int col = 0; col < 11; ++col) {
      QTableWidgetItem* it = nkolesie_->item(i, col);
      if (!it) {
        // Items that exist are reused with their flags. The number and the presence become
        // read-only when their items are first made.
        it = col <= grid_rules::kPresent ? fixed_item(QString()) : new QTableWidgetItem;
        nkolesie_->setItem(i, col, it);
      }
      it->setText(QString::number(values[col]));
    }
  }
}

// ---------------------------------------------------------------------------------------
// Grids

void MissionWindow::set_team_cell(int row, int column, const QString& text) {
  QTableWidgetItem* it = ndruzyny_->item(row, column);
  if (it->text() == text) return;
  // With the signal on, the corrected text would call team_cell_changed() a second time.
  const QSignalBlocker b(ndruzyny_);
  it->setText(text);
}

// Corrects the typed cell first and reports the edit last, so that what is reported already holds
// the corrected text. The colour columns leave without a report, as their changes come from
// pick_team_colour().
void MissionWindow::team_cell_changed(int row, int column) {
  if (filling_ || row < 0 || row >= kMissionTeams) return;
  QTableWidgetItem* it = ndruzyny_->item(row, column);
  if (!it) return;
  if (column == grid_rules::kTeamFile) {
    // The game never opens this name: any text is kept, only without blanks around it.
    const QString name = it->text().trimmed();
    if (name != it->text()) set_team_cell(row, column, name);
  } else if (column >= grid_rules::kMembers && column <= grid_rules::kAmmo) {
    const int on_screen = static_cast<int>(grid_rules::number(ndruzyny_->item(row, grid_rules::kOnScreen)->text()).value_or(0));
    // Two columns use the extra arguments: the number on screen is limited by capacity() - 1, and
    // the number needed by the row's own number on screen.
    const grid_rules::Range r = grid_rules::team_range(column, capacity() - 1, on_screen);
    set_team_cell(row, column, QString::number(grid_rules::into(it->text(), r)));
    if (column == grid_rules::kOnScreen) {
      // The number needed cannot be more than may be on screen.
      const int now = static_cast<int>(grid_rules::into(it->text(), r));
      QTableWidgetItem* needed = ndruzyny_->item(row, grid_rules::kNeeded);
      // Lowering the one number pulls the other down. With 5 needed, an on-screen value of 3 gives
      // the range 0 to 3, and needed becomes 3. Raising the first again does not bring the 5 back.
      set_team_cell(row, grid_rules::kNeeded,
                    QString::number(grid_rules::into(needed->text(), grid_rules::team_range(grid_rules::kNeeded, 0, now))));
    }
  } else {
    return;
  }
  edited(QStringLiteral("ndruzyny:%1:%2").arg(row).arg(column));
}

// Takes one typed cell into characters_ and writes the corrected value back into the grid. This
// relies on row i showing entry i of the list.
void MissionWindow::character_cell_changed(int row, int column) {
  if (filling_ || row < 0 || row >= static_cast<int>(characters_.size())) return;
  QTableWidgetItem* it = nkolesie_->item(row, column);
  if (!it) return;
  MissionCharacter& c = characters_[static_cast<size_t>(row)];
  // Null marks the columns without an int32_t field of their own: the number and the presence are
  // not stored, and burning is a byte that is copied separately below.
  int32_t* fields[11] = {nullptr, nullptr, &c.team, &c.x, &c.y, &c.strength, &c.direction, &c.state, &c.held_kind,
                         &c.held_count, nullptr};
  int32_t previous = fields[column] ? *fields[column] : (column == grid_rules::kBurning ? c.burning : 1);
  // A size of -1 tells character_cell() that there is no terrain. Positions are then not limited
  // by one, and text that is no number leaves the old position.
  const int w = terrain_.loaded() ? terrain_.width : -1;
  const int h = terrain_.loaded() ? terrain_.height : -1;
  const int32_t v = grid_rules::character_cell(column, it->text(), w, h, previous);
  if (fields[column]) *fields[column] = v;
  if (column == grid_rules::kBurning) c.burning = static_cast<uint8_t>(v);
  {
    const QSignalBlocker b(nkolesie_);
    // character_cell() knows nothing of rows, so the number column is filled from the row itself.
    it->setText(QString::number(column == grid_rules::kNumber ? row : v));
  }
  refresh_preview();
  edited(QStringLiteral("nkolesie:%1:%2").arg(row).arg(column));
}

void MissionWindow::ammo_cell_changed(int row, int column) {
  if (filling_ || column != 1 || row < 0 || row >= kMissionWeapons) return;
  QTableWidgetItem* it = namunicja_->item(row, 1);
  // A typed 20000 becomes 9999, and letters become -1. The text is compared below so that a
  // correct cell is not written again.
  const QString fixed = QString::number(grid_rules::ammo(it->text()));
  if (fixed != it->text()) {
    const QSignalBlocker b(namunicja_);
    it->setText(fixed);
  }
  edited(QStringLiteral("namunicja:%1").arg(row));
}

void MissionWindow::ustawwszystkieClick() {
  {
    // Blocked so that the loop ends in a single edited() and not in one for each weapon. The spin
    // box already has the range of the ammunition, so the values need no correction.
    const QSignalBlocker b(namunicja_);
    for (int i = 0; i < kMissionWeapons; ++i) namunicja_->item(i, 1)->setText(QString::number(ustawwszystkie_ile_->value()));
  }
  edited();
}

void MissionWindow::pick_team_colour(int row) {
  const auto chosen = qtkit::choose_colour(this, qtkit::from_dialog_colour(colours_[static_cast<size_t>(row)]),
                                           QString::fromUtf8("Kolor drużyny %1").arg(row + 1));
  // A dialog closed without a choice changes nothing and reports no edit.
  if (!chosen) return;
  colours_[static_cast<size_t>(row)] = qtkit::to_dialog_colour(*chosen);
  refresh_team_colour(row);
  refresh_preview();
  edited();
}

// ---------------------------------------------------------------------------------------
// The terrain preview

void MissionWindow::set_tool(int tool) {
  // A drag is finished where it stands and counts as an edit; it is not taken back.
  if (tool_ == kDragging && tool != kDragging) end_drag();
  // A region whose second corner is pending is dropped when its tool is left.
  if ((tool_ == kGoodSecond || tool_ == kBadSecond) && tool != tool_ && !regions_.empty()) regions_.pop_back();
  tool_ = tool;
  // The first and second corner of a region share one button. Dragging and the state without a
  // tool give -1, which releases all seven.
  const int active = tool >= kFlagTool && tool <= kFlagTool + 3 ? tool - kFlagTool
                     : tool == kGoodFirst || tool == kGoodSecond ? 4
                     : tool == kBadFirst || tool == kBadSecond   ? 5
                     : tool == kCharacterTool                    ? 6
                                                                 : -1;
  for (int i = 0; i < 7; ++i) tool_buttons_[static_cast<size_t>(i)]->setChecked(i == active);
  refresh_preview();
}

// Finds the object under a point in terrain pixels. Flags are tried before characters and
// characters before regions, so a large region does not hide the small objects on it. Within a
// list the search runs backwards, so that of two overlapping objects the one added later, drawn
// over the earlier, is found. index is written only on a hit.
MissionWindow::Hit MissionWindow::hit_test(QPointF at, int* index) const {
  for (int i = static_cast<int>(flags_.size()) - 1; i >= 0; --i) {
    const MissionFlag& f = flags_[static_cast<size_t>(i)];
    // The point of a flag is its foot: a flag at (100, 200) is hit for x from 85 to 115 and y from
    // 170 to 200. The area of a character extends 15 pixels to each side of its point.
    if (std::fabs(at.x() - f.x) <= 15 && at.y() >= f.y - 30 && at.y() <= f.y) {
      *index = i;
      return Hit::Flag;
    }
  }
  for (int i = static_cast<int>(characters_.size()) - 1; i >= 0; --i) {
    const MissionCharacter& c = characters_[static_cast<size_t>(i)];
    if (std::fabs(at.x() - c.x) <= 15 && std::fabs(at.y() - c.y) <= 15) {
      *index = i;
      return Hit::Character;
    }
  }
  for (int i = static_cast<int>(regions_.size()) - 1; i >= 0; --i) {
    const MissionRegion& g = regions_[static_cast<size_t>(i)];
    if (at.x() >= g.x1 && at.x() <= g.x2 && at.y() >= g.y1 && at.y() <= g.y2) {
      *index = i;
      return Hit::Region;
    }
  }
  return Hit::None;
}

// preview_moved() changes the lists without reporting it, so a whole drag is reported here as one
// edit. The character grid is also renewed only now. A call without a drag does nothing, which
// lets set_tool() and the mouse handlers use it freely.
void MissionWindow::end_drag() {
  if (tool_ != kDragging) return;
  tool_ = kNoTool;
  drag_kind_ = Hit::None;
  drag_index_ = -1;
  refresh_character_grid();
  refresh_preview();
  edited();
}

// index must be valid for the list that kind names. Erasing moves the later entries down by one,
// so the grid and the numbers drawn in the preview are renewed. Hit::None returns before anything
// is reported.
void MissionWindow::delete_object(Hit kind, int index) {
  switch (kind) {
    case Hit::Flag: flags_.erase(flags_.begin() + index); break;
    case Hit::Region: regions_.erase(regions_.begin() + index); break;
    case Hit::Character: characters_.erase(characters_.begin() + index); break;
    case Hit::None: return;
  }
  refresh_character_grid();
  refresh_preview();
  edited();
}

void MissionWindow::preview_pressed(QPointF at, Qt::MouseButton button) {
  if (!terrain_.loaded()) return;
  // The pixel that contains the point: 12.9 gives 12, and -0.5 gives -1, where a plain cast would
  // give 0.
  const auto px = static_cast<int32_t>(std::floor(at.x()));
  const auto py = static_cast<int32_t>(std::floor(at.y()));
  cursor_ = at;
  switch (tool_) {
    case kFlagTool:
    case kFlagTool + 1:
    case kFlagTool + 2:
    case kFlagTool + 3:
      if (button == Qt::LeftButton) {
        // The kind is the distance from kFlagTool, so the third flag tool stores 2. The tool stays
        // on, and several flags can be placed one after another.
        flags_.push_back({px, py, tool_ - kFlagTool});
        refresh_preview();
        edited();
      } else if (button == Qt::RightButton) {
        set_tool(kNoTool);
      }
      return;
    case kGoodFirst:
    case kBadFirst:
      if (button == Qt::LeftButton) {
        // Both corners start at the clicked point, and the second follows the cursor in
        // preview_moved(). No edit is reported yet, because the region is still dropped if the
        // tool is left before the second click.
        regions_.push_back({px, py, px, py, tool_ == kGoodFirst ? 0 : 1});
        tool_ = tool_ + 1;
        refresh_preview();
      } else if (button == Qt::RightButton) {
        set_tool(kNoTool);
      }
      return;
    case kGoodSecond:
    case kBadSecond:
      if (button == Qt::LeftButton) {
        // The unfinished region is the last in the list: no other one can be added before this
        // click or the end of the tool.
        MissionRegion& g = regions_.back();
        g.x2 = px;
        g.y2 = py;
        // The second corner may lie to the left of the first or above it. hit_test() needs x1 <=
        // x2 and y1 <= y2, so 50 and 20 are swapped to 20 and 50.
        if (g.x1 > g.x2) std::swap(g.x1, g.x2);
        if (g.y1 > g.y2) std::swap(g.y1, g.y2);
        // Back to the first corner, ready for another region. set_tool() would take the finished
        // region for a pending one and remove it.
        tool_ = tool_ - 1;
        refresh_preview();
        edited();
      } else if (button == Qt::RightButton) {
        set_tool(kNoTool);
      }
      return;
    case kCharacterTool:
      if (button == Qt::LeftButton) {
        // This guards characters added by hand; those that no longer fit after a change of terrain
        // are dealt with in drop_characters_past_capacity().
        if (static_cast<int>(characters_.size()) >= capacity()) {
          qtkit::show_error(this, QStringLiteral("Blad"),
                            QString::fromUtf8("Nie można dodać więcej postaci: ten teren mieści najwyżej %1.")
                                .arg(capacity()));
          return;
        }
        MissionCharacter c;
        c.team = dodajpostaczgrupy_->value() - 1;
        c.x = px;
        c.y = py;
        characters_.push_back(c);
        refresh_character_grid();
        refresh_preview();
        edited();
      } else if (button == Qt::RightButton) {
        set_tool(kNoTool);
      }
      return;
    case kDragging:
      // A right click while dragging ends the drag, then deletes what was dragged.
      if (button == Qt::RightButton) {
        // Copied first, because end_drag() resets both to None and -1.
        const Hit kind = drag_kind_;
        const int index = drag_index_;
        end_drag();
        delete_object(kind, index);
      }
      return;
    default: {
      int index = -1;
      const Hit hit = hit_test(at, &index);
      if (hit == Hit::None) return;
      if (button == Qt::LeftButton) {
        tool_ = kDragging;
        drag_kind_ = hit;
        drag_index_ = index;
        QPointF origin;
        if (hit == Hit::Flag) origin = QPointF(flags_[static_cast<size_t>(index)].x, flags_[static_cast<size_t>(index)].y);
        if (hit == Hit::Character)
          origin = QPointF(characters_[static_cast<size_t>(index)].x, characters_[static_cast<size_t>(index)].y);
        if (hit == Hit::Region)
          origin = QPointF(regions_[static_cast<size_t>(index)].x1, regions_[static_cast<size_t>(index)].y1);
        // Keeps the point where the object was taken hold of. A flag at (100, 200) grabbed at
        // (103, 190) has the offset (-3, 10); with the cursor at (113, 195) it moves to (110, 205)
        // and does not jump to the cursor.
        drag_offset_ = origin - at;
      } else if (button == Qt::RightButton) {
        delete_object(hit, index);
      }
      return;
    }
  }
}

void MissionWindow::preview_moved(QPointF at) {
  cursor_ = at;
  cursor_inside_ = true;
  if (tool_ == kGoodSecond || tool_ == kBadSecond) {
    // While it moves, the second corner may pass the first, so x1 can be larger than x2 until the
    // click that fixes it; paint_overlay() allows for that.
    regions_.back().x2 = static_cast<int32_t>(std::floor(at.x()));
    regions_.back().y2 = static_cast<int32_t>(std::floor(at.y()));
  } else if (tool_ == kDragging) {
    const QPointF p = at + drag_offset_;
    const auto x = static_cast<int32_t>(std::lround(p.x()));
    const auto y = static_cast<int32_t>(std::lround(p.y()));
    const auto i = static_cast<size_t>(drag_index_);
    if (drag_kind_ == Hit::Flag) {
      flags_[i].x = x;
      flags_[i].y = y;
    } else if (drag_kind_ == Hit::Character) {
      characters_[i].x = x;
      characters_[i].y = y;
    } else if (drag_kind_ == Hit::Region) {
      MissionRegion& g = regions_[i];
      // The far corner moves by the same distance as the near one, and has to be computed before
      // x1 and y1 are overwritten. If x1 goes from 10 to 15, an x2 of 30 becomes 30 + 5 = 35.
      g.x2 += x - g.x1;
      g.y2 += y - g.y1;
      g.x1 = x;
      g.y1 = y;
    }
  }
  podgter_->refresh();
}

void MissionWindow::preview_released(QPointF at, Qt::MouseButton button) {
  if (tool_ == kDragging && button == Qt::LeftButton) {
    // The place of the release is taken as the last position, even if no movement to it was
    // reported before.
    preview_moved(at);
    end_drag();
  }
}

void MissionWindow::paint_overlay(QPainter& p, double zoom) {
  if (!terrain_.loaded()) return;
  // The lists hold terrain pixels and the painter works in enlarged ones: x = 100 is drawn at 50
  // when the zoom is 0.5.
  auto at = [zoom](double x, double y) { return QPointF(x * zoom, y * zoom); };
  for (size_t i = 0; i < regions_.size(); ++i) {
    const MissionRegion& g = regions_[i];
    QRectF r(at(std::min(g.x1, g.x2), std::min(g.y1, g.y2)), at(std::max(g.x1, g.x2), std::max(g.y1, g.y2)));
    preview_art::draw_region(p, r, g.kind, static_cast<int>(i));
  }
  for (size_t i = 0; i < terrain_.entrances.size(); ++i)
    preview_art::draw_entrance(p, at(terrain_.entrances[i].x(), terrain_.entrances[i].y()), static_cast<int>(i) + 1);
  for (const MissionFlag& f : flags_) preview_art::draw_flag(p, f.kind, at(f.x, f.y));
  for (size_t i = 0; i < characters_.size(); ++i) {
    const MissionCharacter& c = characters_[i];
    // A team number from a file may lie outside the table of colours. Only the index is clamped;
    // the label shows the stored team plus 1, after the character's number.
    const int team = std::clamp(c.team, 0, kMissionTeams - 1);
    preview_art::draw_character(p, at(c.x, c.y), qtkit::from_dialog_colour(colours_[static_cast<size_t>(team)]),
                                QStringLiteral("%1/%2").arg(i).arg(c.team + 1));
  }
  // The icon of the active tool follows the cursor.
  if (cursor_inside_) {
    const QPointF cur = at(cursor_.x(), cursor_.y());
    if (tool_ >= kFlagTool && tool_ <= kFlagTool + 3) {
      p.setOpacity(0.6);
      preview_art::draw_flag(p, tool_ - kFlagTool, cur);
    } else if (tool_ == kCharacterTool) {
      p.setOpacity(0.6);
      const int team = dodajpostaczgrupy_->value() - 1;
      preview_art::draw_character(p, cur, qtkit::from_dialog_colour(colours_[static_cast<size_t>(team)]),
                                  QString::number(team + 1));
    }
    p.setOpacity(1);
  }
}

// Shows a terrain that is already read. Unlike choose_terrain() it leaves terrain_name_ alone,
// reports no edit itself and drops surplus characters without a message.
void MissionWindow::show_terrain(const PreviewTerrain& t) {
  terrain_ = t;
  podgter_->set_image(t.image);
  update_tools_enabled();
  drop_characters_past_capacity(false);
  refresh_preview();
}

// Keeps the first capacity() characters, so terrain_ has to be the new one already. With a pool of
// 40 and 43 characters, the last 3 go. tell decides whether the user gets a message.
void MissionWindow::drop_characters_past_capacity(bool tell) {
  const size_t cap = static_cast<size_t>(capacity());
  if (characters_.size() <= cap) return;
  const size_t dropped = characters_.size() - cap;
  characters_.resize(cap);
  refresh_character_grid();
  if (tell)
    qtkit::show_error(this, QStringLiteral("Blad"),
                      characters_past_pool_text(static_cast<int>(cap), static_cast<int>(dropped)));
}

// The terrain is read into a local variable first, so a missing or unreadable file leaves the
// window as it was, and the caller gets false.
bool MissionWindow::choose_terrain(const QString& name) {
  PreviewTerrain t;
  const TerrainLoad r = load_preview_terrain(game_dir_, name, palette().color(QPalette::Window), t);
  if (r != TerrainLoad::Ok) {
    qtkit::show_error(this, QStringLiteral("Blad"),
                      r == TerrainLoad::Missing ? QStringLiteral("Nie ma takiego pliku")
                                                : QStringLiteral("Blad przy odczycie pliku"));
    return false;
  }
  // Finishes a drag or drops a half-made region before the terrain changes. Flags, regions and the
  // characters that fit are carried over to the new terrain.
  set_tool(kNoTool);
  terrain_name_ = name;
  terrain_ = t;
  podgter_->set_image(t.image);
  update_tools_enabled();
  drop_characters_past_capacity(true);
  refresh_preview();
  edited();
  return true;
}

// Puts back a snapshot made from mission(). The characters are read without the limit of the pool,
// so none is lost on the way for want of a terrain.
void MissionWindow::restore(const QByteArray& bytes) {
  MissionFile m = mission();
  read_mission_bytes(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()), m,
                     kReadEverything);
  const QString name = qtkit::from_cp1250(m.terrain);
  // The terrain file is read again only when the snapshot names another one than the preview
  // shows. If it cannot be read, the preview becomes empty without a message.
  if (name != terrain_.name) {
    PreviewTerrain t;
    if (name.isEmpty() || load_preview_terrain(game_dir_, name, palette().color(QPalette::Window), t) != TerrainLoad::Ok)
      t = PreviewTerrain{};
    // Has to be set before set_mission(), whose update_tools_enabled() takes capacity() from it.
    terrain_ = t;
    podgter_->set_image(t.image);
  }
  set_mission(m);
}

// ---------------------------------------------------------------------------------------
// Files

void MissionWindow::zroblistyplikow() {
  qtkit::refill(listamisji_, qtkit::file_stems(game_dir_, "Missions", "*.K6Mis"));
  qtkit::refill(lista_terenow_, qtkit::file_stems(game_dir_, "Terrains", "*.k6ter"));
  team_files_ = qtkit::file_stems(game_dir_, "Teams", "*.k6p");
  // clear() and the first addItem() change the current index, which would be reported as an edit.
  const QSignalBlocker b(nmuzyka_);
  // The tune is remembered by name, since its position may change when the list is built anew.
  // select_music() then finds it or adds it again.
  const QString current = nmuzyka_->currentIndex() > 0 ? nmuzyka_->currentText() : QString();
  nmuzyka_->clear();
  // Has to stay entry 0: mission() and select_music() take that index for no particular tune.
  nmuzyka_->addItem(QLatin1String(kRandomMusic));
  for (const std::string& f : paths::list(qtkit::local_path(game_dir_), "Music", "*.*")) {
    const QString n = QFile::decodeName(QByteArray::fromStdString(f));
    for (const char* ext : kMusicExtensions)
      if (n.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) nmuzyka_->addItem(n);
  }
  select_music(current);
}

void MissionWindow::select_music(const QString& name) {
  if (name.isEmpty()) {
    nmuzyka_->setCurrentIndex(0);
    return;
  }
  // MatchFixedString ignores case, so "SONG.XM" finds "song.xm". Entry 0 does not count as found,
  // because mission() would store it as an empty name.
  int found = nmuzyka_->findText(name, Qt::MatchFixedString);
  if (found <= 0) {
    // A tune the mission names but "Music\" lacks stays the mission's (the game picks
    // one at random while it is missing), so that loading and saving keeps it.
    nmuzyka_->addItem(name);
    found = nmuzyka_->count() - 1;
    nmuzyka_->setItemData(found, QString::fromUtf8("Nie ma tego pliku w katalogu Music"), Qt::ToolTipRole);
  }
  nmuzyka_->setCurrentIndex(found);
}

// Tests for a terrain itself, although the save button is disabled without one, because
// ZagrajClick() calls it directly.
bool MissionWindow::save() {
  if (terrain_name_.isEmpty()) {
    qtkit::show_error(this, QStringLiteral("Blad"),
                      QString::fromUtf8("Najpierw wybierz teren misji w zakładce „Podgląd terenu”."));
    return false;
  }
  return save_document("Missions", ".K6Mis", QStringLiteral("Nazwa misji"), write_mission_bytes(mission()));
}

// Reads the same bytes twice. The first pass takes all characters and gives the name of the
// terrain; only with that terrain in place is capacity() known, and the second pass reads the
// mission again within it.
bool MissionWindow::load(const QString& name) {
  std::vector<uint8_t> bytes;
  MissionFile m = new_mission_defaults();
  MissionReadResult whole;
  if (!qtkit::read_document(this, game_dir_, "Missions", name, ".K6Mis", [&](const std::vector<uint8_t>& b) {
        bytes = b;
        // Up to this point only local variables are written, so a mission that cannot be read
        // leaves the open one untouched.
        whole = read_mission_bytes(b, m, kReadEverything);
        return whole.complete();
      }))
    return false;
  // The mission's terrain, without its characters: the mission's own stay.
  const QString terrain = qtkit::from_cp1250(m.terrain);
  PreviewTerrain t;
  const TerrainLoad r = terrain.isEmpty() ? TerrainLoad::Missing
                                          : load_preview_terrain(game_dir_, terrain, palette().color(QPalette::Window), t);
  // Done while the old lists are still in place, as it may have to finish a drag or remove a
  // pending region from them.
  set_tool(kNoTool);
  terrain_ = r == TerrainLoad::Ok ? t : PreviewTerrain{};
  podgter_->set_image(terrain_.image);
  // Read again for the pool the terrain gives: characters past it are dropped.
  m = new_mission_defaults();
  // Characters that were dropped even without a limit do not count against the pool. If the first
  // pass dropped 1 and this one 4, the message speaks of 3.
  const int past_pool = read_mission_bytes(bytes, m, capacity()).characters_dropped - whole.characters_dropped;
  set_mission(m);
  loaded();
  // A missing terrain does not stop the loading. The mission is open by now, with an empty preview
  // and the default pool, and the message only tells why.
  if (r != TerrainLoad::Ok)
    qtkit::show_error(this, QStringLiteral("Blad"),
                      (r == TerrainLoad::Missing ? QString::fromUtf8("Nie ma terenu tej misji: %1")
                                                 : QString::fromUtf8("Blad przy odczycie terenu tej misji: %1"))
                          .arg(terrain.isEmpty() ? QStringLiteral("(brak nazwy)") : terrain));
  if (past_pool > 0)
    qtkit::show_error(this, QStringLiteral("Blad"), characters_past_pool_text(capacity(), past_pool));
  return true;
}

void MissionWindow::ZagrajClick() {
  // The game is given the mission's name and not its contents, so it is started only after the
  // file has been saved.
  if (!save()) return;
  qtkit::launch_game(this, game_dir_, {QStringLiteral("--mission"), nnazwa_->text()});
}

