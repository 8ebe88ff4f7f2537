#!/bin/sh
# End-to-end checks of what is drawn over the world: overlays.sh CHECK ARENA WORKDIR CONTENT PROBE
#   scope   the sniper rifle blacks out the view but for a square at the cursor, with the
#           scope's dark rim inside it
#   brush   on the editing page the brush's circle sits around the cursor; the object
#           stamps and the shading rectangle are drawn too (screenshots to look at)
# PROBE is the pngprobe program. Screenshots are left in WORKDIR to be looked at.
set -u
check=$1
arena=$2
work=$3
content=$4
probe=$5
lib="$(cd "$(dirname "$0")" && pwd)/lib.sh"
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
. "$lib"

# The field: the bottom bar hidden (the grave accent steps its size 1 -> 2 -> 3 -> 0), the
# editing page chosen and the generated terrain wiped above row 300 with the right button.
start_input() {
  in=$1
  : > "$in"
  t=1
  evt "mouse to 320 150"
  for k in Grave Grave Grave Tab; do
    evt "key down $k"
    evt "key up $k"
  done
  for y in 20 70 120 170 220 270; do
    evt "mouse to 20 $y"
    evt "button down right"
    x=40
    while [ $x -le 620 ]; do
      evt "mouse to $x $y"
      x=$((x + 20))
    done
    evt "button up right"
  done
}
evt() {  # one event on the next tick
  echo "$t $*" >> "$in"
  t=$((t + 1))
}
press() {
  evt "key down $1"
  evt "key up $1"
}
shot() {  # input, tick, picture (each run from a fresh install: runs save their settings)
  fresh_game
  "$arena" --game-dir game --headless --seed 5 --ticks "$2" --draw-every 0 --new-game --unlock-all \
    --input "$1" --screenshot "$2:$3" >out.txt 2>&1 || fail "run: $(cat out.txt)"
}
lum() {  # picture x y w h: the mean luminance of the rectangle
  "$probe" "$@" | sed -n 's/.* mean_lum \([0-9]*\) .*/\1/p'
}

case "$check" in
  scope)
    start_input in.txt
    press Tab  # back to the weapons page (four pages on: 1 -> 2 -> 3 -> 4 -> 0)
    press Tab
    press Tab
    press Tab
    # Group 2 (F1 twice from group 0), its fourth tool: the sniper rifle, 29.
    press F1
    press F1
    for k in 1 2 3 4; do press F2; done
    evt "mouse to 320 160"
    end=$((t + 5))
    shot in.txt $end scope.png
    # Outside the scope's square the view is black; inside it the world shows, and the
    # scope's rim (58 to 69 pixels from its centre) is darker than the lens around the cross.
    outside=$(lum scope.png 0 0 200 400)
    lens=$(lum scope.png 340 175 15 10)
    rim=$(lum scope.png 384 175 4 10)
    [ -n "$outside" ] && [ -n "$lens" ] && [ -n "$rim" ] || fail "probe: $($probe scope.png 0 0 1 1)"
    [ "$outside" -le 2 ] || fail "the view outside the scope is not black: $outside"
    [ "$lens" -ge 40 ] || fail "nothing shows through the scope: $lens"
    [ $((lens - rim)) -ge 25 ] || fail "no dark rim inside the scope: lens $lens, rim $rim"
    ;;
  brush)
    # The same frame twice, the cursor once in the middle of the cleared sky and once far
    # to the left: the texture brush's white circle (radius 30 by default) lights the dark
    # sky right of the middle only in the first.
    for at in 320 100; do
      start_input "in$at.txt"
      evt "mouse to $at 150"
      shot "in$at.txt" $((t + 3)) "brush$at.png"
    done
    with=$(lum brush320.png 349 147 3 7)
    without=$(lum brush100.png 349 147 3 7)
    [ -n "$with" ] && [ -n "$without" ] || fail "probe: $($probe brush320.png 0 0 1 1)"
    [ $((with - without)) -ge 30 ] || fail "no brush circle at the cursor: $with against $without"
    # Object mode (the page's sub-selection key once: a new game paints with the texture),
    # and the shading rectangle while its first corner is held: pictures to look at.
    start_input objects.txt
    press CapsLock
    evt "mouse to 320 150"
    shot objects.txt $((t + 3)) objects.png
    start_input shading.txt
    press CapsLock
    press CapsLock
    evt "mouse to 200 100"
    evt "button down left"
    evt "mouse to 420 220"
    shot shading.txt $((t + 3)) shading.png
    [ "$(lum shading.png 300 150 20 20)" != "$(lum brush100.png 300 150 20 20)" ] ||
      fail "the shading rectangle is not drawn"
    ;;
  *) fail "unknown check $check" ;;
esac
echo "ok $check"
