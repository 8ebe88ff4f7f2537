// Questions and choosers of the tools (yes/no questions, file names, colours). Tests install
// hooks that answer instead of a person, so a program can be driven without modal dialogs.
#pragma once
#include <QColor>
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace qtkit {

struct Question {
  QString caption;
  QString text;
  QMessageBox::StandardButtons buttons;
};
// With a hook set, questions go to it and its answer is taken; an empty hook restores the box.
using QuestionHook = std::function<QMessageBox::StandardButton(const Question&)>;
void set_question_hook(QuestionHook hook);
QMessageBox::StandardButton ask(QWidget* parent, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No);

struct FileRequest {
  bool save = false;  // a name to write (else one to read)
  QString caption;
  QString dir;        // the suggested folder or file
  QString filter;     // "Obrazek targa (*.tga)"
};
// The hook returns the chosen path, "" for a cancelled dialog.
using FileHook = std::function<QString(const FileRequest&)>;
void set_file_hook(FileHook hook);
QString choose_open_file(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
// default_suffix ("anpst") is appended when the typed name has no extension.
QString choose_save_file(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                         const QString& default_suffix);

// The hook returns the chosen colour, an invalid QColor for a cancelled dialog.
using ColourHook = std::function<QColor(const QColor& initial)>;
void set_colour_hook(ColourHook hook);
QColor choose_colour(QWidget* parent, const QColor& initial);

}  // namespace qtkit
