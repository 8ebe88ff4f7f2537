#!/bin/sh
# End-to-end checks of character combat and gore: combat.sh CHECK ARENA WORKDIR CONTENT
#   fight  five armed characters a team throw grenades at each other: grenades fly from
#          characters, characters die and fall apart into body parts that bleed and rest
#   keys   the followed character punches on A, kicks on Z, head-butts on Q and throws on S,
#          and each action ends by itself
set -u
check=$1
arena=$2
work=$3
content=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
. "$(dirname "$0")/lib.sh"
command -v jq >/dev/null || fail "jq is not installed (scripts/deps installs it)"

case "$check" in
  fight)
    for seed in 1 2 3; do
      fresh_game
      dumps=""
      t=150
      while [ $t -le 4500 ]; do
        dumps="$dumps --dump $t:s$seed-$t.json"
        t=$((t + 150))
      done
      # shellcheck disable=SC2086
      "$arena" --game-dir game --headless --draw-every 0 --seed $seed --ticks 4500 \
        --new-game --team-size 5 --team-weapon 1:10 $dumps --screenshot 1500:s$seed-1500.png \
        --screenshot 3000:s$seed-3000.png --screenshot 4500:s$seed-4500.png >out$seed.txt 2>&1 || fail "seed $seed: $(cat out$seed.txt)"
      armed=0 grenades=0 parts=0 bleeding=0 resting=0
      for f in s$seed-*.json; do
        armed=$((armed + $(jq '[.pools.characters.live[] | select(.held_kind == 1)] | length' "$f")))
        grenades=$((grenades + $(jq '[.pools.projectiles.live[] | select(.kind == 1 and .owner >= 0)] | length' "$f")))
        parts=$((parts + $(jq '[.pools.gore.live[] | select(.team >= 0)] | length' "$f")))
        bleeding=$((bleeding + $(jq '[.pools.gore.live[] | select(.team >= 0 and .bleeding > 0)] | length' "$f")))
        resting=$((resting + $(jq '[.pools.gore.live[] | select(.rest_ticks > 0)] | length' "$f")))
      done
      deaths=$(jq '.statistics.corpses' s$seed-4500.json)
      echo "seed $seed: armed $armed, grenades in flight $grenades, deaths $deaths, body parts $parts" \
        "(bleeding $bleeding, resting $resting)"
      [ "$armed" -ge 1 ] || fail "seed $seed: no character carries grenades"
      [ "$grenades" -ge 1 ] || fail "seed $seed: no grenade thrown by a character"
      [ "$deaths" -ge 1 ] || fail "seed $seed: nobody died"
      [ "$parts" -ge 1 ] || fail "seed $seed: no body parts"
      [ "$bleeding" -ge 1 ] || fail "seed $seed: no body part bleeds"
      [ "$resting" -ge 1 ] || fail "seed $seed: no chunk came to rest"
    done
    ;;

  keys)
    # A quiet field: one character a team, unarmed but for grenades. First find a character
    # standing at tick 400.
    fresh_game
    common="--game-dir game --headless --draw-every 0 --seed 5 --new-game --team-size 1 --team-weapon 1:10"
    # shellcheck disable=SC2086
    "$arena" $common --ticks 400 --dump 400:before.json >out.txt 2>&1 || fail "first run: $(cat out.txt)"
    pick='[.pools.characters.live[] | select(.state <= 2 and (.vx | fabs) < 0.3 and (.vy | fabs) < 0.3)
           | select(.held_count > 0)] | first'
    who=$(jq -c "$pick" before.json)
    [ "$who" != null ] || fail "no character stands at tick 400"
    cx=$(jq '.camera.x' before.json)
    cy=$(jq '.camera.y' before.json)
    sx=$(echo "$who" | jq --argjson c "$cx" '(.x | floor) - $c')
    sy=$(echo "$who" | jq --argjson c "$cy" '(.y | floor) - $c')
    index=$(echo "$who" | jq '.index')
    held=$(echo "$who" | jq '.held_count')
    {
      echo "401 mouse to $sx $sy"
      echo "402 key down T"
      echo "403 key up T"
      echo "410 key down A"
      echo "412 key up A"
      echo "460 key down Z"
      echo "462 key up Z"
      echo "510 key down Q"
      echo "512 key up Q"
      echo "560 key down S"
      echo "562 key up S"
    } > keys.txt
    fresh_game
    # shellcheck disable=SC2086
    "$arena" $common --ticks 620 --input keys.txt --dump 405:followed.json \
      --dump 411:punch.json --dump 455:punch_end.json --dump 461:kick.json --dump 505:kick_end.json \
      --dump 511:butt.json --dump 555:butt_end.json --dump 561:throw.json --dump 615:throw_end.json \
      --screenshot 411:punch.png >out.txt 2>&1 || fail "keys run: $(cat out.txt)"
    [ "$(jq '.game.followed_character' followed.json)" = "$index" ] || fail "character $index is not followed"
    state() { jq ".pools.characters.live[] | select(.index == $index) | .state" "$1"; }
    for row in "punch 11" "kick 8" "butt 15" "throw 3"; do
      name=${row% *}
      want=${row#* }
      [ "$(state $name.json)" = "$want" ] || fail "$name: state $(state $name.json), not $want"
      after=$(state ${name}_end.json)
      [ -n "$after" ] && [ "$after" != "$want" ] || fail "$name: still in state $want (or gone)"
      echo "$name: state $want, then $after"
    done
    left=$(jq ".pools.characters.live[] | select(.index == $index) | .held_count" throw_end.json)
    [ "$left" -eq $((held - 1)) ] || fail "the throw left $left of $held grenades"
    ;;

  *)
    fail "unknown check $check"
    ;;
esac
