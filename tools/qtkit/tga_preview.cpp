/*
 * Decodes uncompressed true colour TGA bytes into a QImage, or returns an empty image with a
 * message. The checks go from the header to the length of the data, and the first that fails
 * decides the message. The pixel loop then reads without further tests, so it relies on all of
 * them having passed. load_tga_preview puts a limit on the file size in front of the same
 * decoding.
 */
#include "qtkit/tga_preview.h"

#include <QFile>

#include "common/image_io.h"

namespace qtkit {
namespace {
// Low byte first: 0x80 0x02 gives 128 + 512 = 640. The casts keep bytes above 127 from turning
// negative. The caller makes sure that at + 1 lies inside the array.
int u16_at(const QByteArray& b, int at) {
  return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8);
}
TgaPreview refused(const QString& why) { return TgaPreview{QImage(), why}; }
}  // namespace

QString tga_read_error() { return QStringLiteral("Blad przy odczycie pliku"); }

QString tga_depth_error(TgaUse use) {
  return use == TgaUse::Object ? QString::fromUtf8("Zła ilość kolorów. TGA musi być 32-bitowa.")
                               : QString::fromUtf8("Zła ilość kolorów. TGA musi być 24- lub 32-bitowa.");
}

QString tga_compressed_error() { return QString::fromUtf8("TGA nie może być skompresowana."); }

QString tga_size_error() {
  return QString::fromUtf8("Obrazek TGA jest za duży (najwyżej %1 x %1 pikseli).").arg(kMaxPictureSide);
}

TgaPreview tga_preview(const QByteArray& b, TgaUse use, TgaTransparency transparency) {
  if (b.size() < 18) return refused(tga_read_error());
  const int id_length = static_cast<uint8_t>(b[0]);
  const int colour_map_type = static_cast<uint8_t>(b[1]);
  const int image_type = static_cast<uint8_t>(b[2]);
  const int colour_map_length = u16_at(b, 5);
  const int colour_map_entry_bits = static_cast<uint8_t>(b[7]);
  const int width = u16_at(b, 12);
  const int height = u16_at(b, 14);
  const int bits = static_cast<uint8_t>(b[16]);
  const int descriptor = static_cast<uint8_t>(b[17]);

  const bool depth_ok = use == TgaUse::Object ? bits == 32 : (bits == 24 || bits == 32);
  if (!depth_ok) return refused(tga_depth_error(use));
  if (image_type != 2) return refused(tga_compressed_error());
  if (width == 0 || height == 0) return refused(tga_read_error());
  if (width > kMaxPictureSide || height > kMaxPictureSide) return refused(tga_size_error());

  qint64 at = 18 + id_length;
  // An entry takes whole bytes: 15 bits give (15 + 7) / 8 = 2.
  if (colour_map_type != 0) at += static_cast<qint64>(colour_map_length) * ((colour_map_entry_bits + 7) / 8);
  const int px = bits / 8;
  const qint64 need = static_cast<qint64>(width) * height * px;
  // Testing at first keeps the difference from going negative. Bytes after the pixels are allowed.
  if (at > b.size() || need > b.size() - at) return refused(tga_read_error());

  const bool top_first = (descriptor & 0x20) != 0;
  const bool right_first = (descriptor & 0x10) != 0;
  const bool keep = transparency == TgaTransparency::Keep;
  QImage img(width, height, keep ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  const auto* src = reinterpret_cast<const uint8_t*>(b.constData()) + at;
  for (int row = 0; row < height; ++row) {
    // Without the flag the file starts with the bottom row: at height 4, row 0 lands on y = 3.
    const int y = top_first ? row : height - 1 - row;
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int col = 0; col < width; ++col, src += px) {
      const int x = right_first ? width - 1 - col : col;
      const uint8_t alpha = px == 4 ? src[3] : 255;
      // Any alpha but 0 shows as fully opaque, and 24-bit pixels count as 255. The checkerboard
      // below follows picture coordinates, whatever the origin corner: in the top row x 0 to 3 is
      // white and 4 to 7 grey.
      if (alpha != 0)
        line[x] = qRgb(src[2], src[1], src[0]);
      else if (keep)
        line[x] = qRgba(0, 0, 0, 0);
      else
        line[x] = ((x / 4 + y / 4) % 2) ? qRgb(0xDF, 0xDF, 0xDF) : qRgb(0xFF, 0xFF, 0xFF);
    }
  }
  return TgaPreview{img, QString()};
}

TgaPreview load_tga_preview(const QString& path, TgaUse use, TgaTransparency transparency) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return refused(tga_read_error());
  // The largest picture the checks let through, with room for the header's extras.
  const qint64 limit = 18 + 255 + 65535LL * 4 + static_cast<qint64>(kMaxPictureSide) * kMaxPictureSide * 4;
  // Tested before readAll, so an oversized file is not loaded into memory.
  if (f.size() > limit) return refused(tga_size_error());
  return tga_preview(f.readAll(), use, transparency);
}

}  // namespace qtkit
