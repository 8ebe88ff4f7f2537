/*
 * Builds the animator's main window and turns its buttons, sliders, menus and keys into calls on
 * the model and the view settings. Commands that edit the model call sync() afterwards, which
 * writes the model's state back into the controls while syncing_ stops the frame bar and picture
 * number from feeding it in again. View settings bypass the model and just redraw the canvas.
 * Opening, saving and exporting are split in two: a dialog method asks for the name, and a second
 * method does the work and reports success, so it can also run without a dialog. Playback is a
 * timer stepping the frame.
 */
#include "anim_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "about_box.h"
#include "common/anim_file.h"
#include "frame_widgets.h"
#include "qtkit/dialogs.h"
#include "qtkit/editor.h"
#include "qtkit/messages.h"
#include "qtkit/tool_app.h"
#include "qtkit/util.h"

namespace {

const char kAnimFilter[] = "Animacje postaci (*.anpst)";
const char kTgaFilter[] = "Obrazek targa (*.tga)";

// Decodes the literals as UTF-8, which the Polish letters in the captions need.
QString u(const char* s) { return QString::fromUtf8(s); }

void error_box(QWidget* w, const QString& text) { qtkit::show_error(w, QStringLiteral("Blad"), text); }

QString open_name(QWidget* w, const QString& caption, const QString& start, const QString& filter) {
  return qtkit::choose_file(w, {qtkit::FileDialog::Open, caption, start, filter});
}

// A name typed without an extension takes the dialog's own ("krok" saves as "krok.anpst").
QString save_name(QWidget* w, const QString& caption, const QString& start, const QString& filter,
                  const QString& suffix) {
  QString n = qtkit::choose_file(w, {qtkit::FileDialog::Save, caption, start, filter});
  // Only a name with no suffix at all is extended: "krok.v2" already has the suffix "v2" and stays
  // as typed. A cancelled dialog gives an empty name, which must stay empty because callers test
  // for that.
  if (!n.isEmpty() && QFileInfo(n).suffix().isEmpty()) n += QLatin1Char('.') + suffix;
  return n;
}

void paint_swatch(QPushButton* b, const QColor& c) {
  b->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #404040;").arg(c.name()));
}

}  // namespace

