// The window shown while a team file is saved or loaded: the file name, a gauge, a
// read-only log and "OK", which (like closing) is possible only once the operation has
// ended, whether it succeeded or failed.
#pragma once
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class ProgressWindow : public QDialog {
  Q_OBJECT
 public:
  explicit ProgressWindow(QWidget* parent = nullptr);
  // "Zapisywanie pliku" or "Wczytywanie pliku".
  void begin(const QString& caption, const QString& file, qint64 total);
  void set_progress(qint64 done);
  void add_line(const QString& line);
  // The operation ended: OK and closing become possible.
  void finish();
  bool finished() const { return finished_; }
  QString log_text() const;
  QPushButton* ok_button() const { return ok_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  QLabel* file_ = nullptr;
  QProgressBar* gauge_ = nullptr;
  QPlainTextEdit* log_ = nullptr;
  QPushButton* ok_ = nullptr;
  qint64 total_ = 0;
  bool finished_ = true;
};
