// Message boxes of the tools. Tests install a hook that records the messages instead of
// showing a modal box, so a program can be driven without anyone clicking "OK".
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

}  // namespace qtkit
