// A picture of equal frames stacked top to bottom (an animation strip, a body part's
// frames) and the one frame of it that a zoom view shows. The view does the zooming, the
// scrolling and the mouse; this keeps which frame is shown.
#pragma once
#include <QImage>
#include <QPoint>
#include <QPointF>

namespace qtkit {
class ZoomView;
}  // namespace qtkit

class FrameStrip {
 public:
  static constexpr double kMinZoom = 0.25, kMaxZoom = 32.0;
  // The view that shows the frame: it is given its zoom range and keeps its pictures
  // fitted until zoomed by hand.
  void attach(qtkit::ZoomView* view);

  // The strip and its frame size (a null picture, or a frame side of 0: nothing shown).
  // The shown frame stays where it was when the new strip has it.
  void set(const QImage& strip, int frame_w, int frame_h);
  void clear() { set(QImage(), 0, 0); }
  int frame_count() const;
  int frame() const { return frame_; }
  void set_frame(int f);  // wraps around
  int frame_w() const { return frame_w_; }
  int frame_h() const { return frame_h_; }
  const QImage& strip() const { return strip_; }
  qtkit::ZoomView* view() const { return view_; }

  // The frame pixel under a point of the view's picture.
  static QPoint pixel_at(QPointF at);

 private:
  void show();

  qtkit::ZoomView* view_ = nullptr;
  QImage strip_;
  int frame_w_ = 0, frame_h_ = 0;
  int frame_ = 0;
};
