/*
 * Shows the tools' message boxes and questions, with Polish captions on the question buttons. A
 * set hook is called before any box is built, and its answer is returned as a click would be. The
 * question about unsaved changes goes through ask as well, so may_leave acts on a hook's answer in
 * the same way.
 */
#include "qtkit/messages.h"

#include <QAbstractButton>

namespace qtkit {
namespace {
// Built on first use, so a hook can be set whatever the order in which globals are constructed.
MessageHook& message_hook() {
  static MessageHook h;
  return h;
}
QuestionHook& question_hook() {
  static QuestionHook h;
  return h;
}

const char* polish_caption(QMessageBox::StandardButton b) {
  switch (b) {
    case QMessageBox::Yes: return "Tak";
    case QMessageBox::No: return "Nie";
    case QMessageBox::Save: return "Zapisz";
    case QMessageBox::Discard: return "Nie zapisuj";
    case QMessageBox::Cancel: return "Anuluj";
    // Null leaves the button with the text Qt gave it.
    default: return nullptr;
  }
}
}  // namespace

void set_message_hook(MessageHook h) { message_hook() = std::move(h); }
void set_question_hook(QuestionHook h) { question_hook() = std::move(h); }

void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
  if (message_hook()) {
    message_hook()({icon, caption, text});
    return;
  }
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  // Return and Escape both close it.
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  // A window-modal box blocks only the windows it belongs to; without a visible parent the whole
  // application is blocked instead.
  box.setWindowModality(parent && parent->isVisible() ? Qt::WindowModal : Qt::ApplicationModal);
  box.exec();
}

QMessageBox::StandardButton ask(QWidget* parent, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def) {
  if (question_hook()) return question_hook()({caption, text, buttons});
  QMessageBox box(QMessageBox::Question, caption, text, buttons, parent);
  box.setDefaultButton(def);
  // Escape answers as closing the box does: Cancel where it is offered, else No.
  box.setEscapeButton(buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::No);
  for (QAbstractButton* b : box.buttons()) {
    if (const char* c = polish_caption(box.standardButton(b))) b->setText(QString::fromUtf8(c));
  }
  box.setWindowModality(parent && parent->isVisible() ? Qt::WindowModal : Qt::ApplicationModal);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  // No button was recorded when the box closed, so the default stands as the answer.
  if (!clicked) return def;
  return box.standardButton(clicked);
}

QMessageBox::StandardButton ask_save_changes(QWidget* parent, const QString& what) {
  return ask(parent, QStringLiteral("pytanie"),
             QString::fromUtf8("%1 ma niezapisane zmiany. Zapisać je?").arg(what),
             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
}

bool may_leave(QWidget* parent, bool modified, const QString& what, const std::function<bool()>& save) {
  if (!modified) return true;
  switch (ask_save_changes(parent, what)) {
    // The result of save decides: when it fails, the caller must stay with the document.
    case QMessageBox::Save: return save();
    case QMessageBox::Discard: return true;
    // Cancel, and any answer that was not offered, keeps the document open.
    default: return false;
  }
}

}  // namespace qtkit
