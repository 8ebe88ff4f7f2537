#include "qtkit/messages.h"

namespace qtkit {
namespace {
MessageHook& hook() {
  static MessageHook h;
  return h;
}
}  // namespace

void set_message_hook(MessageHook h) { hook() = std::move(h); }

void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text) {
  if (hook()) {
    hook()({icon, caption, text});
    return;
  }
  QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
  box.setWindowModality(parent && parent->isVisible() ? Qt::WindowModal : Qt::ApplicationModal);
  box.exec();
}

}  // namespace qtkit
