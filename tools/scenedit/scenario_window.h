// The scenario editor's window: a scenario file ".K6Sce" composed on four tabs (general
// settings, decorative objects, ground texture with its edges, the 24 hourly sky keys with
// their preview) and saved to "Scenarios\". Controls carry the names of the fields they
// edit as objectName. Every edit can be undone; "*" in the title marks unsaved changes.
#pragma once
#include <array>
#include <string>

#include "common/scenario_file.h"
#include "qtkit/document_window.h"
#include "qtkit/tga_preview.h"
#include "sky_preview.h"

class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QTimer;
class NameList;
class EdgeSwatch;
class HourGrid;
namespace qtkit {
class ZoomView;
}  // namespace qtkit

class ScenarioWindow : public qtkit::DocumentWindow {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "Edytor scenariuszy";
  static constexpr int kStandardTimeSpeed = 40;

  explicit ScenarioWindow(const QString& game_dir, QWidget* parent = nullptr);
  ~ScenarioWindow() override;

  QTabWidget* pages() const { return pages_; }

  // The form as a scenario record, and the form filled from one.
  ScenarioFile scenario() const;
  void set_scenario(const ScenarioFile& s);
  const HourKeys& hour_keys() const { return keys_; }

  // Rebuilds the lists of objects, textures and scenarios from the game directory.
  void zroblistyplikow() override;
  // Writes "Scenarios\" + the name + ".K6Sce"; false (after a message) when the name is not
  // a file name or the file cannot be written.
  bool save() override;
  // Reads a scenario into the form; false (after a message, the form unchanged) when the
  // file is missing or damaged.
  bool load(const QString& name) override;
  // Shows an object's or a texture's picture; false (after a message) when it cannot be read.
  bool show_object(const QString& name);
  bool choose_texture(const QString& name);
  // The chosen objects: names dropped from the object list (an object whose picture is
  // refused is not added: its message is shown), names dragged back out.
  void add_objects(const QStringList& names);
  void remove_objects(const QStringList& names);

 public slots:
  // Saves, then starts the game on the scenario.
  void ZagrajClick() override;
  void czyscliste();
  void TimerTlaTimer();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QWidget* make_general_tab();
  QWidget* make_objects_tab();
  QWidget* make_textures_tab();
  QWidget* make_sky_tab();
  QWidget* make_about_tab();
  void refresh_sky();
  void refresh_edges();
  void pick_hour_colour(int hour, bool top);
  void cycle_edge_mode(bool top);
  void pick_edge_colour(bool top);
  QString game_path_real(const QString& game_path) const;
  // The picture of "Objects\NAME.tga", or the reason it cannot be used.
  qtkit::TgaPreview object_picture(const QString& name) const;

  HourKeys keys_{};
  int top_mode_ = 1, bottom_mode_ = 2;
  int32_t top_colour_ = 0x109060, bottom_colour_ = 0x000030;  // colour-dialog values
  double created_ = 0;
  // Bytes as read, kept while the form shows the same text, so that a file loads and
  // saves byte for byte even with characters Windows-1250 cannot round-trip.
  struct Kept {
    std::string name, author, texture;
    std::vector<std::string> objects;
  } kept_;

  QTabWidget* pages_ = nullptr;
  // Ogólne
  QListWidget* listascenariuszy_ = nullptr;
  QLineEdit* nnazwa_ = nullptr;
  QLineEdit* nautor_ = nullptr;
  QDateTimeEdit* ndatastworzenia_ = nullptr;
  QSpinBox* szybczas_ = nullptr;
  std::array<QCheckBox*, 5> visible_{};
  std::array<QCheckBox*, 6> liquids_{};
  // Obiekty
  NameList* lista_obiektow_ = nullptr;
  NameList* wybobi_ = nullptr;
  qtkit::ZoomView* podgob_ = nullptr;
  QLabel* obinazwa_ = nullptr;
  QLabel* obiwlasciwosci_ = nullptr;
  // Tekstury
  QListWidget* tex_lista_ = nullptr;
  QLabel* wybtex_ = nullptr;
  qtkit::ZoomView* tex_podgob_ = nullptr;
  QPushButton* texwiele_ = nullptr;
  EdgeSwatch* wierzch_ = nullptr;
  EdgeSwatch* spod_ = nullptr;
  QPushButton* wierzchrodz_ = nullptr;
  QPushButton* spodrodz_ = nullptr;
  // Tło
  SkySwatch* podgladtla_ = nullptr;
  QPushButton* tloplay_ = nullptr;
  QSpinBox* czastla_ = nullptr;
  QSpinBox* minutytla_ = nullptr;
  QSpinBox* tlo_tempo_ = nullptr;
  QScrollArea* skroltla_ = nullptr;
  HourGrid* hour_grid_ = nullptr;
  std::array<SkySwatch*, 24> swatches_{};
  std::array<QCheckBox*, 24> hour_boxes_{};
  QTimer* timer_tla_ = nullptr;
};
