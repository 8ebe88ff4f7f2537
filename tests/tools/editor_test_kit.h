// What the editors' tests share: a game directory of their own, the hooks that record
// messages and answer questions, colour choices and game starts, and small helpers.
#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "qtkit/dialogs.h"
#include "qtkit/launch.h"
#include "qtkit/messages.h"

inline QByteArray bytes_of(const std::vector<uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

inline QStringList items(QListWidget* l) {
  QStringList out;
  for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
  return out;
}

// With one edit made in a shown window: Ctrl+Z takes it back and each redo key, Ctrl+Y and
// Ctrl+Shift+Z, puts it back, and the "Edycja" menu names both. `state` is the document.
// Shows a window and waits until it has the keyboard (on X11 without a window manager too).
inline bool show_active(QWidget& window) {
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  window.activateWindow();
  window.raise();
  return QTest::qWaitForWindowActive(&window);
}

inline void check_redo_keys(QWidget& window, const std::function<QByteArray()>& state) {
  QVERIFY(show_active(window));
  const QByteArray edited = state();
  QAction* redo = window.findChild<QAction*>(QStringLiteral("akcjaPonow"));
  QVERIFY(redo);
  QVERIFY2(redo->text().contains(QStringLiteral("Ctrl+Y")) && redo->text().contains(QStringLiteral("Ctrl+Shift+Z")),
           qPrintable(redo->text()));
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  const QByteArray before = state();
  QVERIFY(before != edited);
  QTest::keyClick(&window, Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(state(), edited);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(state(), before);
  QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(state(), edited);
}

class EditorTestKit : public QObject {
 protected:
  std::vector<qtkit::Message> messages_;
  QStringList questions_;
  QMessageBox::StandardButton answer_ = QMessageBox::Yes;
  std::optional<QColor> colour_answer_;
  QStringList launched_;  // the program, then its arguments
  std::unique_ptr<QTemporaryDir> dir_;

  // Call from initTestCase.
  void install_hooks() {
    qtkit::set_message_hook([this](const qtkit::Message& m) { messages_.push_back(m); });
    qtkit::set_question_hook([this](const qtkit::Question& q) {
      questions_ << q.text;
      return answer_;
    });
    qtkit::set_colour_hook([this](const QColor&) { return colour_answer_; });
    qtkit::set_launch_hook([this](const QString& program, const QStringList& args) {
      launched_ = QStringList{program} + args;
      return true;
    });
  }
  // Call from init: a new, empty game directory and nothing recorded.
  void start_afresh() {
    messages_.clear();
    questions_.clear();
    launched_.clear();
    answer_ = QMessageBox::Yes;
    colour_answer_.reset();
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
  }

  QString game() const { return dir_->path(); }
  void put(const QString& rel, const QByteArray& bytes) const {
    QDir(game()).mkpath(QFileInfo(rel).path());
    QFile f(QDir(game()).filePath(rel));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray file(const QString& rel) const {
    QFile f(QDir(game()).filePath(rel));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  template <class T>
  static T* find(QWidget& w, const QString& name) {
    T* c = w.findChild<T*>(name);
    if (!c) qFatal("control %s not found", qPrintable(name));
    return c;
  }
};
