/*
 * Shows a picture in a scroll area whose canvas widget is resized to the picture's size times the
 * zoom, so scrolling comes from QScrollArea itself. The canvas passes painting and mouse events
 * back to the view. Zoom changes from buttons, wheel, slider and fitting meet in apply_zoom_at,
 * which clamps, resizes, scrolls and emits zoom_changed. set_zoom_at marks a zoom as set by hand
 * by ending the following of the view's size, which apply_fit leaves alone.
 */
#include "qtkit/zoom_view.h"

#include <QBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace qtkit {

// Holds nothing but the view it reports to, and reaches the view's private handlers as its friend.
// Mouse tracking makes Qt send moves with no button held, which the moved signal needs for
// hovering.
class ZoomCanvas : public QWidget {
 public:
  explicit ZoomCanvas(ZoomView* view) : QWidget(nullptr), view_(view) { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    view_->paint_canvas(p, e->rect());
  }
  void mousePressEvent(QMouseEvent* e) override { view_->canvas_press(e); }
  void mouseMoveEvent(QMouseEvent* e) override { view_->canvas_move(e); }
  void mouseReleaseEvent(QMouseEvent* e) override { view_->canvas_release(e); }
  void leaveEvent(QEvent*) override { emit view_->left(); }

 private:
  ZoomView* view_;
};

ZoomView::ZoomView(QWidget* parent) : QScrollArea(parent) {
  canvas_ = new ZoomCanvas(this);
  setWidget(canvas_);
  setAlignment(Qt::AlignCenter);
  setWidgetResizable(false);
  background_ = palette().color(QPalette::Window);
  update_canvas_size();
}

// The sizes are compared before image_ is replaced. A picture of the same size keeps the present
// zoom even while keep_fitted_ is on; another size turns the following back on after a zoom by
// hand.
void ZoomView::set_image(const QImage& image) {
  const bool new_size = image.size() != image_.size();
  image_ = image;
  tile_ = QImage();
  update_canvas_size();
  if (keep_fitted_ && new_size) {
    following_fit_ = true;
    apply_fit();
  }
  canvas_->update();
}

void ZoomView::set_keep_fitted(bool on) {
  keep_fitted_ = on;
  following_fit_ = on;
  if (on) apply_fit();
}

void ZoomView::clear_image() { set_image(QImage()); }

void ZoomView::set_zoom_range(double min, double max) {
  // The negated tests also catch NaN, for which > and >= are false.
  if (!(min > 0)) min = 0.01;
  if (!(max >= min)) max = min;
  min_zoom_ = min;
  max_zoom_ = max;
  apply_zoom_at(zoom_, QPoint(viewport()->width() / 2, viewport()->height() / 2));
}

void ZoomView::set_tiled(bool tiled) {
  if (tiled == tiled_) return;
  // tiled_ must change first, since update_canvas_size does nothing while it is set. When tiling
  // ends, that call gives the canvas its size from picture and zoom again.
  tiled_ = tiled;
  setWidgetResizable(tiled_);
  update_canvas_size();
  canvas_->update();
}

void ZoomView::set_background(const QColor& c) {
  background_ = c;
  canvas_->update();
}

void ZoomView::refresh() { canvas_->update(); }

void ZoomView::set_zoom(double z) {
  set_zoom_at(z, QPoint(viewport()->width() / 2, viewport()->height() / 2));
}

void ZoomView::set_zoom_at(double z, const QPoint& vp) {
  following_fit_ = false;
  apply_zoom_at(z, vp);
}

void ZoomView::apply_zoom_at(double z, const QPoint& vp) {
  if (!std::isfinite(z)) return;
  z = std::clamp(z, min_zoom_, max_zoom_);
  if (z == zoom_) return;
  // The picture point under vp before the change.
  const QPointF canvas_pos = QPointF(vp) - QPointF(canvas_->pos());
  // to_picture divides by zoom_, so this must run before the new zoom is stored. With the canvas
  // at x = -100 and vp.x 50, zoom 1 gives picture x 150; at zoom 2 the scroll bar is then set to
  // 150 * 2 - 50 = 250.
  const QPointF picture_pos = to_picture(canvas_pos);
  zoom_ = z;
  tile_ = QImage();
  // Resizing comes before scrolling: the scroll bars' ranges follow the canvas size, and a value
  // beyond the old range would be cut.
  update_canvas_size();
  if (!tiled_) {
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(picture_pos.x() * zoom_ - vp.x())));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(picture_pos.y() * zoom_ - vp.y())));
  }
  canvas_->update();
  emit zoom_changed(zoom_);
}

