/*
 * Paints the mission preview's markers and the small pixmaps that show the same kinds of shape.
 * Flags, figures and entrances are laid out relative to the point they stand on, with y growing
 * downwards, so heights are negative numbers. The flag and character icons run the same painters
 * on a transparent pixmap, and save and restore keep pens, fonts and offsets from leaking into the
 * caller's painter.
 */
#include "preview_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace preview_art {

// Kinds outside 0 to 2 take the green of kind 3, so the result is a usable colour for every
// number.
QColor flag_colour(int kind) {
  switch (kind) {
    case 0: return QColor(220, 40, 40);
    case 1: return QColor(40, 80, 230);
    case 2: return QColor(240, 210, 30);
    default: return QColor(40, 190, 60);
  }
}

QColor region_colour(int kind) { return kind == 0 ? QColor(0x30, 0xFF, 0x30) : QColor(0xFF, 0x40, 0x30); }

void draw_flag(QPainter& p, int kind, const QPointF& foot) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(foot);
  // Kinds 1 and 3 hang. Together with the star test below, kind 2 is a planted collectable and
  // kind 3 a hanging one.
  const bool hanging = kind == 1 || kind == 3;
  // The pole: a shaded rod, pointed at the foot for planted flags, on a hook for hanging ones.
  QLinearGradient rod(-2, 0, 2, 0);
  rod.setColorAt(0, QColor(90, 60, 30));
  rod.setColorAt(0.5, QColor(200, 160, 110));
  rod.setColorAt(1, QColor(80, 50, 25));
  QPainterPath pole;
  if (hanging) {
    // The hanging rod ends 4 units above the foot point, where the planted one tapers down to it.
    pole.addRect(-1.5, -30, 3, 26);
  } else {
    pole.moveTo(-1.5, -30);
    pole.lineTo(1.5, -30);
    pole.lineTo(1.5, -4);
    pole.lineTo(0, 0);
    pole.lineTo(-1.5, -4);
    pole.closeSubpath();
  }
  p.setPen(QPen(QColor(30, 20, 10), 0.8));
  p.setBrush(rod);
  p.drawPath(pole);
  if (hanging) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 60, 60), 1.4));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so 180
    // * 16 is the upper half of the circle around the pole's top.
    p.drawArc(QRectF(-3, -33, 6, 6), 0, 180 * 16);
  }
  p.setPen(QPen(QColor(20, 20, 20), 0.8));
  p.setBrush(QColor(230, 190, 60));
  p.drawEllipse(QPointF(0, -30), 1.8, 1.8);
  // The cloth, waving, lit from the top left.
  const QColor c = flag_colour(kind);
  QPainterPath cloth;
  cloth.moveTo(1.5, -29);
  cloth.cubicTo(6, -31, 10, -26, 19, -28);
  cloth.lineTo(19, -18);
  cloth.cubicTo(10, -16, 6, -21, 1.5, -19);
  cloth.closeSubpath();
  QLinearGradient shade(1, -29, 19, -18);
  shade.setColorAt(0, c.lighter(140));
  shade.setColorAt(1, c.darker(140));
  p.setBrush(shade);
  p.setPen(QPen(c.darker(250), 0.9));
  p.drawPath(cloth);
  if (kind >= 2) {  // collectable: a white star on the cloth
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
      // Ten points 36 degrees apart, starting straight up, alternate between radius 3.6 and 1.6 to
      // make five tips: i = 0 gives (10, -27.1), i = 1 about (10.9, -24.8).
      const double a = i * M_PI / 5 - M_PI / 2;
      const double r = i % 2 ? 1.6 : 3.6;
      const QPointF pt(10 + r * std::cos(a), -23.5 + r * std::sin(a));
      if (i == 0)
        star.moveTo(pt);
      else
        star.lineTo(pt);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 0.6));
    p.setBrush(Qt::white);
    p.drawPath(star);
  }
  p.restore();
}

QPixmap flag_icon(int kind) {
  QPixmap pm(22, 34);
  // A new pixmap holds undefined pixels, so it is cleared before painting.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  // With the foot at x = 3 the hook's arc starts at 0 and the cloth, 19 units out, ends at 22, the
  // icon's width.
  draw_flag(p, kind, QPointF(3, 33));
  return pm;
}

