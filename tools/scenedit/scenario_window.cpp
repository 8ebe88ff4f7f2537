/*
 * Builds the scenario editor's window and moves a ScenarioFile between its widgets and its bytes.
 * The widgets, together with keys_, created_ and the edge modes and colours, are the document
 * itself: scenario() gathers them and set_scenario() fills them. kept_ holds the bytes the texts
 * were read from. Changes by the user end in edited(), while filling is kept quiet by filling_ and
 * blocked signals. The constructor builds the tabs first, then hands the base class the two
 * conversions, fills in defaults and lists the files.
 */
#include "scenario_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "common/binstream.h"
#include "common/paths.h"
#include "name_list.h"
#include "qtkit/dates.h"
#include "qtkit/dialogs.h"
#include "qtkit/editor.h"
#include "qtkit/history.h"
#include "qtkit/launch.h"
#include "qtkit/messages.h"
#include "qtkit/tga_preview.h"
#include "qtkit/util.h"
#include "qtkit/zoom_view.h"

// The look of an edge of solid terrain: 0 none (crossed out), 1 the chosen colour, 2 dark,
// 3 light.
class EdgeSwatch : public QWidget {
 public:
  explicit EdgeSwatch(QWidget* parent) : QWidget(parent) { setFixedSize(60, 24); }
  // The colour is stored whatever the mode, though only mode 1 draws it.
  void set(int mode, int32_t dialog_colour) {
    mode_ = mode;
    colour_ = dialog_colour;
    update();
  }
  int mode() const { return mode_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // so 59 x 23 here gives a frame that fills the 60 x 24 widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    switch (mode_) {
      case 0:
        p.fillRect(r, palette().color(QPalette::Window));
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(r.bottomLeft(), r.topRight());
        break;
      case 1: p.fillRect(r, qtkit::from_dialog_colour(colour_)); break;
      case 2: p.fillRect(r, QColor(0x30, 0x30, 0x30)); break;
      // Draws mode 3, and a value outside 0 to 3 the same way.
      default: p.fillRect(r, QColor(0xE0, 0xE0, 0xE0)); break;
    }
    p.setPen(Qt::black);
    p.drawRect(r);
  }

 private:
  int mode_ = 0;
  int32_t colour_ = 0;
};

// The 24 hour panels in rows: as many 120-pixel columns as the width takes, rows 150
// pixels apart.
class HourGrid : public QWidget {
 public:
  static constexpr int kColumn = 120, kRow = 150;
  explicit HourGrid(QWidget* parent = nullptr) : QWidget(parent) {}
  // Panels take their places in the order they are added, and not until relayout() runs.
  void add(QWidget* panel) {
    panel->setParent(this);
    panels_.push_back(panel);
  }
  // A width of 500 gives 4 columns, so 24 panels take (24 + 3) / 4 = 6 rows and the grid becomes
  // 480 x 900. Panel 5 then stands in column 1 of row 1, at 124, 154. Below 120 pixels one column
  // remains, which also keeps the divisor from being 0.
  void relayout(int width) {
    const int cols = std::max(1, width / kColumn);
    const int rows = (static_cast<int>(panels_.size()) + cols - 1) / cols;
    for (size_t i = 0; i < panels_.size(); ++i)
      panels_[i]->move(static_cast<int>(i) % cols * kColumn + 4, static_cast<int>(i) / cols * kRow + 4);
    resize(cols * kColumn, rows * kRow);
  }
  // relayout() leaves the width a multiple of kColumn, so the division gives its column count
  // back.
  int columns() const { return panels_.empty() ? 0 : std::max(1, width() / kColumn); }

 private:
  std::vector<QWidget*> panels_;
};

namespace {

// Lays the hour panels out again whenever the scroll box's client area changes width.
class RelayoutOnResize : public QObject {
 public:
  // The scroll area is the parent and so deletes the filter along with itself.
  RelayoutOnResize(QScrollArea* area, HourGrid* grid) : QObject(area), area_(area), grid_(grid) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize) grid_->relayout(area_->viewport()->width());
    // False lets the viewport handle its own event as usual.
    return false;
  }

 private:
  QScrollArea* area_;
  HourGrid* grid_;
};

QPushButton* small_button(const QString& text, const char* name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

// Indexed like ScenarioFile::visible: the order of the entries decides which flag of the file a
// box stands for.
const char* const kVisibleNames[5] = {"widslon", "winksie", "widgwia", "widchmu", "widdeszsnie"};
const char* const kVisibleTexts[5] = {"Słońce widoczne", "Księżyc widoczny", "Gwiazdy widoczne", "Chmury widoczne",
                                      "Deszcz/śnieg widoczne"};
// Indexed like ScenarioFile::liquids, so box 2, "Lawa", sets liquids[2].
const char* const kLiquidTexts[6] = {"Nic", "Woda", "Lawa", "Kwas", "Krew", "Błoto"};

}  // namespace

