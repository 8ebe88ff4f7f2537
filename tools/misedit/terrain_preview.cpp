/*
 * Turns a saved terrain file into the picture, size, capacity and entrance list of the preview.
 * Everything is gathered in a local value and moved out at the end, so a missing or damaged file
 * leaves the caller's terrain as it was.
 */
#include "terrain_preview.h"

#include <QFile>
#include <algorithm>

#include "common/binstream.h"
#include "common/paths.h"
#include "common/terrain_file.h"
#include "qtkit/util.h"

TerrainLoad load_preview_terrain(const QString& game_dir, const QString& name, const QColor& face,
                                 PreviewTerrain& out) {
  const std::string file_name = QFile::encodeName(name).toStdString();
  const std::string game_path = terrain_file::full_path(file_name);
  const std::string dir = qtkit::local_path(game_dir);
  if (game_path.empty() || !paths::exists(dir, game_path)) return TerrainLoad::Missing;
  std::vector<uint8_t> bytes;
  if (!read_file(paths::resolve(dir, game_path), bytes, terrain_file::kMaxFileSize)) return TerrainLoad::Damaged;
  terrain_file::Full full;
  if (!terrain_file::parse_full(bytes.data(), bytes.size(), full)) return TerrainLoad::Damaged;
  const int w = full.head.width, h = full.head.height;
  PreviewTerrain t;
  t.name = name;
  t.width = w;
  t.height = h;
  t.capacity = static_cast<int>(full.characters.size());
  // A QImage without area is null, so a zero width or height still gets one pixel; the stored
  // width and height keep the real numbers.
  t.image = QImage(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
  t.image.fill(face);
  const QRgb face_rgb = face.rgb();
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(t.image.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const uint32_t px = full.head.picture[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      // The picture is stored by rows but the mask by columns: with w = 100 and h = 50, pixel (3,
      // 2) is picture[203] and mask[152].
      const bool air = full.head.mask[static_cast<size_t>(x) * static_cast<size_t>(h) + static_cast<size_t>(y)] == 0;
      if ((px >> 24) == 0 || (air && (x + y) % 2 == 0))
        line[x] = face_rgb;
      else
        line[x] = 0xFF000000u | (px & 0xFFFFFFu);
    }
  }
  // Entrances start at slot 1, and a negative count clamps to 0 and adds none.
  const int placed = std::clamp(full.entrance_count, 0, terrain_file::kMaxEntranceCount);
  for (int i = 1; i <= placed; ++i)
    t.entrances.emplace_back(full.entrances[static_cast<size_t>(i)].x, full.entrances[static_cast<size_t>(i)].y);
  out = std::move(t);
  return TerrainLoad::Ok;
}
