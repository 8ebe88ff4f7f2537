#!/bin/sh
# End-to-end checks of the game program: e2e.sh CHECK ARENA WORKDIR CONTENT PICTURE
# CONTENT is a directory of generated content; the game directory of each check links to
# its files, so the game's own writes (configuration, unpacked teams) stay in WORKDIR.
# PICTURE is the e2e_picture program, which decodes a screenshot and looks at it.
set -u
check=$1
arena=$2
work=$3
content=$4
picture=$5
lib="$(cd "$(dirname "$0")" && pwd)/lib.sh"
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
. "$lib"
fresh_game

# A screenshot that decodes and shows a drawn frame: e.g. looks_drawn shot.png --min-colours 64
looks_drawn() {
  "$picture" "$@" --size 640x480 >picture.txt 2>&1 || { cat picture.txt >&2; return 1; }
}

cat > input.txt <<'IN'
# a short scripted session
1 mouse move 40 -25
2 button down left
3 mouse move -10 5
4 button up left
5 key down F1
6 key up F1
7 text "Zażółć"
9 mouse to 100 100
IN

case "$check" in
  headless_screenshot)
    "$arena" --game-dir game --headless --seed 1 --ticks 10 --screenshot 10:shot.png --dump 4:state.json \
      >out.txt 2>&1 || fail "headless run exited $?: $(cat out.txt)"
    looks_drawn shot.png || fail "the menu screenshot"
    grep -q '"screen_mode": 0' state.json || fail "the dump lacks the screen mode"
    grep -q '"tick": 4' state.json || fail "the dump is not of tick 4"
    grep -q '"capacity": 601' state.json || fail "the dump lacks the particle pool"
    ;;
  log)
    # "-l" in lower case enables the log; start-up and shutdown write their steps in order.
    "$arena" -l --game-dir game --headless --ticks 2 >out.txt 2>&1 || fail "run: $(cat out.txt)"
    [ -f game/morbaklog.log ] || fail "no log"
    sed 's/^([^)]*) //' game/morbaklog.log | tr -d '\r' > steps.txt
    cat > want.txt <<'STEPS'
