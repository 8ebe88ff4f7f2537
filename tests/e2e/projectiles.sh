#!/bin/sh
# End-to-end checks of the projectiles: projectiles.sh CHECK ARENA WORKDIR CONTENT TEST_ARENA
set -u
check=$1
arena=$2
work=$3
content=$4
test_arena=$5
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
. "$here/lib.sh"
fresh_game

is_png() {
  [ -s "$1" ] || return 1
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]
}

# The live records of the projectile pool in a state dump.
projectiles_in() {
  awk '/^  "projectiles": \{/ { on = 1; next } on && /^  "[a-z_]+": \{/ { on = 0 } on' "$1"
}

# How many live projectiles of a kind a dump holds.
count_kind() {
  projectiles_in "$1" | grep -c "\"kind\": $2,"
}

# Holding the level key raises the liquid above the ground.
printf '2 key down PageUp\n250 key up PageUp\n' > raise.txt

case "$check" in
  lava_flames)
    # Flames leap from the lava's surface, silent (the liquid passes param_a 1), and rise.
    "$arena" --game-dir game --headless --seed 4 --ticks 380 --new-game --scenario Wulkan --input raise.txt \
      --dump 380:lava.json --screenshot 380:lava.png >out.txt 2>&1 || fail "lava run: $(cat out.txt)"
    is_png lava.png || fail "no screenshot"
    grep -q '"liquid_kind": 2,' lava.json || fail "the world has no lava"
    [ "$(count_kind lava.json 5)" -ge 1 ] || fail "no flames over the lava"
    projectiles_in lava.json | grep -q '"param_a": 1,' || fail "the flames are not the liquid's silent ones"
    projectiles_in lava.json | grep -q '"vy": -' || fail "no flame rises"
    ;;
  acid_clouds)
    "$arena" --game-dir game --headless --seed 7 --ticks 600 --new-game --scenario Fabryka --input raise.txt \
      --dump 600:acid.json --screenshot 600:acid.png >out.txt 2>&1 || fail "acid run: $(cat out.txt)"
    is_png acid.png || fail "no screenshot"
    grep -q '"liquid_kind": 3,' acid.json || fail "the world has no acid"
    [ "$(count_kind acid.json 16)" -ge 2 ] || fail "no poison clouds over the acid"
    ;;
  grenade_fuse)
    # A grenade thrown before tick 5 with a fuse of 200 bounces about and goes off at tick 204.
    "$arena" --game-dir game --headless --seed 1 --ticks 210 --new-game --scenario "Pustynny zmierzch" \
      --projectile 5:1:320:40:1:-1 --dump 20:fly.json --dump 203:before.json --dump 204:after.json \
      --screenshot 206:after.png >out.txt 2>&1 || fail "grenade run: $(cat out.txt)"
    [ "$(count_kind fly.json 1)" -eq 1 ] || fail "no grenade in flight"
    [ "$(count_kind before.json 1)" -eq 1 ] || fail "the grenade went off early"
    projectiles_in before.json | grep -q '"fuse": 1,' || fail "the fuse is not at 1 a tick before"
    [ "$(count_kind after.json 1)" -eq 0 ] || fail "the grenade did not go off when its fuse ran out"
    is_png after.png || fail "no screenshot"
    ;;
  rocket_crater)
    # A rocket fired down at the ground goes off on the first step inside it.
    "$arena" --game-dir game --headless --seed 1 --ticks 60 --new-game --scenario "Pustynny zmierzch" \
      --projectile 5:0:320:10:0:6 --dump 6:fly.json --dump 60:after.json --screenshot 60:crater.png \
      --state-hash >out.txt 2>&1 || fail "rocket run: $(cat out.txt)"
    [ "$(count_kind fly.json 0)" -eq 1 ] || fail "no rocket in flight"
    [ "$(count_kind after.json 0)" -eq 0 ] || fail "the rocket did not go off in the ground"
    is_png crater.png || fail "no screenshot"
    # Without the rocket the world ends elsewhere: the crater is in the state.
    "$arena" --game-dir game --headless --seed 1 --ticks 60 --new-game --scenario "Pustynny zmierzch" \
      --state-hash >plain.txt 2>&1 || fail "plain run"
    [ "$(grep state-hash out.txt)" != "$(grep state-hash plain.txt)" ] || fail "the rocket changed nothing"
    ;;
  contact_sheet)
    ARENA_SHEET_CONTENT="$work/game" ARENA_SHEET_OUT="$work/sheet.png" SDL_VIDEODRIVER=dummy \
      "$test_arena" --gtest_filter=ProjectileSheet.* >out.txt 2>&1 || fail "sheet: $(cat out.txt)"
    grep -q "SKIPPED" out.txt && fail "the sheet was not drawn"
    is_png sheet.png || fail "no contact sheet"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
exit 0
