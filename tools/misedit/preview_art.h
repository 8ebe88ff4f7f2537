// What the mission editor draws on the terrain preview and on its tool buttons: flags of the
// four kinds in their colours (planted ones with a pointed pole, hanging ones on a hook),
// the character marker, region frames and entrance markers.
#pragma once
#include <QColor>
#include <QPixmap>
#include <QRect>

class QPainter;

namespace preview_art {

// The colour of a flag kind 0..3: red, blue, yellow, green.
QColor flag_colour(int kind);
// A flag icon, 22 x 32, its foot at the bottom centre.
QPixmap flag_icon(int kind);
// A character figure, 14 x 22, its feet at the bottom centre.
QPixmap character_icon();
// Region frames: good green, bad red.
QColor region_colour(int kind);
QPixmap region_icon(int kind);

// Draws a flag with its foot at (x, y).
void draw_flag(QPainter& p, int kind, const QPointF& foot);
// Draws a character standing at (x, y): an ellipse in the team colour under the figure,
// and "number/team" beside it.
void draw_character(QPainter& p, const QPointF& at, const QColor& team_colour, const QString& label);
// Draws a region frame with its number.
void draw_region(QPainter& p, const QRectF& r, int kind, int number);
// Draws an entrance marker with its number.
void draw_entrance(QPainter& p, const QPointF& at, int number);

}  // namespace preview_art
