// The main window of a content editor around one document file: the undo history over the
// document's bytes, "*" in the title, the menus, and the flow of saving, loading and
// closing with the unsaved-changes question. An editor builds its form, then hands the
// window its name field, its list of files and the document's bytes.
#pragma once
#include <QMainWindow>
#include <QString>
#include <functional>
#include <vector>

class QCloseEvent;
class QLineEdit;
class QListWidget;

namespace qtkit {

class History;

class DocumentWindow : public QMainWindow {
  Q_OBJECT
 public:
  ~DocumentWindow() override;

  History* history() const { return history_; }
  bool modified() const;

  // Rebuilds the lists of files from the game directory.
  virtual void zroblistyplikow() = 0;
  // Writes the document under the name in the form; false after a message.
  virtual bool save() = 0;
  // Reads a document into the form; false after a message, the form unchanged.
  virtual bool load(const QString& name) = 0;

 public slots:
  void ZapiszClick();
  // Loads the file selected in the list, after the unsaved-changes question.
  void WczytajClick();
  // Saves, then starts the game on the document.
  virtual void ZagrajClick() = 0;

 protected:
  // program: the title's first part after the product's name ("Edytor misji"); what: the
  // kind of document the question names.
  DocumentWindow(const QString& game_dir, const QString& program, const QString& what, QWidget* parent);

  // Once the form exists: the title follows name_field, Wczytaj takes the selection of
  // files, and the history captures bytes() and puts earlier bytes back with restore().
  void set_document(QLineEdit* name_field, QListWidget* files, std::function<QByteArray()> bytes,
                    std::function<void(const QByteArray&)> restore);
  // After a change made by the user (not while the form is being filled).
  void edited(const QString& key = QString());
  void update_title();
  // Writes "FOLDER\NAME.EXT" under the name in the form; then the document is clean, the
  // lists are rebuilt and the file is selected. False after a message.
  bool save_document(const char* folder, const char* extension, const QString& what_name,
                     const std::vector<uint8_t>& bytes);
  // A document was read into the form: it is the history's clean start.
  void loaded();
  // True when the document may be left: nothing unsaved, or saved or discarded on asking.
  bool may_leave();
  void closeEvent(QCloseEvent* e) override;

  QString game_dir_;
  bool filling_ = false;  // the form is being filled from a document: no steps recorded

 private:
  QString program_;
  QString what_;
  History* history_ = nullptr;
  QLineEdit* name_field_ = nullptr;
  QListWidget* files_ = nullptr;
};

}  // namespace qtkit
