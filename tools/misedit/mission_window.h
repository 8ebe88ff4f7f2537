// The mission editor's window: a mission file ".K6Mis" composed on five tabs (texts and
// reward; conditions, permissions and ammunition; the terrain preview with flags, regions
// and characters; the team rows; the character rows) and saved to "Missions\". Controls
// carry the names of the fields they edit as objectName. Every edit can be undone; "*" in
// the title marks unsaved changes.
#pragma once
#include <QPointF>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

#include "common/mission_file.h"
#include "qtkit/document_window.h"
#include "terrain_preview.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class QToolButton;
namespace qtkit {
class ZoomView;
}  // namespace qtkit

class MissionWindow : public qtkit::DocumentWindow {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "Edytor misji";
  static constexpr const char* kRandomMusic = "[ LOSOWA ]";
  // The preview's tools: none, a flag of kind tool - 1, the first or second corner of a
  // good or bad region, a character, dragging.
  enum Tool {
    kNoTool = 0, kFlagTool = 1, kGoodFirst = 5, kGoodSecond = 6, kBadFirst = 7, kBadSecond = 8,
    kCharacterTool = 9, kDragging = 10,
  };

  explicit MissionWindow(const QString& game_dir, QWidget* parent = nullptr);
  ~MissionWindow() override;

  QTabWidget* pages() const { return pages_; }
  qtkit::ZoomView* preview() const { return podgter_; }

  // The form as a mission record, and the form filled from one (the terrain preview is not
  // touched).
  MissionFile mission() const;
  void set_mission(const MissionFile& m);
  const PreviewTerrain& terrain() const { return terrain_; }
  const std::vector<MissionFlag>& flags() const { return flags_; }
  const std::vector<MissionRegion>& regions() const { return regions_; }
  const std::vector<MissionCharacter>& characters() const { return characters_; }
  // Characters the list can hold: the terrain's pool, or the default pool without one.
  int capacity() const;
  int tool() const { return tool_; }
  void set_tool(int tool);
  QString info_text() const;

  // Rebuilds the lists of missions, terrains and music from the game directory.
  void zroblistyplikow() override;
  // Writes "Missions\" + the name + ".K6Mis"; false (after a message) without a terrain,
  // with a name that is not a file name, or when the file cannot be written.
  bool save() override;
  // Reads a mission into the form and shows its terrain; false (after a message, the form
  // unchanged) when the file is missing or damaged. A missing terrain is reported too.
  bool load(const QString& name) override;
  // Shows a terrain and makes it the mission's; false (after a message) when unreadable.
  bool choose_terrain(const QString& name);

  // The preview's mouse, in terrain coordinates (the view calls them; tests may too).
  void preview_pressed(QPointF at, Qt::MouseButton button);
  void preview_moved(QPointF at);
  void preview_released(QPointF at, Qt::MouseButton button);

 public slots:
  // Saves, then starts the game on the mission.
  void ZagrajClick() override;
  void ustawwszystkieClick();

 private:
  struct Condition {
    QCheckBox* box = nullptr;
    QSpinBox* count = nullptr;
    QSpinBox* team = nullptr;  // shows the team 1..10
  };
  enum class Hit { None, Flag, Region, Character };

  QWidget* make_general_tab();
  QWidget* make_conditions_tab();
  QWidget* make_preview_tab();
  QWidget* make_teams_tab();
  QWidget* make_characters_tab();
  QWidget* make_about_tab();
  Condition make_condition(QWidget* parent, const QString& text, const QString& name, bool count, bool team,
                           bool time);
  void update_condition(const Condition& c, bool time);
  void update_tools_enabled();
  // Selects a tune of the list ("[ LOSOWA ]" for none), adding one that is not there.
  void select_music(const QString& name);
  void refresh_preview();
  void refresh_character_grid();
  void refresh_team_colour(int row);
  void set_team_cell(int row, int column, const QString& text);
  void team_cell_changed(int row, int column);
  void character_cell_changed(int row, int column);
  void ammo_cell_changed(int row, int column);
  void pick_team_colour(int row);
  void paint_overlay(QPainter& p, double zoom);
  Hit hit_test(QPointF at, int* index) const;
  void end_drag();
  void delete_object(Hit kind, int index);
  void restore(const QByteArray& bytes);
  void show_terrain(const PreviewTerrain& t);
  void drop_characters_past_capacity(bool tell);

  QStringList team_files_;  // the team files the team column offers
  QString terrain_name_;  // the mission's terrain (kept when its file is missing)
  PreviewTerrain terrain_;
  std::vector<MissionFlag> flags_;
  std::vector<MissionRegion> regions_;
  std::vector<MissionCharacter> characters_;
  std::array<int32_t, kMissionTeams> colours_ = kMissionDefaultColours;
  double created_ = 0;
  double time_limit_ = 0;
  int32_t controlled_ = 0;  // as stored; the spin shows it within the pool
  // Bytes as read, kept while the form shows the same text (Windows-1250 round trip).
  struct Kept {
    std::string terrain, name, author, description, music;
    std::array<std::string, kMissionTeams> teams;
  } kept_;

  int tool_ = kNoTool;
  Hit drag_kind_ = Hit::None;
  int drag_index_ = -1;
  QPointF drag_offset_;
  QPointF cursor_{-1000, -1000};
  bool cursor_inside_ = false;

  QTabWidget* pages_ = nullptr;
  // Ogólne
  QListWidget* listamisji_ = nullptr;
  QPushButton* zapisz_ = nullptr;
  QLineEdit* nnazwa_ = nullptr;
  QLineEdit* nautor_ = nullptr;
  QDateTimeEdit* ndatastworzenia_ = nullptr;
  QPlainTextEdit* nopis_ = nullptr;
  QLineEdit* nnagroda_ = nullptr;
  QComboBox* nmuzyka_ = nullptr;
  // Warunki misji
  std::array<Condition, 5> lose_{};
  std::array<Condition, 5> win_{};
  QCheckBox* njestczas_ = nullptr;
  QTimeEdit* nileczasu_ = nullptr;
  QCheckBox* nsterowanie_ = nullptr;
  QSpinBox* nsterowanapostac_ = nullptr;
  std::array<QCheckBox*, 6> permissions_{};
  QSpinBox* nczestpaczek_ = nullptr;
  QTableWidget* namunicja_ = nullptr;
  QSpinBox* ustawwszystkie_ile_ = nullptr;
  QSpinBox* nbrondomyslna_ = nullptr;
  int default_weapon_ = 0;
  // Podgląd terenu
  QListWidget* lista_terenow_ = nullptr;
  std::array<QToolButton*, 7> tool_buttons_{};  // four flags, good and bad region, character
  QSpinBox* dodajpostaczgrupy_ = nullptr;
  QLabel* info_ = nullptr;
  qtkit::ZoomView* podgter_ = nullptr;
  std::vector<QWidget*> terrain_tools_;
  // Drużyny, Kolesie
  QTableWidget* ndruzyny_ = nullptr;
  QTableWidget* nkolesie_ = nullptr;
};
