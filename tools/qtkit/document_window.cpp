/*
 * Ties a form, its undo history and its file list into one flow of editing, saving, loading and
 * closing. Derived windows must call set_document before saving or loading, because the history
 * and the name field are null until then. Edits go to the history, whose clean state drives the
 * title and the unsaved-changes question.
 */
#include "qtkit/document_window.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>

#include "qtkit/editor.h"
#include "qtkit/history.h"
#include "qtkit/messages.h"
#include "qtkit/tool_app.h"

namespace qtkit {

DocumentWindow::DocumentWindow(const QString& game_dir, const QString& program, const QString& what, QWidget* parent)
    : QMainWindow(parent), game_dir_(game_dir), program_(product_caption(program)), what_(what) {}

DocumentWindow::~DocumentWindow() = default;

bool DocumentWindow::modified() const { return history_ && !history_->is_clean(); }

void DocumentWindow::set_document(QLineEdit* name_field, QListWidget* files, std::function<QByteArray()> bytes,
                                  std::function<void(const QByteArray&)> restore) {
  name_field_ = name_field;
  files_ = files;
  // The window is the history's parent, so Qt deletes it with the window.
  history_ = new History(std::move(bytes), std::move(restore), this);
  history_->end_runs_on_focus_change();
  connect(history_, &History::clean_changed, this, [this] { update_title(); });
  connect(name_field_, &QLineEdit::textChanged, this, [this] {
    // The step is recorded before the title is redrawn, so that the title reads the state after
    // this edit.
    edited(QStringLiteral("nnazwa"));
    update_title();
  });
  add_editor_menus(this, history_, [this] { ZapiszClick(); }, [this] { ZagrajClick(); });
}

void DocumentWindow::edited(const QString& key) {
  if (filling_ || !history_) return;
  history_->record(key);
}

void DocumentWindow::update_title() {
  if (name_field_) show_document_title(this, program_, name_field_->text(), modified());
}

bool DocumentWindow::save_document(const char* folder, const char* extension, const QString& what_name,
                                   const std::vector<uint8_t>& bytes) {
  const QString name = name_field_->text();
  if (!write_document(this, game_dir_, folder, name, extension, what_name, bytes)) return false;
  // Reached only after a successful write; a failed one leaves the document marked as modified.
  history_->mark_clean();
  zroblistyplikow();
  select_name(files_, name);
  update_title();
  return true;
}

void DocumentWindow::loaded() {
  history_->reset();
  update_title();
}

bool DocumentWindow::may_leave() {
  return qtkit::may_leave(this, modified(), what_, [this] { return save(); });
}

void DocumentWindow::ZapiszClick() { save(); }

void DocumentWindow::WczytajClick() {
  QListWidgetItem* it = files_ ? files_->currentItem() : nullptr;
  if (!it) return;
  // The name is copied before the question, because saving there can rebuild the list, which
  // destroys the item and moves the selection.
  const QString name = it->text();
  if (!may_leave()) return;
  load(name);
}

void DocumentWindow::closeEvent(QCloseEvent* e) {
  if (may_leave())
    e->accept();
  else
    e->ignore();
}

}  // namespace qtkit
