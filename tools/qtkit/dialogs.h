// Colour and file choosers of the tools. As with the message boxes, tests install hooks
// that answer them instead of a modal dialog.
#pragma once
#include <QColor>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace qtkit {

// Colours of the files' colour dialogs: red in bits 0-7, green 8-15, blue 16-23.
inline int32_t to_dialog_colour(const QColor& c) {
  return static_cast<int32_t>(static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
                              (static_cast<uint32_t>(c.blue()) << 16));
}
inline QColor from_dialog_colour(int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  return QColor(static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF));
}
// A colour as the tools print it, as the colour dialog shows it: "#RRGGBB".
QString colour_hex(const QColor& c);

using ColourHook = std::function<std::optional<QColor>(const QColor& initial)>;
void set_colour_hook(ColourHook hook);
// The chosen colour, or nothing when the dialog was cancelled.
std::optional<QColor> choose_colour(QWidget* parent, const QColor& initial, const QString& title = QString());

enum class FileDialog { Open, Save, Directory };
struct FileRequest {
  FileDialog kind;
  QString caption;
  QString start;   // directory or file the dialog starts in
  QString filter;  // "Obrazki TGA (*.tga)"
};
using FileHook = std::function<QString(const FileRequest&)>;
void set_file_hook(FileHook hook);
// The chosen path, or "" when cancelled.
QString choose_file(QWidget* parent, const FileRequest& request);

}  // namespace qtkit
