#!/bin/sh
# End-to-end checks of the in-game menu bar, driven by clicks through the harness:
# menubar.sh CHECK ARENA WORKDIR CONTENT
#   pages     the tabs, a tool picked with a digit key held (its slot bound), its power,
#             the water raised on the world page, five characters for team 1 on the teams
#             page; the dump and "K6normkonfig.kfg" after exit show it all
#   entrance  an entrance added on the entrances page, team 1 admitted, the sky switched
#             off: team 1's characters come out of that entrance
# Positions are those of a 640 x 480 screen with the bar at its full height (152 pixels,
# open after 16 ticks): the bar's top y0 is 328; the tabs lie at x 600..639, y0 + 1 + 15 i.
set -u
check=$1
arena=$2
work=$3
content=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
. "$here/lib.sh"
command -v jq >/dev/null || fail "jq is not installed (scripts/deps installs it)"
fresh_game

in=input.txt
: > "$in"
# click T X Y [BUTTON]: the mouse to (X, Y) before tick T - 1 (a button is pressed where
# the cursor already is: the press chooses the cursor's range), the button down at T, up
# at T + 1.
click() {
  ev "$(($1 - 1)) mouse to $2 $3"
  ev "$1 button down ${4:-left}"
  ev "$(($1 + 1)) button up ${4:-left}"
}
Y0=328
tab() { click "$1" 620 $((Y0 + 1 + 15 * $2 + 7)); }
# The Int32 at a byte offset of the settings file.
int_at() { od -An -t d4 -j "$2" -N 4 "$1" | tr -d ' '; }
# Team t's live characters in a dump.
alive_of_team() { jq "[.pools.characters.live[] | select(.team == $2)] | length" "$1"; }