void ZoomView::zoom_in() { set_zoom(zoom_ * 2); }
void ZoomView::zoom_out() { set_zoom(zoom_ / 2); }
void ZoomView::zoom_reset() { set_zoom(1.0); }

void ZoomView::fit() {
  following_fit_ = keep_fitted_;
  apply_fit();
}

void ZoomView::apply_fit() {
  if (image_.isNull() || image_.width() <= 0 || image_.height() <= 0) return;
  // The room of the view without scroll bars: a fitted picture needs none.
  const QSize room = maximumViewportSize();
  const int room_w = room.width() - 2 * fit_margin_;
  const int room_h = room.height() - 2 * fit_margin_;
  if (room_w <= 0 || room_h <= 0) return;
  // The smaller ratio lets both sides fit: an 800 x 600 picture in a 400 x 300 view with margin 5
  // has 390 x 290 of room, ratios 0.4875 and 0.4833, so 0.4833 is taken. The zoom range can still
  // clamp it.
  apply_zoom_at(std::min(static_cast<double>(room_w) / image_.width(), static_cast<double>(room_h) / image_.height()),
                QPoint(viewport()->width() / 2, viewport()->height() / 2));
}

void ZoomView::update_canvas_size() {
  if (tiled_) return;  // the canvas follows the view
  int w = 1, h = 1;
  if (!image_.isNull()) {
    w = std::max(1, static_cast<int>(std::lround(image_.width() * zoom_)));
    h = std::max(1, static_cast<int>(std::lround(image_.height() * zoom_)));
  }
  canvas_->resize(w, h);
}

void ZoomView::paint_canvas(QPainter& p, const QRect& exposed) {
  p.fillRect(exposed, background_);
  if (!image_.isNull()) {
    if (tiled_) {
      // One scaled copy of the picture, at least a pixel wide, repeated by the brush: the
      // cost is the area filled, however small the zoom.
      if (tile_.isNull() || tile_zoom_ != zoom_) {
        const int tw = std::max(1, static_cast<int>(std::lround(image_.width() * zoom_)));
        const int th = std::max(1, static_cast<int>(std::lround(image_.height() * zoom_)));
        tile_ = image_.scaled(tw, th, Qt::IgnoreAspectRatio,
                              zoom_ < 1 ? Qt::SmoothTransformation : Qt::FastTransformation);
        tile_zoom_ = zoom_;
      }
      p.setBrushOrigin(0, 0);
      p.fillRect(exposed, QBrush(tile_));
    } else {
      // Only the part of the picture under the exposed rectangle.
      const QRectF src(exposed.x() / zoom_, exposed.y() / zoom_, exposed.width() / zoom_ + 1,
                       exposed.height() / zoom_ + 1);
      const QRectF clipped = src.intersected(QRectF(image_.rect()));
      if (!clipped.isEmpty()) {
        // Widens the part to whole picture pixels, so that a small repaint lands on the same pixel
        // grid as a full one. At zoom 4 an exposed x of 10 and width of 8 give picture 2.5 to 5.5,
        // widened to 2 to 6 and drawn at canvas 8 to 24.
        const QRectF left_top(std::floor(clipped.left()), std::floor(clipped.top()), 0, 0);
        const QRectF whole(left_top.topLeft(), QPointF(std::ceil(clipped.right()), std::ceil(clipped.bottom())));
        p.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 1);
        p.drawImage(QRectF(whole.topLeft() * zoom_, whole.size() * zoom_), image_, whole);
      }
    }
  }
  if (overlay_) {
    p.save();
    overlay_(p, zoom_);
    p.restore();
  }
}

void ZoomView::canvas_press(QMouseEvent* e) {
  // A middle press taken for dragging emits no pressed signal. The start is kept in global
  // coordinates because scrolling moves the canvas under the cursor, which would shift canvas
  // positions during the drag.
  if (e->button() == Qt::MiddleButton && middle_drag_) {
    dragging_ = true;
    drag_start_global_ = e->globalPosition().toPoint();
    drag_start_scroll_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return;
  }
  emit pressed(to_picture(e->position()), e->button(), e->modifiers());
}