ScenarioWindow::ScenarioWindow(const QString& game_dir, QWidget* parent)
    : qtkit::DocumentWindow(game_dir, QString::fromUtf8(kTitle), QStringLiteral("Scenariusz"), parent) {
  ScenarioFile defaults = new_scenario_defaults();
  defaults.created = qtkit::to_file_date(QDateTime::currentDateTime());
  // The sky swatches are given the address of keys_, so the colours are changed in place and a
  // repaint is enough to show them.
  keys_ = defaults.keys;

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pages"));
  pages_->addTab(make_general_tab(), QString::fromUtf8("Ogólne"));
  pages_->addTab(make_objects_tab(), QString::fromUtf8("Obiekty"));
  pages_->addTab(make_textures_tab(), QString::fromUtf8("Tekstury"));
  pages_->addTab(make_sky_tab(), QString::fromUtf8("Tło"));
  pages_->addTab(make_about_tab(), QString::fromUtf8("O programie"));
  setCentralWidget(pages_);

  // Comes after the tabs, which create the name field and the file list passed here. The first
  // function gives the window's state as file bytes; the second reads such bytes over a copy of
  // the present state and fills the window from it.
  set_document(
      nnazwa_, listascenariuszy_, [this] { return qtkit::to_qbytes(write_scenario_bytes(scenario())); },
      [this](const QByteArray& bytes) {
        ScenarioFile s = scenario();
        read_scenario_bytes(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()), s);
        set_scenario(s);
      });

  // set_scenario writes to widgets of several tabs, so it has to wait until they are built.
  // loaded() comes after the filling, in the same order as in load().
  set_scenario(defaults);
  zroblistyplikow();
  loaded();
  resize(780, 580);
}

ScenarioWindow::~ScenarioWindow() = default;

QWidget* ScenarioWindow::make_general_tab() {
  auto* page = new QWidget;
  auto* top = new QHBoxLayout(page);

  auto* left = new QVBoxLayout;
  const qtkit::FilePanel files =
      qtkit::make_file_panel(page, left, QString::fromUtf8("Lista istniejcych scenariuszy:"), "listascenariuszy",
                             QString::fromUtf8("Zapisuje scenariusz i uruchamia na nim grę"));
  listascenariuszy_ = files.list;
  top->addLayout(left, 1);
  connect(files.save, &QPushButton::clicked, this, &ScenarioWindow::ZapiszClick);
  connect(files.load, &QPushButton::clicked, this, &ScenarioWindow::WczytajClick);
  connect(files.play, &QPushButton::clicked, this, &ScenarioWindow::ZagrajClick);

  auto* right = new QVBoxLayout;
  auto* form = new QFormLayout;
  const qtkit::DocumentFields fields = qtkit::make_document_fields(page, form, QStringLiteral("Nazwa scenariusza"),
                                                                   QStringLiteral("Autor scenariusza"));
  nnazwa_ = fields.name;
  nautor_ = fields.author;
  ndatastworzenia_ = fields.created;
  right->addLayout(form);
  // The author, date and speed fields pass their own name to edited(); the check boxes pass none.
  // The name field has no connection here, as set_document receives it instead.
  connect(nautor_, &QLineEdit::textChanged, this, [this] { edited(QStringLiteral("nautor")); });
  connect(ndatastworzenia_, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& dt) {
    if (filling_) return;
    // scenario() writes created_ and not the field's date, so a date the field cannot show stays
    // as read until the user changes it.
    created_ = qtkit::to_file_date(dt);
    edited(QStringLiteral("ndatastworzenia"));
  });

  auto* group = new QGroupBox(QStringLiteral("Ustawienia"), page);
  auto* g = new QVBoxLayout(group);
  auto* speed = new QHBoxLayout;
  speed->addWidget(new QLabel(QString::fromUtf8("Szybkość czasu"), group));
  szybczas_ = new QSpinBox(group);
  szybczas_->setObjectName(QStringLiteral("szybczas"));
  // The spin box cuts values to this range, so a speed from a file that lies outside it changes
  // when set_scenario fills the field.
  szybczas_->setRange(kScenarioTimeSpeedMin, kScenarioTimeSpeedMax);
  szybczas_->setToolTip(QString::fromUtf8("Ile klatek trwa jeden krok zegara doby (mniej: szybszy dzień)"));
  auto* standard = small_button(QStringLiteral("<< Standardowa"), "czasstand", group);
  speed->addWidget(szybczas_);
  speed->addWidget(standard);
  speed->addStretch(1);
  g->addLayout(speed);
  connect(szybczas_, &QSpinBox::valueChanged, this, [this] { edited(QStringLiteral("szybczas")); });
  // Goes through valueChanged, so the change reaches edited() like a typed one, and a press at the
  // standard speed records nothing.
  connect(standard, &QPushButton::clicked, this, [this] { szybczas_->setValue(kStandardTimeSpeed); });
  for (int i = 0; i < 5; ++i) {
    visible_[static_cast<size_t>(i)] = new QCheckBox(QString::fromUtf8(kVisibleTexts[i]), group);
    visible_[static_cast<size_t>(i)]->setObjectName(QLatin1String(kVisibleNames[i]));
    g->addWidget(visible_[static_cast<size_t>(i)]);
    connect(visible_[static_cast<size_t>(i)], &QCheckBox::toggled, this, [this] { edited(); });
  }
  auto* liquid_label =
      new QLabel(QString::fromUtf8("Możliwe ciecze (będą wybierane losowo spośród zaznaczonych):"), group);
  liquid_label->setWordWrap(true);
  g->addWidget(liquid_label);
  auto* liquids = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    liquids_[static_cast<size_t>(i)] = new QCheckBox(QString::fromUtf8(kLiquidTexts[i]), group);
    liquids_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("ciecz%1").arg(i));
    // Three to a row: liquid 4 lands in row 1, column 1.
    liquids->addWidget(liquids_[static_cast<size_t>(i)], i / 3, i % 3);
    connect(liquids_[static_cast<size_t>(i)], &QCheckBox::toggled, this, [this] { edited(); });
  }
  g->addLayout(liquids);
  right->addWidget(group);
  right->addStretch(1);
  top->addLayout(right, 1);
  return page;
}

