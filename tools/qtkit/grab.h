// Pictures of a tool's window, one for each page, for documentation and for checking how
// the window looks: "--grab-tabs DIR" in the tools' command lines.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QTabWidget;
class QWidget;

namespace qtkit {

// Shows each of `count` pages in turn (`show(i)`) and saves the window as
// DIR/PREFIX-N.png (N from 1). Returns the files written; an empty list when the
// directory cannot be written.
QStringList grab_pages(QWidget* window, int count, const std::function<void(int)>& show, const QString& dir,
                       const QString& prefix);
// The pages are the tabs.
QStringList grab_tabs(QWidget* window, QTabWidget* tabs, const QString& dir, const QString& prefix);

}  // namespace qtkit
