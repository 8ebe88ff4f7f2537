// The animator's drawing area: the rendered frame enlarged zoom times over the background
// colour, the grid of pixel corners, the skeleton with its point markers and the traces of
// the other frames. Mouse moves and presses go to the model; the right button opens the
// pop-up menu on the hovered vector.
#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

#include "anim_model.h"

class QMenu;

struct AnimView {
  int zoom = 10;
  bool grid = true;        // "siatka"
  bool skeleton = true;    // "szkielet"
  bool drawing = true;     // "rysunek"
  bool antialias = true;   // "antialias na krawędziach"
  bool traces = false;     // "ślady"
  QColor background = QColor(255, 255, 255);
  QColor grid_colour = QColor(0xC8, 0xC8, 0xC8);
};

class AnimCanvas : public QWidget {
  Q_OBJECT
 public:
  AnimCanvas(AnimModel* model, AnimView* view, QWidget* parent = nullptr);
  // Resizes to zoom times the frame size and redraws.
  void refresh();
  // The pop-up menu for the hovered vector, its actions enabled only where they have a target.
  QMenu* make_popup();
  // What the area shows, at its own size (for tests and screenshots).
  QImage grab_image();

 signals:
  void changed();         // the animation changed (a drag step, an added vector, a pop-up action)
  void mouse_changed();   // the mouse position or hover changed

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  void paint(QPainter& p);
  AnimModel* model_;
  AnimView* view_;
};
