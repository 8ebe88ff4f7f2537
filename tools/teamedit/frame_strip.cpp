/*
 * Keeps the strip, its frame size and the index of the shown frame, and hands the attached view a
 * copy of that one frame after each change. Without a view the state is still kept; attaching one
 * draws nothing until the next set or set_frame.
 */
#include "frame_strip.h"

#include <algorithm>
#include <cmath>

#include "qtkit/zoom_view.h"

void FrameStrip::attach(qtkit::ZoomView* view) {
  view_ = view;
  view_->set_zoom_range(kMinZoom, kMaxZoom);
  view_->set_keep_fitted(true);
  view_->set_background(QColor(0x70, 0x78, 0x80));
}

void FrameStrip::set(const QImage& strip, int frame_w, int frame_h) {
  strip_ = strip;
  frame_w_ = std::max(0, frame_w);
  frame_h_ = std::max(0, frame_h);
  frame_ = std::clamp(frame_, 0, std::max(0, frame_count() - 1));
  show();
}

int FrameStrip::frame_count() const {
  if (strip_.isNull() || frame_h_ <= 0 || frame_w_ <= 0) return 0;
  return strip_.height() / frame_h_;
}

void FrameStrip::set_frame(int f) {
  const int n = frame_count();
  // The second modulo brings negative values into range: with 4 frames, -1 stays -1 and then
  // becomes 3.
  frame_ = n > 0 ? ((f % n) + n) % n : 0;
  show();
}

QPoint FrameStrip::pixel_at(QPointF at) {
  return QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

void FrameStrip::show() {
  if (!view_) return;
  if (frame_count() == 0) {
    view_->clear_image();
    return;
  }
  view_->set_image(strip_.copy(0, frame_ * frame_h_, frame_w_, frame_h_));
}
