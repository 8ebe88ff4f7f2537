#!/bin/sh
# End-to-end checks of the special weapons: weapons.sh CHECK ARENA WORKDIR CONTENT
#   railgun      the beam at full length on the tick it fires, gone when its cooldown ends
#   electricity  the beam grows 30 a tick while held
#   laser        aimed into the rock it bends
#   lightning    the tool strikes, and strikes again after its cooldown
#   storm        "Burza"'s storm strikes again and again
#   ray          the ray of vengeance bores a column into the rock
#   melee        the chainsaw and the hammer hurt a character
# Screenshots are left in WORKDIR to be looked at.
set -u
check=$1
arena=$2
work=$3
content=$4
lib="$(cd "$(dirname "$0")" && pwd)/lib.sh"
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
. "$lib"
command -v jq >/dev/null || fail "jq is not installed (scripts/deps installs it)"
fresh_game

# A 640 x 480 field (the screen's size, so the camera stays put): the generated terrain is
# wiped above row 345 and a slab of rock painted from row 350 to the bottom.
in=input.txt
: > "$in"
ev "1 mouse to 320 150"
ev "3 key down Tab"
ev "4 key up Tab"
# The grave accent three times steps the bottom bar's size 1 -> 2 -> 3 -> 0, so the bar a
# new game opens with leaves the whole screen to the field.
ev "5 key down Grave"
ev "6 key up Grave"
ev "7 key down Grave"
ev "8 key up Grave"
ev "9 key down Grave"
ev "10 key up Grave"
t=11
paint_rows right 20 70 120 170 220 270 320
paint_rows left 380 420 460
for k in 1 2 3 4; do  # back to the weapons page
  ev "$t key down Tab"
  t=$((t + 1))
  ev "$t key up Tab"
  t=$((t + 1))
done

# choose TOOL: F1 to its weapon group (counted from group 0, where the game starts), F2 to it.
group_of() {
  case $1 in
    41) echo "6 1" ;; 42) echo "6 2" ;; 43) echo "6 3" ;; 44) echo "6 4" ;; 48) echo "6 5" ;; 55) echo "6 6" ;;
    49) echo "8 1" ;; 50) echo "8 2" ;; 23) echo "9 1" ;;
  esac
}
group=0
# The match starts with tool 23, the first of group 9; F2 from a tool of another group
# goes to the group's first tool.
tool_group=9
tool_pos=1
choose() {
  set -- $(group_of "$1")
  while [ "$group" -ne "$1" ]; do
    ev "$t key down F1"; t=$((t + 1)); ev "$t key up F1"; t=$((t + 1))
    group=$(((group + 1) % 10))
  done
  if [ "$tool_group" -eq "$1" ]; then n=$(($2 - tool_pos)); else n=$2; fi
  tool_group=$1
  tool_pos=$2
  while [ "$n" -gt 0 ]; do
    ev "$t key down F2"; t=$((t + 1)); ev "$t key up F2"; t=$((t + 1))
    n=$((n - 1))
  done
}
# aim DEGREES: turn the aim from straight up (the start) with the right button (the
# cursor stays where it is while the button is held, so it is placed a tick before).
aim() {
  t=$((t + 1))
  ev "$t button down right"
  ev "$t mouse move $1 0"
  t=$((t + 1))
  ev "$t button up right"
  t=$((t + 1))
}
run() {  # ticks, more options...
  n=$1
  shift
  "$arena" --game-dir game --headless --seed 5 --ticks "$n" --draw-every 0 --new-game --unlock-all --input "$in" \
    "$@" >out.txt 2>&1 || fail "run: $(cat out.txt)"
}
j() { jq -r "$1" "$2"; }

