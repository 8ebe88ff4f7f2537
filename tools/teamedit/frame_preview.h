// The team editor's picture preview: one frame of a strip at a zoom, transparent pixels shown
// as a checkerboard, with the window's markers drawn over it. Mouse presses and drags are
// reported in frame pixels.
#pragma once
#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

// The preview bitmap of a TGA strip: opaque pixels (alpha above 0) in their colour,
// transparent ones a checkerboard of 4 x 4 squares ($DFDFDF and white) that starts afresh in
// every frame of frame_h rows, or magenta when frame_h is 0. A null image when the TGA
// cannot be read.
QImage preview_image(const std::vector<uint8_t>& tga, int frame_h);

class FramePreview : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kMinZoom = 0.25, kMaxZoom = 32.0;
  explicit FramePreview(QWidget* parent = nullptr);

  // A strip of frames frame_w x frame_h stacked top to bottom (null image: nothing shown).
  void set_strip(const QImage& strip, int frame_w, int frame_h);
  int frame_count() const;
  int frame() const { return frame_; }
  void set_frame(int f);  // wraps
  int frame_w() const { return frame_w_; }
  int frame_h() const { return frame_h_; }

  double zoom() const { return zoom_; }
  void set_zoom(double z);  // clamped to kMinZoom..kMaxZoom
  // "1": the largest zoom at which a frame fits 5 pixels inside the box each way; never
  // below kMinZoom, so a tiny box still shows something.
  double fit_zoom(int frame_side) const;
  // Top-left of the frame in widget pixels (the frame is centred).
  QPointF origin() const;
  // A widget position in frame pixels: (position - zoom / 2) / zoom, rounded.
  QPoint to_frame(QPointF pos) const;

  // Draws the window's markers; called after the frame with the painter in widget pixels.
  std::function<void(QPainter&)> overlay;

 signals:
  void pressed(Qt::MouseButton button, QPoint frame_pixel, QPointF widget_pos);
  void dragged(Qt::MouseButtons buttons, QPoint frame_pixel, QPointF widget_pos);
  void released();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QImage strip_;
  int frame_w_ = 0, frame_h_ = 0;
  int frame_ = 0;
  double zoom_ = 4.0;
};