AnimWindow::AnimWindow(const QString& program_dir, QWidget* parent)
    : QMainWindow(parent), program_dir_(program_dir) {
  setMinimumSize(651, 480);

  // The timer has to exist before build_bottom_panel() runs, since that sets its interval from the
  // speed slider.
  timer_ = new QTimer(this);
  connect(timer_, &QTimer::timeout, this, [this] {
    model_.step_frame(1);
    sync();
  });

  // The canvas works directly on the window's model and view through these pointers, so its edits
  // need no copying back, only a sync().
  canvas_ = new AnimCanvas(&model_, &view_);
  scroll_ = new QScrollArea;
  scroll_->setWidget(canvas_);
  scroll_->setAlignment(Qt::AlignCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  connect(canvas_, &AnimCanvas::changed, this, [this] { sync(); });
  // Mouse movement refreshes just the labels; a full sync() would rewrite every control for a
  // change that affects none of them.
  connect(canvas_, &AnimCanvas::mouse_changed, this, [this] { update_labels(); });

  auto* central = new QWidget;
  auto* top = new QHBoxLayout;
  top->addWidget(scroll_, 1);
  top->addWidget(build_side_panel());

  auto* pic_col = new QVBoxLayout;
  pictures_ = new PictureList;
  auto* pic_scroll = new QScrollArea;
  pic_scroll->setWidget(pictures_);
  pic_scroll->setWidgetResizable(true);
  pic_scroll->setMinimumWidth(110);
  pic_col->addWidget(pic_scroll, 1);
  auto* add_pic = new QPushButton(u("Dodaj nowy obrazek"));
  add_pic->setObjectName(QStringLiteral("dodajObrazek"));
  connect(add_pic, &QPushButton::clicked, this, [this] { add_picture_dialog(); });
  pic_col->addWidget(add_pic);
  top->addLayout(pic_col);
  connect(pictures_, &PictureList::picked, this, [this](int i) {
    // The list reports positions from 0 while the model numbers pictures from 1, so a click on the
    // first entry selects picture 1.
    model_.set_picture_number(i + 1);
    sync();
  });

  auto* outer = new QVBoxLayout(central);
  outer->addLayout(top, 1);
  outer->addWidget(build_bottom_panel());
  setCentralWidget(central);
  build_menus();

  load_default_pictures();
  // Comes after the default pictures are in the model, so that a freshly started window counts as
  // having nothing to save.
  model_.mark_saved();
  // The filter sits on the application because key presses go to whichever child has the focus;
  // eventFilter() then narrows them down to this window.
  qApp->installEventFilter(this);
  resize(860, 600);
  // Needs the controls from both panels and the undo and redo actions from build_menus(), so it
  // has to come after all of them are created.
  sync();
}

QWidget* AnimWindow::build_side_panel() {
  auto* panel = new QWidget;
  panel->setFixedWidth(240);
  auto* v = new QVBoxLayout(panel);
  mouse_label_ = new QLabel(QStringLiteral("0 x 0"));
  mouse_label_->setObjectName(QStringLiteral("pozycjaMyszy"));
  v->addWidget(mouse_label_);

  v->addWidget(new QLabel(u("Powiększenie:")));
  zoom_ = new QSlider(Qt::Horizontal);
  zoom_->setObjectName(QStringLiteral("TrZoom"));
  zoom_->setRange(AnimModel::kMinZoom, AnimModel::kMaxZoom);
  zoom_->setValue(view_.zoom);
  // Connected after the initial range and value are set, so that building the panel does not
  // trigger a refresh. Zoom goes through refresh(), whereas the plain view switches below ask only
  // for a repaint.
  connect(zoom_, &QSlider::valueChanged, this, [this](int z) {
    view_.zoom = z;
    canvas_->refresh();
  });
  v->addWidget(zoom_);

  struct Switch {
    const char* name;
    const char* text;
    // A pointer to the AnimView flag lets a single loop build the check boxes and lets sync()
    // restore them. A new switch needs just another row in the table.
    bool AnimView::*field;
  };
  const Switch switches[] = {{"siatka", "siatka", &AnimView::grid},
                             {"szkielet", "szkielet", &AnimView::skeleton},
                             {"rysunek", "rysunek", &AnimView::drawing},
                             {"antialias", "antialias na krawędziach", &AnimView::antialias},
                             {"slady", "ślady", &AnimView::traces}};
  for (const Switch& s : switches) {
    auto* c = new QCheckBox(u(s.text));
    c->setObjectName(QLatin1String(s.name));
    c->setChecked(view_.*s.field);
    // Copied to a local so that the handler captures the member pointer by value; the loop
    // variable and the table are gone by the time a box is toggled.
    bool AnimView::*field = s.field;
    switches_.push_back({c, field});
    connect(c, &QCheckBox::toggled, this, [this, field](bool on) {
      view_.*field = on;
      canvas_->update();
    });
    v->addWidget(c);
  }

  auto* colours = new QGridLayout;
  bg_swatch_ = new QPushButton;
  bg_swatch_->setObjectName(QStringLiteral("kolorTla"));
  grid_swatch_ = new QPushButton;
  grid_swatch_->setObjectName(QStringLiteral("kolorSiatki"));
  for (QPushButton* b : {bg_swatch_, grid_swatch_}) b->setFixedSize(40, 18);
  colours->addWidget(new QLabel(u("tło")), 0, 0);
  colours->addWidget(bg_swatch_, 0, 1);
  colours->addWidget(new QLabel(u("siatka")), 1, 0);
  colours->addWidget(grid_swatch_, 1, 1);
  paint_swatch(bg_swatch_, view_.background);
  paint_swatch(grid_swatch_, view_.grid_colour);
  // Ties a swatch button to one colour of the view. The inner handler captures the button and
  // member pointer by value because it outlives this local lambda. A cancelled chooser returns no
  // colour and leaves both view and swatch alone.
  auto pick = [this](QPushButton* b, QColor AnimView::*field) {
    connect(b, &QPushButton::clicked, this, [this, b, field] {
      const std::optional<QColor> c = qtkit::choose_colour(this, view_.*field);
      if (!c) return;
      view_.*field = *c;
      paint_swatch(b, *c);
      canvas_->update();
    });
  };
  pick(bg_swatch_, &AnimView::background);
  pick(grid_swatch_, &AnimView::grid_colour);
  v->addLayout(colours);

  auto* mode_box = new QGroupBox(u("Tryb"));
  auto* mv = new QVBoxLayout(mode_box);
  const char* mode_names[3] = {"Poruszanie wierzchołkami", "Zmiana szkieletu", "Zmiana obrazków"};
  const char* mode_ids[3] = {"trybPunkty", "trybSzkielet", "trybObrazki"};
  auto* group = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    modes_[i] = new QRadioButton(u(mode_names[i]));
    modes_[i]->setObjectName(QLatin1String(mode_ids[i]));
    // The button id serves as the mode number, as the index into modes_ and as the page index in
    // mode_panels_, so the pages below must be added in this same order.
    group->addButton(modes_[i], i);
    mv->addWidget(modes_[i]);
  }
  modes_[0]->setChecked(true);
  // idClicked fires for user clicks only, so sync() can check a radio button without coming back
  // through show_mode().
  connect(group, &QButtonGroup::idClicked, this, [this](int id) { show_mode(id); });
  v->addWidget(mode_box);

  mode_panels_ = new QStackedWidget;
  // Moving points: what is selected and what is under the mouse.
  auto* p0 = new QWidget;
  auto* v0 = new QVBoxLayout(p0);
  selected_label_ = new QLabel;
  selected_label_->setObjectName(QStringLiteral("wybrany"));
  hovered_label_ = new QLabel;
  hovered_label_->setObjectName(QStringLiteral("podMyszka"));
  parent_label_ = new QLabel;
  parent_label_->setObjectName(QStringLiteral("rodzic"));
  for (QLabel* l : {selected_label_, hovered_label_, parent_label_}) v0->addWidget(l);
  v0->addStretch();
  mode_panels_->addWidget(p0);
  // Changing the skeleton.
  auto* p1 = new QWidget;
  auto* v1 = new QVBoxLayout(p1);
  add_vector_ = new QPushButton(u("Dodaj wektor"));
  add_vector_->setObjectName(QStringLiteral("dodajWektor"));
  add_vector_->setCheckable(true);
  // toggled also fires when sync() sets the button, but then it merely stores the value just read
  // from the model. This is how the button pops out again once the model clears the flag.
  connect(add_vector_, &QPushButton::toggled, this, [this](bool on) { model_.add_vector_armed = on; });
  v1->addWidget(add_vector_);
  auto* hint = new QLabel(u("Przeciągnij punkt, by zmienić długość wektora we wszystkich klatkach."));
  hint->setWordWrap(true);
  v1->addWidget(hint);
  v1->addStretch();
  mode_panels_->addWidget(p1);
  // Changing pictures.
  auto* p2 = new QWidget;
  auto* v2 = new QVBoxLayout(p2);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(u("Obrazek nr")));
  picture_number_ = new QSpinBox;
  picture_number_->setObjectName(QStringLiteral("numerObrazka"));
  picture_number_->setRange(1, 1);
  // sync() changes both the range and the value of this box, and either can emit valueChanged;
  // without the guard a half-finished sync() would write into the model and start another one.
  connect(picture_number_, &QSpinBox::valueChanged, this, [this](int n) {
    if (syncing_) return;
    model_.set_picture_number(n);
    sync();
  });
  row->addWidget(picture_number_);
  v2->addLayout(row);
  assign_picture_ = new QPushButton(u("Wybranemu nadaj obrazek"));
  assign_picture_->setObjectName(QStringLiteral("nadajObrazek"));
  assign_picture_->setCheckable(true);
  connect(assign_picture_, &QPushButton::toggled, this, [this](bool on) { model_.assign_picture_armed = on; });
  v2->addWidget(assign_picture_);
  auto* load_pic = new QPushButton(u("Wczytaj nowy obrazek"));
  load_pic->setObjectName(QStringLiteral("wczytajObrazek"));
  connect(load_pic, &QPushButton::clicked, this, [this] { load_picture_dialog(); });
  v2->addWidget(load_pic);
  v2->addStretch();
  mode_panels_->addWidget(p2);
  v->addWidget(mode_panels_);

  frame_label_ = new QLabel;
  frame_label_->setObjectName(QStringLiteral("klatka"));
  QFont f = frame_label_->font();
  f.setBold(true);
  frame_label_->setFont(f);
  v->addWidget(frame_label_);
  v->addStretch();
  return panel;
}

