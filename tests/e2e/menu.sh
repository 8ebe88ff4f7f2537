#!/bin/sh
# End-to-end checks of the main menu and the credits, driven by clicks at the buttons of
# the menu picture: menu.sh CHECK ARENA WORKDIR CONTENT PICTURE.
# Mouse positions are screen positions of a 640 x 480 device while the view rests on a
# screen: the picture point (px, py) of screen s (centre cx, cy, zoom z) is at
# ((px - cx) * z + 320, (py - cy) * z + 240). The view flies in over screen 0 within five
# ticks of entering the menu and pans 15 picture pixels a tick between screens.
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
fresh_game

# A screenshot that decodes to a drawn 640 x 480 frame (the e2e_picture program, the
# fifth argument, looks at it: colours, not all black).
picture=${5:-}
is_png() {
  [ -n "$picture" ] || { echo "no picture checker given" >&2; return 1; }
  "$picture" "$1" --size 640x480 --min-colours 16 >picture.txt 2>&1 || { cat picture.txt >&2; return 1; }
}
# The value of a number field of a dump: json_number FILE NAME
json_number() {
  sed -n "s/^ *\"$2\": \\(-\\{0,1\\}[0-9.e+-]*\\),\\{0,1\\}$/\\1/p" "$1" | head -n 1
}
# The terrain's size in a dump: json_terrain FILE width|height
json_terrain() {
  awk -v k="\"$2\":" '/"terrain": \{/ { f = 1; next } f && $1 == k { gsub(/,/, "", $2); print $2; exit } f && /\}/ { exit }' "$1"
}
# click T X Y: the mouse to (X, Y) before tick T, the left button down at T and up at T+1.
click() {
  echo "$1 mouse to $2 $3"
  echo "$1 button down left"
  echo "$(($1 + 1)) button up left"
}

case "$check" in
  menu_random_game)
    # "LOSOWA GRA" on screen 0: the menu zooms out and a free game on a random terrain starts.
    click 10 164 96 > input.txt
    "$arena" --game-dir game --headless --seed 3 --ticks 400 --input input.txt \
      --dump 12:menu.json --dump 400:state.json --screenshot 400:match.png >out.txt 2>&1 \
      || fail "run: $(cat out.txt)"
    [ "$(json_number menu.json menu_screen)" = "-1" ] || fail "the click did not start leaving the menu"
    [ "$(json_number menu.json menu_pending)" = "4" ] || fail "the random game is not the pending command"
    [ "$(json_number state.json screen_mode)" = "1" ] || fail "no match within 400 ticks"
    w=$(json_terrain state.json width)
    [ "$w" -ge 640 ] && [ "$w" -lt 1040 ] || fail "the random terrain is $w wide"
    is_png match.png || fail "no screenshot of the match"
    ;;
  menu_exit)
    # "WYJŚCIE": the run ends long before its last tick, normally, with status 0.
    click 10 500 370 > input.txt
    "$arena" --game-dir game --headless --seed 3 --ticks 5000 --input input.txt --state-hash >out.txt 2>&1
    rc=$?
    [ $rc -eq 0 ] || fail "exit from the menu ended with status $rc: $(cat out.txt)"
    t=$(sed -n 's/^state-hash \([0-9]*\) .*/\1/p' out.txt)
    [ -n "$t" ] && [ "$t" -lt 60 ] || fail "the game did not end early (tick ${t:-none})"
    [ -f game/K6normkonfig.kfg ] || fail "the settings were not written on the way out"
    ;;
  menu_hidden_code)
    # Both buttons held and Space over the bolt between the main buttons, then the code.
    cat > input.txt <<'IN'
