#!/bin/sh
# End-to-end checks of the random input the soak runs on: soak.sh CHECK ARENA WORKDIR CONTENT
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
  verdicts)
    # scripts/soak judges each run by its log and exit: a stand-in game program that
    # reports what a sanitizer or a crash would must fail the soak, a clean one pass it.
    soak=$(cd "$here/../.." && pwd)/scripts/soak
    mkdir -p content/Scenarios
    : >content/Scenarios/Pole.K6Sce
    verdict() {  # verdict NAME STATUS TEXT -> the soak's exit status, its output in NAME.txt
      mkdir -p "$1/game"
      printf '#!/bin/sh\necho "%s"\necho "state-hash 9 00000000000000ab"\nexit %s\n' "$3" "$2" >"$1/game/arena"
      chmod +x "$1/game/arena"
      SOAK_BUILD=$1 SOAK_CONTENT=content SOAK_OUT=out-$1 SOAK_MISSIONS=0 bash "$soak" 9 >"$1.txt" 2>&1
    }
    verdict clean 0 "all well" || fail "a clean run failed the soak: $(cat clean.txt)"
    grep -q "PASS scenario:Pole .* 9 ticks .*00000000000000ab" clean.txt || fail "no PASS line: $(cat clean.txt)"
    for bad in "ub 0 x.cpp:1:2: runtime error: signed integer overflow" \
               "asan 0 ==1==ERROR: AddressSanitizer: heap-buffer-overflow" \
               "crash 134 Aborted"; do
      set -- $bad
      name=$1 status=$2
      shift 2
      verdict "$name" "$status" "$*" && fail "the soak passed a run that said \"$*\": $(cat "$name.txt")"
      grep -q "^FAIL scenario:Pole" "$name.txt" || fail "no FAIL line for $name: $(cat "$name.txt")"
    done
    grep -q "exit status 134" crash.txt || fail "the crash's line does not give its status: $(cat crash.txt)"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
echo "PASS: soak $check"
