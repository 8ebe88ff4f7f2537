# Helpers of the end-to-end check scripts (sourced; the caller is in its work directory
# and has set $content to the generated content).

# A game directory as a fresh install has it: runs write settings and high scores, so
# runs that must start alike each get a new one.
fresh_game() {
  rm -rf game
  mkdir game
  cp -rs "$content/." game/ || exit 1
  rm -f game/makecontent.lst
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The hash of a state-hash line in the given output.
hash_of() {
  sed -n 's/^state-hash [0-9]* \([0-9a-f]*\)$/\1/p' "$1"
}
