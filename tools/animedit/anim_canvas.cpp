/*
 * Turns the model's state into pixels and mouse events into model calls. Widget positions are
 * divided by the zoom before they reach the model, which decides what is hovered, dragged or
 * changed; the canvas then repaints and emits its signals for the owner to react to. The model and
 * the view settings are shared by pointer and not owned, so both must outlive the canvas. After a
 * change of zoom or frame size from outside, refresh() has to be called, since a repaint alone
 * keeps the old widget size.
 */
#include "anim_canvas.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/delphi.h"

AnimCanvas::AnimCanvas(AnimModel* model, AnimView* view, QWidget* parent)
    : QWidget(parent), model_(model), view_(view) {
  // Without tracking, Qt sends moves only while a button is held, and the hover would not follow a
  // free mouse.
  setMouseTracking(true);
  setObjectName(QStringLiteral("Rys"));
  setCursor(Qt::CrossCursor);
  refresh();
}

void AnimCanvas::refresh() {
  const int z = view_->zoom;
  setFixedSize(model_->anim().width * z, model_->anim().height * z);
  setCursor(model_->hover_vector() >= 0 ? Qt::PointingHandCursor : Qt::CrossCursor);
  update();
}

void AnimCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint(p);
}

// Uses the same painting as the screen, so it needs no visible widget. A new QImage is
// uninitialised; the background fill in paint() covers it when the size is up to date.
QImage AnimCanvas::grab_image() {
  QImage img(size(), QImage::Format_RGB32);
  QPainter p(&img);
  paint(p);
  return img;
}

// Layers go from back to front: background, rendered frame, grid, traces, current skeleton.
// Changing the order would hide the thin lines under the picture.
void AnimCanvas::paint(QPainter& p) {
  const Animation& a = model_->anim();
  const int z = view_->zoom;
  const int W = a.width, H = a.height;
  const QColor bg = view_->background;
  p.fillRect(QRect(0, 0, W * z, H * z), bg);

  if (view_->drawing && model_->frame_count() > 0) {
    // Each frame pixel blended over the background by its alpha, then enlarged without smoothing.
    const Picture frame = render_frame(a, model_->frame(), view_->antialias);
    QImage img(W, H, QImage::Format_RGB32);
    for (int y = 0; y < H; ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < W; ++x) {
        const uint32_t c = frame.at(x, y);
        const int al = static_cast<int>(c >> 24);
        const int r = static_cast<int>((c >> 16) & 0xFF), g = static_cast<int>((c >> 8) & 0xFF),
                  b = static_cast<int>(c & 0xFF);
        // Straight alpha over an opaque background, in integers: black at alpha 128 over white
        // gives (0 * 128 + 255 * 127) / 255 = 127.
        row[x] = qRgb((r * al + bg.red() * (255 - al)) / 255, (g * al + bg.green() * (255 - al)) / 255,
                      (b * al + bg.blue() * (255 - al)) / 255);
      }
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(0, 0, W * z, H * z), img);
  }

  // At zoom 1 the corners fall on every pixel and the dots would cover the whole picture.
  if (view_->grid && z > 1) {
    p.setPen(view_->grid_colour);
    for (int y = 0; y <= H; ++y)
      for (int x = 0; x <= W; ++x) p.drawPoint(x * z, y * z);
  }

  p.setRenderHint(QPainter::Antialiasing, true);
  const int F = model_->frame_count();
  auto draw_skeleton = [&](int frame, const QColor& line, bool markers) {
    const auto& poses = a.poses[static_cast<size_t>(frame)];
    for (int v = 0; v < static_cast<int>(std::min(poses.size(), a.vectors.size())); ++v) {
      const TPose& ps = poses[static_cast<size_t>(v)];
      const QPointF s(ps.x1 * z, ps.y1 * z), e(ps.x2 * z, ps.y2 * z);
      p.setPen(QPen(line, 1));
      p.drawLine(s, e);
      if (!markers) continue;
      // The marker grows with the zoom but stays visible when small: radius 3 at zoom 10, and 2 at
      // zoom 6 or less.
      const double r = std::max(2.0, z * 0.3);
      for (int pt = 1; pt <= 2; ++pt) {
        // The dragged point is lit apart from the hover, because another vector's point on the
        // same pixel may take the hover during a drag.
        const bool lit = (v == model_->hover_vector() && pt == model_->hover_point()) ||
                         (v == model_->selected_vector() && pt == model_->selected_point() && model_->drag() != 0);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(lit ? QColor(0x00, 0xFF, 0x00) : (pt == 1 ? QColor(Qt::black) : QColor(Qt::white)));
        p.drawEllipse(pt == 1 ? s : e, r, r);
      }
      p.setBrush(Qt::NoBrush);
    }
  };
  if (view_->traces && F > 1) {
    for (int f = 0; f < F; ++f) {
      if (f == model_->frame()) continue;
      // d is how many frames back f lies, wrapping round the loop, and older traces are paler.
      // With 8 frames and frame 3 current, frame 2 has d = 1 and grey 143, while frame 4 has d = 7
      // and grey 238.
      const int d = (F + model_->frame() - f) % F;
      const int grey = std::clamp(127 + static_cast<int>(delphi::round(127.0 * d / F)), 0, 255);
      draw_skeleton(f, QColor(grey, grey, grey), false);
    }
  }
  if (view_->skeleton && F > 0) draw_skeleton(model_->frame(), QColor(0x20, 0x20, 0xC0), true);
}

