# End-to-end checks of the busy battle (sourced helpers in lib.sh):
#   same_hash  a battle of ten armed teams with heavy objects dropped among them, grenades
#              thrown, mines, gore and animals: the run with the position grids ends on the
#              same state hash as the run that tests every pair (ARENA_NEAR_PLAIN=1), and a
#              recording of it replays to that hash too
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
q() { jq -r "$1" "$2"; }

ticks=1500
# Unlocked tools; the heavy-object tool (group 8, F1 eight times, F2 four times: tool 39),
# then a drop every 40 ticks across the field, the menu bar hidden first.
battle_input() {
  : > input.txt
  t=1
  key() {
    echo "$t key down $1" >> input.txt
    t=$((t + 1))
    echo "$t key up $1" >> input.txt
    t=$((t + 1))
  }
  for k in 1 2 3; do key Grave; done
  for k in 1 2 3 4 5 6 7 8; do key F1; done
  for k in 1 2 3 4; do key F2; done
  x=40
  while [ "$t" -lt $((ticks - 100)) ]; do
    echo "$t mouse to $x 40" >> input.txt
    echo "$((t + 1)) button down left" >> input.txt
    echo "$((t + 2)) button up left" >> input.txt
    t=$((t + 40))
    x=$(( (x + 97) % 600 + 20 ))
  done
}

# Grenades and a napalm blob thrown into the crowd now and then.
projectiles() {
  for t in 200 350 500 650 800 950 1100 1250; do
    printf -- '--projectile %s:1:%s:100:1.5:-1 --projectile %s:4:%s:80:-1:0 ' "$t" $((t % 600 + 20)) "$t" $(((t * 7) % 600 + 20))
  done
}

battle() {  # output, dump, extra arguments
  out=$1
  dump=$2
  shift 2
  fresh_game
  # shellcheck disable=SC2046
  "$arena" --game-dir game --headless --seed 5 --ticks "$ticks" --draw-every 0 --new-game --team-size 30 \
    --team-weapon 1:30 --unlock-all --state-hash --dump "$ticks:$dump" $(projectiles) "$@" >"$out" 2>&1 \
    || fail "run: $(cat "$out")"
}

case "$check" in
  same_hash)
    battle_input
    battle grid.txt grid.json --input input.txt --record rec.txt --dump 245:mid1.json --dump 725:mid2.json --dump 1205:mid3.json
    h=$(hash_of grid.txt)
    [ -n "$h" ] || fail "no state hash: $(cat grid.txt)"
    # A battle worth the name: many fighters, heavy objects dropped, remains about.
    chars=$(q '.pools.characters.live | length' grid.json)
    gore=$(q '.pools.gore.live | length' grid.json)
    points=$(q '.statistics.points' grid.json)
    [ "$chars" -ge 40 ] || fail "only $chars characters on the field"
    [ "$gore" -ge 20 ] || fail "only $gore gore chunks"
    falling=0
    for m in mid1 mid2 mid3; do falling=$((falling + $(q '.pools.heavy_objects.live | length' $m.json))); done
    [ "$falling" -ge 1 ] || fail "no heavy object falling at ticks 245, 725, 1205"
    dropped=$(grep -c 'button down left' input.txt)
    [ "$dropped" -ge 20 ] || fail "only $dropped drops scripted"
    ARENA_NEAR_PLAIN=1 battle plain.txt plain.json --input input.txt
    [ "$(hash_of plain.txt)" = "$h" ] || fail "every pair tested: hash $(hash_of plain.txt), with the grids $h"
    cmp -s grid.json plain.json || fail "the dumps differ"
    battle replay.txt replay.json --input rec.txt
    [ "$(hash_of replay.txt)" = "$h" ] || fail "replay hash $(hash_of replay.txt) differs from $h"
    echo "hash $h: $chars characters, $gore gore chunks, points $points"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
