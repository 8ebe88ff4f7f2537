// The animator's window: the drawing area, the view and mode panel, the picture list, the
// frame controls and playback, the menus, and the file commands. All file names come from
// qtkit's choosers and every message goes through qtkit, so tests drive the window as a user.
#pragma once
#include <QMainWindow>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "anim_canvas.h"
#include "anim_model.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QTimer;
class PictureList;
class FrameRuler;

class AnimWindow : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr int kModeCount = 3;
  // program_dir holds the default bone pictures.
  explicit AnimWindow(const QString& program_dir, QWidget* parent = nullptr);

  AnimModel& model() { return model_; }
  AnimView& view() { return view_; }
  AnimCanvas* canvas() { return canvas_; }
  QString current_file() const { return file_; }
  bool playing() const;

  // The commands behind the menus, with a file name already chosen. Each shows its message
  // ("Blad przy zapisie pliku", "Nie ma takiego pliku ...") and returns false on failure,
  // leaving the animation as it was.
  bool open_file(const QString& path, bool layout, bool pictures);
  bool save_file(const QString& path);
  bool export_strip_to(const QString& path);
  bool export_frames_to(const QString& path);
  // Ctrl+S: saves to the current file, or asks for a name when there is none.
  bool save_current();
  // Asks whether to save unsaved changes: true when it is fine to go on.
  bool maybe_save();

  void toggle_play();
  // Switches to mode 0..kModeCount - 1, as its radio button does.
  void show_mode(int mode);
  // Shows every control's state again after the model changed.
  void sync();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool handle_key(QKeyEvent* k);
  void build_menus();
  QWidget* build_side_panel();
  QWidget* build_bottom_panel();
  void load_default_pictures();
  void open_dialog(bool layout, bool pictures);
  void save_dialog();
  void export_strip_dialog();
  void export_frames_dialog();
  // Asks for a TGA and reads it as a bone picture (its message shown on failure).
  std::optional<Tobr> picture_dialog(const QString& caption);
  void add_picture_dialog();
  void load_picture_dialog();
  void update_caption();
  void update_labels();
  void stop_play();

  QString program_dir_;
  QString file_;       // the default of the animation dialogs
  QString tga_file_;   // the default of the picture dialogs
  AnimModel model_;
  AnimView view_;
  AnimCanvas* canvas_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* mouse_label_ = nullptr;
  QLabel* frame_label_ = nullptr;
  QLabel* selected_label_ = nullptr;
  QLabel* hovered_label_ = nullptr;
  QLabel* parent_label_ = nullptr;
  QSlider* zoom_ = nullptr;
  QSlider* frame_bar_ = nullptr;
  QSlider* speed_ = nullptr;
  QSpinBox* frame_count_ = nullptr;
  QSpinBox* size_x_ = nullptr;
  QSpinBox* size_y_ = nullptr;
  QSpinBox* picture_number_ = nullptr;
  QPushButton* play_ = nullptr;
  QPushButton* add_vector_ = nullptr;
  QPushButton* assign_picture_ = nullptr;
  QPushButton* bg_swatch_ = nullptr;
  QPushButton* grid_swatch_ = nullptr;
  QRadioButton* modes_[3] = {};
  QStackedWidget* mode_panels_ = nullptr;
  PictureList* pictures_ = nullptr;
  FrameRuler* ruler_ = nullptr;
  QTimer* timer_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  std::vector<std::pair<QCheckBox*, bool AnimView::*>> switches_;  // the view switches
  bool syncing_ = false;
};
