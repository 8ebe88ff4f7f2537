// The key-capture window: a small borderless box over the main window that waits for one
// key. Every key is taken, Tab and Alt included; Escape cancels.
#pragma once
#include <QDialog>

class QLabel;

class KeyCaptureWindow : public QDialog {
  Q_OBJECT
 public:
  explicit KeyCaptureWindow(QWidget* parent);
  // Shows the window (modal to its parent, without blocking) for one binding.
  void start(int binding);
  int binding() const { return binding_; }

 signals:
  // A key went down: its DirectInput scan code for the binding.
  void captured(int binding, int dik);

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  int binding_ = -1;
};
