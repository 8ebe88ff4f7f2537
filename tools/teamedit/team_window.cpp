/*
 * Builds the main window of a team editor out of tabs and keeps its widgets in step with one
 * document, doc_. Widget handlers change doc_ inside edit(), which records an undo step; the
 * refresh methods then copy doc_ back into the widgets with refreshing_ raised, so that the
 * handlers ignore those writes. anim_, part_ and idle_ hold the selection that the handlers and
 * markers act on, and one timer drives both previews. Loading, starting a new team and closing
 * first pass maybe_save(), and a replaced document must be followed by start_history().
 */
#include "team_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "common/binstream.h"
#include "common/cp1250.h"
#include "common/hiscore.h"
#include "common/mathutil.h"
#include "common/team_unpack.h"
#include "common/wav.h"
#include "path_box.h"
#include "progress_window.h"
#include "qtkit/dates.h"
#include "qtkit/dialogs.h"
#include "qtkit/editor.h"
#include "qtkit/history.h"
#include "qtkit/launch.h"
#include "qtkit/messages.h"
#include "qtkit/tga_preview.h"
#include "qtkit/tool_app.h"
#include "qtkit/util.h"
#include "qtkit/zoom_view.h"
#include "team_rules.h"

using namespace teamfile;

namespace {

const char kProgram[] = "Edytor postaci";
// Literals with Polish letters go through here, because the source holds them in UTF-8.
QString u(const char* s) { return QString::fromUtf8(s); }
// Team names, authors, bubble texts and the messages of doc_ are held in Windows-1250 and come to
// the widgets through here; qtkit::to_cp1250 is the way back. File paths are std::string too but
// do not take this route, so the two kinds must not be mixed up.
QString cp(const std::string& s) { return qtkit::from_cp1250(s); }
void error_box(QWidget* w, const QString& text) { qtkit::show_error(w, QStringLiteral("Blad"), text); }

// A stored date the date box cannot show (not a number, out of its years) shows as 30
// December 1899; the file keeps the stored value until the date is edited.
QDateTime shown_date(double d) {
  const QDateTime t = qtkit::from_file_date(d);
  return t.isValid() ? t : qtkit::from_file_date(0);
}

void paint_swatch(QPushButton* b, const QColor& c) {
  b->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #404040;").arg(c.name()));
}

// The parameter boxes: name, label, parameter.
struct ParamBox {
  // Object name of the spin box, and also the undo key of its edits. The slider beside it gets the
  // same name with "_tb" added.
  const char* name;
  const char* label;
  // Index into doc_.team.params. It is separate from the row number in the table, which is what
  // indexes param_spin_ and param_bar_.
  int param;
};
// The rows stand in screen order, and group_of in build_params sorts them into boxes by position:
// the first four, then three, then three. A row moved or added here needs the same change there.
const ParamBox kParamBoxes[kParamCount] = {
    {"ustamun0", "granatów", kMaxGrenades},
    {"ustamun1", "bomb", kMaxBombs},
    {"ustamun2", "pocisków do karabinu", kMaxRifle},
    {"ustamun3", "dynamitów", kMaxDynamite},
    {"ustpocsila", "początkowa ilość siły", kInitialStrength},
    {"ustmaxtlen", "maksymalna ilość tlenu", kMaxOxygen},
    {"ustmaxsily", "maksymalna ilość siły", kMaxStrength},
    {"ustszyb", "szybkość poruszania się", kSpeed},
    {"ustwaga", "waga", kWeight},
    {"ustsilabicia", "siła bicia i kopania", kBlow},
};

std::string text_of(const QString& s) { return s.toStdString(); }

// The whole-body view shows the standing frame with this room around it, where the body
// parts may lie.
constexpr int kWholeMargin = kFrameSize;

// A team's picture as the previews show it: transparent pixels as the checkerboard, or kept
// transparent to be laid over another picture. A null image when it cannot be shown.
QImage team_picture(const std::string& path, qtkit::TgaTransparency transparency) {
  // An empty slot gives the null image straight away, without trying to open a file. Callers test
  // isNull() or simply find no frames.
  if (path.empty()) return QImage();
  return qtkit::load_tga_preview(QString::fromStdString(path), qtkit::TgaUse::Object, transparency).image;
}

}  // namespace

// The order matters. The tabs come first, since refresh() writes to their widgets; the history
// must exist before build_menu() hands it to the undo actions; the document is filled last and
// start_history() then shows it and makes it the starting point. The game directory is kept twice,
// as a QString for Qt calls and in local form for the file functions.
TeamWindow::TeamWindow(const QString& game_dir, std::unique_ptr<SoundPlayer> player, QWidget* parent)
    : QMainWindow(parent), game_dir_(game_dir), game_dir_local_(qtkit::local_path(game_dir)), player_(std::move(player)) {
  progress_ = new ProgressWindow(this);
  timer_ = new QTimer(this);
  // One tick is 60 ms, and tick() counts the delays of the team in these ticks: a delay of 5 holds
  // a frame for 5 x 60 = 300 ms.
  timer_->setInterval(60);
  connect(timer_, &QTimer::timeout, this, [this] { tick(); });

  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("st"));
  tabs_->addTab(build_general(), u("Ogólne"));
  tabs_->addTab(build_params(), u("Parametry drużyny"));
  tabs_->addTab(build_looks(), u("Wygląd postaci"));
  // tick() recognises this tab by its index, 3. A tab inserted before it would make the timer move
  // the wrong preview unless that number changes as well.
  tabs_->addTab(build_parts(), u("Mięsko"));
  tabs_->addTab(build_sounds(), u("Dźwięki"));
  tabs_->addTab(build_bubbles(), u("Dymki"));
  tabs_->addTab(build_about(), u("O programie"));
  setCentralWidget(tabs_);
  // An undo step is a snapshot of the whole document as bytes, so a new field is covered by undo
  // as soon as state() and set_state() carry it. Restoring ends in refresh(), whose writes to the
  // widgets are ignored by their handlers and so add no steps of their own.
  history_ = new qtkit::History([this] { return qtkit::to_qbytes(doc_.state()); },
                                [this](const QByteArray& b) {
                                  doc_.set_state(std::vector<uint8_t>(b.begin(), b.end()));
                                  refresh();
                                },
                                this);
  // Edits that share a key join into one run. Ending the run when the focus moves keeps two
  // separate visits to the same box from becoming one step.
  history_->end_runs_on_focus_change();
  connect(history_, &qtkit::History::clean_changed, this, [this] { refresh_caption(); });
  build_menu();

  doc_.reset(datetime_now());
  fill_team_list();
  start_history();
  resize(1000, 700);
}

TeamWindow::~TeamWindow() = default;

// ---------------------------------------------------------------------------------------
// Building the tabs.

QLineEdit* TeamWindow::value_box(const char* name, std::function<void(const QString&)> apply) {
  auto* e = new QLineEdit;
  e->setObjectName(QLatin1String(name));
  e->setFixedWidth(56);
  // Applied on Enter and when the box loses the focus; a text that does not read as a
  // number changes nothing and the box shows the value again. Each application is an undo
  // step of its own.
  connect(e, &QLineEdit::editingFinished, this, [this, e, apply] {
    // refresh() itself puts text into these boxes, and a box can lose the focus meanwhile; nothing
    // may be applied from a half-refreshed window.
    if (refreshing_) return;
    apply(e->text());
    // Runs even when the text was rejected or limited, which is how the box comes to show the
    // stored value again instead of what was typed.
    refresh();
  });
  return e;
}

// The one route by which the widget handlers change the document. The change has to run before
// record(), because the history takes its snapshot from doc_ as it then stands. A key joins
// successive edits into one step until the run ends. The widgets are not refreshed here, so a
// caller whose change shows elsewhere calls a refresh method afterwards.
void TeamWindow::edit(const std::function<void()>& change, const QString& key) {
  change();
  history_->record(key);
  refresh_caption();
}

// Must follow any wholesale replacement of doc_. Without it, undo could bring back a state of the
// previous team, and the new one would count as modified. The idle selection goes back to the
// first entry because the old index may not exist in the new list.
void TeamWindow::start_history() {
  idle_ = 0;
  refresh();
  history_->reset();
  refresh_caption();
}

// There is no separate modified flag: the history knows which state save_team() last marked clean.
bool TeamWindow::dirty() const { return !history_->is_clean(); }
void TeamWindow::undo() { history_->undo(); }
void TeamWindow::redo() { history_->redo(); }

void TeamWindow::build_menu() {
  QMenu* m = menuBar()->addMenu(u("Plik"));
  QAction* save = m->addAction(u("Zapisz"));
  save->setObjectName(QStringLiteral("zapiszSkrot"));
  save->setShortcut(QKeySequence::Save);
  // The menu and its shortcut save without asking, while the button on the first tab asks first.
  // Both end in the same method.
  connect(save, &QAction::triggered, this, [this] { save_team(false); });
  m->addSeparator();
  QAction* quit = m->addAction(u("Wyjście"));
  connect(quit, &QAction::triggered, this, &QWidget::close);
  qtkit::add_undo_actions(menuBar()->addMenu(u("Edycja")), this, history_);
}

