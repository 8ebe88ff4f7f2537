/*
 * Waits for one key press and reports its scan code for the binding given to start(). While the
 * window is shown it grabs the keyboard, and event() takes the key events before QDialog can act
 * on them. A usable code closes the window and then emits captured(); Escape closes it without
 * that signal.
 */
#include "key_capture.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "common/keys.h"
#include "qtkit/util.h"

KeyCaptureWindow::KeyCaptureWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Form2"));
  setFixedSize(288, 68);
  setWindowModality(Qt::WindowModal);
  setStyleSheet(QStringLiteral("KeyCaptureWindow { border: 2px solid palette(dark); }"));
  setAttribute(Qt::WA_StyledBackground);
  auto* text = new QLabel(
      QStringLiteral("Wciśnij wybrany klawisz dla tego zdarzenia lub wciśnij ESC by anulować."), this);
  text->setObjectName(QStringLiteral("Label1"));
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(10, 6, 10, 6);
  lay->addWidget(text);
  setFocusPolicy(Qt::StrongFocus);
}

void KeyCaptureWindow::start(int binding) {
  binding_ = binding;
  if (QWidget* p = parentWidget()) {
    QRect r = p->frameGeometry();
    move(r.center() - QPoint(width() / 2, height() / 2));
  }
  open();
  activateWindow();
  setFocus();
}

void KeyCaptureWindow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Every key goes to this window while it waits, wherever the focus was.
  if (QGuiApplication::platformName() != QLatin1String("offscreen") &&
      QGuiApplication::platformName() != QLatin1String("minimal"))
    grabKeyboard();
}

void KeyCaptureWindow::hideEvent(QHideEvent* e) {
  // Both accept() and reject() hide the window, so releasing the grab here covers either way out.
  releaseKeyboard();
  QDialog::hideEvent(e);
}

bool KeyCaptureWindow::event(QEvent* e) {
  // Keys must not reach shortcuts, focus navigation (Tab) or the dialog's own Escape and
  // Enter handling: every key is a candidate for the binding.
  if (e->type() == QEvent::ShortcutOverride) {
    // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of firing a
    // shortcut.
    e->accept();
    return true;
  }
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // A key held down since before the window opened keeps repeating and must not count as the
    // choice.
    if (k->isAutoRepeat()) return true;
    // Apart from Escape, a code outside 2 to 255 is swallowed and the window goes on waiting.
    const int dik = qtkit::dik_from_key_event(k);
    if (dik == keys::kEscape) {
      reject();
    } else if (dik >= 2 && dik <= 255) {
      // Copied first, because accept() emits signals of its own and a slot on them could call
      // start() and change binding_.
      const int b = binding_;
      accept();
      emit captured(b, dik);
    }
    return true;
  }
  if (e->type() == QEvent::KeyRelease) return true;
  return QDialog::event(e);
}
