// PENDING: the light tool's settings and the terrain lights' list are built with the
// effects. Until then a light placed with the mouse is not added.
#include "world/light.h"

int add_light_from_tool(Game&, Vec2) { return 0; }
