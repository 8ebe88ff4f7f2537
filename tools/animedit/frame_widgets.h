// Two small widgets of the animator: the picture list (every bone picture drawn three times
// enlarged, one under the other; a click picks its number) and the frame-number ruler under
// the frame bar.
#pragma once
#include <QWidget>
#include <vector>

#include "common/skeleton.h"

class PictureList : public QWidget {
  Q_OBJECT
 public:
  explicit PictureList(QWidget* parent = nullptr);
  void set_pictures(const std::vector<Tobr>* pictures, int selected);
  // Height of entry i: max(15, 3 x height + 3).
  int entry_height(int i) const;
  // The entry under a y position, -1 below the last.
  int entry_at(int y) const;
  QSize sizeHint() const override;

 signals:
  void picked(int index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  const std::vector<Tobr>* pictures_ = nullptr;
  int selected_ = -1;
};

class FrameRuler : public QWidget {
  Q_OBJECT
 public:
  explicit FrameRuler(QWidget* parent = nullptr);
  void set_count(int frames);
  // The frame numbers (1-based) shown for the current width: 1 at the left, the last at the
  // right, a step that keeps neighbouring numbers at least 20 pixels apart.
  std::vector<int> shown_numbers() const;
  // Centre x of frame i (0-based) at the current width; 0 for a single frame.
  int x_of(int frame) const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int count_ = 1;
};
