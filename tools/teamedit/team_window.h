// The team editor's window: the tabs of a team (general, parameters, looks, body parts,
// sounds, speech bubbles, about), the progress window of saving and loading, undo and redo,
// the unsaved-changes question and "Zagraj". Every message, question and file choice goes
// through qtkit and sounds through a SoundPlayer, so tests drive the window as a user.
#pragma once
#include <QMainWindow>
#include <QPointF>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "frame_strip.h"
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
class PathBox;
class ProgressWindow;
namespace qtkit {
class History;
class ZoomView;
}  // namespace qtkit

class TeamWindow : public QMainWindow {
  Q_OBJECT
 public:
  TeamWindow(const QString& game_dir, std::unique_ptr<SoundPlayer> player, QWidget* parent = nullptr);
  ~TeamWindow() override;

  TeamDoc& doc() { return doc_; }
  ProgressWindow* progress() { return progress_; }
  QTabWidget* pages() const { return tabs_; }
  qtkit::History* history() const { return history_; }
  // Shows the progress window modally after saving and loading (off in tests).
  void set_progress_modal(bool on) { progress_modal_ = on; }

  // The commands. Each asks its question first where the program does ("Czy chcesz ...").
  bool save_team(bool ask);
  // A file that cannot be read leaves the team being edited as it was.
  bool load_team(const QString& name, bool ask);
  void new_team(bool ask);
  bool play();
  // Chooses a picture or sound for slot file_index from a path (with the picture checks).
  bool take_file(int file_index, const QString& path);
  bool maybe_save();
  // Differs from the team as last saved, loaded or made new.
  bool dirty() const;
  void undo();
  void redo();
  // Shows the document in every control again.
  void refresh();

  int selected_anim() const { return anim_; }
  void select_anim(int a);
  int selected_part() const { return part_; }
  void select_part(int p);
  int idle_index() const { return idle_; }
  FrameStrip& anim_strip() { return anim_strip_; }
  FrameStrip& part_strip() { return part_strip_; }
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
  // Makes a change of the document and records it as an undo step; changes under the same
  // non-empty key in a row (typing into one box, one drag) are one step.
  void edit(const std::function<void()>& change, const QString& key = QString());
  // The document became another (loaded, made new): the undo history starts afresh.
  void start_history();
  void fill_team_list();
  void update_previews();
  void refresh_looks();
  void refresh_parts();
  void refresh_caption();
  // A slot's file as its box shows it: from the game directory when it lies there.
  QString shown_path(const std::string& local) const;
  void choose_file(int file_index);
  void preview_pressed(Qt::MouseButton b, QPoint f, QPointF canvas);
  void preview_dragged(Qt::MouseButtons b, QPointF canvas);
  void draw_anim_markers(QPainter& p, double zoom);
  void draw_part_markers(QPainter& p, double zoom);
  void tick();
  void clean_up_unpacked();

  QString game_dir_;
  std::string game_dir_local_;
  TeamDoc doc_;
  std::unique_ptr<SoundPlayer> player_;
  bool progress_modal_ = true;
  bool refreshing_ = false;
  qtkit::History* history_ = nullptr;
  int anim_ = 0, part_ = 0, idle_ = 0;
  int play_ticks_ = 0;
  bool play_idle_ = false;
  QPointF drag_start_;  // in the view's canvas pixels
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
  QLabel* blood_hex_ = nullptr;  // the colour as #RRGGBB
  // Looks.
  std::array<PathBox*, teamfile::kFileCount> path_box_{};
  QButtonGroup* anim_group_ = nullptr;
  QButtonGroup* part_group_ = nullptr;
  FrameStrip anim_strip_;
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
  FrameStrip part_strip_;
  QRadioButton* part_single_ = nullptr;
  QRadioButton* part_whole_ = nullptr;
  QLabel* part_size_ = nullptr;
  QLabel* part_count_ = nullptr;
  QLineEdit *part_x_ = nullptr, *part_y_ = nullptr, *part_frame_ = nullptr, *part_ax_ = nullptr, *part_ay_ = nullptr;
  QLabel *part_angle_ = nullptr, *part_distance_ = nullptr;
  // Bubbles.
  std::array<QComboBox*, teamfile::kBubbleListCount> bubble_box_{};
};
