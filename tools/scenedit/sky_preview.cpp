/*
 * Works out a sky's top and bottom colours from the hour keys and paints them as a labelled
 * gradient. A swatch keeps only a pointer to the keys and its own hour or clock time; each paint
 * event calls sky_at() afresh and hands the result to paint_sky_swatch(). The keys must therefore
 * outlive the widget, and after editing them the owner has to request a repaint.
 */
#include "sky_preview.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

#include "common/delphi.h"
#include "qtkit/dialogs.h"

namespace {
uint8_t blend(uint8_t from, uint8_t to, double part) {
  const int64_t v = from + delphi::round(part * (static_cast<int>(to) - static_cast<int>(from)));
  return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255));
}
}  // namespace

SkyColours sky_at(const HourKeys& keys, int hour, int minutes) {
  // The double modulo also brings negative hours into range: -1 becomes 23.
  hour = ((hour % 24) + 24) % 24;
  minutes = std::clamp(minutes, 0, 59);
  // The key at or before the hour, at most one turn of the clock back.
  int back = 0;
  while (back < 24 && !keys[static_cast<size_t>((hour - back + 24) % 24)].enabled) ++back;
  if (back == 24) return SkyColours{};  // no key: black
  const int p = (hour - back + 24) % 24;
  // The first key after the hour; with one key only, that key again.
  int ahead = 1;
  while (ahead < 24 && !keys[static_cast<size_t>((hour + ahead) % 24)].enabled) ++ahead;
  const int n = (hour + ahead) % 24;
  // Adding 24 keeps the span right across midnight. With keys at 22 and 4, 1:30 gives back 3, p
  // 22, n 4, span 6 and part 3.5 / 6, about 0.58.
  int span = (n - p + 24) % 24;
  // A lone key is its own successor, so the span is 0; 1 avoids dividing by zero, and part no
  // longer matters because both ends are equal.
  if (span == 0) span = 1;
  const double part = (back + minutes / 60.0) / span;
  const ScenarioHourKey& a = keys[static_cast<size_t>(p)];
  const ScenarioHourKey& b = keys[static_cast<size_t>(n)];
  SkyColours c;
  for (size_t i = 0; i < 3; ++i) {
    c.top[i] = blend(a.top[i], b.top[i], part);
    c.bottom[i] = blend(a.bottom[i], b.bottom[i], part);
  }
  return c;
}

QString sky_colour_text(const std::array<uint8_t, 3>& rgb) { return qtkit::colour_hex(QColor(rgb[0], rgb[1], rgb[2])); }

void paint_sky_swatch(QPainter& p, const QRect& r, bool enabled, const SkyColours& c, const QString& label) {
  p.save();
  if (!enabled) {
    p.fillRect(r, QApplication::palette().color(QPalette::Window));
    p.fillRect(r, QBrush(QColor(150, 150, 150), Qt::BDiagPattern));
  } else {
    const int h = std::max(1, r.height());
    // The last row stops just short of the bottom colour: at height 121, a channel going from 0 to
    // 255 ends at 253.
    for (int y = 0; y < r.height(); ++y) {
      int ch[3];
      for (size_t i = 0; i < 3; ++i)
        ch[i] = static_cast<int>(std::clamp<int64_t>(
            delphi::round(static_cast<double>(y) / h * (c.bottom[i] - c.top[i]) + c.top[i]), 0, 255));
      p.setPen(QColor(ch[0], ch[1], ch[2]));
      p.drawLine(r.left(), r.top() + y, r.right(), r.top() + y);
    }
  }
  QFont bold = p.font();
  bold.setBold(true);
  p.setFont(bold);
  const QFontMetrics fm(bold);
  // drawText() takes the baseline, hence the added ascent.
  const QPoint at(r.left() + 4, r.top() + 4 + fm.ascent());
  p.setPen(Qt::white);
  p.drawText(at + QPoint(1, 1), label);
  p.setPen(Qt::black);
  p.drawText(at, label);
  if (enabled) {
    QFont small = p.font();
    small.setBold(false);
    // A font sized in pixels reports -1 points, so the minimum of 6 also covers that case.
    small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
    p.setFont(small);
    const QFontMetrics sm(small);
    const QString top = sky_colour_text(c.top);
    const QString bottom = sky_colour_text(c.bottom);
    // One label line lower, so that the text does not run into the label on a narrow swatch.
    const QPoint tp(r.right() - 3 - sm.horizontalAdvance(top), r.top() + 3 + sm.ascent() + fm.height());
    const QPoint bp(r.right() - 3 - sm.horizontalAdvance(bottom), r.bottom() - 3 - sm.descent());
    for (const auto& [text, pos] : {std::pair{top, tp}, std::pair{bottom, bp}}) {
      p.setPen(QColor(255, 255, 0));
      p.drawText(pos + QPoint(1, 1), text);
      p.setPen(Qt::black);
      p.drawText(pos, text);
    }
  }
  p.restore();
}

SkySwatch::SkySwatch(const HourKeys* keys, QWidget* parent) : QWidget(parent), keys_(keys) {}

void SkySwatch::set_time(int hour, int minutes) {
  time_hour_ = hour;
  time_minutes_ = minutes;
  update();
}

void SkySwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (hour_ >= 0) {
    // An enabled hour is its own key with part 0, so its swatch shows exactly the stored colours.
    const bool on = (*keys_)[static_cast<size_t>(hour_)].enabled != 0;
    paint_sky_swatch(p, rect(), on, sky_at(*keys_, hour_, 0), QStringLiteral("%1:00").arg(hour_, 2, 10, QLatin1Char('0')));
  } else {
    // Without any key the preview is black, still with its clock.
    paint_sky_swatch(p, rect(), true, sky_at(*keys_, time_hour_, time_minutes_),
                     QStringLiteral("%1:%2").arg(time_hour_).arg(time_minutes_, 2, 10, QLatin1Char('0')));
  }
}
