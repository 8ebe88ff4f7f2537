#!/bin/sh
# makecontent.sh MAKECONTENT WORKDIR: the exit status tells a kept user file from a failure.
set -u
makecontent=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A user's own file is kept, and that is no failure.
mkdir -p kept/Data
printf 'the user\047s own sound' > kept/Data/plum.wav
"$makecontent" --out kept >out.txt 2>err.txt || fail "a kept user file made the run fail: $(cat err.txt)"
[ "$(cat kept/Data/plum.wav)" = "the user's own sound" ] || fail "the user's file was overwritten"
grep -q "1 user files kept" out.txt || fail "the kept file is not counted: $(cat out.txt)"

# "Data" is a plain file, so nothing can be written under it: the run fails and says which.
mkdir -p broken
printf 'not a directory' > broken/Data
"$makecontent" --out broken >out.txt 2>err.txt
rc=$?
[ $rc -eq 1 ] || fail "files that could not be written gave exit $rc"
grep -q 'Data\\wybuch1.wav' err.txt || fail "the message does not name the file: $(head -5 err.txt)"
grep -q "failed" out.txt || fail "the summary does not count the failures: $(cat out.txt)"
exit 0
