/*
 * Draws the picture list and the ruler under the frame bar. The list stacks its entries using
 * entry_height() for painting, sizing and hit testing alike, so a click lands on the entry seen
 * there. The ruler works out afresh at every paint which frame numbers fit its width, then places
 * them with x_of().
 */
#include "frame_widgets.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kScale = 3;
constexpr int kMinGap = 20;
}  // namespace

PictureList::PictureList(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("ListaObrazkow")); }

void PictureList::set_pictures(const std::vector<Tobr>* pictures, int selected) {
  // Keeps the pointer without copying, so the vector must stay alive while the list shows it. The
  // minimum height follows the content so that the surrounding scroll area scrolls instead of
  // squeezing the list.
  pictures_ = pictures;
  selected_ = selected;
  setMinimumHeight(sizeHint().height());
  updateGeometry();
  update();
}

int PictureList::entry_height(int i) const {
  if (!pictures_ || i < 0 || i >= static_cast<int>(pictures_->size())) return 0;
  // Height 10 gives 3 * 10 + 3 = 33 pixels; height 2 would give 9, so the floor of 15 leaves room
  // for the number.
  return std::max(15, kScale * (*pictures_)[static_cast<size_t>(i)].height + 3);
}

int PictureList::entry_at(int y) const {
  if (!pictures_ || y < 0) return -1;
  int top = 0;
  for (int i = 0; i < static_cast<int>(pictures_->size()); ++i) {
    top += entry_height(i);
    if (y < top) return i;
  }
  // A click below the last entry hits nothing, and mousePressEvent() then emits no signal.
  return -1;
}

QSize PictureList::sizeHint() const {
  int h = 0, w = 60;
  if (pictures_)
    for (int i = 0; i < static_cast<int>(pictures_->size()); ++i) {
      h += entry_height(i);
      w = std::max(w, 24 + kScale * (*pictures_)[static_cast<size_t>(i)].width);
    }
  return QSize(w, std::max(h, 20));
}

void PictureList::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0xF4, 0xF4, 0xF4));
  if (!pictures_) return;
  int top = 0;
  for (int i = 0; i < static_cast<int>(pictures_->size()); ++i) {
    const Tobr& o = (*pictures_)[static_cast<size_t>(i)];
    const int h = entry_height(i);
    if (i == selected_) p.fillRect(QRect(0, top, width(), h), QColor(0xC8, 0xDC, 0xF8));
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawText(QRect(2, top, 20, h), Qt::AlignVCenter | Qt::AlignLeft, QString::number(i + 1));
    if (o.width > 0 && o.height > 0) {
      QImage img(o.width, o.height, QImage::Format_ARGB32);
      for (int y = 0; y < o.height; ++y)
        for (int x = 0; x < o.width; ++x) img.setPixel(x, y, rgba_to_argb(o.at(x, y)));
      p.drawImage(QRect(22, top + 1, o.width * kScale, o.height * kScale), img);
    }
    p.setPen(QColor(0xD0, 0xD0, 0xD0));
    p.drawLine(0, top + h - 1, width(), top + h - 1);
    top += h;
  }
}

void PictureList::mousePressEvent(QMouseEvent* e) {
  const int i = entry_at(static_cast<int>(e->position().y()));
  if (i >= 0) emit picked(i);
}

FrameRuler::FrameRuler(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("linijka"));
  setMinimumHeight(16);
}

void FrameRuler::set_count(int frames) {
  count_ = std::max(1, frames);
  update();
}

int FrameRuler::x_of(int frame) const {
  const int span = std::max(0, width() - 1);
  if (count_ <= 1) return 0;
  // Multiplies before dividing to keep precision, in 64 bits to avoid overflow. The last frame
  // lands exactly on the right edge.
  return static_cast<int>(static_cast<int64_t>(frame) * span / (count_ - 1));
}

std::vector<int> FrameRuler::shown_numbers() const {
  std::vector<int> out;
  if (count_ <= 1) {
    out.push_back(1);
    return out;
  }
  // Distance between neighbouring frames in pixels; the step makes it at least kMinGap.
  const double per = static_cast<double>(std::max(0, width() - 1)) / (count_ - 1);
  // With 50 frames across 197 pixels, neighbours are 196 / 49 = 4 apart and the step is 5, giving
  // 1, 6, ... 46. Number 50 would stand only 16 pixels after 46, so 46 is dropped and 41 is
  // followed by 50. A widget without width has no spacing to divide by and uses the largest step.
  int step = per > 0 ? static_cast<int>(std::ceil(kMinGap / per)) : count_;
  step = std::clamp(step, 1, count_);
  for (int f = 0; f < count_; f += step) out.push_back(f + 1);
  // The last number goes at the right; one too close before it makes way.
  if (out.back() != count_) {
    if (out.size() > 1 && (x_of(count_ - 1) - x_of(out.back() - 1)) < kMinGap) out.pop_back();
    out.push_back(count_);
  }
  return out;
}

void FrameRuler::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QColor(0x30, 0x30, 0x30));
  QFont f = font();
  f.setPointSize(std::max(6, f.pointSize() - 2));
  p.setFont(f);
  const QFontMetrics fm(f);
  for (int n : shown_numbers()) {
    const int x = x_of(n - 1);
    p.drawLine(x, 0, x, 3);
    const QString t = QString::number(n);
    const int tw = fm.horizontalAdvance(t);
    // Centres the number under its tick but shifts it inwards at both ends, so the first and last
    // are not cut off.
    const int tx = std::clamp(x - tw / 2, 0, std::max(0, width() - tw));
    p.drawText(tx, 4 + fm.ascent(), t);
  }
}
