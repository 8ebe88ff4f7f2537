// A saved full terrain as the mission editor shows it: the picture with transparent pixels
// in the window's colour and a checkerboard of that colour over the air of the mask (where
// nothing collides); its size, the character pool's capacity the file gives, and the
// placed entrances.
#pragma once
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <vector>

struct PreviewTerrain {
  QString name;
  QImage image;  // RGB32, width x height
  int width = -1, height = -1;  // -1: no terrain
  int capacity = 0;             // character records of the file's pool (its maximum + 1)
  std::vector<QPoint> entrances;  // placed entrances 1..count
  bool loaded() const { return width >= 0; }
};

enum class TerrainLoad { Ok, Missing, Damaged };

// Reads "Terrains\" + name + ".k6ter" below game_dir.
TerrainLoad load_preview_terrain(const QString& game_dir, const QString& name, const QColor& face,
                                 PreviewTerrain& out);
