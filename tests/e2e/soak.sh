#!/bin/sh
# End-to-end checks of the random input the soak runs on: soak.sh CHECK ARENA WORKDIR CONTENT
set -u
check=$1
arena=$2
work=$3
content=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
. "$(dirname "$0")/lib.sh"

case "$check" in
  replay)
    # A run on random input, recorded, replays from the recording to the same state; the
    # same seed twice gives the same state, another seed another.
    run() {  # run NAME ARGS...
      name=$1
      shift
      fresh_game
      "$arena" --game-dir game --headless --seed 5 --ticks 3000 --draw-every 0 --new-game --scenario Burza \
        --unlock-all "$@" --state-hash >"$name.txt" 2>&1 || fail "$name exited $?: $(cat "$name.txt")"
      [ -n "$(hash_of "$name.txt")" ] || fail "no state-hash line in $name: $(cat "$name.txt")"
    }
    run first --random-input 9 --record rec.txt
    run again --random-input 9
    run other --random-input 10
    run replay --input rec.txt
    [ "$(hash_of first.txt)" = "$(hash_of again.txt)" ] || fail "the same random input ends differently"
    [ "$(hash_of first.txt)" != "$(hash_of other.txt)" ] || fail "another seed ends on the same state"
    [ "$(hash_of first.txt)" = "$(hash_of replay.txt)" ] || fail "the recording does not replay to the same state"
    # The recording is of a busy player: keys, clicks and drags.
    for what in "key down F2" "button down left" "button down right" "mouse move" "mouse to"; do
      grep -q " $what" rec.txt || fail "the recording has no \"$what\""
    done
    # A seed that is not a number is a usage error naming the option.
    "$arena" --game-dir game --headless --ticks 3 --random-input x >bad.txt 2>&1
    [ $? -eq 2 ] || fail "--random-input x is not a usage error"
    grep -q "random-input" bad.txt || fail "the message does not name the option: $(cat bad.txt)"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
echo "PASS: soak $check"
