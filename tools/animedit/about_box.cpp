/*
 * Poses the default skeleton in the caller's pictures, renders its frame 0 once into an enlarged
 * bitmap and sets it beside the credits, all in the constructor. The pictures are copied, so
 * changing them later leaves an open box as it was.
 */
#include "about_box.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

AboutBox::AboutBox(const std::vector<Tobr>& pictures, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8("O programie"));
  setObjectName(QStringLiteral("oProgramie"));
  Animation a = default_skeleton();
  a.pictures = pictures;
  const Picture frame = render_frame(a, 0, true);
  // Frame pixels carry alpha in the top byte, so this format keeps the empty parts transparent and
  // the label's white shows through.
  QImage img(frame.width, frame.height, QImage::Format_ARGB32);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) img.setPixel(x, y, frame.at(x, y));
  auto* pic = new QLabel;
  // Scaling is unsmoothed by default: each frame pixel becomes a hard 4 by 4 block.
  pic->setPixmap(QPixmap::fromImage(img.scaled(img.width() * 4, img.height() * 4)));
  pic->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pic->setStyleSheet(QStringLiteral("background: white;"));

  auto* text = new QLabel(QString::fromUtf8(
      "<b>Arena - Animator postaci</b><br><br>"
      "Układanie szkieletu postaci klatka po klatce<br>"
      "i zapis klatek jako obrazków TGA dla edytora drużyn.<br><br>"
      "Ctrl+Z cofa, Ctrl+Y lub Ctrl+Shift+Z ponawia.<br>"
      "Grafika szkieletu: generator zawartości gry"));
  text->setAlignment(Qt::AlignCenter);
  auto* ok = new QPushButton(QStringLiteral("OK"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(pic);
  row->addWidget(text, 1);
  // The widgets were made without a parent; this layout hands them to the dialog, which deletes
  // them.
  auto* v = new QVBoxLayout(this);
  v->addLayout(row);
  v->addWidget(ok, 0, Qt::AlignCenter);
}
