#!/bin/sh
# The animator and the team editor with the game:
#   animteam.sh CHECK ARENA WORKDIR CONTENT ANIMEDIT WALK_PIPELINE
# strips: the batch export of every shipped animation source equals the strip the first
#         default team carries (as the game unpacks it).
# walk:   a walk changed in the animator and put into that team with the team editor is
#         what the game unpacks and draws; the match looks different from the original's.
set -u
check=$1
arena=$2
work=$3
content=$4
animedit=$5
walk=$6
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

fresh_game() {
  rm -rf "$1"
  mkdir "$1"
  cp -rs "$content/." "$1/" || exit 1
  rm -f "$1/makecontent.lst"
}

case "$check" in
  strips)
    fresh_game game
    # Starting a match unpacks every slot's team; slot 0 plays "Czerwoni".
    "$arena" --game-dir game --headless --seed 1 --ticks 2 --new-game >out.txt 2>&1 || fail "new game: $(cat out.txt)"
    n=0
    for src in game/Animacje/*.anpst; do
      name=$(basename "$src" .anpst)
      k=$(echo "$name" | sed 's/^0*\([0-9][0-9]*\)_.*/\1/')
      "$animedit" --export-strip "$src" "$name.tga" >out.txt 2>&1 || fail "export of $name: $(cat out.txt)"
      cmp -s "$name.tga" "game/Teams/Czerwoni/anim$k.tga" || fail "$name differs from the team's strip $k"
      n=$((n + 1))
    done
    [ "$n" -eq 19 ] || fail "$n animation sources instead of 19"
    # Frames one by one: as many as the strip holds, each 30 x 30.
    "$animedit" --export-frames game/Animacje/01_idzie.anpst klatki >out.txt 2>&1 || fail "frames: $(cat out.txt)"
    [ -s klatki/01_idzie000.tga ] || fail "no first frame"
    ;;
  walk)
    fresh_game game
    "$walk" game shots >walk.txt 2>&1 || fail "the editors: $(cat walk.txt)"
    [ -s shots/idzie_krok.tga ] || fail "no exported strip"
    cmp -s game/Teams/Czerwoni.k6p "$content/Teams/Czerwoni.k6p" && fail "the team file did not change"
    # The same match with the changed team and with the original one.
    # At tick 400 a red character walks in the middle of the screen.
    "$arena" --game-dir game --headless --seed 1 --ticks 400 --new-game --team-size 5 \
      --screenshot 400:shots/gra_400.png >out.txt 2>&1 || fail "game: $(cat out.txt)"
    cmp -s game/Teams/Czerwoni/anim1.tga shots/idzie_krok.tga || fail "the game did not unpack the new walk"
    fresh_game original
    "$arena" --game-dir original --headless --seed 1 --ticks 400 --new-game --team-size 5 \
      --screenshot 400:shots/oryginal_400.png >out.txt 2>&1 || fail "original game: $(cat out.txt)"
    cmp -s shots/gra_400.png shots/oryginal_400.png && fail "the match looks the same with the new walk"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
exit 0