QWidget* TeamWindow::build_general() {
  auto* w = new QWidget;
  auto* top = new QHBoxLayout(w);
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(u("Lista istniejących drużyn:")));
  team_list_ = new QListWidget;
  team_list_->setObjectName(QStringLiteral("listadruzyn"));
  left->addWidget(team_list_, 1);
  auto* save = new QPushButton(u("Zapisz"));
  save->setObjectName(QStringLiteral("zapisz"));
  load_button_ = new QPushButton(u("Wczytaj"));
  load_button_->setObjectName(QStringLiteral("wczytaj"));
  load_button_->setEnabled(false);
  auto* fresh = new QPushButton(u("Nowa"));
  fresh->setObjectName(QStringLiteral("nowa"));
  auto* play = new QPushButton(u("Zagraj"));
  play->setObjectName(QStringLiteral("zagraj"));
  play->setToolTip(u("Zapisuje drużynę i uruchamia grę z nią w pierwszym miejscu"));
  connect(team_list_, &QListWidget::currentRowChanged, this, [this](int r) { load_button_->setEnabled(r >= 0); });
  connect(save, &QPushButton::clicked, this, [this] { save_team(true); });
  connect(load_button_, &QPushButton::clicked, this, [this] {
    // The name comes from the list item at the moment of the click, not from the name box, which
    // belongs to the team being edited.
    if (team_list_->currentItem()) load_team(team_list_->currentItem()->text(), true);
  });
  connect(fresh, &QPushButton::clicked, this, [this] { new_team(true); });
  // The local button called play hides the method of the same name inside this function, hence the
  // explicit this.
  connect(play, &QPushButton::clicked, this, [this] { this->play(); });
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {save, load_button_, fresh, play}) buttons->addWidget(b);
  left->addLayout(buttons);
  top->addLayout(left, 2);

  auto* form = new QGridLayout;
  name_ = new QLineEdit;
  name_->setObjectName(QStringLiteral("nnazwa"));
  author_ = new QLineEdit;
  author_->setObjectName(QStringLiteral("nautor"));
  date_ = new QDateTimeEdit;
  date_->setObjectName(QStringLiteral("ndatastworzenia"));
  date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  date_->setCalendarPopup(true);
  form->addWidget(new QLabel(u("Nazwa drużyny")), 0, 0);
  form->addWidget(name_, 0, 1);
  form->addWidget(new QLabel(u("Autor")), 1, 0);
  form->addWidget(author_, 1, 1);
  form->addWidget(new QLabel(u("Data stworzenia")), 2, 0);
  form->addWidget(date_, 2, 1);
  form->setRowStretch(3, 1);
  top->addLayout(form, 3);
  connect(name_, &QLineEdit::editingFinished, this, [this] {
    // Applied when editing finishes, not at each keystroke. Spaces at the ends of the name are
    // dropped before it is stored, whereas the author is kept as typed.
    if (!refreshing_) edit([this] { doc_.team.name = qtkit::to_cp1250(name_->text().trimmed()); });
    refresh_caption();
  });
  connect(author_, &QLineEdit::editingFinished, this, [this] {
    if (!refreshing_) edit([this] { doc_.team.author = qtkit::to_cp1250(author_->text()); });
  });
  connect(date_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& t) {
    if (!refreshing_) edit([this, t] { doc_.team.created = qtkit::to_file_date(t); }, QStringLiteral("ndatastworzenia"));
  });
  return w;
}

QWidget* TeamWindow::build_params() {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  const char* groups[3] = {"Maksymalna ilość amunicji", "Siły itp.", "Własności"};
  // Goes row for row with kParamBoxes: the value is the group box, 0 to 2, into which that row is
  // placed.
  const int group_of[kParamCount] = {0, 0, 0, 0, 1, 1, 1, 2, 2, 2};
  QGridLayout* grids[3];
  std::vector<QLabel*> labels;
  for (int k = 0; k < 3; ++k) {
    auto* box = new QGroupBox(u(groups[k]));
    grids[k] = new QGridLayout(box);
    v->addWidget(box);
  }
  for (int i = 0; i < kParamCount; ++i) {
    const ParamBox& pb = kParamBoxes[i];
    auto* spin = new QSpinBox;
    spin->setObjectName(QLatin1String(pb.name));
    auto* bar = new QSlider(Qt::Horizontal);
    bar->setObjectName(QLatin1String(pb.name) + QStringLiteral("_tb"));
    const int lo = teamrules::param_min(pb.param);
    // The ranges are set before the signals are connected. Setting a range can move the value, and
    // a connected handler would then call edit() while history_ does not exist yet.
    spin->setRange(lo, teamrules::kParamMax);
    bar->setRange(lo, teamrules::kParamMax);
    param_spin_[static_cast<size_t>(i)] = spin;
    param_bar_[static_cast<size_t>(i)] = bar;
    QGridLayout* g = grids[group_of[i]];
    const int row = g->rowCount();
    labels.push_back(new QLabel(u(pb.label)));
    g->addWidget(labels.back(), row, 0);
    g->addWidget(spin, row, 1);
    g->addWidget(bar, row, 2);
    const int param = pb.param;
    const QString key = QLatin1String(pb.name);
    // The box and the bar always show the same value. Typing a number into the box until
    // the focus leaves it, or one drag of the bar, is one undo step.
    auto apply = [this, spin, bar, param, key](int value) {
      if (refreshing_) return;
      // Whichever of the two widgets was moved calls this, and setting the other would call it
      // again through its own signal. Blocking both keeps one movement to one edit.
      spin->blockSignals(true);
      bar->blockSignals(true);
      spin->setValue(value);
      bar->setValue(value);
      spin->blockSignals(false);
      bar->blockSignals(false);
      edit([this, param, value] { doc_.team.params[static_cast<size_t>(param)] = value; }, key);
    };
    connect(spin, &QSpinBox::valueChanged, this, apply);
    connect(bar, &QSlider::valueChanged, this, apply);
    // Letting go of the bar closes the run, so a second drag of the same bar becomes a step of its
    // own although the key is the same.
    connect(bar, &QSlider::sliderReleased, this, [this] { history_->end_run(); });
  }
  // The three groups' columns line up.
  int widest = 0;
  // Measured over the labels of the three groups together, because separate grid layouts know
  // nothing of one another's column widths.
  for (QLabel* l : labels) widest = std::max(widest, l->sizeHint().width());
  for (QGridLayout* g : grids) {
    g->setColumnMinimumWidth(0, widest);
    g->setColumnStretch(2, 1);
  }
  auto* colours = new QGroupBox(u("Kolory"));
  auto* h = new QHBoxLayout(colours);
  h->addWidget(new QLabel(u("kolor krwi")));
  blood_ = new QPushButton;
  blood_->setObjectName(QStringLiteral("nkolorkrwi"));
  blood_->setFixedSize(48, 20);
  auto* more = new QPushButton(QStringLiteral(">>"));
  more->setObjectName(QStringLiteral("kolorkrwiWybierz"));
  auto pick = [this] {
    const std::optional<QColor> c = qtkit::choose_colour(this, qtkit::from_dialog_colour(doc_.team.blood_colour));
    // A cancelled dialog returns no colour; leaving here keeps it from adding an undo step.
    if (!c) return;
    edit([this, c] { doc_.team.blood_colour = qtkit::to_dialog_colour(*c); });
    refresh();
  };
  connect(blood_, &QPushButton::clicked, this, pick);
  connect(more, &QPushButton::clicked, this, pick);
  blood_hex_ = new QLabel;
  blood_hex_->setObjectName(QStringLiteral("nkolorkrwiTekst"));
  h->addWidget(blood_);
  h->addWidget(blood_hex_);
  h->addWidget(more);
  h->addStretch();
  v->addWidget(colours);
  v->addStretch();
  return w;
}

// Puts the path box in column col and its "..." button in the next one, and registers the box
// under file number i. refresh() goes through path_box_ from 0 to kFileCount - 1 without testing
// for null, so the tabs together must make a row for each file number.
QLineEdit* TeamWindow::file_row(QGridLayout* g, int row, int col, int i) {
  auto* path = new PathBox;
  path->setObjectName(QStringLiteral("sciezka%1").arg(i));
  path->setMinimumWidth(120);
  path_box_[static_cast<size_t>(i)] = path;
  auto* choose = new QPushButton(QStringLiteral("..."));
  choose->setObjectName(QStringLiteral("wybierz%1").arg(i));
  choose->setFixedWidth(28);
  connect(choose, &QPushButton::clicked, this, [this, i] { choose_file(i); });
  // A typed path is taken (with the checks) on Enter or when the box loses the focus.
  connect(path, &QLineEdit::editingFinished, this, [this, i, path] {
    // Leaving the box without changing it must do nothing, as otherwise tabbing through the rows
    // would read and check the files again and record steps. The comparison is with the shown
    // form, since that is what the box holds.
    if (refreshing_ || path->path() == shown_path(doc_.paths[static_cast<size_t>(i)])) return;
    // A relative path is taken from the game directory, as the boxes show them.
    const QString typed = path->path().trimmed();
    // With the game in /arena, typing Gfx/a.tga gives /arena/Gfx/a.tga, while an absolute path
    // stays as it is. Empty text stays empty and clears the slot; passed through absoluteFilePath
    // it would turn into the game directory. When the file is refused, the refresh that follows
    // puts the old path back.
    take_file(i, typed.isEmpty() ? QString() : QDir(game_dir_).absoluteFilePath(typed));
    refresh();
  });
  g->addWidget(path, row, col);
  g->addWidget(choose, row, col + 1);
  return path;
}

