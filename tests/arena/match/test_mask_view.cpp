// The mask view as the running game draws it: the match's frame shows the mask instead of the picture while a terrain brush
// is in use and "pokaż maskę/teren" is on.
#include <gtest/gtest.h>

#include "match_fixture.h"

using matchtest::make_game;

TEST(MaskView, TheMatchFrameShowsTheMaskWhilePainting) {
  auto g = make_game(2000, 2000);
  matchtest::FakeDevice dev;
  g->device = &dev;
  g->camera_x = 300;
  g->camera_y = 1290;
  g->menu_height = 80;
  g->terrain.column(300)[1290] = 10;        // the view's top-left pixel: indestructible
  g->terrain.column(302)[1291] = 3;         // hardness 3
  g->terrain.column(301)[1290 + 400] = 3;   // under the menu line: not shown
  g->ui_state = 1;
  g->edit_settings.mask_view = 1;
  game_render(*g);
  ASSERT_TRUE(g->terrain.mask_view);
  const auto& view = g->terrain.mask_view->pixels();
  // A8R8G8B8 of the drawing colours 0xFF308030 and 0xFFA0A0A0.
  EXPECT_EQ(view[0], 0xFF308030u);
  EXPECT_EQ(view[1], 0u);
  EXPECT_EQ(view[640 + 2], 0xFFA0A0A0u);
  EXPECT_EQ(view[400 * 640 + 1], 0u);
  EXPECT_FALSE(g->terrain.image);  // the picture was not drawn

  // Without the switch the picture is drawn and the view is left alone.
  g->edit_settings.mask_view = 0;
  g->terrain.column(300)[1290] = 0;
  game_render(*g);
  EXPECT_TRUE(g->terrain.image);
  EXPECT_EQ(g->terrain.mask_view->pixels()[0], 0xFF308030u);
}