QWidget* AnimWindow::build_bottom_panel() {
  auto* panel = new QWidget;
  auto* g = new QGridLayout(panel);
  g->setContentsMargins(0, 0, 0, 0);

  speed_ = new QSlider(Qt::Horizontal);
  speed_->setObjectName(QStringLiteral("trszybkani"));
  speed_->setRange(1, 300);
  speed_->setValue(40);
  speed_->setFixedWidth(120);
  // The slider holds milliseconds per frame: the initial 40 gives 1000 / 40 = 25 frames a second,
  // and a larger value plays slower. Changing the interval of a running timer takes effect at
  // once, so playback need not be restarted.
  connect(speed_, &QSlider::valueChanged, this, [this](int ms) { timer_->setInterval(ms); });
  timer_->setInterval(speed_->value());
  play_ = new QPushButton(QStringLiteral("PLAY"));
  play_->setObjectName(QStringLiteral("play"));
  play_->setCheckable(true);
  // Without focus the button cannot take Space for itself; that key belongs to handle_key().
  play_->setFocusPolicy(Qt::NoFocus);
  connect(play_, &QPushButton::clicked, this, [this] { toggle_play(); });

  frame_count_ = new QSpinBox;
  frame_count_->setObjectName(QStringLiteral("iloscKlatek"));
  frame_count_->setRange(1, kMaxAnimFrames);
  // Waits for Enter or loss of focus instead of following each keystroke: typing 25 would
  // otherwise pass through 2 and cut the animation to two frames on the way.
  connect(frame_count_, &QSpinBox::editingFinished, this, [this] {
    // Merely leaving the box also ends editing, so an unchanged number must not reach the model as
    // an edit.
    if (frame_count_->value() == model_.frame_count()) return;
    model_.set_frame_count(frame_count_->value());
    sync();
  });
  size_x_ = new QSpinBox;
  size_x_->setObjectName(QStringLiteral("rozmiarX"));
  size_y_ = new QSpinBox;
  size_y_->setObjectName(QStringLiteral("rozmiarY"));
  for (QSpinBox* s : {size_x_, size_y_}) s->setRange(kMinAnimSide, kMaxAnimSide);
  auto* set_size = new QPushButton(u("<Ustaw"));
  set_size->setObjectName(QStringLiteral("ustawRozmiar"));
  // The two size boxes have no handlers of their own; width and height reach the model together,
  // in one call, when this button is pressed.
  connect(set_size, &QPushButton::clicked, this, [this] {
    model_.set_frame_size(size_x_->value(), size_y_->value());
    sync();
  });

  frame_bar_ = new QSlider(Qt::Horizontal);
  frame_bar_->setObjectName(QStringLiteral("trklatka"));
  frame_bar_->setFocusPolicy(Qt::NoFocus);
  // Serves the user's dragging only. Values set by sync(), including the clamping done when the
  // range shrinks, are ignored.
  connect(frame_bar_, &QSlider::valueChanged, this, [this](int f) {
    if (syncing_) return;
    model_.set_frame(f);
    sync();
  });
  ruler_ = new FrameRuler;

  g->addWidget(new QLabel(u("Szybkość")), 0, 0);
  g->addWidget(speed_, 0, 1);
  g->addWidget(play_, 0, 2);
  g->addWidget(new QLabel(u("Ilość klatek animacji")), 0, 3);
  g->addWidget(frame_count_, 0, 4);
  g->addWidget(new QLabel(u("Rozmiar animacji")), 0, 5);
  g->addWidget(size_x_, 0, 6);
  g->addWidget(size_y_, 0, 7);
  g->addWidget(set_size, 0, 8);
  g->addWidget(frame_bar_, 1, 0, 1, 9);
  g->addWidget(ruler_, 2, 0, 1, 9);
  return panel;
}