namespace {
void draw_figure(QPainter& p, const QPointF& feet) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(feet);
  const QColor outline(25, 25, 25);
  // The limbs are stroked twice, dark at 2.6 and then light at 1.2, which leaves an outline of 0.7
  // on both sides. In the other order the dark strokes would cover the light ones.
  p.setPen(QPen(outline, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0, -9), QPointF(-3.5, 0));  // legs
  p.drawLine(QPointF(0, -9), QPointF(3.5, 0));
  p.drawLine(QPointF(0, -15), QPointF(-4, -10));  // arms
  p.drawLine(QPointF(0, -15), QPointF(4, -11));
  p.setPen(QPen(QColor(230, 230, 230), 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(0, -9), QPointF(-3.5, 0));
  p.drawLine(QPointF(0, -9), QPointF(3.5, 0));
  p.drawLine(QPointF(0, -15), QPointF(-4, -10));
  p.drawLine(QPointF(0, -15), QPointF(4, -11));
  QLinearGradient body(-3, -17, 3, -8);
  body.setColorAt(0, QColor(240, 240, 240));
  body.setColorAt(1, QColor(150, 150, 160));
  p.setPen(QPen(outline, 0.9));
  p.setBrush(body);
  // The body is painted after the limbs to hide the joints at y = -9 and y = -15.
  p.drawRoundedRect(QRectF(-2.8, -17, 5.6, 9), 2, 2);
  QRadialGradient head(QPointF(-1, -21), 4);
  head.setColorAt(0, QColor(255, 226, 196));
  head.setColorAt(1, QColor(205, 150, 110));
  p.setBrush(head);
  p.drawEllipse(QPointF(0, -20), 3.3, 3.3);
  p.restore();
}
}  // namespace

QPixmap character_icon() {
  QPixmap pm(14, 24);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  draw_figure(p, QPointF(7, 23));
  return pm;
}

QPixmap region_icon(int kind) {
  QPixmap pm(22, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  const QColor c = region_colour(kind);
  QColor fill = c;
  fill.setAlpha(60);
  p.setBrush(fill);
  p.setPen(QPen(c.darker(130), 2));
  // Half of the 2-wide pen falls outside the rectangle, so the frame spans 1 to 21 by 1 to 15 and
  // fits the 22 x 16 pixmap.
  p.drawRect(QRectF(2, 2, 18, 12));
  return pm;
}

void draw_character(QPainter& p, const QPointF& at, const QColor& team, const QString& label) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QColor fill = team;
  fill.setAlpha(200);
  p.setPen(QPen(team.darker(200), 1));
  p.setBrush(fill);
  p.drawEllipse(at + QPointF(0, -10), 8, 11);
  draw_figure(p, at);
  QFont f = p.font();
  f.setPixelSize(10);
  f.setBold(true);
  p.setFont(f);
  const QPointF text = at + QPointF(9, -12);
  p.setPen(Qt::black);
  // The black copy, one unit right and down, is a shadow that keeps the white label readable on
  // bright ground, so it must come first.
  p.drawText(text + QPointF(1, 1), label);
  p.setPen(Qt::white);
  p.drawText(text, label);
  p.restore();
}

void draw_region(QPainter& p, const QRectF& r, int kind, int number) {
  p.save();
  const QColor c = region_colour(kind);
  QColor fill = c;
  fill.setAlpha(40);
  p.setBrush(fill);
  p.setPen(QPen(c, 2));
  p.drawRect(r);
  QFont f = p.font();
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(r.topLeft() + QPointF(5, 14), QString::number(number));
  p.setPen(c);
  p.drawText(r.topLeft() + QPointF(4, 13), QString::number(number));
  p.restore();
}

void draw_entrance(QPainter& p, const QPointF& at, int number) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath arch;
  arch.moveTo(at + QPointF(-7, 0));
  arch.lineTo(at + QPointF(-7, -12));
  // The arc starts at the left wall's top (-7, -12), and the negative sweep runs clockwise over
  // the top to (7, -12). A positive one would bulge downwards.
  arch.arcTo(QRectF(at + QPointF(-7, -19), QSizeF(14, 14)), 180, -180);
  arch.lineTo(at + QPointF(7, 0));
  arch.closeSubpath();
  QLinearGradient wood(at + QPointF(-7, -19), at + QPointF(7, 0));
  wood.setColorAt(0, QColor(150, 100, 50));
  wood.setColorAt(1, QColor(80, 50, 20));
  p.setPen(QPen(QColor(30, 20, 10), 1));
  p.setBrush(wood);
  p.drawPath(arch);
  QFont f = p.font();
  f.setPixelSize(10);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(at + QPointF(-7, -13), QSizeF(14, 12)), Qt::AlignCenter, QString::number(number));
  p.restore();
}

}  // namespace preview_art
