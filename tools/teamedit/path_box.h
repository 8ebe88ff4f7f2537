// A box for a file's path that shows all of a long path it can: while it is not being
// edited, a path wider than the box is shortened in the middle ("Teams/Czer…/anim3.tga"),
// so that both where the file lies and its name stay in sight; the whole path is its
// tooltip and comes back for editing when the box takes the focus.
#pragma once
#include <QFocusEvent>
#include <QLineEdit>
#include <QResizeEvent>

class PathBox : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

  // The path shown (and its tooltip, `full`).
  void set_path(const QString& shown, const QString& full) {
    path_ = shown;
    setToolTip(full);
    show_path();
  }
  // What the box holds as a path: the typed text while it is being edited.
  QString path() const { return hasFocus() ? text() : path_; }

 protected:
  void focusInEvent(QFocusEvent* e) override {
    setText(path_);
    QLineEdit::focusInEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    path_ = text();
    QLineEdit::focusOutEvent(e);  // editingFinished takes the typed path first
    show_path();
  }
  void resizeEvent(QResizeEvent* e) override {
    QLineEdit::resizeEvent(e);
    show_path();
  }

 private:
  void show_path() {
    if (hasFocus()) {
      setText(path_);
      return;
    }
    // The room for text inside the frame and its margins.
    const int room = contentsRect().width() - textMargins().left() - textMargins().right() - 8;
    setText(fontMetrics().elidedText(path_, Qt::ElideMiddle, room));
    setCursorPosition(0);
  }

  QString path_;
};
