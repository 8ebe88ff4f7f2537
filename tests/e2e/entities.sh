#!/bin/sh
# End-to-end checks of the world entities: entities.sh CHECK ARENA WORKDIR CONTENT
#   new_game   a new game shows the generator's mines and items; no mine goes off by itself
#   night      "Gwiezdna noc": animals come by themselves, fish and eels in the water
#   anvil      the heavy-object tool drops an object that lands, settles and becomes
#              terrain of its kind's hardness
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
fresh_game
command -v jq >/dev/null || fail "jq is not installed (scripts/deps installs it)"

run() {  # output, then the harness's arguments
  out=$1
  shift
  "$arena" --game-dir game --headless "$@" >"$out" 2>&1 || fail "run: $(cat "$out")"
}
q() { jq -r "$1" "$2"; }

case "$check" in
  new_game)
    run out.txt --seed 11 --ticks 300 --draw-every 0 --new-game --team-size 2 \
      --dump 1:t1.json --dump 2:t2.json --dump 300:t300.json --screenshot 300:new_game.png
    mines=$(q '.pools.mines.live | length' t1.json)
    items=$(q '.pools.items.live | length' t1.json)
    [ "$mines" -ge 1 ] || fail "the generator placed no mine"
    [ "$items" -ge 1 ] || fail "the generator placed no item"
    # Every generated mine starts untouched with its countdown; none goes off at once.
    [ "$(q '[.pools.mines.live[] | select(.triggered != 0)] | length' t1.json)" = 0 ] || fail "a mine set off at start"
    [ "$(q '[.pools.mines.live[] | select(.damaged == 0 and .countdown < 4)] | length' t1.json)" = 0 ] ||
      fail "a working mine without its countdown: $(q '.pools.mines.live' t1.json)"
    [ "$(q '.pools.mines.live | length' t2.json)" = "$mines" ] || fail "mines went off on the first ticks"
    # Items lie on the ground by the end.
    resting=$(q '[.pools.items.live[] | select(.resting == 1)] | length' t300.json)
    [ "$resting" -ge 1 ] || fail "no item lies on the ground: $(q '.pools.items.live' t300.json)"
    echo "mines $mines items $items resting $resting"
    ;;

  night)
    run out.txt --seed 5 --ticks 4000 --draw-every 0 --new-game --scenario "Gwiezdna noc" --team-size 1 \
      --dump 4000:night.json --screenshot 4000:night.png
    [ "$(q '.world.animals_appear' night.json)" = 1 ] || fail "the scenario does not bring animals"
    n=$(q '.pools.animals.live | length' night.json)
    # Animals come and go (they fly off, drown, are eaten or killed): a few must be about.
    [ "$n" -ge 2 ] || fail "only $n animals came in 4000 ticks"
    level=$(q '.world.liquid_y' night.json)
    # Fish and eels keep to the water (the surface waves within 30 px of its level).
    dry=$(q "[.pools.animals.live[] | select(.habitat == 1 and .y < $level - 30)] | length" night.json)
    [ "$dry" = 0 ] || fail "a water animal out of the water: $(q '.pools.animals.live' night.json)"
    # The air animals are the night's and the day's kinds.
    odd=$(q '[.pools.animals.live[] | select(.habitat == 0 and .kind != 0 and .kind != 2 and .kind != 4)] | length' night.json)
    [ "$odd" = 0 ] || fail "a strange air animal"
    echo "animals $n: $(q '[.pools.animals.live[].kind] | map(tostring) | join(",")' night.json)"

    ;;

  anvil)
    # Unlocked tools; group 8 (F1 eight times), then F2 four times: 49, 50, 0, 39.
    in=input.txt
    : > "$in"
    t=1
    key() {
      echo "$t key down $1" >> "$in"
      t=$((t + 1))
      echo "$t key up $1" >> "$in"
      t=$((t + 1))
    }
    echo "1 mouse to 320 30" >> "$in"
    for k in 1 2 3 4 5 6 7 8; do key F1; done
    for k in 1 2 3 4; do key F2; done
    echo "$t button down left" >> "$in"
    echo "$((t + 1)) button up left" >> "$in"
    drop=$t
    run out.txt --seed 3 --ticks $((drop + 600)) --draw-every 0 --new-game --team-size 1 --unlock-all \
      --input "$in" --dump $((drop - 1)):before.json --dump $((drop + 1)):dropped.json \
      --dump $((drop + 600)):after.json --screenshot $((drop + 600)):anvil.png
    [ "$(q '.tools.current_tool' dropped.json)" = 39 ] || fail "tool 39 not chosen: $(q '.tools.current_tool' dropped.json)"
    [ "$(q '.pools.heavy_objects.live | length' dropped.json)" = 1 ] || fail "no heavy object dropped"
    kind=$(q '.pools.heavy_objects.live[0].kind' dropped.json)
    case "$kind" in 0 | 2) hard=10 ;; 1) hard=9 ;; 3) hard=1 ;; *) fail "kind $kind" ;; esac
    [ "$(q '.pools.heavy_objects.live | length' after.json)" = 0 ] || fail "it did not settle: $(q '.pools.heavy_objects.live' after.json)"
    b=$(q ".terrain.hardness_pixels[$hard]" before.json)
    a=$(q ".terrain.hardness_pixels[$hard]" after.json)
    [ $((a - b)) -ge 200 ] || fail "kind $kind left only $((a - b)) pixels of hardness $hard ($b -> $a)"
    echo "kind $kind: $((a - b)) more pixels of hardness $hard"
    ;;

  *)
    fail "unknown check $check"
    ;;
esac