case "$check" in
  railgun)
    choose 43
    ev "$t mouse to 60 250"
    aim 90
    T=$t
    ev "$T button down left"
    ev "$((T + 1)) button up left"
    run $((T + 52)) --dump "$T:fire.json" --dump "$((T + 40)):fading.json" --dump "$((T + 50)):gone.json" \
      --screenshot "$T:railgun.png" --screenshot "$((T + 40)):railgun_fading.png" --screenshot "$((T + 50)):railgun_gone.png"
    [ "$(j .tools.current_tool fire.json)" = 43 ] || fail "the railgun was not chosen"
    [ "$(j .tools.beam_length fire.json)" = 5000 ] || fail "no beam on the tick it fired: $(j .tools.beam_length fire.json)"
    n=$(j .tools.beam_point_count fire.json)
    end=$(j ".tools.beam_x[$n]" fire.json)
    # From x = 60 to the right edge of the 640-pixel terrain: its full length.
    [ "$end" -ge 638 ] || fail "the beam ends at x = $end"
    [ "$(j .tools.beam_length fading.json)" = 5000 ] || fail "the beam went before its cooldown ran out"
    [ "$(j .tools.beam_length gone.json)" = 0 ] || fail "the beam is still there after its cooldown"
    ;;

  electricity)
    choose 42
    ev "$t mouse to 60 250"
    aim 90
    T=$t
    ev "$T button down left"
    ev "$((T + 12)) button up left"
    run $((T + 13)) --dump "$T:d0.json" --dump "$((T + 1)):d1.json" --dump "$((T + 2)):d2.json" \
      --dump "$((T + 12)):released.json" --screenshot "$((T + 10)):electricity.png"
    got="$(j .tools.beam_length d0.json) $(j .tools.beam_length d1.json) $(j .tools.beam_length d2.json)"
    [ "$got" = "30 60 90" ] || fail "the electricity grows: $got"
    [ "$(j .tools.beam_x[1] d2.json)" -ge 148 ] || fail "the beam's end: $(j .tools.beam_x[1] d2.json)"
    [ "$(j .tools.beam_length released.json)" = 0 ] || fail "the beam stays after the button is let go"
    ;;

  laser)
    choose 41
    ev "$t mouse to 200 200"
    aim 135
    T=$t
    ev "$T button down left"
    ev "$((T + 4)) button up left"
    run $((T + 3)) --dump "$((T + 2)):held.json" --screenshot "$((T + 2)):laser.png"
    n=$(j .tools.beam_point_count held.json)
    [ "$n" -ge 2 ] || fail "the laser did not bend: the last point is $n"
    # The first bend is on the rock's top (row 350), and the beam leaves it upward.
    [ "$(j .tools.beam_y[1] held.json)" -ge 345 ] || fail "first bend at y = $(j .tools.beam_y[1] held.json)"
    [ "$(j '.tools.beam_vy[1] < 0' held.json)" = true ] || fail "the laser did not come back up"
    ;;

  lightning)
    choose 48
    ev "$t mouse to 320 60"
    aim 180
    T=$t
    ev "$T button down left"
    ev "$((T + 1)) button up left"
    ev "$((T + 31)) button down left"
    ev "$((T + 32)) button up left"
    before=$(mktemp)
    run $((T + 33)) --dump "$((T - 1)):before.json" --dump "$T:first.json" --dump "$((T + 31)):second.json" \
      --screenshot "$T:lightning.png" --screenshot "$((T + 31)):lightning_again.png"
    [ "$(j .tools.lightning_timer first.json)" = 29 ] || fail "timer after the strike: $(j .tools.lightning_timer first.json)"
    [ "$(j .tools.lightning_timer second.json)" = 29 ] || fail "no second strike after the cooldown"
    [ "$(j '.tools.bolts[0].point_count >= 1' first.json)" = true ] || fail "no bolt traced"
    [ "$(j '.tools.bolts' first.json)" != "$(j '.tools.bolts' second.json)" ] || fail "the second strike drew the same bolts"
    # Where a bolt ends on the rock it scorches; the strike also lit fires and flashes.
    [ "$(j '[.pools.explosions.live[] | select(.type == 3)] | length' first.json)" -ge 1 ] || fail "no flashes"
    rm -f "$before"
    ;;

  storm)
    fresh_game
    # The storm alone: no input, a long run, a dump every ten ticks.
    : > "$in"
    dumps=""
    k=10
    while [ $k -le 3000 ]; do
      dumps="$dumps --dump $k:s$k.json"
      k=$((k + 10))
    done
    # shellcheck disable=SC2086
    "$arena" --game-dir game --headless --seed 3 --ticks 3000 --draw-every 0 --new-game --scenario Burza \
      $dumps >out.txt 2>&1 || fail "run: $(cat out.txt)"
    [ "$(j .world.storm s10.json)" = 1 ] || fail "Burza has no storm"
    : > strikes.txt
    k=10
    while [ $k -le 3000 ]; do
      timer=$(j .tools.lightning_timer s$k.json)
      [ "$timer" -gt 0 ] && echo "$k $timer $(j '.tools.bolts[0] | "\(.x[0]) \(.point_count)"' s$k.json)" >> strikes.txt
      k=$((k + 10))
    done
    n=$(cut -d' ' -f3 strikes.txt | sort -u | wc -l)
    [ "$n" -ge 3 ] || fail "the storm struck only $n times: $(cat strikes.txt)"
    # Every strike came down from the top of the terrain.
    awk '$4 < 1 { exit 1 }' strikes.txt || fail "a storm bolt without points: $(cat strikes.txt)"
    # The brightest moment seen, drawn again for the screenshot.
    best=$(sort -k2 -n -r strikes.txt | head -n 1 | cut -d' ' -f1)
    "$arena" --game-dir game --headless --seed 3 --ticks "$best" --draw-every 0 --new-game --scenario Burza \
      --screenshot "$best:storm.png" >out2.txt 2>&1 || fail "run: $(cat out2.txt)"
    ;;

  ray)
    choose 55
    ev "$t mouse to 320 200"
    T=$((t + 1))
    ev "$T button down left"
    ev "$((T + 1)) button up left"
    run $((T + 80)) --dump "$((T - 1)):before.json" --dump "$T:start.json" --dump "$((T + 20)):drilling.json" \
      --dump "$((T + 80)):after.json" --screenshot "$((T + 20)):ray.png" --screenshot "$((T + 80)):ray_after.png"
    [ "$(j .tools.ray_active start.json)" = 1 ] || fail "the ray did not start"
    [ "$(j .tools.ray_x start.json)" = 320 ] || fail "the ray's column: $(j .tools.ray_x start.json)"
    [ "$(j .tools.ray_depth drilling.json)" -gt 350 ] || fail "the ray did not reach the rock"
    [ "$(j .tools.ray_depth after.json)" -ge 360 ] || fail "the ray stopped at $(j .tools.ray_depth after.json)"
    [ "$(j .tools.ray_active after.json)" = 0 ] || fail "the ray never ended"
    b=$(j .terrain.solid_pixels before.json)
    a=$(j .terrain.solid_pixels after.json)
    # Seventeen rows (width 70) of a column some 35 pixels wide bored into the rock.
    [ $((b - a)) -ge 300 ] || fail "the ray bored only $((b - a)) pixels ($b -> $a)"
    ;;

  melee)
    # A character dropped onto the rock; a first run finds where it stands.
    choose 23
    ev "$t mouse to 320 300"
    t=$((t + 1))
    ev "$t button down left"
    t=$((t + 1))
    ev "$t button up left"
    t=$((t + 200))  # it falls and lands on the rock
    P=$t
    run "$P" --dump "$P:placed.json"
    [ "$(j '.pools.characters.live | length' placed.json)" = 1 ] || fail "no character was placed"
    x=$(j '.pools.characters.live[0].x | floor' placed.json)
    y=$(j '.pools.characters.live[0].y | floor' placed.json)
    s0=$(j '.pools.characters.live[0].strength' placed.json)
    fresh_game  # the first run saved its settings (the hidden bar); start as that one did
    # The chainsaw (aimed up, its blade 33..66 pixels above the cursor) on it for 15 ticks.
    choose 49
    ev "$t mouse to $x $((y + 50))"
    C=$((t + 1))
    ev "$C button down left"
    ev "$((C + 15)) button up left"
    t=$((C + 16))
    # The hammer: a swing's back (phases 13..10) passes 120 below and a little right of
    # the cursor.
    choose 50
    ev "$t mouse to $((x - 10)) $((y - 120))"
    t=$((t + 1))
    H=$t
    ev "$H button down left"
    ev "$((H + 1)) button up left"
    run $((H + 22)) --dump "$C:saw_start.json" --dump "$((C + 14)):saw.json" --dump "$((H - 1)):hammer_start.json" \
      --dump "$((H + 21)):hammer.json" --screenshot "$((C + 10)):chainsaw.png" --screenshot "$((H + 9)):hammer.png"
    [ "$(j .tools.current_tool saw.json)" = 49 ] || fail "the chainsaw was not chosen"
    [ "$(j .tools.chainsaw_cutting saw.json)" = 1 ] || fail "the chainsaw is not cutting"
    s1=$(j '.pools.characters.live[0].strength' saw.json)
    [ "$s1" -lt "$s0" ] || fail "the chainsaw did not hurt: $s0 -> $s1"
    h0=$(j '.pools.characters.live[0].strength' hammer_start.json)
    h1=$(j '[.pools.characters.live[0].strength, -1000] | max' hammer.json)
    [ "$h1" -lt "$h0" ] || fail "the hammer did not hurt: $h0 -> $h1"
    [ "$(j '.stats.points // .statistics.points' hammer.json)" -gt 0 ] || fail "no points scored"
    ;;

  *)
    fail "unknown check $check"
    ;;
esac
exit 0
