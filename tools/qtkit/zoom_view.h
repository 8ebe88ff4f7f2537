// A picture preview that zooms and scrolls: the picture scaled by its zoom inside a scroll
// area, centred when smaller than the view, or tiled over the whole view. Ctrl and the
// wheel zoom around the cursor; the middle button drags the view. An overlay painter draws
// on top (flags, regions, markers) and the mouse is reported in picture coordinates.
#pragma once
#include <QImage>
#include <QPointF>
#include <QScrollArea>
#include <functional>

class QBoxLayout;
class QSlider;

namespace qtkit {

class ZoomView : public QScrollArea {
  Q_OBJECT
 public:
  explicit ZoomView(QWidget* parent = nullptr);

  void set_image(const QImage& image);  // the zoom stays
  const QImage& image() const { return image_; }
  bool has_image() const { return !image_.isNull(); }
  void clear_image();

  double zoom() const { return zoom_; }
  double min_zoom() const { return min_zoom_; }
  double max_zoom() const { return max_zoom_; }
  // The zoom is kept within [min, max] (min > 0); the current zoom is clamped to it.
  void set_zoom_range(double min, double max);
  // Tiled: the picture repeats over the whole view from its top-left corner.
  void set_tiled(bool tiled);
  bool tiled() const { return tiled_; }
  void set_background(const QColor& c);
  void set_middle_drag(bool on) { middle_drag_ = on; }
  // Margin in pixels kept around the picture by fit().
  void set_fit_margin(int px) { fit_margin_ = px; }
  // While on, a picture of another size than the last is fitted to the view, and so is the
  // picture whenever the view changes size, until the zoom is set by hand (the buttons, the
  // bar, the wheel); fit() follows the view's size again.
  void set_keep_fitted(bool on);
  bool following_fit() const { return following_fit_; }

  // Drawn after the picture, with the painter in canvas pixels: a picture point p lies at
  // p * zoom.
  using Overlay = std::function<void(QPainter&, double zoom)>;
  void set_overlay(Overlay overlay) { overlay_ = std::move(overlay); }

  QWidget* canvas() const { return canvas_; }
  // A canvas position in picture coordinates, and back.
  QPointF to_picture(const QPointF& canvas_pos) const { return canvas_pos / zoom_; }
  QPointF to_canvas(const QPointF& picture_pos) const { return picture_pos * zoom_; }
  // Repaints the canvas (after the overlay's data changed).
  void refresh();

 public slots:
  // Sets the zoom, clamped to its range, keeping the picture point at the centre of the
  // view where it was.
  void set_zoom(double z);
  // Sets the zoom keeping the picture point under viewport position vp in place.
  void set_zoom_at(double z, const QPoint& vp);
  void zoom_in();     // x 2
  void zoom_out();    // / 2
  void zoom_reset();  // 1.0
  // The whole picture in the view with the margin; nothing happens without a picture or
  // when the view has no room (the zoom then stays as it was).
  void fit();

 signals:
  void zoom_changed(double zoom);
  void pressed(QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers mods);
  void moved(QPointF at, Qt::MouseButtons buttons);
  void released(QPointF at, Qt::MouseButton button);
  void left();  // the cursor left the canvas

 protected:
  void wheelEvent(QWheelEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class ZoomCanvas;
  void paint_canvas(QPainter& p, const QRect& exposed);
  void update_canvas_size();
  void apply_zoom_at(double z, const QPoint& vp);
  void apply_fit();
  void canvas_press(QMouseEvent* e);
  void canvas_move(QMouseEvent* e);
  void canvas_release(QMouseEvent* e);

  QWidget* canvas_ = nullptr;
  QImage image_;
  QImage tile_;  // the picture scaled for tiling, made on demand
  double tile_zoom_ = 0;
  double zoom_ = 1.0, min_zoom_ = 0.01, max_zoom_ = 4.0;
  bool tiled_ = false;
  bool middle_drag_ = true;
  int fit_margin_ = 5;
  bool keep_fitted_ = false;
  bool following_fit_ = false;
  QColor background_;
  Overlay overlay_;
  bool dragging_ = false;
  QPoint drag_start_global_;
  QPoint drag_start_scroll_;
};

// Keeps a slider showing zoom x 100 and lets it set the zoom; its range becomes the view's.
void bind_zoom_slider(ZoomView* view, QSlider* slider);

// The row under a preview: "+", "-", "100%", "Całość" (fit) and the zoom bar, named
// PREFIX + "zoomin", "zoomout", "zoom100", "zoomcale" and "zoombar". Returns the row, added
// to `box`.
QBoxLayout* add_zoom_row(QBoxLayout* box, ZoomView* view, const QString& prefix, QWidget* parent);

}  // namespace qtkit