QWidget* ScenarioWindow::make_objects_tab() {
  auto* page = new QWidget;
  auto* top = new QHBoxLayout(page);
  auto* all = new QVBoxLayout;
  all->addWidget(new QLabel(QStringLiteral("Obiekty (Objects):"), page));
  lista_obiektow_ = new NameList(page);
  lista_obiektow_->setObjectName(QStringLiteral("ListaObiektow"));
  all->addWidget(lista_obiektow_, 1);
  top->addLayout(all, 1);

  auto* chosen = new QVBoxLayout;
  auto* hint = new QLabel(QString::fromUtf8("Przeciągnij i upuść obiekty wybrane do tego scenariusza"), page);
  hint->setWordWrap(true);
  chosen->addWidget(hint);
  wybobi_ = new NameList(page);
  wybobi_->setObjectName(QStringLiteral("wybobi"));
  wybobi_->setToolTip(QString::fromUtf8("Przeciągnij obiekt z powrotem na listę obok (lub naciśnij Delete), aby go usunąć"));
  chosen->addWidget(wybobi_, 1);
  auto* clear = small_button(QString::fromUtf8("Czyść"), "czyscliste", page);
  chosen->addWidget(clear);
  top->addLayout(chosen, 1);
  // Partners are matched by object name, so these strings must equal the setObjectName values
  // above, or drops are refused. A drop on the chosen list adds, and a drop back on the full list
  // removes.
  lista_obiektow_->set_partner(QStringLiteral("wybobi"));
  wybobi_->set_partner(QStringLiteral("ListaObiektow"));
  connect(wybobi_, &NameList::dropped, this, &ScenarioWindow::add_objects);
  connect(lista_obiektow_, &NameList::dropped, this, &ScenarioWindow::remove_objects);
  connect(clear, &QPushButton::clicked, this, &ScenarioWindow::czyscliste);
  // The keyboard does what the mouse does: Enter adds, Delete removes.
  connect(lista_obiektow_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* it) { add_objects({it->text()}); });
  auto* del = new QAction(wybobi_);
  del->setShortcut(QKeySequence::Delete);
  // The widget context limits Delete to the time when the chosen list has the focus, so the key
  // keeps its meaning in the text fields.
  del->setShortcutContext(Qt::WidgetShortcut);
  wybobi_->addAction(del);
  connect(del, &QAction::triggered, this, [this] {
    // The names are copied out first because remove_objects deletes the items.
    QStringList names;
    for (QListWidgetItem* it : wybobi_->selectedItems()) names << it->text();
    remove_objects(names);
  });
  for (QListWidget* l : {static_cast<QListWidget*>(lista_obiektow_), static_cast<QListWidget*>(wybobi_)})
    connect(l, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { show_object(it->text()); });

  auto* preview = new QVBoxLayout;
  podgob_ = new qtkit::ZoomView(page);
  podgob_->setObjectName(QStringLiteral("Podgob"));
  // Set before add_zoom_row, whose slider takes the range as it is at that moment.
  podgob_->set_zoom_range(0.1, 16.0);
  podgob_->setMinimumSize(260, 240);
  preview->addWidget(podgob_, 1);
  obinazwa_ = new QLabel(page);
  obinazwa_->setObjectName(QStringLiteral("obinazwa"));
  obiwlasciwosci_ = new QLabel(page);
  obiwlasciwosci_->setObjectName(QStringLiteral("obiwlasciwosci"));
  auto* info = new QHBoxLayout;
  info->addWidget(obinazwa_, 1);
  info->addWidget(obiwlasciwosci_);
  preview->addLayout(info);
  // The empty prefix gives plain names such as "zoomin"; the texture row uses "Tex", which keeps
  // the two sets of names apart.
  qtkit::add_zoom_row(preview, podgob_, QString(), page);
  top->addLayout(preview, 2);
  return page;
}

