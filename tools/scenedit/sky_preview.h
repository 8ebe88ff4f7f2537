// The sky of a scenario at any time of day, as the scenario editor previews it: the colours
// of the nearest enabled hour key at or before the hour, moved toward the next enabled key
// by the part of the span between them that has passed; drawn top to bottom as a gradient.
#pragma once
#include <QWidget>
#include <array>
#include <cstdint>

#include "common/scenario_file.h"

using HourKeys = std::array<ScenarioHourKey, 24>;

struct SkyColours {
  std::array<uint8_t, 3> top{};     // red, green, blue
  std::array<uint8_t, 3> bottom{};
};

// The colours at hour 0..23 plus minutes 0..59 (hour swatches pass 0). With no enabled
// hour the sky is black.
SkyColours sky_at(const HourKeys& keys, int hour, int minutes);

// A colour as the swatches print it, as the colour dialog shows it: "#RRGGBB".
QString sky_colour_text(const std::array<uint8_t, 3>& rgb);

// Paints a sky swatch into rect: the gradient (row y of h: Round(y / h x (bottom - top) +
// top) per channel), or, for a disabled hour, the window colour crossed out with grey
// diagonals; the label in bold black with a white copy at the top left; for an enabled
// one the two colours as text at the top right and bottom right (black with a yellow copy).
void paint_sky_swatch(QPainter& p, const QRect& rect, bool enabled, const SkyColours& c, const QString& label);

// One hour's swatch (110 x 121) or the main preview: repaints from the keys it is given.
class SkySwatch : public QWidget {
  Q_OBJECT
 public:
  SkySwatch(const HourKeys* keys, QWidget* parent = nullptr);
  // -1 for the main preview, which follows set_time().
  void set_hour(int hour) { hour_ = hour; update(); }
  void set_time(int hour, int minutes);
  int hour() const { return hour_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const HourKeys* keys_;
  int hour_ = -1;
  int time_hour_ = 12, time_minutes_ = 0;
};
