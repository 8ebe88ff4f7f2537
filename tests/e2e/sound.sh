#!/bin/sh
# End-to-end checks of the game's sound start-up: sound.sh CHECK ARENA WORKDIR CONTENT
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

case "$check" in
  no_device)
    command -v xvfb-run >/dev/null || fail "xvfb-run is not installed (scripts/deps installs it)"
    # OpenAL Soft with no output it knows: no sound device can be opened. The game runs in
    # a window (sound is only opened outside --headless) and plays a match.
    cp --remove-destination "$content/K6konfig.kfg" game/K6konfig.kfg
    before=$(od -An -tx1 game/K6konfig.kfg | tr -d ' \n')
    env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=no-such-output \
      xvfb-run -a -s "-screen 0 1280x1024x24" \
      "$arena" -L --game-dir game --seed 4 --ticks 120 --new-game --scenario "Zielona dolina" \
      --dump 120:match.json >out.txt 2>&1 || fail "without a sound device the game exited $?: $(cat out.txt)"
    grep -q '"screen_mode": 1' match.json || fail "the match did not start"
    # The log says why; the match says it in Polish, once.
    grep -a "Brak urzadzenia dzwieku" game/morbaklog.log >why.txt || fail "the log does not say that sound is off"
    grep -qi "device" why.txt || fail "the log line does not name the failure: $(cat why.txt)"
    [ "$(grep -c 'Brak urządzenia dźwięku' match.json)" -eq 1 ] \
      || fail "the match does not show the message once: $(grep -o '"message[^,]*' match.json)"
    # Setup's file is not changed.
    [ "$(od -An -tx1 game/K6konfig.kfg | tr -d ' \n')" = "$before" ] || fail "the configuration file was changed"
    ;;
  *)
    fail "unknown check $check"
    ;;
esac
exit 0