Start
Inicjalizacja grafiki
Wczytanie rekordow lokalnych
Inicjalizacja inputa
Rozpoczecie menu
Zamykanie programu
Freedirectdraw - finalizacja grafiki
Finalizacja grafiki
Konczenie dzialania aplikacji
STEPS
    # The steps appear in this order, between the lines of the loaders.
    awk 'NR == FNR { want[++n] = $0; next } i < n && $0 == want[i + 1] { ++i } END { exit i == n ? 0 : 1 }' \
      want.txt steps.txt || fail "log steps missing or out of order: $(cat steps.txt)"
    # A second run keeps the first log as morbaklog.old.
    "$arena" -L --game-dir game --headless --ticks 1 >out.txt 2>&1 || fail "second run"
    [ -f game/morbaklog.old ] || fail "the old log was not kept"
    ;;
  window_screenshot)
    command -v xvfb-run >/dev/null || fail "xvfb-run is not installed (scripts/deps installs it)"
    # No sound card here: OpenAL's null output stands in for one.
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$arena" --game-dir game --seed 1 --ticks 10 --screenshot 5:shot.png >out.txt 2>&1 \
      || fail "windowed run under Xvfb exited $?: $(cat out.txt)"
    looks_drawn shot.png || fail "the window's screenshot"
    # A match in the window: the accelerated renderer draws the sky and the scene.
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$arena" --game-dir game --seed 3 --ticks 60 --new-game --scenario "Zielona dolina" \
      --screenshot 60:match.png --dump 60:match.json >out.txt 2>&1 \
      || fail "windowed match under Xvfb exited $?: $(cat out.txt)"
    looks_drawn match.png --min-colours 64 --sky match.json || fail "the window's match screenshot"
    ;;
  determinism)
    "$arena" --game-dir game --headless --seed 77 --ticks 30 --input input.txt --state-hash >a.txt 2>&1 || fail "run a: $(cat a.txt)"
    fresh_game
    "$arena" --game-dir game --headless --seed 77 --ticks 30 --input input.txt --state-hash >b.txt 2>&1 || fail "run b: $(cat b.txt)"
    a=$(hash_of a.txt)
    b=$(hash_of b.txt)
    [ -n "$a" ] || fail "no state-hash line: $(cat a.txt)"
    [ "$a" = "$b" ] || fail "same seed and input, different hashes: $a $b"
    grep -q "^state-hash 30 " a.txt || fail "state-hash names the wrong tick: $(cat a.txt)"
    # Other input, other state.
    printf '1 mouse move 5 5\n' > other.txt
    fresh_game
    "$arena" --game-dir game --headless --seed 77 --ticks 30 --input other.txt --state-hash >c.txt 2>&1 || fail "run c"
    [ "$(hash_of c.txt)" != "$a" ] || fail "different input gave the same hash"
    ;;
  record_replay)
    # A real-time session (paced at 75 ticks per second) with scripted input, recorded,
    # stopped from outside (SIGTERM closes the game normally); the recording replays without pacing to the same state.
    # A match with teams arriving under the sun: drawing runs beside the simulation at its own
    # pace and queues lens-flare lights, which must not make the replay differ.
    "$arena" --game-dir game --headless --seed 11 --input input.txt --record rec.txt --state-hash \
      --new-game --scenario "Zielona dolina" --team-size 3 >live.txt 2>&1 &
    pid=$!
    # Stop it once it has taken the last scripted event (tick 9) and run a little longer; a
    # busy machine may need many seconds to start.
    waited=0
    until grep -q '^9 mouse to' rec.txt 2>/dev/null; do
      sleep 0.2
      waited=$((waited + 1))
      [ "$waited" -lt 900 ] || { kill -TERM $pid; fail "the live session never reached tick 9"; }
    done
    sleep 1
    kill -TERM $pid
    wait $pid || fail "the live session exited $?: $(cat live.txt)"
    line=$(grep '^state-hash ' live.txt) || fail "no state-hash line: $(cat live.txt)"
    ticks=$(echo "$line" | cut -d' ' -f2)
    live=$(hash_of live.txt)
    [ "$ticks" -ge 10 ] || fail "the live session ran only $ticks ticks"
    grep -q "seed 11" rec.txt || fail "the recording does not name the seed"
    grep -q 'text "Zażółć"' rec.txt || fail "the recording lacks the typed text: $(cat rec.txt)"
    fresh_game
    "$arena" --game-dir game --headless --seed 11 --ticks "$ticks" --input rec.txt --state-hash \
      --new-game --scenario "Zielona dolina" --team-size 3 >replay.txt 2>&1 \
      || fail "replay: $(cat replay.txt)"
    [ "$(hash_of replay.txt)" = "$live" ] || fail "replay hash $(hash_of replay.txt) differs from the live $live"
    ;;
  bad_input)
    printf '1 key down A\n2 key down NoSuchKey\n' > bad.txt
    "$arena" --game-dir game --headless --ticks 3 --input bad.txt >out.txt 2>&1
    rc=$?
    [ $rc -eq 2 ] || fail "malformed input line: exit $rc"
    grep -q "bad.txt:2:" out.txt || fail "the message does not name the line: $(cat out.txt)"
    "$arena" --game-dir game --headless --ticks 3 --input missing.txt >out.txt 2>&1
    rc=$?
    [ $rc -eq 2 ] || fail "unreadable input file: exit $rc"
    "$arena" --game-dir game --headless --no-such-option >out.txt 2>&1
    rc=$?
    [ $rc -eq 2 ] || fail "unknown option: exit $rc"
    grep -q "no-such-option" out.txt || fail "the message does not name the option"
    ;;
  no_display)
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" \
      "$arena" --game-dir game --ticks 3 >out.txt 2>&1
    rc=$?
    [ $rc -ne 0 ] || fail "a window without a display exited 0"
    [ $rc -ne 2 ] || fail "a missing display is not a usage error"
    grep -qi "display\|video\|window" out.txt || fail "no message about the display: $(cat out.txt)"
    # The fatal-error routine logs "Błąd: " (Windows-1250) and the message.
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" \
      "$arena" -L --game-dir game --ticks 3 >out.txt 2>&1
    grep -a "$(printf 'B\263\271d: ')" game/morbaklog.log >error.txt || fail "no error line in the log"
    grep -qi "display" error.txt || fail "the error line does not say what failed: $(cat error.txt)"
    ;;
  new_game)
    # A free game on a random terrain with a named scenario: the match runs and draws (this
    # seed's view has the storm's sky at its top).
    "$arena" --game-dir game --headless --seed 4 --ticks 120 --new-game --scenario Burza \
      --screenshot 120:match.png --dump 120:state.json >out.txt 2>&1 || fail "new game: $(cat out.txt)"
    looks_drawn match.png --min-colours 64 --sky state.json || fail "the screenshot of the match"
    grep -q '"screen_mode": 1' state.json || fail "the match did not start: $(head -c 400 state.json)"
    [ -f game/Terrains/temp.tmp ] && fail "the snapshot exists before the match ended"
    # Leaving the match (Esc) saves the snapshot terrain.
    printf '5 key down Escape\n6 key up Escape\n' > esc.txt
    "$arena" --game-dir game --headless --seed 5 --ticks 10 --new-game --input esc.txt >out.txt 2>&1 \
      || fail "leaving the match: $(cat out.txt)"
    ls game/Terrains/ | grep -qi '^temp.tmp$' || fail "no snapshot after leaving the match"
    # An unknown scenario ends the program with a message.
    "$arena" --game-dir game --headless --ticks 3 --new-game --scenario NoSuchScenario >out.txt 2>&1
    [ $? -eq 1 ] || fail "an unknown scenario did not end the program"
    ;;
  characters)
    # Without wanted counts no team sends anyone.
    "$arena" --game-dir game --headless --seed 2 --ticks 200 --new-game --dump 200:none.json >out.txt 2>&1 \
      || fail "new game: $(cat out.txt)"
    grep -q '"screen_mode": 1' none.json || fail "the match did not start: $(head -c 400 none.json)"
    grep -q '"capacity": 101' none.json || fail "the dump lacks the character pool"
    [ "$(jq '.pools.characters.live | length' none.json)" -eq 0 ] || fail "characters arrived without a wanted count"
    # Three a team: all thirty drop in from the sky, one team per sky interval, and land.
    fresh_game
    "$arena" --game-dir game --headless --seed 2 --ticks 300 --new-game --team-size 3 \
      --dump 300:teams.json --screenshot 300:teams.png >out.txt 2>&1 || fail "new game with teams: $(cat out.txt)"
    looks_drawn teams.png --min-colours 64 --sky teams.json || fail "the screenshot of the teams"
    n=$(jq '.pools.characters.live | length' teams.json)
    [ "$n" -eq 30 ] || fail "not thirty characters: $n"
    for t in 0 1 2 3 4 5 6 7 8 9; do
      [ "$(jq "[.pools.characters.live[] | select(.team == $t)] | length" teams.json)" -eq 3 ] \
        || fail "team $t has not three characters"
    done
    # Landed: standing, walking or running, not all still tumbling or falling.
    landed=$(jq '[.pools.characters.live[] | select(.state <= 2)] | length' teams.json)
    [ "$landed" -ge 20 ] || fail "the characters did not land: $(jq -c '[.pools.characters.live[].state]' teams.json)"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
exit 0
