// The picture of the about tab, drawn in code: a battlefield at dusk.
#pragma once
#include <QPixmap>

QPixmap draw_about_picture(int width, int height);