QWidget* TeamWindow::build_looks() {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);

  // The animation list: one row per animation.
  auto* list_box = new QGroupBox(u("Dostępne animacje:"));
  auto* lg = new QGridLayout(list_box);
  lg->setVerticalSpacing(1);
  anim_group_ = new QButtonGroup(this);
  for (int a = 0; a < kAnimCount; ++a) {
    auto* name = new QRadioButton(u(kAnimNames[a]));
    name->setObjectName(QStringLiteral("animacja%1").arg(a));
    anim_group_->addButton(name, a);
    lg->addWidget(name, a, 0);
    file_row(lg, a, 1, anim_file(a));
  }
  anim_group_->button(0)->setChecked(true);
  connect(anim_group_, &QButtonGroup::idClicked, this, [this](int a) { select_anim(a); });
  // The list scrolls up and down only: it is as wide as its rows.
  auto* list_scroll = new QScrollArea;
  list_scroll->setWidget(list_box);
  list_scroll->setWidgetResizable(true);
  list_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Width of the rows plus the vertical scroll bar and the frame on both sides. It has to be
  // computed after the rows are added, and since the horizontal bar is off, a smaller width would
  // cut off the "..." buttons.
  list_scroll->setFixedWidth(list_box->minimumSizeHint().width() + list_scroll->verticalScrollBar()->sizeHint().width() +
                             2 * list_scroll->frameWidth());
  h->addWidget(list_scroll);

  // The preview and its controls.
  auto* mid = new QVBoxLayout;
  auto* anim_view = new qtkit::ZoomView;
  anim_view->setObjectName(QStringLiteral("podgani"));
  anim_view->setMinimumSize(200, 200);
  anim_strip_.attach(anim_view);
  anim_view->set_overlay([this](QPainter& p, double zoom) { draw_anim_markers(p, zoom); });
  // The position is passed on in two forms: the picture pixel, for placing points, and the canvas
  // position, for measuring how far a drag has gone.
  connect(anim_view, &qtkit::ZoomView::pressed, this, [this, anim_view](QPointF at, Qt::MouseButton b) {
    preview_pressed(b, FrameStrip::pixel_at(at), anim_view->to_canvas(at));
  });
  connect(anim_view, &qtkit::ZoomView::moved, this, [this, anim_view](QPointF at, Qt::MouseButtons b) {
    preview_dragged(b, anim_view->to_canvas(at));
  });
  // A turn by dragging is one undo step.
  connect(anim_view, &qtkit::ZoomView::released, this, [this] { history_->end_run(); });
  mid->addWidget(anim_view, 1);
  qtkit::add_zoom_row(mid, anim_view, QString(), w);
  auto* play_row = new QHBoxLayout;
  auto* prev = new QPushButton(QStringLiteral("<"));
  prev->setObjectName(QStringLiteral("poprzedniaKlatka"));
  auto* next = new QPushButton(QStringLiteral(">"));
  next->setObjectName(QStringLiteral("nastepnaKlatka"));
  for (QPushButton* b : {prev, next}) b->setFixedWidth(32);
  auto* playb = new QPushButton(u("Odtwórz/zatrzymaj"));
  playb->setObjectName(QStringLiteral("odtworz"));
  anim_frame_label_ = new QLabel;
  anim_frame_label_->setObjectName(QStringLiteral("klatkaPodgladu"));
  connect(prev, &QPushButton::clicked, this, [this] {
    // The number may become -1 here, or pass the last frame in the handler of the next button;
    // dealing with that is left to FrameStrip. The refresh is needed because the point boxes
    // belong to the frame on show.
    anim_strip_.set_frame(anim_strip_.frame() - 1);
    refresh_looks();
  });
  connect(next, &QPushButton::clicked, this, [this] {
    anim_strip_.set_frame(anim_strip_.frame() + 1);
    refresh_looks();
  });
  connect(playb, &QPushButton::clicked, this, [this] {
    // This button plays the whole animation. If the flag stayed raised, tick() would keep to the
    // frames of the selected idle entry.
    play_idle_ = false;
    if (timer_->isActive()) timer_->stop(); else timer_->start();
  });
  for (QWidget* b : {static_cast<QWidget*>(prev), static_cast<QWidget*>(next), static_cast<QWidget*>(playb)})
    play_row->addWidget(b);
  play_row->addStretch();
  mid->addLayout(play_row);
  auto* speed_row = new QHBoxLayout;
  speed_row->addWidget(anim_frame_label_);
  speed_row->addWidget(new QLabel(u("szybkość")));
  speed_ = new QSlider(Qt::Horizontal);
  speed_->setObjectName(QStringLiteral("aniszybk"));
  // Set before the connection below: moving the minimum to 1 changes the slider's initial value of
  // 0, which would otherwise reach edit() before there is a history.
  speed_->setRange(1, 100);
  connect(speed_, &QSlider::valueChanged, this, [this](int v) {
    // refresh_looks() sets the slider to the delay limited to 1..100. Without this guard a stored
    // delay of 250 would be overwritten with 100 merely by showing it.
    if (refreshing_) return;
    edit([this, v] { doc_.team.anims[static_cast<size_t>(anim_)].delay = static_cast<uint16_t>(v); },
         QStringLiteral("aniszybk"));
    refresh_looks();
  });
  connect(speed_, &QSlider::sliderReleased, this, [this] { history_->end_run(); });
  speed_row->addWidget(speed_);
  mid->addLayout(speed_row);
  h->addLayout(mid, 1);

  // The settings panels.
  auto* right = new QVBoxLayout;
  auto frame_points = [this](int anim, int frame) -> TeamFramePoints* {
    auto& v = doc_.team.frames[static_cast<size_t>(anim)];
    // Null means that the animation has no such frame, for instance because its slot is empty. The
    // handlers below test for it and then change nothing.
    if (frame < 0 || frame >= static_cast<int>(v.size())) return nullptr;
    return &v[static_cast<size_t>(frame)];
  };
  auto apply_whole = [this](const QString& text, const std::function<void(int64_t)>& set) {
    // Text that is not a whole number leads to no edit and no undo step. The setters receive 64
    // bits and bring the value into range before narrowing it, so a huge number is limited instead
    // of wrapping round.
    if (auto v = teamrules::parse_whole(text_of(text))) edit([&] { set(*v); });
  };

  auto* bomb = new QGroupBox(u("Miejsce założonej bomby na ciało"));
  auto* bg = new QGridLayout(bomb);
  // The helper lambdas are locals of this function, so the handlers take them by copy; a reference
  // would dangle once the tab is built. anim_ and the frame number are read through this when the
  // handler runs, so an edit goes to whatever is selected then.
  bomb_x_ = value_box("bombaX", [=, this](const QString& t) {
    apply_whole(t, [&](int64_t v) {
      if (auto* f = frame_points(anim_, anim_strip_.frame())) f->body_x = teamrules::point_coordinate(v);
    });
  });
  bomb_y_ = value_box("bombaY", [=, this](const QString& t) {
    apply_whole(t, [&](int64_t v) {
      if (auto* f = frame_points(anim_, anim_strip_.frame())) f->body_y = teamrules::point_coordinate(v);
    });
  });
  bomb_angle_ = value_box("bombaKat", [=, this](const QString& t) {
    apply_whole(t, [&](int64_t v) {
      if (auto* f = frame_points(anim_, anim_strip_.frame()))
        f->body_angle = static_cast<uint8_t>(teamrules::bomb_angle_from_degrees(v));
    });
  });
  show_bomb_ = new QCheckBox(u("Pokaż pozycję założonej bomby"));
  show_bomb_->setObjectName(QStringLiteral("pokazBombe"));
  bg->addWidget(new QLabel(QStringLiteral("X=")), 0, 0);
  bg->addWidget(bomb_x_, 0, 1);
  bg->addWidget(new QLabel(QStringLiteral("Y=")), 0, 2);
  bg->addWidget(bomb_y_, 0, 3);
  bg->addWidget(new QLabel(u("kąt=")), 0, 4);
  bg->addWidget(bomb_angle_, 0, 5);
  bg->addWidget(show_bomb_, 1, 0, 1, 6);
  right->addWidget(bomb);

  auto* hit = new QGroupBox(u("Wektor uderzenia"));
  auto* hg = new QGridLayout(hit);
  // Safe to hold by reference in the handlers because it names the member inside doc_: loading
  // assigns to doc_ in place and leaves the member where it is.
  auto& A = doc_.team.anims;
  hit_x_ = value_box("uderzenieX", [=, this, &A](const QString& t) {
    apply_whole(t, [&](int64_t v) { A[static_cast<size_t>(anim_)].hit_dx = static_cast<int8_t>(teamrules::hit_coordinate(v)); });
  });
  hit_y_ = value_box("uderzenieY", [=, this, &A](const QString& t) {
    apply_whole(t, [&](int64_t v) { A[static_cast<size_t>(anim_)].hit_dy = static_cast<int8_t>(teamrules::hit_coordinate(v)); });
  });
  auto apply_real = [this](const QString& text, float& field) {
    if (auto v = teamrules::parse_value(text_of(text))) {
      // Limited to -1000..1000, so typing 2500 stores 1000. The field passed in is a reference
      // into doc_, picked for the current animation by the calling handler.
      const float f = static_cast<float>(std::clamp(*v, -1000.0, 1000.0));
      edit([&] { field = f; });
    }
  };
  push_dx_ = value_box("pchniecieDX", [=, this, &A](const QString& t) { apply_real(t, A[static_cast<size_t>(anim_)].push_dx); });
  push_dy_ = value_box("pchniecieDY", [=, this, &A](const QString& t) { apply_real(t, A[static_cast<size_t>(anim_)].push_dy); });
  action_frame_ = value_box("klatkaAkcji", [=, this, &A](const QString& t) {
    apply_whole(t, [&](int64_t v) {
      A[static_cast<size_t>(anim_)].action_frame = static_cast<uint8_t>(teamrules::action_frame(v, doc_.frames(anim_)));
    });
  });
  push_strength_ = new QLabel;
  push_strength_->setObjectName(QStringLiteral("sila"));
  show_hit_ = new QCheckBox(u("Pokaż wektor uderzenia"));
  show_hit_->setObjectName(QStringLiteral("pokazUderzenie"));
  auto* confirm = new QPushButton(u("Zatwierdź ustawienia wektora"));
  confirm->setObjectName(QStringLiteral("zatwierdzWektor"));
  connect(confirm, &QPushButton::clicked, this, [this] {
    // Sets off the boxes' own handlers, just as Enter would, so that parsing and limits stay in
    // one place.
    for (QLineEdit* e : {hit_x_, hit_y_, push_dx_, push_dy_, action_frame_}) emit e->editingFinished();
  });
  hg->addWidget(new QLabel(u("punkt X=")), 0, 0);
  hg->addWidget(hit_x_, 0, 1);
  hg->addWidget(new QLabel(QStringLiteral("Y=")), 0, 2);
  hg->addWidget(hit_y_, 0, 3);
  hg->addWidget(new QLabel(QStringLiteral("DX=")), 1, 0);
  hg->addWidget(push_dx_, 1, 1);
  hg->addWidget(new QLabel(QStringLiteral("DY=")), 1, 2);
  hg->addWidget(push_dy_, 1, 3);
  hg->addWidget(new QLabel(u("siła=")), 2, 0);
  hg->addWidget(push_strength_, 2, 1);
  hg->addWidget(new QLabel(u("klatka=")), 2, 2);
  hg->addWidget(action_frame_, 2, 3);
  hg->addWidget(show_hit_, 3, 0, 1, 4);
  hg->addWidget(confirm, 4, 0, 1, 4);
  right->addWidget(hit);

  auto* delay_row = new QHBoxLayout;
  delay_row->addWidget(new QLabel(u("szybkość animacji=")));
  delay_ = value_box("szybkoscAnimacji", [=, this, &A](const QString& t) {
    apply_whole(t, [&](int64_t v) { A[static_cast<size_t>(anim_)].delay = static_cast<uint16_t>(teamrules::delay(v)); });
  });
  delay_row->addWidget(delay_);
  delay_row->addStretch();
  right->addLayout(delay_row);

  auto* idle = new QGroupBox(u("Animacja postaci, gdy stoi (nudzi się)"));
  auto* ig = new QGridLayout(idle);
  auto idle_entry = [this]() -> TeamIdleEntry* {
    auto& l = doc_.team.idle;
    // Null for an empty list. The idle boxes remain on screen then, and their handlers rely on
    // this result to change nothing.
    if (idle_ < 0 || idle_ >= static_cast<int>(l.size())) return nullptr;
    return &l[static_cast<size_t>(idle_)];
  };
  auto* iprev = new QPushButton(QStringLiteral("<"));
  iprev->setObjectName(QStringLiteral("bezczynnyPoprzedni"));
  auto* inext = new QPushButton(QStringLiteral(">"));
  inext->setObjectName(QStringLiteral("bezczynnyNastepny"));
  idle_label_ = new QLabel;
  idle_label_->setObjectName(QStringLiteral("bezczynnyNumer"));
  connect(iprev, &QPushButton::clicked, this, [this] {
    idle_ = std::max(0, idle_ - 1);
    refresh_looks();
  });
  connect(inext, &QPushButton::clicked, this, [this] {
    // With an empty list this gives min(-1, 1) = -1, which is not a usable index; refresh_looks(),
    // called next, brings it back to 0.
    idle_ = std::min(static_cast<int>(doc_.team.idle.size()) - 1, idle_ + 1);
    refresh_looks();
  });
  auto* iadd = new QPushButton(u("Dodaj animację"));
  iadd->setObjectName(QStringLiteral("bezczynnyDodaj"));
  connect(iadd, &QPushButton::clicked, this, [this] {
    if (static_cast<int>(doc_.team.idle.size()) >= teamrules::kMaxIdleEntries) return;
    edit([this] { doc_.team.idle.push_back(TeamIdleEntry{0, 1, 1, 1}); });
    // Selects the new entry, which is the last one. It must come after edit(), when the list has
    // already grown.
    idle_ = static_cast<int>(doc_.team.idle.size()) - 1;
    refresh();
  });
  auto* idel = new QPushButton(u("Usuń tę"));
  idel->setObjectName(QStringLiteral("bezczynnyUsun"));
  connect(idel, &QPushButton::clicked, this, [this] {
    if (idle_ < 0 || idle_ >= static_cast<int>(doc_.team.idle.size())) return;
    edit([this] { doc_.team.idle.erase(doc_.team.idle.begin() + idle_); });
    // The index stays, so the following entry moves up into view. Deleting the last of three
    // (index 2) leaves two, and the limit 0..1 selects index 1; deleting the sole entry leaves 0.
    idle_ = std::clamp(idle_, 0, std::max(0, static_cast<int>(doc_.team.idle.size()) - 1));
    refresh();
  });
  const int stand = 0;  // idle entries play frames of the standing animation
  idle_first_ = value_box("odKlatki", [=, this](const QString& t) {
    apply_whole(t, [&](int64_t v) {
      if (auto* e = idle_entry()) *e = teamrules::idle_first(*e, v, doc_.frames(stand));
    });
  });
  idle_count_ = value_box("ileKlatek", [=, this](const QString& t) {
    apply_whole(t, [&](int64_t v) {
      if (auto* e = idle_entry()) *e = teamrules::idle_count(*e, v, doc_.frames(stand));
    });
  });
  idle_delay_ = value_box("szybkoscBezczynnej", [=](const QString& t) {
    apply_whole(t, [&](int64_t v) {
      if (auto* e = idle_entry()) e->delay = static_cast<int16_t>(teamrules::idle_delay(v));
    });
  });
  idle_loop_ = new QCheckBox(u("Zapętlone"));
  idle_loop_->setObjectName(QStringLiteral("zapetlone"));
  connect(idle_loop_, &QCheckBox::toggled, this, [=, this](bool on) {
    if (refreshing_) return;
    edit([&] {
      // The box says "looped" while the file stores the opposite, so on becomes 0 and off becomes
      // 1.
      if (auto* e = idle_entry()) e->play_once = on ? 0 : 1;
    });
  });
  auto* take_first = new QPushButton(u("Obecna klatka pierwszą"));
  take_first->setObjectName(QStringLiteral("obecnaPierwsza"));
  connect(take_first, &QPushButton::clicked, this, [=, this] {
    edit([&] {
      // idle_first() takes the number as the box shows it, counted from 1, whereas the strip
      // counts from 0; hence the + 1.
      if (auto* e = idle_entry()) *e = teamrules::idle_first(*e, anim_strip_.frame() + 1, doc_.frames(stand));
    });
    refresh();
  });
  auto* take_last = new QPushButton(u("Obecna klatka ostatnią"));
  take_last->setObjectName(QStringLiteral("obecnaOstatnia"));
  connect(take_last, &QPushButton::clicked, this, [=, this] {
    edit([&] {
      auto* e = idle_entry();
      if (!e) return;
      const int last = anim_strip_.frame();
      // If the current frame lies before the entry's first one, the start has to be moved back
      // before the length is worked out. With first 4 and current 2 the length would otherwise be
      // 2 - 4 + 1 = -1. In the usual case, first 4 and current 9 give 9 - 4 + 1 = 6 frames.
      if (last < e->first_frame) *e = teamrules::idle_first(*e, last + 1, doc_.frames(stand));
      *e = teamrules::idle_count(*e, last - e->first_frame + 1, doc_.frames(stand));
    });
    refresh();
  });
  auto* iplay = new QPushButton(u("Odtwórz"));
  iplay->setObjectName(QStringLiteral("bezczynnyOdtworz"));
  connect(iplay, &QPushButton::clicked, this, [this] {
    // Pressed again while an idle entry is playing, the button stops it. If the whole animation is
    // playing instead, the timer is running but the flag is down, and the press switches over to
    // the entry.
    if (timer_->isActive() && play_idle_) {
      timer_->stop();
      return;
    }
    // Entries count frames of animation 0, so that one has to be on show before the first frame is
    // set. The call also ends in refresh_looks(), which brings idle_ into range before it is used
    // as an index below.
    select_anim(0);
    play_idle_ = true;
    if (!doc_.team.idle.empty()) anim_strip_.set_frame(doc_.team.idle[static_cast<size_t>(idle_)].first_frame);
    // Starts the count afresh, so that the first frame gets its whole delay and not the rest of an
    // earlier count.
    play_ticks_ = 0;
    timer_->start();
  });
  idle_label_->setAlignment(Qt::AlignCenter);
  for (QPushButton* b : {iprev, inext}) b->setFixedWidth(32);
  ig->addWidget(iprev, 0, 0, Qt::AlignLeft);
  ig->addWidget(idle_label_, 0, 1);
  ig->addWidget(inext, 0, 2, Qt::AlignLeft);
  ig->addWidget(iadd, 1, 0, 1, 2);
  ig->addWidget(idel, 1, 2);
  ig->addWidget(iplay, 1, 3);
  ig->addWidget(new QLabel(u("od klatki=")), 2, 0);
  ig->addWidget(idle_first_, 2, 1);
  ig->addWidget(new QLabel(u("ile klatek=")), 2, 2);
  ig->addWidget(idle_count_, 2, 3);
  ig->addWidget(new QLabel(u("szybkość=")), 3, 0);
  ig->addWidget(idle_delay_, 3, 1);
  ig->addWidget(idle_loop_, 3, 2, 1, 2);
  ig->addWidget(take_first, 4, 0, 1, 4);
  ig->addWidget(take_last, 5, 0, 1, 4);
  right->addWidget(idle);

  auto* hold = new QGroupBox(u("Miejsce dla trzymanej broni"));
  auto* wg = new QGridLayout(hold);
  hold_x_ = value_box("broniX", [=, this](const QString& t) {
    apply_whole(t, [&](int64_t v) {
      if (auto* f = frame_points(anim_, anim_strip_.frame())) f->hold_x = teamrules::point_coordinate(v);
    });
  });
  hold_y_ = value_box("broniY", [=, this](const QString& t) {
    apply_whole(t, [&](int64_t v) {
      if (auto* f = frame_points(anim_, anim_strip_.frame())) f->hold_y = teamrules::point_coordinate(v);
    });
  });
  hold_angle_ = value_box("broniKat", [=, this](const QString& t) {
    apply_whole(t, [&](int64_t v) {
      if (auto* f = frame_points(anim_, anim_strip_.frame())) f->hold_angle = static_cast<uint8_t>(teamrules::hold_angle(v));
    });
  });
  show_hold_ = new QCheckBox(u("Pokaż pozycję trzymanej broni"));
  show_hold_->setObjectName(QStringLiteral("pokazBron"));
  wg->addWidget(new QLabel(QStringLiteral("X=")), 0, 0);
  wg->addWidget(hold_x_, 0, 1);
  wg->addWidget(new QLabel(QStringLiteral("Y=")), 0, 2);
  wg->addWidget(hold_y_, 0, 3);
  wg->addWidget(new QLabel(u("kąt=")), 0, 4);
  wg->addWidget(hold_angle_, 0, 5);
  wg->addWidget(show_hold_, 1, 0, 1, 6);
  right->addWidget(hold);
  right->addStretch();
  // The settings scroll up and down when the window is low.
  auto* panel = new QWidget;
  panel->setLayout(right);
  auto* panel_scroll = new QScrollArea;
  panel_scroll->setWidget(panel);
  panel_scroll->setWidgetResizable(true);
  panel_scroll->setFrameShape(QFrame::NoFrame);
  panel_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Fixed from the panel's minimum width plus the scroll bar, because there is no horizontal
  // scrolling to reach anything wider. The panel must have its layout by now, or the hint would be
  // too small.
  panel_scroll->setFixedWidth(panel->minimumSizeHint().width() + panel_scroll->verticalScrollBar()->sizeHint().width());
  h->addWidget(panel_scroll);

  // One marker panel at a time decides what the mouse edits.
  for (QCheckBox* c : {show_bomb_, show_hit_, show_hold_}) {
    connect(c, &QCheckBox::toggled, this, [this, c](bool on) {
      // Unchecking the others sends their own toggled signals with on false, which skip this loop,
      // so the calls do not go round in circles. The three can also be off together, and the mouse
      // then edits nothing.
      if (on)
        for (QCheckBox* o : {show_bomb_, show_hit_, show_hold_})
          if (o != c) o->setChecked(false);
      anim_strip_.view()->refresh();
    });
  }
  // Widgets that make no sense without frames; refresh_looks() enables or disables them as one
  // group. The hit point, push and delay boxes are left out because they belong to the animation
  // and not to a frame.
  frame_dependent_ = {bomb_x_, bomb_y_, bomb_angle_, hold_x_, hold_y_, hold_angle_, action_frame_,
                      idle_first_, idle_count_, prev, next, playb, take_first, take_last, iplay};
  return w;
}