QWidget* ScenarioWindow::make_textures_tab() {
  auto* page = new QWidget;
  auto* top = new QHBoxLayout(page);
  auto* list = new QVBoxLayout;
  list->addWidget(new QLabel(QStringLiteral("Tekstury (Textures):"), page));
  tex_lista_ = new QListWidget(page);
  tex_lista_->setObjectName(QStringLiteral("TexListaObiektow"));
  list->addWidget(tex_lista_, 1);
  list->addWidget(new QLabel(QStringLiteral("Wybrana tekstura do scenariusza:"), page));
  wybtex_ = new QLabel(page);
  wybtex_->setObjectName(QStringLiteral("wybtex"));
  wybtex_->setFrameShape(QFrame::StyledPanel);
  list->addWidget(wybtex_);

  auto* edges = new QGroupBox(QString::fromUtf8("Krawędzie terenu"), page);
  auto* eg = new QGridLayout(edges);
  wierzch_ = new EdgeSwatch(edges);
  wierzch_->setObjectName(QStringLiteral("wierzch"));
  spod_ = new EdgeSwatch(edges);
  spod_->setObjectName(QStringLiteral("spod"));
  wierzchrodz_ = small_button(QString(), "wierzchrodz", edges);
  spodrodz_ = small_button(QString(), "spodrodz", edges);
  auto* wierzchkol = small_button(QStringLiteral("Kolor"), "wierzchkol", edges);
  auto* spodkol = small_button(QStringLiteral("Kolor"), "spodkol", edges);
  eg->addWidget(new QLabel(QStringLiteral("Wierzch"), edges), 0, 0);
  eg->addWidget(wierzch_, 0, 1);
  eg->addWidget(wierzchrodz_, 0, 2);
  eg->addWidget(wierzchkol, 0, 3);
  eg->addWidget(new QLabel(QString::fromUtf8("Spód"), edges), 1, 0);
  eg->addWidget(spod_, 1, 1);
  eg->addWidget(spodrodz_, 1, 2);
  eg->addWidget(spodkol, 1, 3);
  list->addWidget(edges);
  top->addLayout(list, 1);
  connect(wierzchrodz_, &QPushButton::clicked, this, [this] { cycle_edge_mode(true); });
  connect(spodrodz_, &QPushButton::clicked, this, [this] { cycle_edge_mode(false); });
  connect(wierzchkol, &QPushButton::clicked, this, [this] { pick_edge_colour(true); });
  connect(spodkol, &QPushButton::clicked, this, [this] { pick_edge_colour(false); });
  connect(tex_lista_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { choose_texture(it->text()); });
  // Activating a texture that a click has already chosen does no harm: choose_texture records no
  // second edit for the same name.
  connect(tex_lista_, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) { choose_texture(it->text()); });

  auto* preview = new QVBoxLayout;
  tex_podgob_ = new qtkit::ZoomView(page);
  tex_podgob_->setObjectName(QStringLiteral("TexPodgob"));
  tex_podgob_->set_zoom_range(0.1, 16.0);
  tex_podgob_->setMinimumSize(260, 240);
  preview->addWidget(tex_podgob_, 1);
  // The row is kept so that the tiling button can be added after the zoom bar.
  QBoxLayout* zoom_row = qtkit::add_zoom_row(preview, tex_podgob_, QStringLiteral("Tex"), page);
  texwiele_ = small_button(QStringLiteral("v"), "Texwiele", page);
  texwiele_->setCheckable(true);
  texwiele_->setFixedWidth(44);
  texwiele_->setToolTip(QString::fromUtf8("Pokaż teksturę powieloną na całym podglądzie"));
  zoom_row->addWidget(texwiele_);
  connect(texwiele_, &QPushButton::toggled, tex_podgob_, &qtkit::ZoomView::set_tiled);
  top->addLayout(preview, 2);
  return page;
}

