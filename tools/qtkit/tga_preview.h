// Previews of the TGA pictures in "Objects\" (32-bit with alpha) and "Textures\" (24- or
// 32-bit): uncompressed true colour only, as the tools accept them. Transparent pixels show
// a grey and white 4 x 4 checkerboard; the others their colour. The header's identification
// field and colour map are skipped, the picture's origin corner is honoured, and a file
// shorter than its pixels or larger than the game takes is refused with a message.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

namespace qtkit {

enum class TgaUse { Object, Texture };
// How transparent pixels show: the checkerboard (an opaque RGB32 picture), or kept
// transparent (an ARGB32 picture, alpha 0 or 255) to be drawn over something else.
enum class TgaTransparency { Checkerboard, Keep };

struct TgaPreview {
  QImage image;   // RGB32 (ARGB32 when transparency is kept), empty when refused
  QString error;  // the message for the box captioned "Blad"
  bool ok() const { return error.isEmpty(); }
};

// The messages, in the order the checks are made.
QString tga_read_error();         // "Blad przy odczycie pliku": short, empty or unreadable
QString tga_depth_error(TgaUse);  // not 32-bit (objects) / not 24- or 32-bit (textures)
QString tga_compressed_error();   // not uncompressed true colour (image type 2)
QString tga_size_error();         // a side above the largest picture the game reads

TgaPreview tga_preview(const QByteArray& bytes, TgaUse use,
                       TgaTransparency transparency = TgaTransparency::Checkerboard);
TgaPreview load_tga_preview(const QString& path, TgaUse use,
                            TgaTransparency transparency = TgaTransparency::Checkerboard);

}  // namespace qtkit
