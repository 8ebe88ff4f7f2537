// The team editor's window: the tabs of a team (general, parameters, looks, body parts,
// sounds, speech bubbles, about), the progress window of saving and loading, undo and redo,
// the unsaved-changes question and "Zagraj". Every message, question and file choice goes
// through qtkit and sounds through a SoundPlayer, so tests drive the window as a user.
#pragma once
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "sound_player.h"
#include "team_doc.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTimer;
class FramePreview;
class ProgressWindow;

class TeamWindow : public QMainWindow {
  Q_OBJECT
 public:
  TeamWindow(const QString& game_dir, std::unique_ptr<SoundPlayer> player, QWidget* parent = nullptr);
  ~TeamWindow() override;

  TeamDoc& doc() { return doc_; }
  ProgressWindow* progress() { return progress_; }
  // Shows the progress window modally after saving and loading (off in tests).
  void set_progress_modal(bool on) { progress_modal_ = on; }

  // The commands. Each asks its question first where the program does ("Czy chcesz ...").
  bool save_team(bool ask);
  bool load_team(const QString& name, bool ask);
  void new_team(bool ask);
  bool play();
  // Chooses a picture or sound for slot file_index from a path (with the picture checks).
  bool take_file(int file_index, const QString& path);
  bool maybe_save();
  bool dirty() const { return dirty_; }
  void undo();
  void redo();
  // Shows the document in every control again.
  void refresh();

  int selected_anim() const { return anim_; }
  void select_anim(int a);
  int selected_part() const { return part_; }
  void select_part(int p);
  int idle_index() const { return idle_; }
  FramePreview* anim_preview() { return anim_preview_; }
  FramePreview* part_preview() { return part_preview_; }
  // The team list's names (refreshed after saving).
  QStringList team_names() const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QWidget* build_general();
  QWidget* build_params();
  QWidget* build_looks();
  QWidget* build_parts();
  QWidget* build_sounds();
  QWidget* build_bubbles();
  QWidget* build_about();
  void build_menu();
  QLineEdit* value_box(const char* name, std::function<void(const QString&)> apply);
  QLineEdit* file_row(QGridLayout* g, int row, int col, int file_index);
  QHBoxLayout* zoom_controls(FramePreview* pv, QSlider** bar, const std::array<const char*, 5>& names,
                             const std::function<int()>& frame_side);
  void edit(const std::function<void()>& change);
  void checkpoint();
  void fill_team_list();
  void update_previews();
  void refresh_looks();
  void refresh_parts();
  void refresh_caption();
  void choose_file(int file_index);
  void preview_pressed(Qt::MouseButton b, QPoint f, QPointF pos);
  void preview_dragged(Qt::MouseButtons b, QPoint f, QPointF pos);
  void draw_anim_markers(QPainter& p);
  void draw_part_markers(QPainter& p);
  void tick();
  void clean_up_unpacked();

  struct Snapshot {
    TeamFile team;
    std::array<std::string, teamfile::kFileCount> paths;
    std::array<int, teamfile::kAnimCount> frames;
  };
  Snapshot snapshot() const;
  void restore(const Snapshot& s);

  QString game_dir_;
  std::string game_dir_local_;
  TeamDoc doc_;
  std::unique_ptr<SoundPlayer> player_;
  bool progress_modal_ = true;
  bool dirty_ = false;
  bool refreshing_ = false;
  std::vector<Snapshot> undo_, redo_;
  int anim_ = 0, part_ = 0, idle_ = 0;
  int play_ticks_ = 0;
  bool play_idle_ = false;
  QPoint drag_start_;
  int drag_angle_ = 0;

  QTabWidget* tabs_ = nullptr;
  ProgressWindow* progress_ = nullptr;
  QTimer* timer_ = nullptr;
  // General.
  QListWidget* team_list_ = nullptr;
  QPushButton* load_button_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* author_ = nullptr;
  QDateTimeEdit* date_ = nullptr;
  // Parameters.
  std::array<QSpinBox*, teamfile::kParamCount> param_spin_{};
  std::array<QSlider*, teamfile::kParamCount> param_bar_{};
  QPushButton* blood_ = nullptr;
  // Looks.
  std::array<QLineEdit*, teamfile::kFileCount> path_box_{};
  QButtonGroup* anim_group_ = nullptr;
  QButtonGroup* part_group_ = nullptr;
  FramePreview* anim_preview_ = nullptr;
  QSlider* anim_zoom_ = nullptr;
  QLabel* anim_frame_label_ = nullptr;
  QSlider* speed_ = nullptr;
  QCheckBox* show_bomb_ = nullptr;
  QCheckBox* show_hit_ = nullptr;
  QCheckBox* show_hold_ = nullptr;
  QLineEdit *bomb_x_ = nullptr, *bomb_y_ = nullptr, *bomb_angle_ = nullptr;
  QLineEdit *hit_x_ = nullptr, *hit_y_ = nullptr, *push_dx_ = nullptr, *push_dy_ = nullptr, *action_frame_ = nullptr;
  QLabel* push_strength_ = nullptr;
  QLineEdit* delay_ = nullptr;
  QLineEdit *hold_x_ = nullptr, *hold_y_ = nullptr, *hold_angle_ = nullptr;
  QLabel* idle_label_ = nullptr;
  QLineEdit *idle_first_ = nullptr, *idle_count_ = nullptr, *idle_delay_ = nullptr;
  QCheckBox* idle_loop_ = nullptr;
  std::vector<QWidget*> frame_dependent_;  // disabled while the animation has no picture
  // Body parts.
  FramePreview* part_preview_ = nullptr;
  QSlider* part_zoom_ = nullptr;
  QRadioButton* part_single_ = nullptr;
  QRadioButton* part_whole_ = nullptr;
  QLabel* part_size_ = nullptr;
  QLabel* part_count_ = nullptr;
  QLineEdit *part_x_ = nullptr, *part_y_ = nullptr, *part_frame_ = nullptr, *part_ax_ = nullptr, *part_ay_ = nullptr;
  QLabel *part_angle_ = nullptr, *part_distance_ = nullptr;
  // Bubbles.
  std::array<QComboBox*, teamfile::kBubbleListCount> bubble_box_{};
  QAction* undo_action_ = nullptr;
  QAction* redo_action_ = nullptr;
};
