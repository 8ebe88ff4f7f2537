#!/bin/sh
# End-to-end checks of the tools: editors.sh CHECK PROGRAM WORKDIR CONTENT
# Each tool opens on a copy of the generated content under a real X server (Xvfb) with a
# 1024 x 768 screen, lies wholly on it and writes a picture of every tab; --help and
# --version answer without a display and open no window.
set -u
check=$1
program=$2
work=$3
content=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
mkdir game
cp -rs "$content/." game/ || exit 1

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

is_png() {
  [ -s "$1" ] || return 1
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]
}

case "$check" in
  scenedit_opens) tabs=5; prefix=scenedit ;;
  misedit_opens) tabs=6; prefix=misedit ;;
  teamedit_opens) tabs=7; prefix=teamedit ;;
  animedit_opens) tabs=3; prefix=animedit ;;
  Setup_opens) tabs=5; prefix=Setup ;;
  *) fail "unknown check $check" ;;
esac

# Without any display: the texts, status 0, no window.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --help >help.txt 2>&1 || fail "--help exited $?: $(cat help.txt)"
grep -q -- "--game-dir" help.txt || fail "--help does not list --game-dir: $(cat help.txt)"
grep -q -- "--grab-tabs" help.txt || fail "--help does not list --grab-tabs: $(cat help.txt)"
grep -q "Opcje:" help.txt || fail "--help is not in Polish: $(cat help.txt)"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" --version >version.txt 2>&1 || fail "--version exited $?"
grep -q "^$prefix [0-9]" version.txt || fail "--version: $(cat version.txt)"
# An unknown option is refused with a message.
if env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen "$program" --nie-ma-takiej >bad.txt 2>&1; then
  fail "an unknown option was taken"
fi
grep -q "nie-ma-takiej" bad.txt || fail "the unknown option is not named: $(cat bad.txt)"

# The tool reports a window that does not lie wholly on the screen with status 1.
env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1024x768x24" \
  "$program" --game-dir game --grab-tabs shots >out.txt 2>&1 || fail "$prefix exited $?: $(cat out.txt)"
i=1
while [ "$i" -le "$tabs" ]; do
  is_png "shots/$prefix-$i.png" || fail "no picture of tab $i"
  i=$((i + 1))
done
[ ! -e "shots/$prefix-$((tabs + 1)).png" ] || fail "more tabs than expected"
# Opening writes nothing into the game directory.
[ -z "$(find game -newer out.txt -type f)" ] || fail "the editor wrote files on its own"
exit 0