10 mouse to 324 243
10 button down left
10 button down right
11 key down Space
12 key up Space
13 button up left
13 button up right
15 text "UNLOCKARSENALNOW"
18 key down Return
19 key up Return
IN
    "$arena" --game-dir game --headless --seed 3 --ticks 30 --input input.txt \
      --dump 16:typing.json --dump 30:state.json --screenshot 16:typing.png --screenshot 30:unlocked.png \
      >out.txt 2>&1 || fail "run: $(cat out.txt)"
    [ "$(json_number typing.json typing_active)" = "1" ] || fail "the hidden field did not open"
    n=$(awk '/"tools_unlocked"/ { f = 1; next } f && /\]/ { f = 0 } f { gsub(/[ ,]/, ""); if ($0 == "1") n++ } END { print n + 0 }' state.json)
    [ "$n" -eq 58 ] || fail "$n tools unlocked, not all 58"
    # Typed wrong, nothing opens up.
    sed 's/UNLOCKARSENALNOW/UNLOCKARSENALNOx/' input.txt > wrong.txt
    "$arena" --game-dir game --headless --seed 3 --ticks 30 --input wrong.txt --dump 30:wrong.json >out.txt 2>&1 \
      || fail "run: $(cat out.txt)"
    n=$(awk '/"tools_unlocked"/ { f = 1; next } f && /\]/ { f = 0 } f { gsub(/[ ,]/, ""); if ($0 == "1") n++ } END { print n + 0 }' wrong.json)
    [ "$n" -eq 0 ] || fail "a wrong code unlocked $n tools"
    ;;
  menu_player_name)
    # "REKORDY", then the name field, eight backspaces over "Morbakor", a new name, Enter.
    {
      click 10 496 182
      click 60 410 77
      for i in 1 2 3 4 5 6 7 8; do
        echo "$((62 + i)) key down Backspace"
        echo "$((62 + i)) key up Backspace"
      done
      echo '72 text "Gracz Próbny"'
      echo '74 key down Return'
      echo '75 key up Return'
    } > input.txt
    "$arena" --game-dir game --headless --seed 3 --ticks 90 --input input.txt \
      --dump 90:state.json --screenshot 73:typing.png --screenshot 90:scores.png >out.txt 2>&1 \
      || fail "run: $(cat out.txt)"
    grep -q '"player_name": "Gracz Próbny"' state.json || fail "the name was not taken: $(grep player_name state.json)"
    LC_ALL=C grep -q "$(printf 'Gracz Pr\363bny')" game/K6normkonfig.kfg || fail "the name was not saved"
    # The next start greets the player by that name.
    "$arena" --game-dir game --headless --ticks 1 --dump 1:again.json >out.txt 2>&1 || fail "second run"
    grep -q '"player_name": "Gracz Próbny"' again.json || fail "the saved name was not read back"
    ;;
  menu_terrain_save_load)
    # A random game, back to the menu, the terrain saved under a typed name from screen 3,
    # then chosen on screen 7 and played again. The list is sorted without regard to case and
    # the shipped terrains are in it too, so the name starts with an "a" to be the first.
    {
      click 10 164 96
      echo '60 key down Escape'
      echo '61 key up Escape'
      click 80 163 288
      click 125 202 74
      echo '128 text "a moj teren"'
      echo '130 key down Return'
      echo '131 key up Return'
      click 135 106 428
      click 140 556 27
      click 185 164 189
      click 230 265 430
      click 270 100 127
      click 275 106 428
    } > input.txt
    "$arena" --game-dir game --headless --seed 9 --ticks 330 --input input.txt \
      --dump 50:first.json --dump 136:saved.json --dump 272:chosen.json --dump 330:second.json \
      --screenshot 137:save.png --screenshot 272:load.png --screenshot 330:second.png >out.txt 2>&1 \
      || fail "run: $(cat out.txt)"
    [ "$(json_number first.json screen_mode)" = "1" ] || fail "the random game did not start"
    [ -f "game/Terrains/a moj teren.k6ter" ] || fail "no terrain file saved: $(ls game/Terrains)"
    grep -q '"last_terrain_name": "a moj teren"' saved.json || fail "the typed name was not taken"
    [ "$(json_number chosen.json menu_screen)" = "7" ] || fail "not on the terrain list"
    [ "$(json_number chosen.json selected_terrain)" = "0" ] || fail "the saved terrain was not chosen"
    [ "$(json_number second.json screen_mode)" = "1" ] || fail "the loaded terrain's game did not start"
    [ -n "$(json_terrain first.json width)" ] || fail "no terrain size in the dump"
    [ "$(json_terrain second.json width)" = "$(json_terrain first.json width)" ] || fail "another terrain was loaded"
    [ "$(json_terrain second.json height)" = "$(json_terrain first.json height)" ] || fail "another terrain was loaded"
    ;;
  menu_screens)
    # Every screen in turn, then the credits; a screenshot of each.
    {
      click 25 164 189     # 0 -> 1
      click 75 305 54      # 1 -> 6
      click 115 568 411    # 6 -> 1
      click 150 265 430    # 1 -> 7
      click 195 556 27     # 7 -> 0
      click 240 493 90     # 0 -> 2
      click 290 80 447     # 2 -> 0
      click 335 163 288    # 0 -> 3
      click 385 556 27     # 3 -> 0
      click 430 162 380    # 0 -> 4
      click 475 565 44     # 4 -> 0
      click 515 496 182    # 0 -> 5
      echo '565 mouse to 300 160'
      click 575 70 435     # 5 -> 0
      click 620 498 274    # 0 -> credits
      echo '1400 key down Escape'
      echo '1401 key up Escape'
    } > input.txt
    shots=""
    for s in 20:screen0 70:screen1 112:screen6 190:screen7 285:screen2 380:screen3 470:screen4 560:screen5 \
             570:scores 700:credits1 900:credits2 1300:credits3 1420:back; do
      shots="$shots --screenshot ${s%%:*}:${s#*:}.png"
    done
    # shellcheck disable=SC2086
    "$arena" --game-dir game --headless --seed 4 --ticks 1420 --input input.txt $shots \
      --dump 70:s1.json --dump 112:s6.json --dump 190:s7.json --dump 285:s2.json --dump 380:s3.json \
      --dump 470:s4.json --dump 560:s5.json --dump 900:credits.json --dump 1420:back.json >out.txt 2>&1 \
      || fail "run: $(cat out.txt)"
    for s in 1 6 7 2 3 4 5; do
      [ "$(json_number s$s.json menu_screen)" = "$s" ] || fail "screen $s was not reached"
      [ "$(json_number s$s.json menu_zoom)" != "" ] || fail "no view in the dump"
    done
    [ "$(json_number credits.json screen_mode)" = "2" ] || fail "the credits did not start"
    [ "$(json_number credits.json credits_page)" = "1" ] || fail "the credits are not on their first page"
    [ "$(json_number back.json screen_mode)" = "0" ] || fail "Esc did not go back to the menu"
    for f in *.png; do is_png "$f" || fail "$f is not a PNG"; done
    # The screens look different from each other.
    [ "$(md5sum screen*.png | cut -d' ' -f1 | sort -u | wc -l)" -eq 8 ] || fail "two screens look alike"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
exit 0
