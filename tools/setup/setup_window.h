// Setup's window: the general configuration "K6konfig.kfg" edited on five tabs, saved with
// "Zapisz i zakończ". Controls carry the names of the file's fields as objectName.
#pragma once
#include <QDialog>
#include <array>

#include "common/config.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class KeyCaptureWindow;

class SetupWindow : public QDialog {
  Q_OBJECT
 public:
  // The window title: the game's title and " - Konfiguracja".
  static constexpr const char* kGameTitle = "Arena";
  static constexpr int kPoolCount = 12;

  // Reads the file of game_dir at once (a missing or damaged file is reported in a box).
  explicit SetupWindow(const QString& game_dir, QWidget* parent = nullptr);

  QString config_path() const;
  // Reads the file into the controls; false when it is missing or damaged.
  bool wczytaj_kfg();
  // Writes the controls to the file; false (after a message) when it cannot be written.
  bool zapisz_kfg();
  // The configuration the controls show. Lists without a valid selection give the values
  // that were read.
  GeneralConfig config() const;
  void set_config(const GeneralConfig& c);
  // The default bindings, shown on the buttons.
  void ustawieniadomyslneklawiszy();
  const std::array<uint8_t, kKeyBindingCount>& key_bindings() const { return keys_; }
  KeyCaptureWindow* capture_window() const { return capture_; }
  QTabWidget* pages() const { return pages_; }

 public slots:
  void bokClick();
  void SpeedButton1Click();
  void ButPrzywrocDomyslneClick();
  void KlawiszClick(int binding);

 private:
  QWidget* make_graphics_tab();
  QWidget* make_details_tab();
  QWidget* make_sound_tab();
  QWidget* make_keys_tab();
  QWidget* make_about_tab();
  void refresh_key_buttons();
  void key_captured(int binding, int dik);

  QString game_dir_;
  GeneralConfig loaded_;  // what the file held (or the defaults)
  std::array<uint8_t, kKeyBindingCount> keys_{};
  QTabWidget* pages_ = nullptr;
  QComboBox* grozdzielczosc_ = nullptr;
  QComboBox* gbitdepth_ = nullptr;
  QComboBox* grefresz_ = nullptr;
  QComboBox* gbitdepthtex_ = nullptr;
  QCheckBox* gaa_ = nullptr;
  QCheckBox* gdither_ = nullptr;
  QCheckBox* gvsync_ = nullptr;
  QCheckBox* gfullscr_ = nullptr;
  QCheckBox* gtripbuf_ = nullptr;
  std::array<QSpinBox*, kPoolCount> pools_{};
  QCheckBox* dwylaczdzwieki_ = nullptr;
  QCheckBox* dwylaczmuzyke_ = nullptr;
  QSpinBox* dilekanalow_ = nullptr;
  std::array<QPushButton*, kKeyBindingCount> key_buttons_{};
  KeyCaptureWindow* capture_ = nullptr;
};
