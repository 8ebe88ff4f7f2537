/*
 * Paints a landscape with a sunset, an explosion and four figures into a new pixmap, back to
 * front, so each layer covers the ones before it and the order of the steps matters. Positions and
 * most sizes are fractions of the width and height, while stroke widths, stars and figures have
 * fixed sizes. Nothing is random: equal dimensions give the same picture. The steps share one
 * painter and set the pen and brush they need; only the figure helper restores the painter's
 * state.
 */
#include "about_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {
// A small figure standing on the ground: head, body, arms and legs as strokes.
void draw_figure(QPainter& p, QPointF feet, double scale, const QColor& colour, bool arm_up) {
  p.save();
  // The feet become the origin and y grows downward, so the body has negative y; the head's top is
  // at about -30, or 33 pixels at scale 1.1.
  p.translate(feet);
  p.scale(scale, scale);
  QPen outline(QColor(20, 16, 14), 4.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  QPen body(colour, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  QPainterPath limbs;
  limbs.moveTo(-5, 0); limbs.lineTo(0, -10); limbs.lineTo(5, 0);       // legs
  limbs.moveTo(0, -10); limbs.lineTo(0, -22);                         // body
  limbs.moveTo(-6, -14); limbs.lineTo(0, -19);                        // back arm
  limbs.lineTo(arm_up ? 7 : 8, arm_up ? -27 : -15);                    // front arm
  // The wide dark stroke goes first; the narrower coloured one leaves a rim of 0.8 units on either
  // side.
  for (const QPen& pen : {outline, body}) {
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(limbs);
  }
  p.setPen(QPen(QColor(20, 16, 14), 1.2));
  QRadialGradient head(QPointF(-1.5, -27.5), 5);
  head.setColorAt(0, colour.lighter(150));
  head.setColorAt(1, colour.darker(120));
  p.setBrush(head);
  p.drawEllipse(QPointF(0, -26), 4.2, 4.2);
  p.restore();
}
}  // namespace

QPixmap draw_about_picture(int w, int h) {
  QPixmap pm(w, h);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);

  // Sky from deep blue to a warm horizon.
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0.0, QColor(24, 32, 72));
  sky.setColorAt(0.55, QColor(120, 92, 140));
  sky.setColorAt(0.85, QColor(240, 150, 90));
  p.fillRect(pm.rect(), sky);

  // Stars.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 40; ++i) {
    // The remainders scatter the stars evenly enough without a random generator, and keep them in
    // the top 40% of the sky.
    double x = std::fmod(i * 97.13, w), y = std::fmod(i * 37.7, h * 0.4);
    p.setBrush(QColor(255, 255, 230, 90 + (i * 53) % 150));
    p.drawEllipse(QPointF(x, y), 0.9, 0.9);
  }

  // Setting sun with a glow.
  QPointF sun(w * 0.74, h * 0.62);
  QRadialGradient glow(sun, h * 0.45);
  glow.setColorAt(0, QColor(255, 220, 140, 200));
  // Full transparency at the ellipse's own radius lets the glow fade out without an edge.
  glow.setColorAt(1, QColor(255, 160, 80, 0));
  p.setBrush(glow);
  p.drawEllipse(sun, h * 0.45, h * 0.45);
  p.setBrush(QColor(255, 236, 170));
  p.drawEllipse(sun, h * 0.09, h * 0.09);

  // Far hills, then the near terrain with a crater.
  auto hills = [&](double base, double amp, double freq, double phase, const QColor& top,
                   const QColor& bottom, bool crater) {
    QPainterPath path;
    path.moveTo(0, h);
    for (int x = 0; x <= w; x += 4) {
      // The second, faster wave breaks up the regular one. The frequency is per pixel, so a wider
      // picture shows more hills: 0.021 repeats about every 299 pixels.
      double y = base + amp * std::sin(x * freq + phase) + amp * 0.4 * std::sin(x * freq * 2.7 + phase * 2);
      if (crater) {
        double d = (x - w * 0.42) / (w * 0.08);
        // A parabola lowers the ground by 0.09 h at the centre and by nothing at the rims, so the
        // outline stays continuous. At width 500 the crater runs from x 170 to 250.
        if (std::fabs(d) < 1) y += (1 - d * d) * h * 0.09;
      }
      path.lineTo(x, y);
    }
    path.lineTo(w, h);
    path.closeSubpath();
    QLinearGradient g(0, base - amp, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(top.lighter(130), 1.5));
    p.drawPath(path);
  };
  hills(h * 0.68, h * 0.05, 0.021, 0.7, QColor(70, 60, 90), QColor(40, 34, 52), false);
  hills(h * 0.80, h * 0.04, 0.015, 2.1, QColor(96, 150, 60), QColor(70, 46, 28), true);

  // An explosion over the crater: smoke, fire and sparks.
  QPointF blast(w * 0.42, h * 0.66);
  for (int i = 0; i < 7; ++i) {
    // Each puff sits 0.025 h above the last while the cosine sways it sideways; being translucent,
    // they darken where they overlap.
    QPointF c = blast + QPointF(std::cos(i * 0.9) * h * 0.06, -h * 0.05 - i * h * 0.025);
    p.setBrush(QColor(60, 55, 60, 70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(c, h * 0.07, h * 0.06);
  }
  QRadialGradient fire(blast, h * 0.14);
  fire.setColorAt(0, QColor(255, 255, 220));
  fire.setColorAt(0.3, QColor(255, 200, 60));
  fire.setColorAt(0.7, QColor(230, 80, 20, 200));
  fire.setColorAt(1, QColor(200, 40, 10, 0));
  p.setBrush(fire);
  p.drawEllipse(blast, h * 0.14, h * 0.12);
  p.setPen(QPen(QColor(255, 220, 120), 1.4, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 14; ++i) {
    // Negative angles point up on screen: the sparks fan from -18 to -162 degrees.
    double a = -M_PI * (0.1 + 0.8 * i / 13.0);
    // The outer ends cycle through 0.17, 0.21 and 0.25 h, so neighbouring sparks differ in length.
    double r1 = h * 0.12, r2 = h * (0.17 + 0.04 * ((i * 7) % 3));
    p.drawLine(blast + QPointF(std::cos(a) * r1, std::sin(a) * r1),
               blast + QPointF(std::cos(a) * r2, std::sin(a) * r2));
  }

  // Two teams facing each other.
  const QColor red(220, 60, 50), blue(70, 120, 230);
  draw_figure(p, QPointF(w * 0.14, h * 0.80), 1.1, red, true);
  draw_figure(p, QPointF(w * 0.22, h * 0.81), 1.0, red, false);
  draw_figure(p, QPointF(w * 0.64, h * 0.79), 1.0, blue, false);
  draw_figure(p, QPointF(w * 0.86, h * 0.81), 1.1, blue, true);

  // A frame.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 0, 0, 160), 2));
  // The inset of 1 keeps the 2-pixel stroke wholly inside the pixmap.
  p.drawRect(QRectF(1, 1, w - 2, h - 2));
  return pm;
}
