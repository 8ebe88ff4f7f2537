#!/bin/sh
# End-to-end checks of the content editors: editors.sh CHECK PROGRAM WORKDIR CONTENT
# Each editor opens on a copy of the generated content under a real X server (Xvfb) and
# writes a picture of every tab.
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
  *) fail "unknown check $check" ;;
esac

env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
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
