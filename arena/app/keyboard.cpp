/*
 * Routes key-downs by screen mode and edits the menu's text entry. start_typing fills g.typing,
 * and form_key_press then changes it until Enter or Esc ends it. The arrow keys move the same
 * cursor in key_down_menu. That cursor counts from 1 and stands before a character, so it runs
 * from 1 to the text's length + 1.
 */
#include "app/keyboard.h"

#include <algorithm>

#include "app/game.h"
#include "app/steps.h"
#include "common/keys.h"
#include "match/match.h"
#include "menus/credits.h"
#include "menus/main_menu.h"
#include "missions/mission.h"

int32_t next_tool_in_group(int32_t group, int32_t current) {
  group %= kWeaponGroupCount;
  // % keeps the sign in C++: group -1 stays -1 here and becomes 9.
  if (group < 0) group += kWeaponGroupCount;
  const auto& tools = kWeaponGroups[static_cast<size_t>(group)];
  for (int i = 0; i < kWeaponGroupSize; ++i) {
    if (tools[i] != current) continue;
    // The size test comes first, so tools[i + 1] stays inside the row. In group 2, tool 29 is
    // followed by -1 and wraps to 5.
    if (i == kWeaponGroupSize - 1 || tools[i + 1] == -1) return tools[0];
    return tools[i + 1];
  }
  return tools[0];
}

bool typable_char(uint8_t c) {
  if (c >= 32 && c <= 122) return true;
  return std::find(kPolishLetters.begin(), kPolishLetters.end(), c) != kPolishLetters.end();
}

namespace {

void key_down_menu(Game& g, uint8_t dik) {
  TextEntry& t = g.typing;
  switch (dik) {
    case keys::kEscape:
      // While a text is typed Esc drops it; otherwise it goes back to a running match.
      if (t.active) {
        // Resetting the whole entry skips typing_finished, so dropped text is not handed on; a
        // second Esc can then reach the match.
        t = TextEntry{};
      } else if (g.match_exists) {
        resume_match_from_menu(g);
      }
      break;
    case keys::kLeft:
      if (t.active && t.cursor > 1) --t.cursor;
      break;
    case keys::kRight:
      if (t.active && t.cursor < static_cast<int32_t>(t.text.size()) + 1) ++t.cursor;
      break;
    default:
      break;
  }
}

void key_down_match(Game& g, uint8_t dik) {
  switch (dik) {
    case keys::kF1:
      g.weapon_group = (g.weapon_group + 1) % kWeaponGroupCount;
      break;
    case keys::kF2:
      g.current_tool = next_tool_in_group(g.weapon_group, g.current_tool);
      refresh_weapon_icons(g);
      break;
    case keys::kF3:
      if (g.mission_active && !mission_allows_liquid_change(g)) break;
      g.world.liquid_kind = static_cast<uint8_t>((g.world.liquid_kind + 1) % 6);
      correct_bottom_mask(g);
      break;
    case keys::kF7:
      g.cursor_kind = static_cast<uint8_t>((g.cursor_kind + 1) % 3);
      break;
    case keys::kF8:
      if (g.mission_active) mission_key_f8(g);
      break;
    case keys::kF12:
      g.show_statistics = g.show_statistics ? 0 : 1;
      break;
    case keys::kEscape:
      end_match(g);
      enter_main_menu(g, g.menu_return_screen);
      break;
    default:
      break;
  }
}

}  // namespace

void form_key_down(Game& g, uint8_t dik) {
  switch (g.screen_mode) {
    case 0: key_down_menu(g, dik); break;
    case 1: key_down_match(g, dik); break;
    case 2:
      if (dik == keys::kEscape) {
        end_credits(g);
        enter_main_menu(g, 0);
      }
      break;
    default: break;
  }
}

void form_key_press(Game& g, uint8_t ch) {
  TextEntry& t = g.typing;
  if (g.screen_mode != 0 || !t.active) return;
  int32_t len = static_cast<int32_t>(t.text.size());
  // Erase and insert index the text by this cursor, so it must be in range first.
  t.cursor = std::clamp(t.cursor, 1, len + 1);
  if (ch == kCharBackspace) {
    if (t.cursor > 1) {
      // With "abc" and cursor 3 this removes index 1, the "b", and the cursor becomes 2.
      t.text.erase(static_cast<size_t>(t.cursor - 2), 1);
      --t.cursor;
    }
  } else if (ch == kCharEnter) {
    // Cleared before the call, so an entry that typing_finished might start would stay active.
    t.active = 0;
    typing_finished(g);
  } else if (typable_char(ch) && len < t.max_length) {
    t.text.insert(static_cast<size_t>(t.cursor - 1), 1, static_cast<char>(ch));
    ++t.cursor;
  }
}

void start_typing(Game& g, const std::string& prompt, const std::string& text, int32_t max_length,
                  int32_t field) {
  g.typing.active = 1;
  g.typing.prompt = prompt;
  g.typing.text = text;
  g.typing.max_length = max_length;
  g.typing.field = field;
  g.typing.cursor = static_cast<int32_t>(text.size()) + 1;
}