QWidget* TeamWindow::build_parts() {
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  auto* list_box = new QGroupBox(u("Dostępne części mięska:"));
  auto* lg = new QGridLayout(list_box);
  part_group_ = new QButtonGroup(this);
  for (int p = 0; p < kPartCount; ++p) {
    auto* name = new QRadioButton(u(kPartNames[p]));
    name->setObjectName(QStringLiteral("czesc%1").arg(p));
    part_group_->addButton(name, p);
    lg->addWidget(name, p, 0);
    file_row(lg, p, 1, part_file(p));
  }
  lg->setRowStretch(kPartCount, 1);
  part_group_->button(0)->setChecked(true);
  connect(part_group_, &QButtonGroup::idClicked, this, [this](int p) { select_part(p); });
  h->addWidget(list_box);

  auto* mid = new QVBoxLayout;
  auto* part_view = new qtkit::ZoomView;
  part_view->setObjectName(QStringLiteral("podgmiesa"));
  part_view->setMinimumSize(200, 200);
  part_strip_.attach(part_view);
  part_view->set_overlay([this](QPainter& p, double zoom) { draw_part_markers(p, zoom); });
  connect(part_view, &qtkit::ZoomView::pressed, this, [this](QPointF at, Qt::MouseButton b) {
    if (b != Qt::LeftButton || !part_whole_->isChecked()) return;
    // In the whole view a click puts the selected part's start position under the mouse.
    const QPoint f = FrameStrip::pixel_at(at) - QPoint(kWholeMargin, kWholeMargin);
    edit([&] {
      TeamPartSettings& s = doc_.team.parts[static_cast<size_t>(part_)];
      // Positions count from the top left corner of the standing frame, not of the larger picture.
      // A click 10 pixels to the right of that corner gives x = 10, and one in the margin to its
      // left gives a negative x.
      s.x = static_cast<int16_t>(std::clamp(f.x(), -999, 999));
      s.y = static_cast<int16_t>(std::clamp(f.y(), -999, 999));
    });
    refresh();
  });
  mid->addWidget(part_view, 1);
  qtkit::add_zoom_row(mid, part_view, QStringLiteral("mieso"), w);
  auto* pplay = new QPushButton(u("Odtwórz/zatrzymaj"));
  pplay->setObjectName(QStringLiteral("miesoOdtworz"));
  connect(pplay, &QPushButton::clicked, this, [this] {
    play_idle_ = false;
    // The same timer as on the looks tab. Which preview it moves is decided in tick() by the tab
    // on show, so playing carries over when the user changes tabs.
    if (timer_->isActive()) timer_->stop(); else timer_->start();
  });
  auto* views = new QHBoxLayout;
  views->addWidget(pplay);
  part_single_ = new QRadioButton(u("Pojedyncze kawałki mięsa"));
  part_single_->setObjectName(QStringLiteral("widokPojedyncze"));
  part_whole_ = new QRadioButton(u("Całość"));
  part_whole_->setObjectName(QStringLiteral("widokCalosc"));
  part_single_->setChecked(true);
  // One connection serves both radio buttons: choosing the other one unchecks this one, and that
  // sends toggled as well.
  connect(part_whole_, &QRadioButton::toggled, this, [this] { refresh_parts(); });
  views->addWidget(part_single_);
  views->addWidget(part_whole_);
  mid->addLayout(views);
  h->addLayout(mid, 1);

  auto* right = new QVBoxLayout;
  auto* size_box = new QGroupBox(u("Rozmiar jednej klatki animacji"));
  auto* sg = new QGridLayout(size_box);
  part_size_ = new QLabel;
  part_size_->setObjectName(QStringLiteral("rozmiarKlatki"));
  part_count_ = new QLabel;
  part_count_->setObjectName(QStringLiteral("iloscKlatekMiesa"));
  sg->addWidget(new QLabel(u("rozmiar=")), 0, 0);
  sg->addWidget(part_size_, 0, 1);
  sg->addWidget(new QLabel(u("ilość klatek=")), 1, 0);
  sg->addWidget(part_count_, 1, 1);
  right->addWidget(size_box);
  auto* pos = new QGroupBox(u("Początkowa pozycja po śmierci"));
  auto* pg = new QGridLayout(pos);
  auto set_short = [this](const QString& text, int16_t TeamPartSettings::*field, int lo, int hi) {
    // The limit is applied in 64 bits and the result narrowed afterwards: 40000 becomes 999, where
    // a direct cast to 16 bits would give a negative number. The pointer to member lets one helper
    // serve four boxes.
    if (auto v = teamrules::parse_whole(text_of(text)))
      edit([&] { doc_.team.parts[static_cast<size_t>(part_)].*field = static_cast<int16_t>(std::clamp<int64_t>(*v, lo, hi)); });
  };
  part_x_ = value_box("miesoX", [=](const QString& t) { set_short(t, &TeamPartSettings::x, -999, 999); });
  part_y_ = value_box("miesoY", [=](const QString& t) { set_short(t, &TeamPartSettings::y, -999, 999); });
  part_frame_ = value_box("miesoKlatka", [=, this](const QString& t) {
    if (auto v = teamrules::parse_whole(text_of(t))) {
      const int n = std::max(1, part_strip_.frame_count());
      // Wraps round in both directions. With 8 frames in the strip, 10 gives 2, and -1 gives ((-1
      // % 8) + 8) % 8 = 7; the extra addition is needed because % keeps the minus sign in C++. n
      // is at least 1, so a part without a picture does not divide by zero.
      edit([&] { doc_.team.parts[static_cast<size_t>(part_)].frame = static_cast<int16_t>(((*v % n) + n) % n); });
    }
  });
  part_ax_ = value_box("zaczepienieX", [=](const QString& t) { set_short(t, &TeamPartSettings::anchor_x, -999, 999); });
  part_ay_ = value_box("zaczepienieY", [=](const QString& t) { set_short(t, &TeamPartSettings::anchor_y, -999, 999); });
  part_angle_ = new QLabel;
  part_angle_->setObjectName(QStringLiteral("miesoKat"));
  part_distance_ = new QLabel;
  part_distance_->setObjectName(QStringLiteral("miesoOdleglosc"));
  pg->addWidget(new QLabel(QStringLiteral("X=")), 0, 0);
  pg->addWidget(part_x_, 0, 1);
  pg->addWidget(new QLabel(QStringLiteral("Y=")), 0, 2);
  pg->addWidget(part_y_, 0, 3);
  pg->addWidget(new QLabel(u("klatka=")), 1, 0);
  pg->addWidget(part_frame_, 1, 1);
  pg->addWidget(new QLabel(u("kąt=")), 2, 0);
  pg->addWidget(part_angle_, 2, 1);
  pg->addWidget(new QLabel(u("odległość=")), 2, 2);
  pg->addWidget(part_distance_, 2, 3);
  pg->addWidget(new QLabel(u("pkt.zaczepienia X=")), 3, 0, 1, 2);
  pg->addWidget(part_ax_, 3, 2);
  pg->addWidget(new QLabel(u("pkt.zaczepienia Y=")), 4, 0, 1, 2);
  pg->addWidget(part_ay_, 4, 2);
  right->addWidget(pos);
  right->addStretch();
  h->addLayout(right);
  return w;
}

