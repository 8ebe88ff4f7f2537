// Pictures of a tool's window, one for each tab, for documentation and for checking how
// the window looks: "--grab-tabs DIR" in the tools' command lines.
#pragma once
#include <QString>
#include <QStringList>

class QTabWidget;
class QWidget;

namespace qtkit {

// The directory after "--grab-tabs", or "" when the option is not given.
QString grab_dir_from_args(const QStringList& args);
// Shows each tab of the window in turn and saves the window as DIR/PREFIX-N.png (N from 1).
// Returns the files written; an empty list when the directory cannot be written.
QStringList grab_tabs(QWidget* window, QTabWidget* tabs, const QString& dir, const QString& prefix);

}  // namespace qtkit
