#!/bin/sh
# End-to-end checks of the effects: effects.sh CHECK ARENA WORKDIR CONTENT PNGPROBE
# Each check plays a scene through the harness and reads its state dump (and, where the
# scene must show something, its screenshot through PNGPROBE).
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
fresh_game

# records POOL FILE: one line per live record of a pool of the dump, "key=value ...".
# The dump is indented one space a level: pools at 2, records at 4, fields at 5.
records() {
  awk -v want="$1" '
    /^  "[a-z_]+": \{/ { pool = $1; gsub(/[":]/, "", pool) }
    pool == want && /^    \{/ { line = ""; inrec = 1; next }
    pool == want && inrec && /^    \}/ { print line; inrec = 0; next }
    pool == want && inrec && /^     "/ { k = $1; v = $2; gsub(/[":]/, "", k); gsub(/,/, "", v); line = line k "=" v " " }
  ' "$2"
}

# field NAME FILE: the first value of a field of the world or the game record.
field() {
  sed -n "s/^  \"$1\": \\(-*[0-9.]*\\),*$/\\1/p" "$2" | head -n 1
}

# The liquid is raised for 200 ticks (PageUp held), so the surface lies inside the view.
# The grave accent three times steps the bottom bar's size 1 -> 2 -> 3 -> 0: the whole
# screen is the field, so what happens low in the view is in the picture.
printf '1 key down Grave\n2 key up Grave\n3 key down Grave\n4 key up Grave\n5 key down Grave\n6 key up Grave\n' > hide.txt
{ cat hide.txt; printf '7 key down PageUp\n200 key up PageUp\n'; } > raise.txt

case "$check" in
  water_bubbles)
    # A night scene with water: bubbles rise from the bottom and burst at the surface.
    "$arena" --game-dir game --headless --seed 7 --ticks 400 --new-game --scenario "Gwiezdna noc" --team-size 2 \
      --input raise.txt --dump 400:state.json --screenshot 400:water.png >out.txt 2>&1 || fail "run: $(cat out.txt)"
    [ "$(field liquid_kind state.json)" = 1 ] || fail "no water: $(field liquid_kind state.json)"
    level=$(field liquid_y state.json)
    records bubbles state.json > bubbles.txt
    n=$(wc -l < bubbles.txt)
    [ "$n" -ge 3 ] || fail "only $n bubbles in the raised water"
    # Every bubble is in the water: below the surface, which waves at most 30 pixels off its level.
    awk -v level="$level" '{ for (i = 1; i <= NF; ++i) if ($i ~ /^y=/) { split($i, a, "="); if (a[2] < level - 30) bad = 1 } }
      END { exit bad }' bubbles.txt || fail "a bubble above the water (level $level): $(cat bubbles.txt)"
    ;;
  lava_steam)
    # Lava: steam puffs and glowing droplets over the surface, and never a bubble.
    "$arena" --game-dir game --headless --seed 7 --ticks 500 --new-game --scenario Wulkan --team-size 2 \
      --input raise.txt --dump 500:state.json --screenshot 500:lava.png >out.txt 2>&1 || fail "run: $(cat out.txt)"
    [ "$(field liquid_kind state.json)" = 2 ] || fail "no lava: $(field liquid_kind state.json)"
    records explosions state.json > explosions.txt
    records particles state.json > particles.txt
    steam=$(grep -c 'image_set=1 .*type=1 ' explosions.txt)
    [ "$steam" -ge 3 ] || fail "only $steam puffs of steam: $(cat explosions.txt)"
    grep -q 'kind=2 ' particles.txt || fail "no lava droplets: $(cat particles.txt)"
    [ "$(records bubbles state.json | wc -l)" -eq 0 ] || fail "bubbles in lava"
    ;;
  night_lamps)
    # The lamps of a night scene glow: the picture around a lamp in view is much brighter
    # than the frame as a whole.
    "$arena" --game-dir game --headless --seed 7 --ticks 60 --new-game --scenario "Gwiezdna noc" \
      --input hide.txt --dump 60:state.json --screenshot 60:night.png >out.txt 2>&1 || fail "run: $(cat out.txt)"
    cx=$(sed -n '/"camera"/,/}/s/^  "x": \(-*[0-9]*\),*$/\1/p' state.json)
    cy=$(sed -n '/"camera"/,/}/s/^  "y": \(-*[0-9]*\),*$/\1/p' state.json)
    view_h=$((480 - $(field menu_height state.json)))
    records lights state.json > lights.txt
    [ -s lights.txt ] || fail "no lights in a scene with lamps"
    lamp=$(awk -v cx="$cx" -v cy="$cy" -v vh="$view_h" '{
        x = ""; y = ""; back = ""
        for (i = 1; i <= NF; ++i) { split($i, a, "="); if (a[1] == "x") x = a[2]; if (a[1] == "y") y = a[2]; if (a[1] == "back") back = a[2] }
        sx = x - cx; sy = y - cy
        if (back == 0 && sx >= 20 && sx <= 620 && sy >= 20 && sy <= vh - 20) { print sx, sy; exit }
      }' lights.txt)
    [ -n "$lamp" ] || fail "no lamp in view: $(cat lights.txt)"
    set -- $lamp
    frame=$("$probe" night.png 0 0 640 "$view_h") || fail "cannot read the screenshot"
    glow=$("$probe" night.png $(($1 - 8)) $(($2 - 8)) 16 16) || fail "cannot read the screenshot"
    frame_lum=$(echo "$frame" | awk '{ print $10 }')
    glow_lum=$(echo "$glow" | awk '{ print $10 }')
    [ "$glow_lum" -ge 120 ] && [ "$glow_lum" -ge $((2 * frame_lum)) ] \
      || fail "the lamp at $1,$2 does not glow: $glow_lum against the frame's $frame_lum"
    ;;
  lava_replay)
    # A lava scene played in real time (ticks and frames do not alternate) and recorded,
    # stopped from outside; replayed without pacing it reaches the same state.
    "$arena" --game-dir game --headless --seed 7 --input raise.txt --record rec.txt --state-hash \
      --new-game --scenario Wulkan --team-size 2 >live.txt 2>&1 &
    pid=$!
    # Stopped once it has taken the last scripted event (the lava raised by then) and run a
    # little longer; a busy machine may need many seconds to start.
    waited=0
    until grep -q '^200 key up PageUp' rec.txt 2>/dev/null; do
      sleep 0.2
      waited=$((waited + 1))
      [ "$waited" -lt 1500 ] || { kill -TERM $pid; fail "the live session never reached tick 200"; }
    done
    sleep 1
    kill -TERM $pid
    wait $pid || fail "the live session exited $?: $(cat live.txt)"
    line=$(grep '^state-hash ' live.txt) || fail "no state-hash line: $(cat live.txt)"
    ticks=$(echo "$line" | cut -d' ' -f2)
    live=$(hash_of live.txt)
    [ "$ticks" -ge 200 ] || fail "the live session ran only $ticks ticks"
    fresh_game
    "$arena" --game-dir game --headless --seed 7 --ticks "$ticks" --input rec.txt --state-hash \
      --new-game --scenario Wulkan --team-size 2 --dump "$ticks:end.json" >replay.txt 2>&1 \
      || fail "replay: $(cat replay.txt)"
    [ "$(hash_of replay.txt)" = "$live" ] || fail "replay hash $(hash_of replay.txt) differs from the live $live"
    # The scene had its effects going.
    [ "$(records explosions end.json | wc -l)" -ge 1 ] || fail "no steam over the lava in $ticks ticks"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
exit 0