QWidget* TeamWindow::build_sounds() {
  auto* w = new QWidget;
  auto* v = new QVBoxLayout(w);
  auto* g = new QGridLayout;
  for (int s = 0; s < kSoundCount; ++s) {
    const int i = sound_file(s);
    auto* playb = new QPushButton(u("▶"));
    playb->setObjectName(QStringLiteral("graj%1").arg(s));
    playb->setFixedWidth(28);
    connect(playb, &QPushButton::clicked, this, [this, i] {
      // Looked up at the moment of the click, so the button plays the file now in the slot and not
      // the one that was there when the tab was built.
      const std::string& p = doc_.paths[static_cast<size_t>(i)];
      // An empty slot is passed over in silence, and the window also works without a sound player.
      if (p.empty() || !player_) return;
      std::string err;
      if (!player_->play(p, &err)) error_box(this, QString::fromStdString(err));
    });
    g->addWidget(new QLabel(u(kSoundNames[s])), s, 0);
    file_row(g, s, 1, i);
    g->addWidget(playb, s, 3);
  }
  g->setColumnStretch(1, 1);
  v->addLayout(g);
  auto* stop = new QPushButton(u("Zatrzymaj dźwięki"));
  stop->setObjectName(QStringLiteral("zatrzymajDzwieki"));
  connect(stop, &QPushButton::clicked, this, [this] {
    if (player_) player_->stop_all();
  });
  v->addWidget(stop, 0, Qt::AlignLeft);
  v->addStretch();
  return w;
}

QWidget* TeamWindow::build_bubbles() {
  auto* w = new QWidget;
  auto* g = new QGridLayout(w);
  for (int d = 0; d < kBubbleListCount; ++d) {
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("dymki%1").arg(d));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    bubble_box_[static_cast<size_t>(d)] = box;
    auto* add = new QPushButton(QStringLiteral("+"));
    add->setObjectName(QStringLiteral("dymekDodaj%1").arg(d));
    auto* del = new QPushButton(QStringLiteral("-"));
    del->setObjectName(QStringLiteral("dymekUsun%1").arg(d));
    for (QPushButton* b : {add, del}) b->setFixedWidth(28);
    connect(add, &QPushButton::clicked, this, [this, d, box] {
      const std::string text = qtkit::to_cp1250(box->currentText().trimmed());
      auto& list = doc_.team.bubbles[static_cast<size_t>(d)];
      // Empty lines and ones already in the list are ignored. The comparison is between
      // Windows-1250 strings, the form in which the list holds them.
      if (text.empty() || std::find(list.begin(), list.end(), text) != list.end()) return;
      edit([&] { list.push_back(text); });
      refresh();
      // refresh() rebuilds the box and puts the typed text back; selecting the last item then
      // makes the new line the current one.
      box->setCurrentIndex(box->count() - 1);
    });
    connect(del, &QPushButton::clicked, this, [this, d, box] {
      const std::string text = qtkit::to_cp1250(box->currentText());
      auto& list = doc_.team.bubbles[static_cast<size_t>(d)];
      auto it = std::find(list.begin(), list.end(), text);
      // The text in the box has to match a line exactly, as no spaces are trimmed here. Anything
      // else removes nothing.
      if (it == list.end()) return;
      // it was found in this same list and nothing has touched the list since, so it is still
      // valid. The refresh keeps the removed text in the edit field, from where "+" can add it
      // again.
      edit([&] { list.erase(it); });
      refresh();
    });
    g->addWidget(new QLabel(u(kBubbleListNames[d])), d, 0);
    g->addWidget(box, d, 1);
    g->addWidget(add, d, 2);
    g->addWidget(del, d, 3);
  }
  g->setColumnStretch(1, 1);
  g->setRowStretch(kBubbleListCount, 1);
  return w;
}