QWidget* ScenarioWindow::make_sky_tab() {
  auto* page = new QWidget;
  auto* top = new QHBoxLayout(page);
  auto* left = new QVBoxLayout;
  podgladtla_ = new SkySwatch(&keys_, page);
  podgladtla_->setObjectName(QStringLiteral("podgladtla"));
  podgladtla_->setFixedSize(180, 300);
  left->addWidget(podgladtla_);
  auto* form = new QFormLayout;
  czastla_ = new QSpinBox(page);
  czastla_->setObjectName(QStringLiteral("czastla"));
  czastla_->setRange(0, 23);
  czastla_->setValue(12);
  // Wrapping lets a step up from 23 reach 0, as the running clock does.
  czastla_->setWrapping(true);
  minutytla_ = new QSpinBox(page);
  minutytla_->setObjectName(QStringLiteral("minutytla"));
  minutytla_->setRange(0, 59);
  minutytla_->setWrapping(true);
  tlo_tempo_ = new QSpinBox(page);
  tlo_tempo_->setObjectName(QStringLiteral("TloTempo"));
  tlo_tempo_->setRange(2, 500);
  tlo_tempo_->setValue(30);
  tlo_tempo_->setSuffix(QStringLiteral(" ms"));
  form->addRow(QStringLiteral("Godzina"), czastla_);
  form->addRow(QStringLiteral("Minuty"), minutytla_);
  form->addRow(QStringLiteral("Tempo"), tlo_tempo_);
  left->addLayout(form);
  tloplay_ = small_button(QStringLiteral("Ruszaj"), "tloplay", page);
  tloplay_->setCheckable(true);
  left->addWidget(tloplay_);
  left->addStretch(1);
  top->addLayout(left);
  timer_tla_ = new QTimer(this);
  timer_tla_->setObjectName(QStringLiteral("TimerTla"));
  timer_tla_->setInterval(30);
  connect(timer_tla_, &QTimer::timeout, this, &ScenarioWindow::TimerTlaTimer);
  connect(tloplay_, &QPushButton::toggled, this, [this](bool on) {
    if (on)
      timer_tla_->start(tlo_tempo_->value());
    else
      timer_tla_->stop();
  });
  // Also reached while the clock stands still; setInterval then stores the value without starting
  // the timer.
  connect(tlo_tempo_, &QSpinBox::valueChanged, this, [this](int ms) { timer_tla_->setInterval(ms); });
  auto time_changed = [this] { podgladtla_->set_time(czastla_->value(), minutytla_->value()); };
  connect(czastla_, &QSpinBox::valueChanged, this, time_changed);
  connect(minutytla_, &QSpinBox::valueChanged, this, time_changed);
  // The spin boxes got their values before these connections were made, so the preview has to be
  // told its first time, 12:00, directly.
  time_changed();

  skroltla_ = new QScrollArea(page);
  skroltla_->setObjectName(QStringLiteral("skroltla"));
  // The grid takes as many columns as the width holds, so the view scrolls downwards.
  skroltla_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  hour_grid_ = new HourGrid;
  for (int h = 0; h < 24; ++h) {
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("godzina%1").arg(h));
    panel->setFrameShape(QFrame::Box);
    // The grid's offset of 4 and these 112 pixels leave 4 more in a 120-pixel column. Inside, the
    // swatch covers rows 1 to 121 and the controls begin at 123, so a change to one size affects
    // the others.
    panel->setFixedSize(112, 145);
    auto* sw = new SkySwatch(&keys_, panel);
    sw->setObjectName(QStringLiteral("niebo%1").arg(h));
    sw->set_hour(h);
    sw->setGeometry(1, 1, 110, 121);
    swatches_[static_cast<size_t>(h)] = sw;
    auto* box = new QCheckBox(panel);
    box->setObjectName(QStringLiteral("godzinawl%1").arg(h));
    box->setToolTip(QStringLiteral("Kolory tej godziny w użyciu"));
    box->setGeometry(4, 124, 18, 18);
    hour_boxes_[static_cast<size_t>(h)] = box;
    auto* up = new QPushButton(QString::fromUtf8("Góra"), panel);
    up->setObjectName(QStringLiteral("gora%1").arg(h));
    up->setGeometry(22, 123, 45, 20);
    auto* down = new QPushButton(QString::fromUtf8("Dół"), panel);
    down->setObjectName(QStringLiteral("dol%1").arg(h));
    down->setGeometry(67, 123, 43, 20);
    // h is captured by value, so the box goes on editing its own hour after the loop. Switching an
    // hour off changes its flag and leaves its colours in keys_.
    connect(box, &QCheckBox::toggled, this, [this, h](bool on) {
      if (filling_) return;
      keys_[static_cast<size_t>(h)].enabled = on ? 1 : 0;
      refresh_sky();
      edited();
    });
    connect(up, &QPushButton::clicked, this, [this, h] { pick_hour_colour(h, true); });
    connect(down, &QPushButton::clicked, this, [this, h] { pick_hour_colour(h, false); });
    hour_grid_->add(panel);
  }
  skroltla_->setWidget(hour_grid_);
  skroltla_->viewport()->installEventFilter(new RelayoutOnResize(skroltla_, hour_grid_));
  // The first layout is done directly, so that the panels have their places before a resize
  // reaches the filter.
  hour_grid_->relayout(skroltla_->viewport()->width());
  top->addWidget(skroltla_, 1);
  return page;
}

