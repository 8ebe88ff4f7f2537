/*
 * Holds the parts that the content editors share: named document files read and written below the
 * game directory, list handling, menus and ready-made groups of widgets. Reading and writing check
 * the name first, report failures in a message box and return false, so callers just stop. The
 * widget builders give their widgets object names by which they can be found, and leave the save,
 * load and play buttons for the caller to connect.
 */
#include "qtkit/editor.h"

#include <QAction>
#include <QBoxLayout>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "common/binstream.h"
#include "common/paths.h"
#include "qtkit/history.h"
#include "qtkit/messages.h"
#include "qtkit/util.h"

namespace qtkit {

QByteArray to_qbytes(const std::vector<uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

std::string text_bytes(const QString& text, const std::string& kept) {
  // Unedited text keeps its stored bytes, so bytes that would not survive decoding and encoding
  // again are not altered by a plain save.
  if (from_cp1250(kept) == text) return kept;
  return to_cp1250(text);
}

QStringList file_stems(const QString& game_dir, const char* folder, const char* pattern) {
  QStringList out;
  for (const std::string& f : paths::list(local_path(game_dir), folder, pattern)) {
    QString n = QFile::decodeName(QByteArray::fromStdString(f));
    const int dot = n.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes, so "a.b.ext" becomes "a.b", and a name that merely starts with
    // a dot stays whole.
    if (dot > 0) n.truncate(dot);
    out << n;
  }
  return out;
}

void refill(QListWidget* list, const QStringList& names) {
  // The text is copied first because clear() deletes the items. The selection comes back only if
  // the same name, in the same case, is still listed.
  const QString current = list->currentItem() ? list->currentItem()->text() : QString();
  list->clear();
  list->addItems(names);
  const int row = names.indexOf(current);
  if (!current.isEmpty() && row >= 0) list->setCurrentRow(row);
}

namespace {
// Scenario and mission files are small; anything larger is not one of them.
constexpr size_t kMaxDocumentSize = 64u << 20;

std::string game_path_of(const char* folder, const std::string& file_name, const char* extension) {
  // The extension is appended as it is, so it has to bring its own dot.
  return std::string(folder) + "\\" + file_name + extension;
}
}  // namespace

bool write_document(QWidget* parent, const QString& game_dir, const char* folder, const QString& name,
                    const char* extension, const QString& what, const std::vector<uint8_t>& bytes) {
  const std::string file_name = QFile::encodeName(name).toStdString();
  // The check comes before any path is built, so a refused name leaves no folder behind.
  if (!paths::is_safe_name(file_name)) {
    show_error(parent, QStringLiteral("Blad"),
               QString::fromUtf8("%1 \"%2\" nie może być nazwą pliku "
                                 "(nie może być pusta ani zawierać znaków \\ / : ani \"..\").")
                   .arg(what, name));
    return false;
  }
  const std::string dir = local_path(game_dir);
  // Creates the folder if it is not there yet. The result is not tested here; the write below
  // reports its own failure.
  QDir(game_dir).mkpath(QString::fromStdString(paths::resolve(dir, folder)));
  const std::string real = paths::resolve(dir, game_path_of(folder, file_name, extension));
  // An empty path means that the name could not be resolved, and it ends in the same message as a
  // failed write.
  if (real.empty() || !write_file_atomic(real, bytes)) {
    show_error(parent, QStringLiteral("Blad"), QStringLiteral("Blad przy zapisie pliku"));
    return false;
  }
  return true;
}

bool read_document(QWidget* parent, const QString& game_dir, const char* folder, const QString& name,
                   const char* extension, const std::function<bool(const std::vector<uint8_t>&)>& parse) {
  const std::string file_name = QFile::encodeName(name).toStdString();
  const std::string dir = local_path(game_dir);
  const std::string game_path = game_path_of(folder, file_name, extension);
  // A name that is not acceptable is reported just like a file that does not exist.
  if (!paths::is_safe_name(file_name) || !paths::exists(dir, game_path)) {
    show_error(parent, QStringLiteral("Blad"), QStringLiteral("Nie ma takiego pliku"));
    return false;
  }
  std::vector<uint8_t> bytes;
  // The parser runs only on bytes that were read in full, and its refusal gives the same message
  // as a read error. Whatever it changed before refusing is not undone here, so it should fill the
  // form last.
  if (!read_file(paths::resolve(dir, game_path), bytes, kMaxDocumentSize) || !parse(bytes)) {
    show_error(parent, QStringLiteral("Blad"), QStringLiteral("Blad przy odczycie pliku"));
    return false;
  }
  return true;
}

void select_name(QListWidget* list, const QString& name) {
  // MatchFixedString ignores case, so "Foo" also finds "foo"; without a match the selection stays.
  const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchFixedString);
  if (!found.isEmpty()) list->setCurrentItem(found.first());
}

void show_document_title(QMainWindow* window, const QString& program, const QString& name, bool modified) {
  // Qt shows the [*] mark as an asterisk while the window is modified and hides it otherwise. Both
  // texts go into one arg() call, so a "%1" typed in a name is not replaced in turn.
  window->setWindowTitle(QStringLiteral("%1 - %2[*]").arg(program,
                                                          name.isEmpty() ? QStringLiteral("bez nazwy") : name));
  window->setWindowModified(modified);
}

void add_editor_menus(QMainWindow* window, History* history, const std::function<void()>& save,
                      const std::function<void()>& play) {
  QMenu* file = window->menuBar()->addMenu(QStringLiteral("&Plik"));
  QAction* s = file->addAction(QStringLiteral("&Zapisz"));
  s->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  s->setObjectName(QStringLiteral("akcjaZapisz"));
  QObject::connect(s, &QAction::triggered, window, save);
  QAction* p = file->addAction(QStringLiteral("Za&graj"));
  p->setShortcut(QKeySequence(Qt::Key_F9));
  p->setObjectName(QStringLiteral("akcjaZagraj"));
  QObject::connect(p, &QAction::triggered, window, play);
  file->addSeparator();
  QAction* quit = file->addAction(QString::fromUtf8("Za&kończ"));
  // Quitting goes through close() and so through the window's closeEvent, where the
  // unsaved-changes question can still stop it.
  QObject::connect(quit, &QAction::triggered, window, &QWidget::close);
  add_undo_actions(window->menuBar()->addMenu(QStringLiteral("&Edycja")), window, history);
}

namespace {
QAction* key_action(QMenu* menu, QWidget* window, const char* name, const QString& text,
                    const QList<QKeySequence>& keys, const std::function<void()>& run) {
  QStringList shown;
  for (const QKeySequence& k : keys) shown << k.toString(QKeySequence::NativeText);
  // Text after a tab is what the menu prints as the keys: all of them, not the first only.
  QAction* a = menu->addAction(text + QLatin1Char('\t') + shown.join(QStringLiteral(", ")));
  a->setObjectName(QLatin1String(name));
  a->setShortcuts(keys);
  a->setShortcutContext(Qt::WindowShortcut);
  // The window is the connection's context, so the callback is dropped once the window is
  // destroyed.
  QObject::connect(a, &QAction::triggered, window, run);
  return a;
}
}  // namespace

UndoActions add_undo_actions(QMenu* menu, QWidget* window, const std::function<void()>& undo,
                             const std::function<void()>& redo) {
  UndoActions a;
  a.undo = key_action(menu, window, "akcjaCofnij", QStringLiteral("&Cofnij"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, undo);
  a.redo = key_action(menu, window, "akcjaPonow", QString::fromUtf8("&Ponów"),
                      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, redo);
  return a;
}

UndoActions add_undo_actions(QMenu* menu, QWidget* window, History* history) {
  const UndoActions a = add_undo_actions(menu, window, [history] { history->undo(); }, [history] { history->redo(); });
  QUndoStack* stack = history->stack();
  // The stack's signals tell only of changes, so the starting state is copied by hand. The history
  // must live as long as the actions, which hold a bare pointer to it.
  a.undo->setEnabled(stack->canUndo());
  a.redo->setEnabled(stack->canRedo());
  QObject::connect(stack, &QUndoStack::canUndoChanged, a.undo, &QAction::setEnabled);
  QObject::connect(stack, &QUndoStack::canRedoChanged, a.redo, &QAction::setEnabled);
  return a;
}

FilePanel make_file_panel(QWidget* page, QBoxLayout* into, const QString& label, const char* list_name,
                          const QString& play_hint) {
  FilePanel f;
  into->addWidget(new QLabel(label, page));
  f.list = new QListWidget(page);
  f.list->setObjectName(QLatin1String(list_name));
  into->addWidget(f.list, 1);
  auto* buttons = new QHBoxLayout;
  f.save = new QPushButton(QStringLiteral("Zapisz"), page);
  f.save->setObjectName(QStringLiteral("Zapisz"));
  f.load = new QPushButton(QStringLiteral("Wczytaj"), page);
  f.load->setObjectName(QStringLiteral("Wczytaj"));
  // Nothing is selected at first; the button follows the list's current item from here on.
  f.load->setEnabled(false);
  f.play = new QPushButton(QStringLiteral("Zagraj (F9)"), page);
  f.play->setObjectName(QStringLiteral("Zagraj"));
  f.play->setToolTip(play_hint);
  buttons->addWidget(f.save);
  buttons->addWidget(f.load);
  buttons->addWidget(f.play);
  into->addLayout(buttons);
  // The lambdas capture these pointers rather than the local panel, which is gone once the
  // function returns.
  QPushButton* load = f.load;
  QListWidget* list = f.list;
  QObject::connect(list, &QListWidget::currentItemChanged, load,
                   [load](QListWidgetItem* now) { load->setEnabled(now != nullptr); });
  // A double click presses the button instead of loading by itself, so both ways run the same
  // handler and a disabled button blocks both.
  QObject::connect(list, &QListWidget::itemDoubleClicked, load, [load] { load->click(); });
  return f;
}

DocumentFields make_document_fields(QWidget* page, QFormLayout* form, const QString& name_label,
                                    const QString& author_label) {
  DocumentFields f;
  f.name = new QLineEdit(page);
  // DocumentWindow records edits of the name under this same key.
  f.name->setObjectName(QStringLiteral("nnazwa"));
  f.author = new QLineEdit(page);
  f.author->setObjectName(QStringLiteral("nautor"));
  f.created = new QDateTimeEdit(page);
  f.created->setObjectName(QStringLiteral("ndatastworzenia"));
  f.created->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  f.created->setCalendarPopup(true);
  form->addRow(name_label, f.name);
  form->addRow(author_label, f.author);
  form->addRow(QStringLiteral("Data stworzenia"), f.created);
  return f;
}

QWidget* make_about_page(const QString& html) {
  // The page has no parent, so the caller owns it until it is put into another widget.
  auto* page = new QWidget;
  auto* box = new QVBoxLayout(page);
  auto* text = new QLabel(page);
  text->setObjectName(QStringLiteral("oprogramie"));
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  text->setText(html);
  // Equal stretches above and below keep the text in the vertical middle.
  box->addStretch(1);
  box->addWidget(text);
  box->addStretch(1);
  return page;
}

}  // namespace qtkit
