/*
 * Turns a TGA picture into a displayable image and shows one frame of a vertical strip, enlarged
 * and centred. set_strip() supplies the picture and frame size, and set_frame() and set_zoom()
 * choose what paintEvent() draws. Painting and to_frame() share origin(), so mouse positions map
 * back to the pixels on screen.
 */
#include "frame_preview.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/anim_file.h"
#include "common/delphi.h"

QImage preview_image(const std::vector<uint8_t>& tga, int frame_h) {
  Tobr o;
  if (!decode_picture_tga(tga.data(), tga.size(), o)) return QImage();
  QImage img(o.width, o.height, QImage::Format_RGB32);
  for (int y = 0; y < o.height; ++y) {
    // The row within its frame, so the checkerboard starts afresh in each frame.
    const int fy = frame_h > 0 ? y % frame_h : 0;
    for (int x = 0; x < o.width; ++x) {
      const uint32_t c = o.at(x, y);  // R, G, B, A from the low byte
      QRgb out;
      if ((c >> 24) != 0) {
        out = qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
      } else if (frame_h <= 0) {
        out = qRgb(255, 0, 255);
      } else {
        // Squares of 4 pixels: x = 5, fy = 2 gives 1 + 0, odd, so white; x = 5, fy = 6 gives 1 +
        // 1, even, so grey.
        out = ((x / 4 + fy / 4) % 2) ? qRgb(255, 255, 255) : qRgb(0xDF, 0xDF, 0xDF);
      }
      img.setPixel(x, y, out);
    }
  }
  return img;
}

FramePreview::FramePreview(QWidget* parent) : QWidget(parent) {
  setMinimumSize(160, 160);
  setMouseTracking(false);
}

void FramePreview::set_strip(const QImage& strip, int frame_w, int frame_h) {
  strip_ = strip;
  frame_w_ = frame_w;
  frame_h_ = frame_h;
  // A shorter strip pulls the current frame back to its last one, or to 0 when it has no frames.
  frame_ = std::clamp(frame_, 0, std::max(0, frame_count() - 1));
  update();
}

int FramePreview::frame_count() const {
  if (strip_.isNull() || frame_h_ <= 0) return 0;
  return strip_.height() / frame_h_;
}

void FramePreview::set_frame(int f) {
  const int n = frame_count();
  // In C++ the remainder keeps the sign, hence the second step: with 8 frames, -1 becomes -1 + 8 =
  // 7, the last frame.
  frame_ = n > 0 ? ((f % n) + n) % n : 0;
  update();
}

void FramePreview::set_zoom(double z) {
  if (!std::isfinite(z)) return;
  zoom_ = std::clamp(z, kMinZoom, kMaxZoom);
  update();
}

double FramePreview::fit_zoom(int side) const {
  if (side <= 0) return zoom_;
  // With a shorter side of 165 pixels, 160 remain, so a side of 40 gives zoom 4 before the limits
  // apply.
  const int room = std::min(width(), height()) - 5;
  return std::clamp(static_cast<double>(std::max(room, 0)) / side, kMinZoom, kMaxZoom);
}

QPointF FramePreview::origin() const {
  const double w = frame_w_ * zoom_, h = frame_h_ * zoom_;
  return QPointF(std::floor((width() - w) / 2), std::floor((height() - h) / 2));
}

QPoint FramePreview::to_frame(QPointF pos) const {
  const QPointF o = origin();
  // Taking off half a zoomed pixel makes rounding pick the pixel under the pointer: at zoom 4,
  // offsets 5 to 7 give 0.75 to 1.25, so pixel 1. Positions outside the frame are not clamped.
  const double fx = (pos.x() - o.x() - zoom_ / 2) / zoom_;
  const double fy = (pos.y() - o.y() - zoom_ / 2) / zoom_;
  return QPoint(static_cast<int>(delphi::round(fx)), static_cast<int>(delphi::round(fy)));
}

void FramePreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0x70, 0x78, 0x80));
  if (frame_count() > 0) {
    const QPointF o = origin();
    const QRectF target(o, QSizeF(frame_w_ * zoom_, frame_h_ * zoom_));
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(target, strip_, QRectF(0, frame_ * frame_h_, frame_w_, frame_h_));
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.drawRect(target.adjusted(-1, -1, 0, 0));
  }
  // Drawn last, so it lies over the frame, and it runs even when there is no strip.
  if (overlay) overlay(p);
}

void FramePreview::mousePressEvent(QMouseEvent* e) { emit pressed(e->button(), to_frame(e->position()), e->position()); }
void FramePreview::mouseMoveEvent(QMouseEvent* e) {
  if (e->buttons() != Qt::NoButton) emit dragged(e->buttons(), to_frame(e->position()), e->position());
}
void FramePreview::mouseReleaseEvent(QMouseEvent*) { emit released(); }
