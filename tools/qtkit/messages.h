// Message boxes and questions of the tools. Tests install hooks that record the messages
// and answer the questions instead of showing a modal box, so a program can be driven
// without anyone clicking.
#pragma once
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace qtkit {

struct Message {
  QMessageBox::Icon icon;
  QString caption;
  QString text;
};
using MessageHook = std::function<void(const Message&)>;

// With a hook set, messages go to it and no box is shown; an empty hook restores the boxes.
void set_message_hook(MessageHook hook);

// A modal box with an OK button.
void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text);
inline void show_error(QWidget* parent, const QString& caption, const QString& text) {
  show_message(parent, QMessageBox::Critical, caption, text);
}

// A question and the buttons it offers; the hook returns the button pressed.
struct Question {
  QString caption;
  QString text;
  QMessageBox::StandardButtons buttons;
};
using QuestionHook = std::function<QMessageBox::StandardButton(const Question&)>;
void set_question_hook(QuestionHook hook);

// A modal question; returns the button pressed (the escape button, or def, when the box
// is closed otherwise). Yes, No, Save, Discard and Cancel carry Polish captions.
QMessageBox::StandardButton ask(QWidget* parent, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def);

// "Zapisać zmiany?" before a document with unsaved changes is left: Save, Discard or
// Cancel. `what` names the document in the text.
QMessageBox::StandardButton ask_save_changes(QWidget* parent, const QString& what);

// Runs the question when there are unsaved changes and acts on it: Save calls save (the
// leaving goes on only when it succeeds), Discard goes on, Cancel stays. Without unsaved
// changes it goes on at once.
bool may_leave(QWidget* parent, bool modified, const QString& what, const std::function<bool()>& save);

}  // namespace qtkit