case "$check" in
  pages)
    # Weapons page: with "4" held, the third tool of group 0 (tool 14) is chosen and bound
    # to key 4's slot; its first slider (x 72..221 on the first row) set near its top.
    ev "20 key down 4"
    click 21 71 368
    ev "23 key up 4"
    click 25 221 340
    SHOT_WEAPONS=27
    tab 30 1
    SHOT_EDIT=33
    # World page: "Woda" at (171, 381), "Poziom" (x 522, 60 wide, 0..100) dragged to 60.
    tab 35 2
    click 37 181 391
    click 39 558 391
    SHOT_WORLD=42
    # Teams page: "Ilość kolesi" (x 126, 60 wide, 0..30) at 5 for team 1.
    tab 45 3
    click 47 136 363
    SHOT_TEAMS=50
    tab 52 4
    SHOT_ENTRANCES=55
    # Tab from the last page wraps to the first.
    ev "60 key down Tab"
    ev "61 key up Tab"
    END=500
    "$arena" --game-dir game --headless --seed 7 --ticks "$END" --new-game --input "$in" --draw-every 0 \
      --screenshot "$SHOT_WEAPONS:weapons.png" --screenshot "$SHOT_EDIT:editing.png" \
      --screenshot "$SHOT_WORLD:world.png" --screenshot "$SHOT_TEAMS:teams.png" \
      --screenshot "$SHOT_ENTRANCES:entrances.png" \
      --dump 19:start.json --dump "$SHOT_WORLD:world.json" --dump "$SHOT_ENTRANCES:entrances.json" \
      --dump 62:tabbed.json --dump "$END:end.json" >out.txt 2>&1 || fail "run: $(cat out.txt)"
    [ "$(jq '.game.menu_height' start.json)" = 152 ] || fail "the bar is not open: $(jq '.game.menu_height' start.json)"
    [ "$(jq '.tools.current_tool' end.json)" = 14 ] || fail "tool 14 not chosen: $(jq '.tools.current_tool' end.json)"
    [ "$(jq -c '.game.weapon_slots' end.json)" = "[1,2,3,14,5,6,7,8,9,10]" ] \
      || fail "slot of key 4: $(jq -c '.game.weapon_slots' end.json)"
    [ "$(jq '.tools.settings[0]' end.json)" = 99 ] || fail "power: $(jq -c '.tools.settings' end.json)"
    [ "$(jq '[.world.liquid_kind, .world.liquid_level] | tostring' world.json)" = '"[1,60]"' ] \
      || fail "the water: $(jq -c '[.world.liquid_kind, .world.liquid_level]' world.json)"
    [ "$(jq '.world.liquid_y' world.json)" = "$(( $(jq '.terrain.height' world.json) - 60 ))" ] || fail "the surface"
    [ "$(jq '.game.menu_page' entrances.json)" = 4 ] || fail "the entrances tab"
    [ "$(jq '.game.menu_page' tabbed.json)" = 0 ] || fail "Tab after the last page"
    [ "$(jq '.teams[1].wanted_count' end.json)" = 5 ] || fail "team 1 wants $(jq '.teams[1].wanted_count' end.json)"
    [ "$(jq '[.teams[2:][].wanted_count] | add' end.json)" = 0 ] || fail "other teams changed"
    n=$(alive_of_team end.json 0)
    [ "$n" -ge 1 ] && [ "$n" -le 5 ] || fail "team 1 has $n characters on the field"
    # The settings file after exit: current tool (byte 38), slot 4 (byte 62), the first
    # setting of tool 14 (byte 90 + 14 * 11 * 4).
    k=game/K6normkonfig.kfg
    [ -f "$k" ] || fail "no settings file"
    [ "$(int_at "$k" 38)" = 14 ] || fail "settings file: current tool $(int_at "$k" 38)"
    [ "$(int_at "$k" 62)" = 14 ] || fail "settings file: slot 4 $(int_at "$k" 62)"
    [ "$(int_at "$k" 58)" = 3 ] || fail "settings file: slot 3 $(int_at "$k" 58)"
    [ "$(int_at "$k" 706)" = 99 ] || fail "settings file: power $(int_at "$k" 706)"
    for p in weapons editing world teams entrances; do [ -s $p.png ] || fail "no screenshot $p"; done
    ;;

  entrance)
    tab 20 4
    # "Dodaj nowe wejście" (x 371 on the row y0 + 30), then a click in the world places it.
    click 23 381 368
    click 27 300 150
    # Team 1 admitted by the new entrance; "Wchodzą również z nieba" (x 214, y0 + 99) off.
    click 30 115 345
    click 33 224 437
    # Five characters for team 1.
    tab 36 3
    click 38 136 363
    tab 41 4
    END=200
    "$arena" --game-dir game --headless --seed 9 --ticks "$END" --new-game --input "$in" --draw-every 0 \
      --screenshot "60:entrance.png" --dump 35:placed.json --dump 45:d45.json --dump 60:d60.json \
      --dump 90:d90.json --dump "$END:end.json" >out.txt 2>&1 || fail "run: $(cat out.txt)"
    [ "$(jq '.game.entrance_count' placed.json)" = 1 ] || fail "no entrance placed"
    [ "$(jq '.game.also_from_sky' placed.json)" = 0 ] || fail "the sky is still on"
    [ "$(jq -c '.entrances[1].admitted_teams' placed.json)" = "[1,0,0,0,0,0,0,0,0,0]" ] \
      || fail "admitted: $(jq -c '.entrances[1].admitted_teams' placed.json)"
    ex=$(jq '.entrances[1].x' placed.json)
    ey=$(jq '.entrances[1].y' placed.json)
    [ "$ey" = 150 ] || fail "entrance at y $ey"
    # Every character of team 1 came out there: the first ones are still close to it.
    near=$(jq "[.pools.characters.live[] | select(.team == 0 and ((.x - $ex) | fabs) < 40 and ((.y - $ey) | fabs) < 60)] | length" d45.json)
    [ "$near" -ge 1 ] || fail "no character came out of the entrance ($(jq -c '[.pools.characters.live[] | [.team, .x, .y]]' d45.json))"
    [ "$(alive_of_team end.json 0)" -ge 3 ] || fail "team 1 has $(alive_of_team end.json 0) characters"
    ;;
  *) fail "unknown check $check" ;;
esac
echo "ok $check"