QWidget* ScenarioWindow::make_about_tab() {
  return qtkit::make_about_page(QString::fromUtf8(
      "<h2>Arena — edytor scenariuszy</h2>"
      "<p>Scenariusz to wygląd i klimat pola bitwy: kolory nieba o każdej godzinie, widoczne "
      "słońce, księżyc, gwiazdy, chmury i opady, tempo doby, obiekty rozrzucane po terenie, "
      "tekstura gruntu z jej krawędziami oraz ciecze, które mogą zalać teren.</p>"
      "<p>Pliki: <i>Scenarios\\NAZWA.K6Sce</i>. Obiekty z <i>Objects\\</i> i tekstury z "
      "<i>Textures\\</i> to nieskompresowane pliki TGA.</p>"
      "<p>Ctrl+S zapisuje, Ctrl+Z cofa, Ctrl+Shift+Z ponawia, F9 zapisuje i uruchamia grę na "
      "tym scenariuszu. Ctrl i kółko myszy powiększają podgląd.</p>"));
}

// ---------------------------------------------------------------------------------------

ScenarioFile ScenarioWindow::scenario() const {
  // text_bytes gets each text together with the bytes kept for it. Row i of the chosen list pairs
  // with kept_.objects[i], so the two must stay in step; rows added since the last filling lie
  // past its end and go with an empty string.
  ScenarioFile s;
  s.name = qtkit::text_bytes(nnazwa_->text(), kept_.name);
  s.author = qtkit::text_bytes(nautor_->text(), kept_.author);
  s.created = created_;
  s.keys = keys_;
  for (size_t i = 0; i < 5; ++i) s.visible[i] = visible_[i]->isChecked() ? 1 : 0;
  s.time_speed = szybczas_->value();
  const QStringList chosen = wybobi_->names();
  for (int i = 0; i < chosen.size(); ++i) {
    const std::string kept = static_cast<size_t>(i) < kept_.objects.size() ? kept_.objects[static_cast<size_t>(i)] : std::string();
    s.objects.push_back(qtkit::text_bytes(chosen[i], kept));
  }
  s.texture = qtkit::text_bytes(wybtex_->text(), kept_.texture);
  s.top_mode = top_mode_;
  // The window holds edge colours in the form the dialog colour helpers take. swap_edge_colour is
  // applied once on the way in, by set_scenario, and once on the way out here; leaving out either
  // would exchange the form in the file.
  s.top_colour = swap_edge_colour(top_colour_);
  s.bottom_mode = bottom_mode_;
  s.bottom_colour = swap_edge_colour(bottom_colour_);
  for (size_t i = 0; i < 6; ++i) s.liquids[i] = liquids_[i]->isChecked() ? 1 : 0;
  return s;
}