void ZoomView::canvas_move(QMouseEvent* e) {
  if (dragging_) {
    const QPoint d = e->globalPosition().toPoint() - drag_start_global_;
    horizontalScrollBar()->setValue(drag_start_scroll_.x() - d.x());
    verticalScrollBar()->setValue(drag_start_scroll_.y() - d.y());
  }
  emit moved(to_picture(e->position()), e->buttons());
}

void ZoomView::canvas_release(QMouseEvent* e) {
  // Tests dragging_ and not middle_drag_, so a drag still ends when the option is switched off
  // midway. The release is swallowed as its press was.
  if (e->button() == Qt::MiddleButton && dragging_) {
    dragging_ = false;
    return;
  }
  emit released(to_picture(e->position()), e->button());
}

void ZoomView::wheelEvent(QWheelEvent* e) {
  if (e->modifiers() & Qt::ControlModifier) {
    // One wheel notch is 120 units, so 240 gives two steps and a factor of 1.25 * 1.25 = 1.5625.
    const int steps = e->angleDelta().y() / 120;
    if (steps != 0) {
      const QPoint vp = viewport()->mapFromGlobal(e->globalPosition().toPoint());
      set_zoom_at(zoom_ * std::pow(1.25, steps), vp);
    }
    e->accept();
    return;
  }
  QScrollArea::wheelEvent(e);
}

void ZoomView::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  tile_ = QImage();
  if (following_fit_) apply_fit();
}

// Reads the view's range once, so set_zoom_range must come before this call. Range and value are
// set before the connections exist, so filling the slider does not change the zoom.
void bind_zoom_slider(ZoomView* view, QSlider* slider) {
  slider->setRange(static_cast<int>(std::lround(view->min_zoom() * 100)),
                   static_cast<int>(std::lround(view->max_zoom() * 100)));
  slider->setValue(static_cast<int>(std::lround(view->zoom() * 100)));
  QObject::connect(slider, &QSlider::valueChanged, view, [view](int v) {
    // Only a value the user set: the zoom's own echo would round it.
    if (static_cast<int>(std::lround(view->zoom() * 100)) != v) view->set_zoom(v / 100.0);
  });
  QObject::connect(view, &ZoomView::zoom_changed, slider, [slider](double z) {
    const QSignalBlocker block(slider);
    slider->setValue(static_cast<int>(std::lround(z * 100)));
  });
}

// The caller may append widgets to the returned row, which `box` owns after addLayout.
QBoxLayout* add_zoom_row(QBoxLayout* box, ZoomView* view, const QString& prefix, QWidget* parent) {
  auto* row = new QHBoxLayout;
  struct Button {
    const char* name;
    const char* text;
    const char* hint;
    void (ZoomView::*act)();
  };
  const Button buttons[] = {{"zoomin", "+", "Powiększ dwukrotnie", &ZoomView::zoom_in},
                            {"zoomout", "-", "Pomniejsz dwukrotnie", &ZoomView::zoom_out},
                            {"zoom100", "100%", "Rzeczywista wielkość", &ZoomView::zoom_reset},
                            {"zoomcale", "Całość", "Dopasuj do okna", &ZoomView::fit}};
  for (const Button& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.text), parent);
    button->setObjectName(prefix + QLatin1String(b.name));
    button->setToolTip(QString::fromUtf8(b.hint));
    // As wide as the text needs: the row fits narrow previews.
    button->setFixedWidth(std::max(32, button->fontMetrics().horizontalAdvance(button->text()) + 20));
    row->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, view, b.act);
  }
  auto* bar = new QSlider(Qt::Horizontal, parent);
  bar->setObjectName(prefix + QStringLiteral("zoombar"));
  bar->setToolTip(QString::fromUtf8("Powiększenie (Ctrl i kółko myszy nad podglądem)"));
  bar->setMinimumWidth(50);
  bind_zoom_slider(view, bar);
  row->addWidget(bar, 1);
  box->addLayout(row);
  return row;
}

}  // namespace qtkit
