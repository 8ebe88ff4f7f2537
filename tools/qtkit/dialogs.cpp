/*
 * Asks for colours and files through an installed hook or, when there is none, through Qt's modal
 * dialogs.
 */
#include "qtkit/dialogs.h"

#include <QColorDialog>
#include <QFileDialog>

namespace qtkit {
namespace {
ColourHook& colour_hook() {
  // Built on first use, so a hook can be set at any point of start-up. An empty function counts as
  // no hook, and setting one brings the dialogs back.
  static ColourHook h;
  return h;
}
FileHook& file_hook() {
  static FileHook h;
  return h;
}
}  // namespace

QString colour_hex(const QColor& c) { return c.name(QColor::HexRgb).toUpper(); }

void set_colour_hook(ColourHook h) { colour_hook() = std::move(h); }
void set_file_hook(FileHook h) { file_hook() = std::move(h); }

std::optional<QColor> choose_colour(QWidget* parent, const QColor& initial, const QString& title) {
  if (colour_hook()) return colour_hook()(initial);
  const QColor c = QColorDialog::getColor(initial, parent, title);
  // Qt reports a cancelled colour dialog as an invalid colour.
  if (!c.isValid()) return std::nullopt;
  return c;
}

QString choose_file(QWidget* parent, const FileRequest& r) {
  if (file_hook()) return file_hook()(r);
  switch (r.kind) {
    case FileDialog::Open: return QFileDialog::getOpenFileName(parent, r.caption, r.start, r.filter);
    case FileDialog::Save: return QFileDialog::getSaveFileName(parent, r.caption, r.start, r.filter);
    case FileDialog::Directory: return QFileDialog::getExistingDirectory(parent, r.caption, r.start);
  }
  return QString();
}

}  // namespace qtkit