// Replaces the whole document without recording an edit: the fields are filled with their signals
// blocked, and filling_ stops the handlers that test it. The refreshes follow at the end because
// blocked widgets tell nobody about their new values.
void ScenarioWindow::set_scenario(const ScenarioFile& s) {
  filling_ = true;
  {
    const QSignalBlocker b1(nnazwa_), b2(nautor_), b3(ndatastworzenia_), b4(szybczas_);
    kept_.name = s.name;
    kept_.author = s.author;
    kept_.texture = s.texture;
    kept_.objects = s.objects;
    nnazwa_->setText(qtkit::from_cp1250(s.name));
    nautor_->setText(qtkit::from_cp1250(s.author));
    created_ = s.created;
    const QDateTime dt = qtkit::from_file_date(s.created);
    // A date that does not convert is shown as 30 December 1899, but created_ keeps the file's own
    // value and scenario() writes that back.
    ndatastworzenia_->setDateTime(dt.isValid() ? dt : QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    szybczas_->setValue(s.time_speed);
    for (size_t i = 0; i < 5; ++i) {
      const QSignalBlocker b(visible_[i]);
      visible_[i]->setChecked(s.visible[i] != 0);
    }
    for (size_t i = 0; i < 6; ++i) {
      const QSignalBlocker b(liquids_[i]);
      liquids_[i]->setChecked(s.liquids[i] != 0);
    }
    wybobi_->clear();
    for (const std::string& o : s.objects) wybobi_->addItem(qtkit::from_cp1250(o));
    wybtex_->setText(qtkit::from_cp1250(s.texture));
    // Keeps the modes within the four that cycle_edge_mode steps through: a stored 7 becomes 3 and
    // is saved as 3.
    top_mode_ = std::clamp(s.top_mode, 0, 3);
    bottom_mode_ = std::clamp(s.bottom_mode, 0, 3);
    top_colour_ = swap_edge_colour(s.top_colour);
    bottom_colour_ = swap_edge_colour(s.bottom_colour);
    // Copied into the member, whose address the swatches were given when the sky tab was built.
    keys_ = s.keys;
    for (size_t h = 0; h < 24; ++h) {
      const QSignalBlocker b(hour_boxes_[h]);
      hour_boxes_[h]->setChecked(keys_[h].enabled != 0);
    }
  }
  filling_ = false;
  refresh_edges();
  refresh_sky();
  update_title();
}

void ScenarioWindow::refresh_sky() {
  // One changed key repaints all 24 hours and the large preview, so callers need not work out
  // which of them it touches.
  for (SkySwatch* s : swatches_) s->update();
  podgladtla_->update();
}

void ScenarioWindow::refresh_edges() {
  wierzch_->set(top_mode_, top_colour_);
  spod_->set(bottom_mode_, bottom_colour_);
  wierzchrodz_->setText(QStringLiteral("Rodzaj= %1").arg(top_mode_));
  spodrodz_->setText(QStringLiteral("Rodzaj= %1").arg(bottom_mode_));
}

void ScenarioWindow::cycle_edge_mode(bool top) {
  // The reference lets one body serve both edges. The modes run 0, 1, 2, 3 and back to 0.
  int& m = top ? top_mode_ : bottom_mode_;
  m = (m + 1) % 4;
  refresh_edges();
  edited();
}

void ScenarioWindow::pick_edge_colour(bool top) {
  int32_t& c = top ? top_colour_ : bottom_colour_;
  const auto chosen = qtkit::choose_colour(this, qtkit::from_dialog_colour(c), QStringLiteral("Kolor"));
  // A cancelled dialog leaves the colour as it was and records no edit. A chosen colour does not
  // change the mode, so the swatch shows it in mode 1 only.
  if (!chosen) return;
  c = qtkit::to_dialog_colour(*chosen);
  refresh_edges();
  edited();
}

void ScenarioWindow::pick_hour_colour(int hour, bool top) {
  ScenarioHourKey& k = keys_[static_cast<size_t>(hour)];
  std::array<uint8_t, 3>& rgb = top ? k.top : k.bottom;
  // The title for hour 7 reads "07:00 - góra" or "07:00 - dół".
  const auto chosen = qtkit::choose_colour(this, QColor(rgb[0], rgb[1], rgb[2]),
                                           QStringLiteral("%1:00 - %2").arg(hour, 2, 10, QLatin1Char('0')).arg(
                                               top ? QString::fromUtf8("góra") : QString::fromUtf8("dół")));
  if (!chosen) return;
  // rgb refers into keys_, so this changes the document itself. The hour's enabled flag is left
  // alone: picking a colour does not switch the hour on.
  rgb = {static_cast<uint8_t>(chosen->red()), static_cast<uint8_t>(chosen->green()),
         static_cast<uint8_t>(chosen->blue())};
  refresh_sky();
  edited();
}

void ScenarioWindow::TimerTlaTimer() {
  int m = minutytla_->value() + 1;
  int h = czastla_->value();
  if (m > 59) {
    m = 0;
    h = (h + 1) % 24;
  }
  // From 12:59, setting the minute to 0 first gives the preview 12:00, since the hour box still
  // holds 12. The hour then changes silently and the closing set_time puts the preview at 13:00.
  // No edit is recorded, as scenario() does not include the preview's clock.
  const QSignalBlocker b(czastla_);
  minutytla_->setValue(m);  // repaints the preview
  czastla_->setValue(h);
  podgladtla_->set_time(h, m);
}

// ---------------------------------------------------------------------------------------

QString ScenarioWindow::game_path_real(const QString& game_path) const {
  // The directory goes in the local file encoding and the game path as UTF-8; callers write the
  // latter with a backslash after the folder.
  return QString::fromStdString(paths::resolve(qtkit::local_path(game_dir_), game_path.toStdString()));
}

void ScenarioWindow::zroblistyplikow() {
  // The lists hold names without an extension, and the methods that open a file put ".tga" or
  // ".K6Sce" back on.
  qtkit::refill(lista_obiektow_, qtkit::file_stems(game_dir_, "Objects", "*.tga"));
  qtkit::refill(tex_lista_, qtkit::file_stems(game_dir_, "Textures", "*.tga"));
  qtkit::refill(listascenariuszy_, qtkit::file_stems(game_dir_, "Scenarios", "*.k6sce"));
}

bool ScenarioWindow::save() {
  return save_document("Scenarios", ".K6Sce", QStringLiteral("Nazwa scenariusza"), write_scenario_bytes(scenario()));
}

bool ScenarioWindow::load(const QString& name) {
  // Starts from defaults and not from the open scenario, as the function given to set_document
  // does, so nothing of the old document carries over. The file is read into this local copy, and
  // a reading that is not complete leaves the window as it was.
  ScenarioFile s = new_scenario_defaults();
  if (!qtkit::read_document(this, game_dir_, "Scenarios", name, ".K6Sce", [&s](const std::vector<uint8_t>& bytes) {
        return read_scenario_bytes(bytes, s).complete();
      }))
    return false;
  set_scenario(s);
  loaded();
  // The chosen texture's picture, when there is one to show.
  const qtkit::TgaPreview tex =
      qtkit::load_tga_preview(game_path_real(QStringLiteral("Textures\\") + wybtex_->text() + QStringLiteral(".tga")),
                              qtkit::TgaUse::Texture);
  // Unlike in choose_texture, a failure here brings no message and load() still returns true,
  // because the scenario itself has been read.
  if (tex.ok()) tex_podgob_->set_image(tex.image);
  return true;
}

// Shared by show_object and add_objects, so a picture is judged the same way for the preview and
// for the chosen list.
qtkit::TgaPreview ScenarioWindow::object_picture(const QString& name) const {
  return qtkit::load_tga_preview(game_path_real(QStringLiteral("Objects\\") + name + QStringLiteral(".tga")),
                                 qtkit::TgaUse::Object);
}

bool ScenarioWindow::show_object(const QString& name) {
  const qtkit::TgaPreview p = object_picture(name);
  // On an error the earlier picture, name and size stay in place together, so the labels still fit
  // the preview.
  if (!p.ok()) {
    qtkit::show_error(this, QStringLiteral("Blad"), p.error);
    return false;
  }
  podgob_->set_image(p.image);
  obinazwa_->setText(name);
  obiwlasciwosci_->setText(QStringLiteral("%1x%2").arg(p.image.width()).arg(p.image.height()));
  return true;
}

bool ScenarioWindow::choose_texture(const QString& name) {
  const qtkit::TgaPreview p = qtkit::load_tga_preview(
      game_path_real(QStringLiteral("Textures\\") + name + QStringLiteral(".tga")), qtkit::TgaUse::Texture);
  // The picture is checked before the name is taken, so a texture that fails to load is not chosen
  // and the former one stays.
  if (!p.ok()) {
    qtkit::show_error(this, QStringLiteral("Blad"), p.error);
    return false;
  }
  tex_podgob_->set_image(p.image);
  // Choosing the same texture again reloads its picture but records no edit.
  if (wybtex_->text() != name) {
    wybtex_->setText(name);
    edited();
  }
  return true;
}

void ScenarioWindow::add_objects(const QStringList& names) {
  const QStringList have = wybobi_->names();
  bool changed = false;
  for (const QString& n : names) {
    // Asking the list afresh also catches a name that comes twice in one drop, because the first
    // one has been added by then.
    if (have.contains(n) || wybobi_->names().contains(n)) continue;
    // An object whose picture the game cannot use would stand in the terrain as an opaque
    // block: it is refused with the picture's message.
    const qtkit::TgaPreview p = object_picture(n);
    if (!p.ok()) {
      qtkit::show_error(this, QStringLiteral("Blad"), p.error);
      // The other names are still tried, and edited() runs once for the whole drop if at least one
      // was added.
      continue;
    }
    // New rows go to the end, past the kept bytes, so the earlier rows keep their pairing with
    // kept_.objects.
    wybobi_->addItem(n);
    changed = true;
  }
  if (changed) edited();
}

void ScenarioWindow::remove_objects(const QStringList& names) {
  bool changed = false;
  for (const QString& n : names) {
    for (QListWidgetItem* it : wybobi_->findItems(n, Qt::MatchExactly)) {
      // The row is looked up for each item, as a removal moves the later rows up. Taking b out of
      // a, b, c erases index 1 from both lists, so c stands at 1 in each. Rows added since the
      // last filling have no kept bytes to erase.
      const int row = wybobi_->row(it);
      if (static_cast<size_t>(row) < kept_.objects.size())
        kept_.objects.erase(kept_.objects.begin() + row);
      // takeItem hands the item over to the caller, who must delete it.
      delete wybobi_->takeItem(row);
      changed = true;
    }
  }
  if (changed) edited();
}

void ScenarioWindow::czyscliste() {
  // An empty list has nothing to clear, so no edit is recorded.
  if (wybobi_->count() == 0) return;
  wybobi_->clear();
  // Cleared along with the rows, or objects added later would be paired with the bytes of the old
  // ones.
  kept_.objects.clear();
  edited();
}

void ScenarioWindow::ZagrajClick() {
  // The game is given the scenario's name and not its contents, so it must not start unless the
  // file has been saved.
  if (!save()) return;
  qtkit::launch_game(this, game_dir_,
                     {QStringLiteral("--new-game"), QStringLiteral("--scenario"), nnazwa_->text(),
                      QStringLiteral("--team-size"), QStringLiteral("5")});
}

void ScenarioWindow::closeEvent(QCloseEvent* e) {
  bool leave;
  // A changed document is decided by may_leave() and an unchanged one by the plain question, so
  // the two do not follow each other. The plain question has No as its default button.
  if (modified())
    leave = may_leave();
  else
    leave = qtkit::ask(this, QStringLiteral("pytanie"), QString::fromUtf8("czy chcesz wyjść?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  if (leave) {
    // The sky clock stops once leaving is settled; after a refused close it goes on running.
    timer_tla_->stop();
    e->accept();
  } else {
    e->ignore();
  }
}
