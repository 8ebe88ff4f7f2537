#!/bin/sh
# End-to-end checks of the harness options: harness.sh CHECK ARENA WORKDIR CONTENT PICTURE
# PICTURE is the e2e_picture program that looks at a screenshot.
set -u
check=$1
arena=$2
work=$3
content=$4
picture=$5
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
. "$here/lib.sh"

case "$check" in
  draw_every)
    # A battle in a storm, with the mouse moving and a key for the liquid: however often
    # a frame is drawn, the simulation ends on the same state.
    cat > input.txt <<'IN'
30 mouse to 300 150
60 key down F3
61 key up F3
90 mouse move 40 20
200 key down F12
201 key up F12
IN
    for n in 1 0 7; do
      fresh_game
      "$arena" --game-dir game --headless --seed 21 --ticks 900 --draw-every $n --input input.txt \
        --new-game --scenario Burza --team-size 3 --state-hash >run$n.txt 2>&1 \
        || fail "--draw-every $n exited $?: $(cat run$n.txt)"
      [ -n "$(hash_of run$n.txt)" ] || fail "no state-hash line with --draw-every $n: $(cat run$n.txt)"
    done
    [ "$(hash_of run1.txt)" = "$(hash_of run0.txt)" ] || fail "drawing every tick and never end differently"
    [ "$(hash_of run1.txt)" = "$(hash_of run7.txt)" ] || fail "drawing every 7th tick ends differently"
    # A screenshot and a dump still come after their ticks when no other frame is drawn.
    fresh_game
    "$arena" --game-dir game --headless --seed 21 --ticks 450 --draw-every 0 --input input.txt \
      --new-game --scenario Burza --team-size 3 --screenshot 450:shot.png --dump 450:state.json \
      >shot.txt 2>&1 || fail "screenshot run: $(cat shot.txt)"
    "$picture" shot.png --size 640x480 --min-colours 64 || fail "the screenshot at tick 450"
    grep -q '"tick": 450' state.json || fail "the dump is not of tick 450"
    # Bad values are usage errors.
    "$arena" --game-dir game --headless --ticks 3 --draw-every -1 >bad.txt 2>&1
    [ $? -eq 2 ] || fail "--draw-every -1 is not a usage error"
    grep -q "draw-every" bad.txt || fail "the message does not name the option: $(cat bad.txt)"
    ;;
  input_timing)
    # Every event of tick 20 acts before tick 20 and after the dump of tick 19: a form key
    # (F3, the liquid), a key the match tick reads (P, pause) and a mouse button.
    cat > keys.txt <<'IN'
20 key down F3
20 key down P
20 button down left
21 key up F3
21 key up P
25 button up left
IN
    fresh_game
    "$arena" --game-dir game --headless --seed 3 --ticks 21 --draw-every 0 --new-game --input keys.txt \
      --dump 19:before.json --dump 20:after.json >out.txt 2>&1 || fail "run: $(cat out.txt)"
    kind() { sed -n 's/^ *"liquid_kind": \([0-9]*\),*$/\1/p' "$1" | head -1; }
    paused() { sed -n 's/^ *"paused": \([0-9]*\),*$/\1/p' "$1" | head -1; }
    a=$(kind before.json)
    b=$(kind after.json)
    [ -n "$a" ] && [ -n "$b" ] || fail "no liquid kind in the dumps"
    [ "$b" -eq $(( (a + 1) % 6 )) ] || fail "F3 at tick 20: liquid $a after tick 19, $b after tick 20"
    [ "$(paused before.json)" = 0 ] || fail "P at tick 20 already paused after tick 19"
    [ "$(paused after.json)" = 1 ] || fail "P at tick 20 did not pause tick 20"
    tr -d ' \n' < before.json | grep -q '"buttons":\[false,false\]' || fail "the button is down after tick 19"
    tr -d ' \n' < after.json | grep -q '"buttons":\[true,false\]' || fail "the button is not down in tick 20"
    ;;
  replay_anywhere)
    # The same seed and input end on the same hash in a fresh game directory and in one that
    # has played before (its settings count games and carry the lifetime totals).
    fresh_game
    for run in 1 2; do
      "$arena" --game-dir game --headless --seed 8 --ticks 600 --draw-every 0 --new-game --team-size 3 \
        --state-hash >run$run.txt 2>&1 || fail "run $run: $(cat run$run.txt)"
      cp game/K6normkonfig.kfg settings$run.kfg
    done
    cmp -s settings1.kfg settings2.kfg && fail "the second run did not change the game directory's settings"
    [ -n "$(hash_of run1.txt)" ] || fail "no state-hash line: $(cat run1.txt)"
    [ "$(hash_of run1.txt)" = "$(hash_of run2.txt)" ] || fail "another hash in a directory that has played"
    ;;
  messages)
    # A damaged team file: the game goes on with another team and says which file, and
    # which team plays in its place.
    fresh_game
    first=$(ls game/Teams | grep -i '\.k6p$' | sort | head -1)
    rm -f "game/Teams/$first"
    printf 'K6Team100 broken' > "game/Teams/$first"
    "$arena" --game-dir game --headless --seed 3 --ticks 2 --draw-every 0 --new-game \
      --dump 2:match.json >out.txt 2>&1 || fail "a damaged team file ended the game: $(cat out.txt)"
    grep -q "Uszkodzony plik dru.*${first%.*}.* gra jako " match.json \
      || fail "no message names the damaged team file: $(grep -o '"message[^,]*' match.json)"
    # No team file that can be read: the program ends saying so, naming the files.
    for f in game/Teams/*.k6p; do rm -f "$f"; printf 'broken' > "$f"; done
    "$arena" --game-dir game --headless --ticks 2 --new-game >out.txt 2>&1
    [ $? -eq 1 ] || fail "unreadable team files did not end the program"
    grep -q "aden plik dru.* nie daje si" out.txt || fail "the message does not say the team files are unreadable: $(cat out.txt)"
    grep -q 'Teams.[A-Za-z]*\.k6p' out.txt || fail "the message does not name the files: $(cat out.txt)"
    grep -qi "nieznany" out.txt && fail "the message blames an unknown name: $(cat out.txt)"
    # A damaged terrain file named with --terrain: what is wrong and with which file.
    fresh_game
    mkdir -p game/Terrains
    printf 'not a terrain' > game/Terrains/Zepsuty.K6ter
    "$arena" --game-dir game --headless --ticks 2 --new-game --terrain Zepsuty >out.txt 2>&1
    [ $? -eq 1 ] || fail "a damaged terrain file did not end the program"
    grep -q "Uszkodzony plik terenu.*Zepsuty" out.txt || fail "the message does not name the damaged terrain: $(cat out.txt)"
    # An unknown one is still called unknown.
    "$arena" --game-dir game --headless --ticks 2 --new-game --terrain Brak >out.txt 2>&1
    grep -q "Nieznany teren: Brak" out.txt || fail "an unknown terrain: $(cat out.txt)"
    ;;
  game_dir)
    # A game directory that does not exist is named in the message.
    "$arena" --game-dir "$work/no-such-dir" --headless --ticks 2 >out.txt 2>&1
    [ $? -eq 1 ] || fail "a missing game directory did not end the program"
    grep -q "no-such-dir" out.txt || fail "the message does not name the directory: $(cat out.txt)"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
exit 0
