// What the content editors share beyond single widgets: the menus with saving, playing,
// undo and redo; the panel of saved files; the files' names and paths; text fields that
// keep the bytes they were read as.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QBoxLayout;
class QDateTimeEdit;
class QFormLayout;
class QLineEdit;
class QAction;
class QListWidget;
class QMainWindow;
class QMenu;
class QPushButton;
class QWidget;

namespace qtkit {

class History;

// File bytes as a QByteArray (for the history).
QByteArray to_qbytes(const std::vector<uint8_t>& v);
// The bytes of a text field: the bytes that were read while the form shows the same text
// (so a file loads and saves byte for byte even where Windows-1250 cannot make the round
// trip through Unicode), else the text in Windows-1250.
std::string text_bytes(const QString& text, const std::string& kept);

// The names of the files of a game folder that match a pattern, without their extension,
// sorted without regard to case.
QStringList file_stems(const QString& game_dir, const char* folder, const char* pattern);
// Fills a list with names, keeping the selected name selected.
void refill(QListWidget* list, const QStringList& names);

// Writes a document as "FOLDER\NAME.EXT" (NAME.tmp, then renamed), the folder made when it
// is missing. A name that is not a safe file name is reported in a box ("<what> \"NAME\" nie
// może być nazwą pliku ...") and a failed write as "Blad przy zapisie pliku"; both false.
bool write_document(QWidget* parent, const QString& game_dir, const char* folder, const QString& name,
                    const char* extension, const QString& what, const std::vector<uint8_t>& bytes);
// Reads "FOLDER\NAME.EXT" and hands its bytes to parse, which says whether it took them.
// A missing file (or a name that is not a safe file name) is reported as "Nie ma takiego
// pliku", an unreadable or refused one as "Blad przy odczycie pliku"; both false.
bool read_document(QWidget* parent, const QString& game_dir, const char* folder, const QString& name,
                   const char* extension, const std::function<bool(const std::vector<uint8_t>&)>& parse);
// Selects the entry of a list with this name (letter case aside), when there is one.
void select_name(QListWidget* list, const QString& name);

// The window title "<program> - <document name>" ("bez nazwy" without one), with "*" while
// there are unsaved changes.
void show_document_title(QMainWindow* window, const QString& program, const QString& name, bool modified);

// "Cofnij" (Ctrl+Z) and "Ponów" (Ctrl+Y and Ctrl+Shift+Z, as desktops have it) added to a
// menu, named "akcjaCofnij" and "akcjaPonow"; the menu shows every key of each.
struct UndoActions {
  QAction* undo = nullptr;
  QAction* redo = nullptr;
};
UndoActions add_undo_actions(QMenu* menu, QWidget* window, const std::function<void()>& undo,
                             const std::function<void()>& redo);
// The same for a history, each enabled while there is a step to take.
UndoActions add_undo_actions(QMenu* menu, QWidget* window, History* history);

// The editors' menus: "Plik" with Zapisz (Ctrl+S), Zagraj (F9) and Zakończ, "Edycja" with
// Cofnij and Ponów of the history.
void add_editor_menus(QMainWindow* window, History* history, const std::function<void()>& save,
                      const std::function<void()>& play);

// The saved files with Zapisz, Wczytaj (enabled while a file is selected; a double click
// loads too) and Zagraj, as the editors' general tabs show them.
struct FilePanel {
  QListWidget* list = nullptr;
  QPushButton* save = nullptr;
  QPushButton* load = nullptr;
  QPushButton* play = nullptr;
};
FilePanel make_file_panel(QWidget* page, QBoxLayout* into, const QString& label, const char* list_name,
                          const QString& play_hint);

// The name, author and creation date rows every document has ("nnazwa", "nautor",
// "ndatastworzenia"), added to a form.
struct DocumentFields {
  QLineEdit* name = nullptr;
  QLineEdit* author = nullptr;
  QDateTimeEdit* created = nullptr;
};
DocumentFields make_document_fields(QWidget* page, QFormLayout* form, const QString& name_label,
                                    const QString& author_label);

// The "O programie" tab: the text (rich text) centred on the page.
QWidget* make_about_page(const QString& html);

}  // namespace qtkit
