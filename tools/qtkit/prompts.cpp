/*
 * Asks questions and picks files and colours. Each request turns to its hook first and opens Qt's
 * dialog only when none is set. An empty path or an invalid colour means the same from both: the
 * choice was cancelled.
 */
#include "qtkit/prompts.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

namespace qtkit {
namespace {
QuestionHook& question_hook() {
  static QuestionHook h;
  return h;
}
FileHook& file_hook() {
  static FileHook h;
  return h;
}
ColourHook& colour_hook() {
  static ColourHook h;
  return h;
}
}  // namespace

void set_question_hook(QuestionHook h) { question_hook() = std::move(h); }
// An empty hook tests as false, so storing one brings the dialogs back.
void set_file_hook(FileHook h) { file_hook() = std::move(h); }
void set_colour_hook(ColourHook h) { colour_hook() = std::move(h); }

QMessageBox::StandardButton ask(QWidget* parent, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons) {
  if (question_hook()) return question_hook()({caption, text, buttons});
  QMessageBox box(QMessageBox::Question, caption, text, buttons, parent);
  // exec returns the value of the clicked standard button as an int.
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString choose_open_file(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
  if (file_hook()) return file_hook()({false, caption, dir, filter});
  return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString choose_save_file(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                         const QString& default_suffix) {
  QString name = file_hook() ? file_hook()({true, caption, dir, filter})
                             : QFileDialog::getSaveFileName(parent, caption, dir, filter);
  // Applies to a hook's answer too. With "anpst", "plan" becomes "plan.anpst" and "plan.txt"
  // stays. An empty name must stay empty, or a cancelled dialog would yield ".anpst".
  if (!name.isEmpty() && !default_suffix.isEmpty() && QFileInfo(name).suffix().isEmpty())
    name += QLatin1Char('.') + default_suffix;
  return name;
}

QColor choose_colour(QWidget* parent, const QColor& initial) {
  if (colour_hook()) return colour_hook()(initial);
  return QColorDialog::getColor(initial, parent);
}

}  // namespace qtkit