void AnimCanvas::mouseMoveEvent(QMouseEvent* e) {
  const double z = view_->zoom;
  const bool was_drag = model_->drag() != 0;
  model_->mouse_move(e->position().x() / z, e->position().y() / z);
  setCursor(model_->hover_vector() >= 0 ? Qt::PointingHandCursor : Qt::CrossCursor);
  update();
  if (was_drag) emit changed();
  emit mouse_changed();
}

void AnimCanvas::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const double z = view_->zoom;
  // left_down() acts on the model's stored mouse position and hover, so they must be brought to
  // the press point first.
  model_->mouse_move(e->position().x() / z, e->position().y() / z);
  if (model_->left_down()) emit changed();
  update();
  emit mouse_changed();
}

void AnimCanvas::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  model_->left_up();
  update();
  // Sent even if the pose is unchanged, because left_up() may have dropped an undo step and
  // restored the saved state.
  emit changed();
}

QMenu* AnimCanvas::make_popup() {
  auto* m = new QMenu(this);
  // popup() returns at once and nobody keeps the pointer, so the menu deletes itself when it
  // closes.
  m->setAttribute(Qt::WA_DeleteOnClose);
  auto add = [&](const char* name, const QString& text, bool enabled, void (AnimModel::*fn)()) {
    QAction* act = m->addAction(text);
    act->setObjectName(QLatin1String(name));
    act->setEnabled(enabled);
    connect(act, &QAction::triggered, this, [this, fn] {
      (model_->*fn)();
      refresh();
      emit changed();
    });
  };
  add("naWierzch", QString::fromUtf8("Wybrany na wierzch"), model_->can_to_top(), &AnimModel::to_top);
  add("naSpod", QString::fromUtf8("Wybrany na spód"), model_->can_to_bottom(), &AnimModel::to_bottom);
  add("wDol", QString::fromUtf8("Wybrany o jeden w dół"), model_->can_down_one(), &AnimModel::down_one);
  add("wGore", QString::fromUtf8("Wybrany o jeden w górę"), model_->can_up_one(), &AnimModel::up_one);
  m->addSeparator();
  add("usun", QString::fromUtf8("Usuń wybrany"), model_->can_delete(), &AnimModel::delete_hovered);
  return m;
}

void AnimCanvas::contextMenuEvent(QContextMenuEvent* e) {
  const double z = view_->zoom;
  // Moves the hover to the click first: make_popup() reads it once to enable the actions.
  model_->mouse_move(e->pos().x() / z, e->pos().y() / z);
  make_popup()->popup(e->globalPos());
}
