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

# A line of the input script $in.
ev() { echo "$*" >> "$in"; }

# Drags the button (left or right) along each of the rows, from x 20 to 620 in steps of 20,
# one input line a tick from tick $t on; $t ends past the last release.
paint_rows() {  # button, rows...
  b=$1
  shift
  for y in "$@"; do
    ev "$t mouse to 20 $y"
    t=$((t + 1))
    ev "$t button down $b"
    x=40
    while [ $x -le 620 ]; do
      t=$((t + 1))
      ev "$t mouse to $x $y"
      x=$((x + 20))
    done
    t=$((t + 1))
    ev "$t button up $b"
    t=$((t + 1))
  done
}