void AnimWindow::build_menus() {
  QMenu* file = menuBar()->addMenu(u("Plik animacji"));
  // Adds one menu entry whose object name lets it be found by name. An empty key sequence means no
  // shortcut. The handler type is generic, so differing lambdas can be passed.
  auto act = [this](QMenu* m, const char* name, const char* text, const QKeySequence& key, auto fn) {
    QAction* a = m->addAction(u(text));
    a->setObjectName(QLatin1String(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  act(file, "otworzCalosc", "Otwórz całość", QKeySequence(Qt::Key_F3), [this] { open_dialog(true, true); });
  act(file, "otworzUklad", "Otwórz tylko układ i animacje (zostaw obecne obrazki)", {},
      [this] { open_dialog(true, false); });
  act(file, "otworzObrazki", "Otwórz tylko obrazki (zostaw układ i animacje)", {}, [this] { open_dialog(false, true); });
  act(file, "zapiszCalosc", "Zapisz całość", QKeySequence(Qt::Key_F2), [this] { save_dialog(); });
  act(file, "zapisz", "Zapisz", QKeySequence::Save, [this] { save_current(); });
  file->addSeparator();
  // Goes through close() so that closeEvent() gets its chance to ask about unsaved changes.
  act(file, "wyjscie", "Wyjście", {}, [this] { close(); });

  const qtkit::UndoActions undo = qtkit::add_undo_actions(
      menuBar()->addMenu(u("Edycja")), this,
      [this] {
        // The model reports whether there was a step to take back; with none the controls are
        // already right.
        if (model_.undo()) sync();
      },
      [this] {
        if (model_.redo()) sync();
      });
  undo_ = undo.undo;
  redo_ = undo.redo;

  QMenu* pic = menuBar()->addMenu(u("Plik graficzny"));
  act(pic, "zapiszKlatki", "Zapisz jako pojedyncze klatki", QKeySequence(Qt::Key_F6), [this] { export_frames_dialog(); });
  act(pic, "zapiszPasek", "Zapisz jako jeden obrazek", QKeySequence(Qt::Key_F5), [this] { export_strip_dialog(); });

  QMenu* ops = menuBar()->addMenu(u("Operacje"));
  act(ops, "odwroc", "Odwróć animację w poziomie", {}, [this] {
    model_.mirror();
    sync();
  });
  act(ops, "odKonca", "Ustaw animację od końca", {}, [this] {
    model_.reverse();
    sync();
  });

  QMenu* help = menuBar()->addMenu(u("Pomoc"));
  act(help, "oProgramie", "O programie...", QKeySequence(Qt::Key_F1), [this] {
    AboutBox box(model_.anim().pictures, this);
    box.exec();
  });
}

void AnimWindow::load_default_pictures() {
  // One slot per default name, filled by position, so a picture that fails to load does not shift
  // the numbers of those after it. Failures are gathered and shown in a single message instead of
  // one box per file.
  std::vector<Tobr> pics(kDefaultPictureCount);
  QStringList missing;
  for (int k = 0; k < kDefaultPictureCount; ++k) {
    const QString path = QDir(program_dir_).filePath(QLatin1String(kDefaultPictureNames[k]));
    std::string err;
    if (!load_picture(qtkit::local_path(path), pics[static_cast<size_t>(k)], &err)) missing << path;
  }
  model_.set_pictures(std::move(pics), false);
  if (!missing.isEmpty()) error_box(this, u("Blad przy odczycie pliku\n") + missing.join(QLatin1Char('\n')));
}

bool AnimWindow::playing() const { return timer_->isActive(); }

void AnimWindow::toggle_play() {
  // The timer, not the button, says whether playback runs. That matters because Space comes here
  // without touching the button, while a click has already flipped it; setting the checked state
  // at the end makes both ways agree.
  if (timer_->isActive()) {
    timer_->stop();
  } else {
    timer_->start(speed_->value());
  }
  play_->setChecked(timer_->isActive());
}

void AnimWindow::show_mode(int mode) {
  // Clamping keeps the number valid as an index into modes_ and the panel pages: -1 becomes 0 and
  // 7 becomes 2.
  model_.set_mode(static_cast<AnimModel::Mode>(std::clamp(mode, 0, kModeCount - 1)));
  sync();
}

void AnimWindow::stop_play() {
  timer_->stop();
  play_->setChecked(false);
}

bool AnimWindow::open_file(const QString& path, bool layout, bool pictures) {
  // Loading works on a copy, so a failed read leaves the model untouched. The copy also supplies
  // whatever the caller did not ask to load, such as the present pictures when only the layout is
  // opened.
  Animation a = model_.anim();
  std::string err;
  if (!load_animation(qtkit::local_path(path), a, layout, pictures, &err)) {
    // The reader's reason says what is wrong with the file (UTF-8).
    error_box(this, QString::fromStdString(err));
    return false;
  }
  // Playback stops only once the file has been read, and before the animation under the timer is
  // replaced.
  stop_play();
  if (layout) {
    model_.set_animation(std::move(a));
  } else {
    model_.set_pictures(std::move(a.pictures));
  }
  // Only a complete load makes the file the current one and clears the unsaved mark. After a
  // partial load the model is a mix of two sources, so Ctrl+S must not overwrite the file that
  // gave just one part.
  if (layout && pictures) file_ = path;
  if (layout && pictures) model_.mark_saved();
  sync();
  return true;
}

bool AnimWindow::save_file(const QString& path) {
  if (!save_animation(qtkit::local_path(path), model_.anim())) {
    error_box(this, u("Blad przy zapisie pliku"));
    return false;
  }
  // The name is taken over after a successful write, so a failed save leaves Ctrl+S pointing at
  // the former file. Only the title depends on these two changes, hence update_caption() and not a
  // full sync().
  file_ = path;
  model_.mark_saved();
  update_caption();
  return true;
}

bool AnimWindow::export_strip_to(const QString& path) {
  stop_play();
  // The strip follows the antialias switch as currently set in the view, so the export matches
  // that setting on screen.
  if (!export_strip_file(qtkit::local_path(path), model_.anim(), view_.antialias)) {
    error_box(this, u("Blad przy zapisie pliku"));
    return false;
  }
  tga_file_ = path;
  return true;
}

bool AnimWindow::export_frames_to(const QString& path) {
  stop_play();
  // export_frames() returns a collection, and an empty one is taken as failure. The chosen name is
  // remembered for later picture dialogs only on success.
  if (export_frames(qtkit::local_path(path), model_.anim(), view_.antialias).empty()) {
    error_box(this, u("Blad przy zapisie pliku"));
    return false;
  }
  tga_file_ = path;
  return true;
}

bool AnimWindow::save_current() {
  if (file_.isEmpty()) {
    const QString name = save_name(this, u("Zapisz całość"), program_dir_, u(kAnimFilter),
                                                 QStringLiteral("anpst"));
    // Cancelling counts as not saved. maybe_save() hands this result on, so a cancelled name is
    // not mistaken for a finished save.
    if (name.isEmpty()) return false;
    return save_file(name);
  }
  return save_file(file_);
}

bool AnimWindow::maybe_save() {
  return qtkit::may_leave(this, model_.dirty(), u("Animacja"), [this] { return save_current(); });
}

void AnimWindow::open_dialog(bool layout, bool pictures) {
  // The question is asked before the file chooser, and only when the layout is to be replaced;
  // opening pictures alone keeps the layout and skips it.
  if (layout && !maybe_save()) return;
  const QString dir = file_.isEmpty() ? program_dir_ : file_;
  const QString name = open_name(this, u("Otwórz"), dir, u(kAnimFilter));
  if (!name.isEmpty()) open_file(name, layout, pictures);
}

void AnimWindow::save_dialog() {
  const QString dir = file_.isEmpty() ? program_dir_ : file_;
  const QString name = save_name(this, u("Zapisz całość"), dir, u(kAnimFilter), QStringLiteral("anpst"));
  if (!name.isEmpty()) save_file(name);
}

void AnimWindow::export_strip_dialog() {
  // Stops before the chooser opens, so the animation does not run on behind it; export_strip_to()
  // stops again for callers that come without a dialog.
  stop_play();
  const QString dir = tga_file_.isEmpty() ? program_dir_ : tga_file_;
  const QString name = save_name(this, u("Zapisz jako jeden obrazek"), dir, u(kTgaFilter), QStringLiteral("tga"));
  if (!name.isEmpty()) export_strip_to(name);
}

void AnimWindow::export_frames_dialog() {
  stop_play();
  const QString dir = tga_file_.isEmpty() ? program_dir_ : tga_file_;
  const QString name =
      save_name(this, u("Zapisz jako pojedyncze klatki"), dir, u(kTgaFilter), QStringLiteral("tga"));
  if (!name.isEmpty()) export_frames_to(name);
}

// Returns no value both for a cancelled chooser and for an unreadable file, the latter after its
// message, so callers simply give up. The picture name is shared with the exports as the starting
// place of the next dialog.
std::optional<Tobr> AnimWindow::picture_dialog(const QString& caption) {
  const QString name = open_name(this, caption, tga_file_.isEmpty() ? program_dir_ : tga_file_, u(kTgaFilter));
  if (name.isEmpty()) return std::nullopt;
  Tobr o;
  std::string err;
  if (!load_picture(qtkit::local_path(name), o, &err)) {
    error_box(this, QString::fromStdString(err));
    return std::nullopt;
  }
  tga_file_ = name;
  return o;
}

void AnimWindow::add_picture_dialog() {
  std::optional<Tobr> o = picture_dialog(u("Dodaj nowy obrazek"));
  if (!o) return;
  model_.add_picture(std::move(*o));
  // Numbers start at 1, so the new size is the number of the picture just appended: with ten
  // pictures before, the size becomes 11 and number 11 is selected.
  model_.set_picture_number(static_cast<int>(model_.anim().pictures.size()));
  sync();
}

void AnimWindow::load_picture_dialog() {
  // Turns the number from 1 into an index and checks it before asking for a file, so nobody picks
  // a file for a slot that does not exist.
  const int index = model_.picture_number() - 1;
  if (index < 0 || index >= static_cast<int>(model_.anim().pictures.size())) return;
  std::optional<Tobr> o = picture_dialog(u("Wczytaj nowy obrazek"));
  if (!o) return;
  model_.replace_picture(index, std::move(*o));
  sync();
}

void AnimWindow::update_caption() {
  QString t = qtkit::product_caption(u("Animator postaci"));
  if (!file_.isEmpty()) t += QStringLiteral(" - ") + QFileInfo(file_).fileName();
  // Qt replaces "[*]" with its unsaved mark when the window is flagged as modified and hides it
  // otherwise, so the title must keep this placeholder for the next line to show anything.
  setWindowTitle(t + QStringLiteral("[*]"));
  setWindowModified(model_.dirty());
}

void AnimWindow::update_labels() {
  mouse_label_->setText(QString::number(model_.mouse_x(), 'f', 1) + QStringLiteral(" x ") +
                        QString::number(model_.mouse_y(), 'f', 1));
  // The selection is named only while a drag is under way; at other times the label shows dashes.
  // Point 1 is the start of a vector and any other value is treated as its end.
  if (model_.drag() != 0 && model_.selected_vector() >= 0) {
    selected_label_->setText(u("Wybrany V: ") + QString::number(model_.selected_vector()) + QLatin1Char('\n') +
                             (model_.selected_point() == 1 ? u("Wybrany początek") : u("Wybrany koniec")));
  } else {
    selected_label_->setText(u("Wybrany V: --"));
  }
  const int hv = model_.hover_vector();
  if (hv >= 0) {
    hovered_label_->setText(u("Pod myszką V: ") + QString::number(hv) + QLatin1Char(' ') +
                            (model_.hover_point() == 1 ? u("początek") : u("koniec")));
    const TVector& v = model_.anim().vectors[static_cast<size_t>(hv)];
    // A negative parent marks a vector without one and leaves the label blank. With parent 2 and
    // attach 1 it reads "Rodzic V:2 z początku".
    parent_label_->setText(v.parent >= 0 ? u("Rodzic V:") + QString::number(v.parent) + QLatin1Char(' ') +
                                               (v.attach == 1 ? u("z początku") : u("z końca"))
                                         : QString());
  } else {
    hovered_label_->setText(u("Pod myszką V: --"));
    parent_label_->clear();
  }
}

void AnimWindow::sync() {
  // From here until the flag is cleared, the frame bar and picture number handlers ignore their
  // own signals. Any new control whose handler edits the model needs the same guard.
  syncing_ = true;
  const Animation& a = model_.anim();
  const int F = model_.frame_count();
  frame_label_->setText(QString::number(model_.frame() + 1) + QStringLiteral(" / ") + QString::number(F));
  // Ranges are set before values, because Qt clamps a value to the range in force. When an undo
  // goes from 10 frames to 5, the bar at 9 first drops to 4 and emits a signal, which the guard
  // swallows.
  frame_bar_->setRange(0, std::max(0, F - 1));
  frame_bar_->setValue(model_.frame());
  frame_count_->setValue(F);
  size_x_->setValue(a.width);
  size_y_->setValue(a.height);
  // The range keeps at least 1 as its top, so the box stays valid even with no pictures.
  picture_number_->setRange(1, std::max(1, static_cast<int>(a.pictures.size())));
  picture_number_->setValue(model_.picture_number());
  modes_[model_.mode()]->setChecked(true);
  mode_panels_->setCurrentIndex(model_.mode());
  add_vector_->setChecked(model_.add_vector_armed);
  add_vector_->setEnabled(model_.can_add_vector());
  assign_picture_->setChecked(model_.assign_picture_armed);
  pictures_->set_pictures(&a.pictures, model_.picture_number() - 1);
  ruler_->set_count(F);
  for (const auto& [box, field] : switches_) box->setChecked(view_.*field);
  zoom_->setValue(view_.zoom);
  undo_->setEnabled(model_.can_undo());
  redo_->setEnabled(model_.can_redo());
  syncing_ = false;
  canvas_->refresh();
  update_labels();
  update_caption();
}

bool AnimWindow::handle_key(QKeyEvent* k) {
  // Arrow keys may arrive with the keypad modifier, so that one is let through. Combinations such
  // as Ctrl+Left are refused and go on to normal handling.
  if (k->modifiers() != Qt::NoModifier && k->modifiers() != Qt::KeypadModifier) return false;
  switch (k->key()) {
    case Qt::Key_Space:
      toggle_play();
      return true;
    case Qt::Key_Left:
      model_.step_frame(-1);
      sync();
      return true;
    case Qt::Key_Right:
      model_.step_frame(1);
      sync();
      return true;
    default:
      return false;
  }
}

void AnimWindow::keyPressEvent(QKeyEvent* e) {
  if (!handle_key(e)) QMainWindow::keyPressEvent(e);
}

bool AnimWindow::eventFilter(QObject* o, QEvent* e) {
  // Space and the arrow keys work the animation wherever the focus is in this window,
  // except in a box where they edit text.
  if (e->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(o);
    const bool text = qobject_cast<QLineEdit*>(o) || qobject_cast<QAbstractSpinBox*>(o);
    // The filter sees events of the whole application, so the widget must belong to this window,
    // which leaves dialogs alone. The window itself is excluded because its keys reach
    // keyPressEvent(). Returning true consumes the key, so a focused slider or button does not act
    // on it as well.
    if (w && w != this && w->window() == this && !text && handle_key(static_cast<QKeyEvent*>(e))) return true;
  }
  return QMainWindow::eventFilter(o, e);
}

void AnimWindow::closeEvent(QCloseEvent* e) {
  if (!maybe_save()) {
    // Ignoring the event keeps the window open when the user backs out or the save did not
    // succeed.
    e->ignore();
    return;
  }
  stop_play();
  e->accept();
}
