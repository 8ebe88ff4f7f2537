#!/bin/sh
# End-to-end checks of the missions: missions.sh CHECK ARENA WORKDIR CONTENT PICTURE.
set -u
check=$1
arena=$2
work=$3
content=$4
picture=${5:-}
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
. "$(dirname "$0")/lib.sh"
fresh_game

is_png() {
  [ -n "$picture" ] || { echo "no picture checker given" >&2; return 1; }
  "$picture" "$1" --size 640x480 --min-colours 16 >picture.txt 2>&1 || { cat picture.txt >&2; return 1; }
}
# jqv FILE FILTER: one value of a dump.
jqv() { jq -r "$2" "$1"; }
# Space closes the briefing: down before tick $1, up a tick later.
space() {
  echo "$1 key down Space"
  echo "$(($1 + 1)) key up Space"
}

case "$check" in
  mission_briefings)
    # Every shipped mission starts with --mission and shows its briefing over its terrain.
    n=0
    for f in "$content"/Missions/*.K6Mis; do
      name=$(basename "$f" .K6Mis)
      n=$((n + 1))
      "$arena" --game-dir game --headless --seed 5 --ticks 70 --mission "$name" \
        --dump 70:brief$n.json --screenshot 70:brief$n.png >out.txt 2>&1 || fail "$name: $(cat out.txt)"
      [ "$(jqv brief$n.json .screen_mode)" = 1 ] || fail "$name: no match"
      [ "$(jqv brief$n.json .mission.active)" = 1 ] || fail "$name: no mission"
      [ "$(jqv brief$n.json .mission.screen_shown)" = 1 ] || fail "$name: no briefing"
      [ "$(jqv brief$n.json .mission.state)" = 0 ] || fail "$name: ended before it began"
      [ "$(jqv brief$n.json .mission.fade)" -ge 200 ] || fail "$name: the briefing did not fade in"
      [ "$(jqv brief$n.json .mission.list_name)" = "$name" ] || fail "$name: another mission was read"
      [ "$(jqv brief$n.json '.world.paused')" = 1 ] || fail "$name: the match runs under the briefing"
      [ "$(jqv brief$n.json '.pools.characters.live | length')" -gt 0 ] || fail "$name: nobody placed"
      [ "$(jqv brief$n.json '.terrain.width')" -gt 640 ] || fail "$name: the terrain file was not read"
      is_png brief$n.png || fail "$name: no picture of the briefing"
    done
    [ $n -ge 4 ] || fail "only $n missions shipped"
    # An unknown mission ends the run with a message naming it.
    "$arena" --game-dir game --headless --ticks 5 --mission "Nie ma takiej" >out.txt 2>&1 && fail "an unknown mission started"
    grep -q "Nie ma takiej" out.txt || fail "the message does not name the mission: $(cat out.txt)"
    ;;
  mission_time_won)
    # "Przetrwanie": half a minute to live through. Waiting wins it and pays its reward,
    # and the next start knows it is done.
    space 2 > input.txt
    "$arena" -L --game-dir game --headless --seed 5 --ticks 2500 --draw-every 0 --mission Przetrwanie \
      --input input.txt --dump 1:start.json --dump 400:running.json --dump 2500:end.json \
      --screenshot 1:briefing.png --screenshot 400:hud.png --screenshot 2500:result.png >out.txt 2>&1 \
      || fail "run: $(cat out.txt)"
    [ "$(jqv running.json .mission.screen_shown)" = 0 ] || fail "Space did not close the briefing"
    left=$(jqv running.json .mission.time_left)
    [ "$left" -ge 20 ] && [ "$left" -le 26 ] || fail "the clock shows $left seconds after 400 ticks"
    [ "$(jqv end.json .mission.state)" = 1 ] || fail "not won by waiting: $(jqv end.json .mission)"
    [ "$(jqv end.json .mission.screen_shown)" = 1 ] || fail "no result screen"
    p0=$(jqv start.json .statistics.points)
    p1=$(jqv end.json .statistics.points)
    [ $((p1 - p0)) -ge 5000 ] || fail "the reward was not added: $p0 -> $p1"
    for s in briefing hud result; do is_png $s.png || fail "no $s picture"; done
    LC_ALL=C grep -q Przetrwanie game/K6miskonfig.kfg || fail "the won mission is not in the completed list"
    "$arena" -L --game-dir game --headless --ticks 1 >out.txt 2>&1 || fail "second start: $(cat out.txt)"
    LC_ALL=C grep -q "Znaleziono misje na liscie" game/morbaklog.log || fail "the completed mission was not found again"
    ;;
  mission_flags_grab)
    # "Zbieranie flag": the cursor carries the player's people to the three flags, the grab
    # key held, one after another. Each carry is planned from a dump of the run so far (the
    # same seed and input replay to the same state).
    {
      space 2
      echo "5 mouse to 320 5"  # nobody followed: the view stays where the keys take it
      echo "6 key down T"
      echo "7 key up T"
      echo "8 key down Down"
      echo "30 key up Down"
    } > input.txt
    t=40
    for k in 1 2 3; do
      "$arena" --game-dir game --headless --seed 7 --ticks $t --draw-every 0 --mission "Zbieranie flag" \
        --input input.txt --dump $t:plan$k.json >out.txt 2>&1 || fail "plan $k: $(cat out.txt)"
      cx=$(jqv plan$k.json .camera.x)
      cy=$(jqv plan$k.json .camera.y)
      man=$(jq -r '[.pools.characters.live[] | select(.team == 0)] | sort_by(.x) | .[0] | "\(.x|floor) \(.y|floor)"' plan$k.json)
      flag=$(jq -r '[.pools.mission_flags.live[] | select(.kind == 3)][0] | "\(.x|floor) \(.y|floor)"' plan$k.json)
      [ -n "$man" ] && [ "$man" != "null null" ] || fail "nobody left to carry to flag $k"
      set -- $man $flag
      {
        echo "$((t + 1)) mouse to $(($1 - cx)) $(($2 - cy))"
        echo "$((t + 1)) key down RShift"
        echo "$((t + 4)) mouse to $(($3 - cx)) $(($4 - cy))"
        echo "$((t + 8)) key up RShift"
      } >> input.txt
      t=$((t + 20))
    done
    "$arena" --game-dir game --headless --seed 7 --ticks $t --draw-every 0 --mission "Zbieranie flag" \
      --input input.txt --dump $((t - 16)):carry.json --dump $t:won.json --screenshot $((t - 16)):carry.png \
      --screenshot $t:won.png >out.txt 2>&1 || fail "run: $(cat out.txt)"
    [ "$(jqv won.json .mission.flags_collected)" = 3 ] || fail "collected $(jqv won.json .mission.flags_collected) flags"
    [ "$(jqv won.json .mission.state)" = 1 ] || fail "three flags did not win"
    is_png carry.png || fail "no picture of the carrying"
    is_png won.png || fail "no picture of the result"
    ;;
  mission_from_menu)
    # "NOWA GRA", "MISJE", the third mission of the list, "GRAJ MISJĘ".
    {
      echo "10 mouse to 164 189"; echo "10 button down left"; echo "11 button up left"
      echo "60 mouse to 305 54"; echo "60 button down left"; echo "61 button up left"
      echo "110 mouse to 100 177"; echo "110 button down left"; echo "111 button up left"
      echo "115 mouse to 111 427"; echo "115 button down left"; echo "116 button up left"
      # Then Space, Esc to the menu (its mission list) and Esc again: the mission goes on.
      echo "262 key down Space"; echo "263 key up Space"
      echo "300 key down Escape"; echo "301 key up Escape"
      echo "340 key down Escape"; echo "341 key up Escape"
    } > input.txt
    "$arena" --game-dir game --headless --seed 3 --ticks 400 --input input.txt \
      --dump 112:list.json --dump 260:match.json --dump 320:menu.json --dump 400:resumed.json \
      --screenshot 112:list.png --screenshot 260:briefing.png >out.txt 2>&1 || fail "run: $(cat out.txt)"
    [ "$(jqv menu.json .screen_mode)" = 0 ] || fail "Esc did not leave the mission"
    [ "$(jqv menu.json .game.menu_screen)" = 6 ] || fail "Esc did not lead to the mission list"
    [ "$(jqv resumed.json .screen_mode)" = 1 ] || fail "Esc in the menu did not resume"
    [ "$(jqv resumed.json .mission.active)" = 1 ] || fail "the mission was lost on the way"
    [ "$(jqv resumed.json .mission.list_name)" = Przetrwanie ] || fail "another mission runs"
    [ "$(jqv resumed.json .mission.time_left)" -lt 30 ] || fail "the mission clock did not run"
    [ "$(jqv list.json .game.menu_screen)" = 6 ] || fail "not on the mission list"
    [ "$(jqv list.json .game.selected_mission)" = 2 ] || fail "the third mission was not selected"
    [ "$(jqv match.json .screen_mode)" = 1 ] || fail "the mission did not start"
    [ "$(jqv match.json .mission.active)" = 1 ] || fail "no mission"
    [ "$(jqv match.json .mission.screen_shown)" = 1 ] || fail "no briefing"
    [ "$(jqv match.json .game.menu_return_screen)" = 6 ] || fail "Esc would not lead back to the list"
    is_png list.png || fail "no picture of the list"
    is_png briefing.png || fail "no picture of the briefing"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
echo "ok $check"