QWidget* TeamWindow::build_about() {
  auto* l = new QLabel(u("<h2>Arena - Edytor postaci</h2>"
                         "<p>Składa drużynę z obrazków, dźwięków i ustawień<br>"
                         "i zapisuje ją w katalogu Teams, skąd wczytuje ją gra.</p>"
                         "<p>Animacje postaci przygotujesz w Animatorze Postaci.</p>"
                         "<p>Ctrl+Z cofa, Ctrl+Y lub Ctrl+Shift+Z ponawia.</p>"));
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// ---------------------------------------------------------------------------------------
// Files.

void TeamWindow::fill_team_list() {
  // The selection is remembered by name, because clear() drops it and rows shift when teams are
  // added. A team that has gone leaves no selection, and the load button is then switched off.
  const QString current = team_list_->currentItem() ? team_list_->currentItem()->text() : QString();
  team_list_->clear();
  for (const std::string& n : list_teams(game_dir_local_)) team_list_->addItem(QString::fromStdString(n));
  const auto found = team_list_->findItems(current, Qt::MatchExactly);
  if (!found.isEmpty()) team_list_->setCurrentItem(found.first());
  load_button_->setEnabled(team_list_->currentRow() >= 0);
}

QStringList TeamWindow::team_names() const {
  QStringList out;
  for (int i = 0; i < team_list_->count(); ++i) out << team_list_->item(i)->text();
  return out;
}

// Puts a file into slot i after checking its contents, and returns whether the slot now holds what
// was asked for. File numbers run through the animations, then the body parts, then the sounds,
// and the range decides which check applies. A refused file shows a message and leaves the
// document untouched; an empty path clears the slot.
bool TeamWindow::take_file(int i, const QString& path) {
  if (i < 0 || i >= kFileCount) return false;
  if (path.isEmpty()) {
    edit([&] { doc_.set_path(i, ""); });
    return true;
  }
  std::vector<uint8_t> bytes;
  // At most 64 MiB (64 << 20 bytes) is read. An empty file counts as a read error, so the checks
  // below have at least some bytes to look at.
  if (!read_file(qtkit::local_path(path), bytes, size_t{64} << 20) || bytes.empty()) {
    error_box(this, u("Blad przy odczycie pliku"));
    return false;
  }
  int frames = 0;
  if (i < kAnimCount + kPartCount) {
    const std::string why = teamrules::check_picture(bytes, i < kAnimCount);
    if (!why.empty()) {
      error_box(this, QString::fromStdString(why));
      return false;
    }
    // Bytes 14 and 15 of a TGA header hold the height, low byte first: 0x40 and 0x01 give 64 + 256
    // = 320 pixels. Animation frames are stacked from top to bottom, so the height divided by the
    // frame size is their number. The header is read after check_picture() has accepted the file.
    frames = (bytes[14] | (bytes[15] << 8)) / kFrameSize;
  } else {
    WavData wav;
    std::string why;
    // Decoded just to see whether the file can be read; the samples are thrown away and the slot
    // keeps the path.
    if (!decode_wav(bytes, wav, why)) {
      error_box(this, u("Blad przy odczycie pliku"));
      return false;
    }
  }
  const std::string local = qtkit::local_path(path);
  // The path and the sizes derived from the picture change within one edit(), so a single undo
  // takes both back together.
  edit([&] {
    doc_.set_path(i, local, frames);
    if (i >= kAnimCount && i < kAnimCount + kPartCount) {
      // A body part's frames are as wide as the picture.
      TeamPartSettings& s = doc_.team.parts[static_cast<size_t>(i - kAnimCount)];
      const int w = bytes[12] | (bytes[13] << 8), h = bytes[14] | (bytes[15] << 8);
      s.frame_size = w;
      // A picture 40 wide and 320 high makes 320 / 40 = 8 square frames. Zero width gives no
      // frames instead of a division by zero.
      s.frame_count = w > 0 ? h / w : 0;
    }
  });
  return true;
}

void TeamWindow::choose_file(int i) {
  const bool sound = i >= kAnimCount + kPartCount;
  const QString current = QString::fromStdString(doc_.paths[static_cast<size_t>(i)]);
  // The dialog opens at the file now in the slot, or in the game directory when the slot is empty.
  const QString name = qtkit::choose_file(
      this, {qtkit::FileDialog::Open, sound ? u("Wybierz dźwięk") : u("Wybierz obrazek"),
             current.isEmpty() ? game_dir_ : current, sound ? u("Dźwięk wave (*.wav)") : u("Obrazek targa (*.tga)")});
  if (name.isEmpty()) return;
  take_file(i, name);
  refresh();
}

// With ask set, the user has to confirm the name first, and "No" is the default button. Returns
// true after a successful save, on which play() and maybe_save() depend: false stops them from
// going on.
bool TeamWindow::save_team(bool ask) {
  const QString name = cp(doc_.team.name);
  if (ask && qtkit::ask(this, u("Uwaga"), u("Czy chcesz zapisać drużynę pod nazwą ") + name + u("?"),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return false;
  // Saving reports progress through callbacks, and the preview must not move on in the meantime.
  timer_->stop();
  progress_->begin(u("Zapisywanie pliku"), QStringLiteral("Teams\\") + name + QStringLiteral(".k6p"),
                   std::max<int64_t>(doc_.total_size(), 0));
  progress_->show();
  std::string err;
  const bool ok = doc_.save(
      game_dir_local_, [this](const std::string& l) { progress_->add_line(cp(l)); },
      [this](int64_t done, int64_t) { progress_->set_progress(done); }, &err);
  if (!ok) {
    progress_->add_line(cp(err));
    error_box(this, cp(err));
  } else {
    // Marked on success alone, so after a failed save the team still counts as modified and
    // closing will ask about it. It comes before refresh_caption(), which shows that state.
    history_->mark_clean();
  }
  // The window can be closed whatever happened: a failure must not leave it stuck.
  progress_->finish();
  // A team saved under a new name has to appear in the list at once.
  fill_team_list();
  refresh_caption();
  if (progress_modal_) progress_->exec();
  return ok;
}

bool TeamWindow::load_team(const QString& name, bool ask) {
  if (ask && qtkit::ask(this, u("Uwaga"), u("Czy chcesz wczytać drużynę ") + name + u("?"),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
    return false;
  // Asked before anything changes. Cancelling, or failing to save the old team, leaves the window
  // as it was.
  if (!maybe_save()) return false;
  timer_->stop();
  progress_->begin(u("Wczytywanie pliku"), QStringLiteral("Teams\\") + name + QStringLiteral(".k6p"), 1);
  progress_->show();
  std::string err;
  // Read into a document of its own: a file that fails leaves the team being edited as it was.
  TeamDoc loaded;
  const bool ok = loaded.load(
      game_dir_local_, name.toStdString(), [this](const std::string& l) { progress_->add_line(cp(l)); },
      [this](int64_t done, int64_t total) {
        // Progress goes out in thousandths: 512 of 2048 bytes give 250. An unknown total of 0 is
        // shown as no progress, which also avoids the division.
        progress_->set_progress(total > 0 ? done * 1000 / total : 0);
      },
      &err);
  if (!ok) {
    progress_->add_line(cp(err));
    error_box(this, cp(err));
  } else {
    // From here on the old team is gone, and its undo history no longer fits; start_history()
    // below replaces it before the user can undo.
    doc_ = std::move(loaded);
    // Pictures are checked as when chosen: a picture that fails shows its message and
    // leaves its slot empty, and loading goes on.
    for (int i = 0; i < kAnimCount + kPartCount; ++i) {
      const std::string& p = doc_.paths[static_cast<size_t>(i)];
      if (p.empty()) continue;
      std::vector<uint8_t> bytes;
      read_file(p, bytes, size_t{64} << 20);
      // The second argument says whether this is an animation or a body part, as in take_file().
      const std::string why = teamrules::check_picture(bytes, i < kAnimCount);
      if (!why.empty()) {
        progress_->add_line(QString::fromStdString(p) + QStringLiteral(": ") + QString::fromStdString(why));
        error_box(this, QString::fromStdString(why));
        // Cleared directly and not through edit(): this is still part of loading, and
        // start_history() takes the outcome as its starting point.
        doc_.paths[static_cast<size_t>(i)].clear();
      }
    }
  }
  progress_->set_progress(1000);
  progress_->finish();
  // After the picture checks, so that emptied slots belong to the starting state. A failed load
  // skips it, and the old team keeps its undo steps.
  if (ok) start_history();
  if (progress_modal_) progress_->exec();
  return ok;
}

void TeamWindow::new_team(bool ask) {
  if (ask && qtkit::ask(this, u("Uwaga"), u("Czy chcesz stworzyć nową drużynę?"), QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No) != QMessageBox::Yes)
    return;
  // Comes after the question about a new team, so answering "No" there does not bring up a second
  // one about saving.
  if (!maybe_save()) return;
  timer_->stop();
  doc_.reset(datetime_now());
  start_history();
}

// The game reads the team from its file, so saving comes first and a failed save ends here. Then
// the team is put in the first place, and the game is started last. Returns false if one of these
// steps fails.
bool TeamWindow::play() {
  if (!save_team(false)) return false;
  std::string err;
  if (!put_team_in_slot0(game_dir_local_, doc_.file_name(), &err)) {
    error_box(this, cp(err));
    return false;
  }
  return qtkit::launch_game(this, game_dir_, {QStringLiteral("--new-game"), QStringLiteral("--team-size"), QStringLiteral("5")});
}

bool TeamWindow::maybe_save() {
  // The callback is the save without a confirmation question, since the user has by then already
  // chosen to save. Callers go on only when this returns true.
  return qtkit::may_leave(this, dirty(), u("Drużyna"), [this] { return save_team(false); });
}

void TeamWindow::clean_up_unpacked() {
  // Goes through the teams in the directory, not just those opened in this session. It is called
  // on closing, after maybe_save(), when the document is no longer needed.
  for (const std::string& n : list_teams(game_dir_local_)) remove_unpacked_team(game_dir_local_, n);
}

void TeamWindow::closeEvent(QCloseEvent* e) {
  // Ignoring the event keeps the window open. The check stands first, so a cancelled close leaves
  // the preview and the sounds playing.
  if (!maybe_save()) {
    e->ignore();
    return;
  }
  timer_->stop();
  if (player_) player_->stop_all();
  clean_up_unpacked();
  e->accept();
}

// ---------------------------------------------------------------------------------------
// Showing the document.

void TeamWindow::select_anim(int a) {
  // Also called from code, so the radio button is set here. Setting it does not send idClicked,
  // which comes from real clicks, and so this method is not entered again.
  anim_ = std::clamp(a, 0, kAnimCount - 1);
  if (anim_group_->button(anim_)) anim_group_->button(anim_)->setChecked(true);
  update_previews();
  refresh_looks();
}

void TeamWindow::select_part(int p) {
  part_ = std::clamp(p, 0, kPartCount - 1);
  if (part_group_->button(part_)) part_group_->button(part_)->setChecked(true);
  update_previews();
  refresh_parts();
}

// Hands the pictures for the current selection to both strips. It reads the files named in
// doc_.paths, so it has to run after a slot, the selection or the kind of view has changed. A
// picture that cannot be shown leaves the strip with a null image.
void TeamWindow::update_previews() {
  const auto shown = qtkit::TgaTransparency::Checkerboard;
  anim_strip_.set(team_picture(doc_.paths[static_cast<size_t>(anim_file(anim_))], shown), kFrameSize, kFrameSize);
  if (part_whole_ && part_whole_->isChecked()) {
    // The whole body: the first standing frame with room around it, where every part is
    // drawn at its start position.
    const QImage stand = team_picture(doc_.paths[0], shown);
    // The margin equals the frame size, so this picture measures three frames on a side with the
    // standing frame in the middle one.
    QImage whole(kFrameSize + 2 * kWholeMargin, kFrameSize + 2 * kWholeMargin, QImage::Format_RGB32);
    whole.fill(QColor(0xC8, 0xCC, 0xD0));
    if (!stand.isNull()) {
      QPainter p(&whole);
      p.drawImage(QPoint(kWholeMargin, kWholeMargin), stand, QRect(0, 0, kFrameSize, kFrameSize));
    }
    // The frame size given is that of the whole picture, so the strip holds a single frame and
    // playing does not move it.
    part_strip_.set(whole, whole.width(), whole.height());
  } else {
    const QImage part = team_picture(doc_.paths[static_cast<size_t>(part_file(part_))], shown);
    // A body part's frames are squares as wide as its picture.
    part_strip_.set(part, part.width(), part.width());
  }
}

QString TeamWindow::shown_path(const std::string& local) const {
  if (local.empty()) return QString();
  const QString path = QFile::decodeName(QByteArray::fromStdString(local));
  const QString rel = QDir(game_dir_).relativeFilePath(path);
  // Files inside the game directory are shown relative to it, others in full: with the game in
  // /arena, /arena/Gfx/a.tga becomes Gfx/a.tga, but /home/a.tga stays as it is instead of turning
  // into ../home/a.tga. The second test covers Windows, where a file on another drive has no
  // relative path.
  return rel.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(rel) ? path : rel;
}

void TeamWindow::refresh_caption() {
  qtkit::show_document_title(this, qtkit::product_caption(u(kProgram)), cp(doc_.team.name), dirty());
}

// Copies the whole document into the widgets; needed after loading, undo and changes that show in
// several places. refreshing_ is a plain flag and not a counter, and refresh_looks() and
// refresh_parts() lower it on their way out. That is why they are called after this method has
// finished its own writes.
void TeamWindow::refresh() {
  refreshing_ = true;
  name_->setText(cp(doc_.team.name));
  author_->setText(cp(doc_.team.author));
  date_->setDateTime(shown_date(doc_.team.created));
  for (int i = 0; i < kParamCount; ++i) {
    // The table row picks the widgets, but its param field picks the value. A stored value outside
    // the range is shown at the nearest limit, and as the signals are blocked the document keeps
    // the original.
    const int v = doc_.team.params[static_cast<size_t>(kParamBoxes[i].param)];
    for (QAbstractSlider* b : {static_cast<QAbstractSlider*>(param_bar_[static_cast<size_t>(i)])}) {
      b->blockSignals(true);
      b->setValue(v);
      b->blockSignals(false);
    }
    param_spin_[static_cast<size_t>(i)]->blockSignals(true);
    param_spin_[static_cast<size_t>(i)]->setValue(v);
    param_spin_[static_cast<size_t>(i)]->blockSignals(false);
  }
  paint_swatch(blood_, qtkit::from_dialog_colour(doc_.team.blood_colour));
  blood_hex_->setText(qtkit::colour_hex(qtkit::from_dialog_colour(doc_.team.blood_colour)));
  for (int i = 0; i < kFileCount; ++i) {
    const std::string& path = doc_.paths[static_cast<size_t>(i)];
    path_box_[static_cast<size_t>(i)]->set_path(shown_path(path), QString::fromStdString(path));
  }
  for (int d = 0; d < kBubbleListCount; ++d) {
    QComboBox* b = bubble_box_[static_cast<size_t>(d)];
    // clear() would also wipe a text being typed for a new bubble, so it is saved and put back
    // after the list is filled again.
    const QString typed = b->currentText();
    b->clear();
    for (const std::string& s : doc_.team.bubbles[static_cast<size_t>(d)]) b->addItem(cp(s));
    b->setEditText(typed);
  }
  refreshing_ = false;
  update_previews();
  refresh_looks();
  refresh_parts();
  refresh_caption();
}

// Shows the settings of the selected animation, the points of the frame on show and the selected
// idle entry. It has to run whenever one of these three selections moves, including at each frame
// step while playing, or the boxes would describe another frame than the one they edit.
void TeamWindow::refresh_looks() {
  refreshing_ = true;
  const TeamAnimSettings& s = doc_.team.anims[static_cast<size_t>(anim_)];
  const int frames = doc_.frames(anim_);
  const int f = anim_strip_.frame();
  anim_frame_label_->setText(frames > 0 ? QStringLiteral("%1 / %2").arg(f + 1).arg(frames) : u("brak obrazka"));
  // Without a picture there are no frames to point at: the frame boxes are off.
  for (QWidget* w : frame_dependent_) w->setEnabled(frames > 0);
  const auto& pts = doc_.team.frames[static_cast<size_t>(anim_)];
  // There may be fewer point records than frames, or none at all without a picture; default points
  // are shown then, and nothing is added to the document.
  const TeamFramePoints fp = f < static_cast<int>(pts.size()) ? pts[static_cast<size_t>(f)] : TeamFramePoints{};
  bomb_x_->setText(QString::number(fp.body_x));
  bomb_y_->setText(QString::number(fp.body_y));
  // Stored in steps of 6 degrees but shown in degrees: 15 appears as 90.
  bomb_angle_->setText(QString::number(fp.body_angle * 6));
  hold_x_->setText(QString::number(fp.hold_x));
  hold_y_->setText(QString::number(fp.hold_y));
  hold_angle_->setText(QString::number(fp.hold_angle));
  hit_x_->setText(QString::number(s.hit_dx));
  hit_y_->setText(QString::number(s.hit_dy));
  push_dx_->setText(QString::number(static_cast<double>(s.push_dx), 'g', 6));
  push_dy_->setText(QString::number(static_cast<double>(s.push_dy), 'g', 6));
  // Length of the push vector, worked out for display and not stored: DX 3 and DY 4 show 5.00.
  push_strength_->setText(QString::number(std::hypot(s.push_dx, s.push_dy), 'f', 2));
  action_frame_->setText(QString::number(s.action_frame));
  delay_->setText(QString::number(s.delay));
  speed_->setValue(std::clamp<int>(s.delay, 1, 100));
  const auto& idle = doc_.team.idle;
  // The central place where the index is made valid again. The list can shrink by undo as well as
  // by deletion, and the "next" button can leave -1 behind on an empty list.
  idle_ = std::clamp(idle_, 0, std::max(0, static_cast<int>(idle.size()) - 1));
  idle_label_->setText(idle.empty() ? QStringLiteral("0 / 0") : QStringLiteral("%1 / %2").arg(idle_ + 1).arg(idle.size()));
  const TeamIdleEntry e = idle.empty() ? TeamIdleEntry{} : idle[static_cast<size_t>(idle_)];
  // Frames are stored from 0 and shown from 1, to match the frame label above.
  idle_first_->setText(QString::number(e.first_frame + 1));
  idle_count_->setText(QString::number(e.frame_count));
  idle_delay_->setText(QString::number(e.delay));
  idle_loop_->setChecked(e.play_once == 0);
  refreshing_ = false;
  anim_strip_.view()->refresh();
}

void TeamWindow::refresh_parts() {
  refreshing_ = true;
  const TeamPartSettings& s = doc_.team.parts[static_cast<size_t>(part_)];
  part_size_->setText(QString::number(s.frame_size));
  part_count_->setText(QString::number(s.frame_count));
  part_x_->setText(QString::number(s.x));
  part_y_->setText(QString::number(s.y));
  part_frame_->setText(QString::number(s.frame));
  part_ax_->setText(QString::number(s.anchor_x));
  part_ay_->setText(QString::number(s.anchor_y));
  // Part 1 is the torso, from which the angle and distance of the other parts are measured, so for
  // itself there is nothing to show.
  if (part_ == 1) {
    part_angle_->setText(QStringLiteral("-"));
    part_distance_->setText(QStringLiteral("-"));
  } else {
    // What the game works out from the torso when it loads the team.
    const TeamPartSettings& torso = doc_.team.parts[1];
    const double dx = s.x - torso.x, dy = s.y - torso.y;
    part_angle_->setText(QString::number(angle_to(dx, dy)));
    // The fraction is cut off, not rounded: dx 3 and dy 5 give the root of 34, about 5.83, and
    // show 5.
    part_distance_->setText(QString::number(static_cast<int>(std::trunc(std::sqrt(dx * dx + dy * dy)))));
  }
  refreshing_ = false;
  update_previews();
  // In the single view the strip goes to the stored start frame, so editing the frame box is seen
  // at once. It must follow update_previews(), which gives the strip the picture whose frames are
  // counted here.
  if (!part_whole_->isChecked() && part_strip_.frame_count() > 0) part_strip_.set_frame(s.frame);
}

// ---------------------------------------------------------------------------------------
// The preview's mouse and markers.

void TeamWindow::preview_pressed(Qt::MouseButton b, QPoint f, QPointF canvas) {
  // Without a picture there is no frame to place a point in.
  if (doc_.frames(anim_) <= 0) return;
  const int frame = anim_strip_.frame();
  auto& pts = doc_.team.frames[static_cast<size_t>(anim_)];
  TeamFramePoints* fp = frame < static_cast<int>(pts.size()) ? &pts[static_cast<size_t>(frame)] : nullptr;
  // The points are stored as offsets from the centre of the frame, while the mouse gives pixels
  // from its corner.
  const int ox = teamrules::offset_from_frame(f.x()), oy = teamrules::offset_from_frame(f.y());
  TeamAnimSettings& s = doc_.team.anims[static_cast<size_t>(anim_)];
  // Kept for preview_dragged(), which measures from the press. The starting angle is kept in the
  // same way in the right button branches below.
  drag_start_ = canvas;
  if (show_hit_->isChecked()) {
    if (b == Qt::RightButton) {
      edit([&] {
        s.hit_dx = static_cast<int8_t>(teamrules::hit_coordinate(ox));
        s.hit_dy = static_cast<int8_t>(teamrules::hit_coordinate(oy));
      });
    } else if (b == Qt::LeftButton) {
      edit([&] {
        // The arrow is drawn three times as long as the stored vector, so the click is divided by
        // 3 to put its tip under the mouse. With the hit point at 4 and a click at 16, (16 - 4) /
        // 3 = 4 is stored, and the tip is drawn at 4 + 3 x 4 = 16.
        s.push_dx = static_cast<float>(ox - s.hit_dx) / 3.0f;
        s.push_dy = static_cast<float>(oy - s.hit_dy) / 3.0f;
      });
    }
  } else if (show_bomb_->isChecked() && fp) {
    if (b == Qt::LeftButton) {
      edit([&] {
        fp->body_x = teamrules::point_coordinate(ox);
        fp->body_y = teamrules::point_coordinate(oy);
      });
    } else if (b == Qt::RightButton) {
      drag_angle_ = fp->body_angle;
    }
  } else if (show_hold_->isChecked() && fp) {
    if (b == Qt::LeftButton) {
      edit([&] {
        fp->hold_x = teamrules::point_coordinate(ox);
        fp->hold_y = teamrules::point_coordinate(oy);
      });
    } else if (b == Qt::RightButton) {
      drag_angle_ = fp->hold_angle;
    }
  }
  refresh_looks();
}

void TeamWindow::preview_dragged(Qt::MouseButtons b, QPointF canvas) {
  if (!(b & Qt::RightButton) || doc_.frames(anim_) <= 0) return;
  const int frame = anim_strip_.frame();
  auto& pts = doc_.team.frames[static_cast<size_t>(anim_)];
  // The frame may have no point record, and the reference below needs one.
  if (frame >= static_cast<int>(pts.size())) return;
  TeamFramePoints& fp = pts[static_cast<size_t>(frame)];
  // Screen pixels moved since the press.
  const int dx = static_cast<int>(std::lround(canvas.x() - drag_start_.x()));
  // Turning to the left wraps to the top of the range, never below 0. One drag is one step.
  edit(
      [&] {
        // The new angle is worked out from the angle at the press and the whole distance since
        // then, not from the previous move. Returning the mouse to where it started therefore
        // brings back the starting angle, and no errors add up. The distance is in canvas pixels,
        // so the turning speed does not depend on the zoom.
        if (show_bomb_->isChecked()) fp.body_angle = static_cast<uint8_t>(teamrules::turn_bomb_angle(drag_angle_, dx));
        if (show_hold_->isChecked()) fp.hold_angle = static_cast<uint8_t>(teamrules::turn_hold_angle(drag_angle_, dx));
      },
      QStringLiteral("obrot"));
  refresh_looks();
}

void TeamWindow::draw_anim_markers(QPainter& p, double z) {
  if (doc_.frames(anim_) <= 0) return;
  // The centre of frame pixel (x, y) on the canvas; points are stored from the frame's centre.
  auto at = [&](double off_x, double off_y) {
    // The added 0.5 aims at the middle of the pixel instead of its corner, which is clearly
    // visible at high zoom: at zoom 8 it is 4 canvas pixels.
    return QPointF((teamrules::frame_from_offset(0) + off_x + 0.5) * z, (teamrules::frame_from_offset(0) + off_y + 0.5) * z);
  };
  p.setRenderHint(QPainter::Antialiasing, true);
  const int frame = anim_strip_.frame();
  const auto& pts = doc_.team.frames[static_cast<size_t>(anim_)];
  const TeamFramePoints fp = frame < static_cast<int>(pts.size()) ? pts[static_cast<size_t>(frame)] : TeamFramePoints{};
  // Markers grow with the zoom but keep a radius of at least 3 canvas pixels: zoom 10 gives 6, and
  // zoom 1 gives 3 instead of 0.6.
  const double r = std::max(3.0, z * 0.6);
  if (show_hit_->isChecked()) {
    const TeamAnimSettings& s = doc_.team.anims[static_cast<size_t>(anim_)];
    const QPointF c = at(s.hit_dx, s.hit_dy);
    p.setPen(QPen(QColor(0xE0, 0x20, 0x20), 2));
    p.drawLine(c - QPointF(r, r), c + QPointF(r, r));
    p.drawLine(c - QPointF(r, -r), c + QPointF(r, -r));
    // The factor 3 is the counterpart of the division in preview_pressed(); the two have to change
    // together.
    const QPointF e = at(s.hit_dx + 3.0 * s.push_dx, s.hit_dy + 3.0 * s.push_dy);
    p.setPen(QPen(QColor(0xF0, 0xA0, 0x10), 2));
    p.drawLine(c, e);
    const double ang = std::atan2(e.y() - c.y(), e.x() - c.x());
    // The two strokes of the arrow head run back from the tip, half a radian to either side of the
    // line. For a zero vector atan2 returns 0 and the head points to the right.
    for (double side : {-0.5, 0.5})
      p.drawLine(e, e - QPointF(std::cos(ang + side) * r * 1.5, std::sin(ang + side) * r * 1.5));
  }
  if (show_bomb_->isChecked()) {
    const QPointF c = at(fp.body_x, fp.body_y);
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 2));
    p.setBrush(QColor(0x30, 0x30, 0x38));
    p.drawEllipse(c, r, r);
    // One unit is 6 degrees. Zero points up and the angle grows clockwise: 15 units are 90
    // degrees, where the sine is 1 and the line points right.
    const double a = fp.body_angle * 6.0 * M_PI / 180.0;
    p.setPen(QPen(QColor(0xFF, 0xD0, 0x20), 2));
    p.drawLine(c, c + QPointF(std::sin(a) * r * 2, -std::cos(a) * r * 2));
    p.setBrush(Qt::NoBrush);
  }
  if (show_hold_->isChecked()) {
    const QPointF c = at(fp.hold_x, fp.hold_y);
    // Unlike the bomb angle, this one divides the turn into 256 units and starts from the right.
    // As y grows downwards it also runs clockwise: 64 units are a quarter turn and point down.
    const double a = fp.hold_angle * 2 * M_PI / 256.0;
    p.setPen(QPen(QColor(0x20, 0x40, 0xC0), std::max(2.0, z / 2)));
    p.drawLine(c, c + QPointF(std::cos(a) * z * 8, std::sin(a) * z * 8));
    p.setBrush(QColor(0x20, 0x40, 0xC0));
    p.drawEllipse(c, r * 0.7, r * 0.7);
    p.setBrush(Qt::NoBrush);
  }
}

void TeamWindow::draw_part_markers(QPainter& p, double z) {
  if (!part_whole_->isChecked()) return;
  // The whole view: every part's chosen frame at its start position, its anchor there.
  const QPointF o(kWholeMargin * z, kWholeMargin * z);
  for (int k = 0; k < kPartCount; ++k) {
    // Transparency is kept here, unlike in update_previews(), because the parts lie over the
    // standing frame and over one another; a checkerboard would hide what is below. Parts drawn
    // later cover earlier ones.
    const QImage img = team_picture(doc_.paths[static_cast<size_t>(part_file(k))], qtkit::TgaTransparency::Keep);
    const int side = img.width();
    if (img.isNull() || side <= 0) continue;
    const TeamPartSettings& s = doc_.team.parts[static_cast<size_t>(k)];
    const int frames = img.height() / side;
    // Brings the stored frame into the range of the picture in both directions: with 8 frames, -1
    // is drawn as frame 7 and 9 as frame 1. The picture may have been exchanged for a shorter one
    // since the number was stored.
    const int fr = frames > 0 ? ((s.frame % frames) + frames) % frames : 0;
    const QImage part = img.copy(0, fr * side, side, side);
    // The anchor, not the corner, lands on the start position. With x = 10, an anchor at 4 and
    // zoom 2, the left edge lies (10 - 4) x 2 = 12 canvas pixels from the frame's corner.
    const QRectF target(o.x() + (s.x - s.anchor_x) * z, o.y() + (s.y - s.anchor_y) * z, side * z, side * z);
    p.drawImage(target, part);
    if (k == part_) {
      p.setPen(QPen(QColor(0x00, 0xFF, 0x00), 1, Qt::DashLine));
      p.drawRect(target);
    }
  }
}

void TeamWindow::tick() {
  if (tabs_->currentIndex() == 3) {
    // Body parts move on at each tick, with no delay of their own; the refresh is left out because
    // nothing in their panel depends on the frame on show.
    if (part_strip_.frame_count() > 0) part_strip_.set_frame(part_strip_.frame() + 1);
    return;
  }
  const int delay = std::max<int>(1, doc_.team.anims[static_cast<size_t>(anim_)].delay);
  // Null when the whole animation is playing, and also when the list is empty. In the second case
  // the idle button plays the standing animation from end to end.
  const TeamIdleEntry* e =
      play_idle_ && idle_ < static_cast<int>(doc_.team.idle.size()) ? &doc_.team.idle[static_cast<size_t>(idle_)] : nullptr;
  const int wait = e ? std::max<int>(1, e->delay) : delay;
  // A delay of 3 lets two ticks pass and moves on the third. The minimum of 1 applied above makes
  // a stored 0 behave as one frame per tick.
  if (++play_ticks_ < wait) return;
  play_ticks_ = 0;
  int f = anim_strip_.frame() + 1;
  if (e) {
    const int first = e->first_frame, count = std::max<int>(1, e->frame_count);
    // Keeps to the frames of the entry: first 4 and count 3 play 4, 5, 6 and then 4 again. The
    // second test catches a frame chosen by hand before the start. The preview goes round whatever
    // play_once says.
    if (f >= first + count || f < first) f = first;
  }
  anim_strip_.set_frame(f);
  // The points can differ from frame to frame, so the boxes and markers have to follow the new
  // one.
  refresh_looks();
}
