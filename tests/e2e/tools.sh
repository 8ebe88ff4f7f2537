#!/bin/sh
# End-to-end checks of the player's tools at the mouse: tools.sh CHECK ARENA WORKDIR CONTENT
#   arsenal  every tool chosen with F1/F2 and the digit keys and used on a prepared field
#   hold     the bazooka held fires once per cooldown
#   aim      the right button turns the aim and the cursor stays; input at tick 1 acts
set -u
set -f  # no file names are expanded: the rows hold keys such as F1*5
check=$1
arena=$2
work=$3
content=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
. "$here/lib.sh"

command -v jq >/dev/null || fail "jq is not installed (scripts/deps installs it)"
fresh_game

# A 640 x 480 field (the screen's size, so the camera stays put): the generated terrain
# is wiped above row 345 and a slab of rock painted from about row 350 to the bottom (the
# brush's discs leave a scalloped top edge).
SKY_X=320 SKY_Y=150      # open sky
ROCK_X=600 ROCK_Y=440    # inside the slab
in=input.txt
: > "$in"

# Tick 1: the cursor to the sky and F2 (group 0's first tool, the bazooka); the editing page.
ev "1 mouse to $SKY_X $SKY_Y"
ev "1 key down F2"
ev "2 key up F2"
ev "3 key down Tab"
ev "4 key up Tab"
# The grave accent three times: menu size 1, 2, 3, then 0, so the whole screen is the field.
ev "1 key down Grave"
ev "2 key up Grave"
ev "3 key down Grave"
ev "4 key up Grave"
ev "5 key down Grave"
ev "6 key up Grave"
# Erase with the right button along rows 20, 70, ... 320, paint with the left along 380..460.
t=5
paint_rows right 20 70 120 170 220 270 320
ERASED=$t
paint_rows left 380 420 460
PAINTED=$t
# Back to the weapons page (pages 2, 3, 4, 0).
for k in 1 2 3 4; do
  ev "$t key down Tab"
  t=$((t + 1))
  ev "$t key up Tab"
  t=$((t + 1))
done
# The cursor back to the sky, where painting left it over the rock.
ev "$t mouse to $SKY_X $SKY_Y"
t=$((t + 1))
READY=$t

case "$check" in
  aim)
    # Tick 1's events act in the match: F2 chose the bazooka, the cursor is at (320, 150).
    ev "$t button down right"
    ev "$t mouse move -45 -20"
    AIMED=$t
    t=$((t + 1))
    ev "$t button up right"
    ev "$t mouse move 30 -10"
    MOVED=$t
    "$arena" --game-dir game --headless --seed 4 --ticks "$MOVED" --new-game --input "$in" \
      --dump 1:first.json --dump "$AIMED:aimed.json" --dump "$MOVED:moved.json" \
      --screenshot "$AIMED:aim.png" >out.txt 2>&1 || fail "run: $(cat out.txt)"
    [ "$(jq '.game.current_tool' first.json)" = 1 ] || fail "F2 at tick 1 did not choose the bazooka"
    [ "$(jq '[.mouse.x, .mouse.y]' first.json | tr -d ' \n')" = "[320,150]" ] || fail "the mouse did not move at tick 1"
    # From angle 0 and strength 20: 45 to the left is 315, 20 up makes the strength 40.
    [ "$(jq '[.game.throw_angle, .game.throw_strength]' aimed.json | tr -d ' \n')" = "[315,40]" ] \
      || fail "aiming: $(jq -c '[.game.throw_angle, .game.throw_strength]' aimed.json)"
    [ "$(jq '[.mouse.x, .mouse.y]' aimed.json | tr -d ' \n')" = "[320,150]" ] || fail "the cursor moved while aiming"
    [ "$(jq '.tools.previous_angle' aimed.json)" = 0 ] || fail "previous angle"
    # Without the button the mouse moves the cursor and leaves the aim.
    [ "$(jq '[.mouse.x, .mouse.y, .game.throw_angle]' moved.json | tr -d ' \n')" = "[350,140,315]" ] \
      || fail "moving: $(jq -c '[.mouse.x, .mouse.y, .game.throw_angle]' moved.json)"
    ;;

  hold)
    # The bazooka held from tick T fires at T, T + 15 and T + 30 (aimed up into the sky).
    T=$t
    ev "$T button down left"
    ev "$((T + 31)) button up left"
    dumps=""
    for d in 0 14 15 29 30; do dumps="$dumps --dump $((T + d)):d$d.json"; done
    # shellcheck disable=SC2086
    "$arena" --game-dir game --headless --seed 4 --ticks "$((T + 31))" --new-game --unlock-all --input "$in" \
      $dumps >out.txt 2>&1 || fail "run: $(cat out.txt)"
    got=""
    for d in 0 14 15 29 30; do got="$got $(jq '.tools.tool_cooldown' d$d.json)"; done
    [ "$got" = " 14 0 14 0 14" ] || fail "the cooldown does not show shots at T, T+15, T+30: $got"
    got=""
    for d in 0 14 15 29 30; do got="$got $(jq '[.pools.projectiles.live[] | select(.kind == 0)] | length' d$d.json)"; done
    [ "$got" = " 1 1 2 2 3" ] || fail "rockets alive: $got"
    ;;

  arsenal)
    # Aim up and to the left (315 degrees, strength 40), so what is fired lands on the left.
    ev "$t button down right"
    ev "$t mouse move -45 -20"
    t=$((t + 1))
    ev "$t button up right"
    t=$((t + 1))
    # One row per tool, in the order of the weapon groups:
    #   tool  the keys that choose it (-: already chosen)  where  ticks held  cooldown
    # The workshop's group (chainsaw .. mud) is visited right after the mines, before the
    # fires, napalm and raids fill the projectile pool for a while.
    #   what the dump must show now (subsystem:effect)
    cat > arsenal.txt <<'TABLE'
1  -    sky  1 15  projectiles:kind=0
16 F2   sky  1 17  projectiles:kind=21
14 F2   sky  1 25  projectiles:kind=26
54 F2   sky  1 20  projectiles:kind=25
8  F2   sky  1 9   projectiles:kind=3
17 F2   sky  1 30  projectiles:kind=8
31 F2   sky  1 80  projectiles:kind=12
32 F2   sky  1 10  projectiles:kind=13
58 F2   sky  1 60  projectiles:kind=29
2  F1,F2 sky  1 10  projectiles:kind=1
15 F2   sky  1 20  projectiles:kind=7
3  F2   sky  1 10  projectiles:kind=2
13 F2   sky  1 20  projectiles:kind=6
21 F2   sky  1 13  projectiles:kind=9
52 F2   sky  1 70  projectiles:kind=23
22 F2   sky  1 20  projectiles:kind=10
34 F2   sky  1 5   projectiles:kind=15
53 F2   sky  1 10  projectiles:kind=24
5  F1,F2 sky  1 5   projectiles:kind=255
6  F2   sky  1 7   projectiles:kind=255
7  F2   sky  1 60  projectiles:pellets=9
29 F2   sky  1 50  tools:cooldown=49 effects:flare
10 F1,0 sky  1 12  tools:cooldown=11 entities:mine=0
18 F2   sky  1 20  tools:cooldown=19 entities:mine=1
19 F2   rock 2 20  tools:anchor entities:rope-mine
57 F2   sky  1 20  tools:cooldown=19 entities:mine=2
49 F1*5,F2 sky  3 0   tools:chainsaw weapons:saw-cursor
50 F2   sky  1 20  tools:hammer=19 weapons:hammer-cursor
0  F2   sky  5 0   tools:fan=5 tools:fan-turns
39 F2   sky  1 40  tools:cooldown=39 entities:heavy
56 F2   sky  1 13  projectiles:kind=27
12 F1*6,F2 sky  3 0   projectiles:kind=5
33 F2   sky  3 2   projectiles:kind=14
11 F2   sky  3 2   projectiles:kind=4
26 F2   sky  1 30  projectiles:kind=11
40 F2   sky  1 40  projectiles:kind=19
36 F1,F2 sky  3 2   projectiles:kind=16
37 F2   sky  1 20  projectiles:kind=17
38 F2   sky  1 30  projectiles:kind=18
45 F2   sky  3 2   projectiles:kind=20
51 F2   sky  1 20  projectiles:kind=28
47 F2   sky  1 50  projectiles:rocket17
41 F1,F2 sky  3 0   tools:beam=600 weapons:beam-points
42 F2   sky  3 0   tools:beam=90 weapons:beam-points
43 F2   sky  1 50  tools:beam=5000 weapons:beam-points
44 F2   sky  3 0   tools:beam=30 weapons:beam-points
48 F2   sky  1 30  tools:lightning=29 weapons:bolts
55 F2   sky  1 480 tools:cooldown=479 weapons:ray
24 F1,F2 sky  1 100 projectiles:raid=0,10
25 F2   sky  1 100 projectiles:raid=21,10
27 F2   sky  1 100 projectiles:raid=11,10
46 F2   sky  1 100 projectiles:raid-some=0
23 F1*2,F2 sky  1 20  characters:characters=1
35 F2   sky  1 20  tools:cooldown=19 entities:animal
4  4    sky  1 10  tools:cooldown=9 entities:item
30 F2   sky  1 15  tools:cooldown=14 combat:junk
9  9    sky  1 15  tools:cooldown=14 combat:meat
28 F2   sky  3 0   effects:blood
TABLE
    # The input: choose, place the cursor, use, and a dump at the last tick of use.
    dumps=""
    rows=0
    pictures="1 7 12 29 33 11 58 23"
    while read -r tool how where hold cool checks; do
      rows=$((rows + 1))
      # The keys pressed in turn, each down for a tick: F1 the next group, F2 the next tool
      # of the group, a digit the tool of that number; KEY*N presses it N times.
      for k in $(echo "$how" | tr ',' ' '); do
        [ "$k" = - ] && continue
        n=1
        case "$k" in *'*'*) n=${k#*'*'}; k=${k%'*'*} ;; esac
        case "$k" in F1 | F2 | [0-9]) ;; *) fail "bad key $k in the row of tool $tool" ;; esac
        while [ "$n" -gt 0 ]; do
          ev "$t key down $k"
          ev "$((t + 1)) key up $k"
          t=$((t + 2))
          n=$((n - 1))
        done
      done
      if [ "$where" = rock ]; then ev "$t mouse to $ROCK_X $ROCK_Y"; else ev "$t mouse to $SKY_X $SKY_Y"; fi
      t=$((t + 1))
      ev "$t button down left"
      last=$((t + hold - 1))
      dumps="$dumps --dump $last:tool$tool.json"
      # A few tools in use are photographed a moment after they acted.
      case " $pictures " in *" $tool "*) dumps="$dumps --screenshot $((last + 4)):use$tool.png" ;; esac
      # The rope mine is placed when the button is let go: one more dump after that.
      [ "$tool" = 19 ] && dumps="$dumps --dump $((last + 2)):tool19_placed.json"
      ev "$((t + hold)) button up left"
      t=$((t + hold + cool + 2))
    done < arsenal.txt
    [ $rows -eq 58 ] || fail "the table has $rows rows, not the 58 tools"
    ticks=$t
    # shellcheck disable=SC2086
    "$arena" --game-dir game --headless --seed 4 --ticks "$ticks" --new-game --unlock-all --input "$in" \
      --dump "$ERASED:erased.json" --dump "$PAINTED:painted.json" $dumps \
      --screenshot "$PAINTED:field.png" >out.txt 2>&1 || fail "run: $(cat out.txt)"

    # Painting: rows 0..345 wiped, then the slab 350..479 of the 640 columns.
    erased=$(jq '.terrain.solid_pixels' erased.json)
    painted=$(jq '.terrain.solid_pixels' painted.json)
    [ "$(jq '.game.edit_mode' painted.json)" -le 1 ] || fail "the editing page is not in a brush mode"
    [ "$erased" -le $((640 * 134)) ] || fail "erasing left $erased solid pixels"
    [ "$painted" -ge $((640 * 125)) ] && [ "$painted" -le $((640 * 135)) ] || fail "painting gave $painted solid pixels"

    # Each check names the subsystem whose effect it looks at; a check without a written
    # query fails, so nothing passes unseen.
    at_cursor="select(.x == $SKY_X and .y == $SKY_Y)"
    while read -r tool how where hold cool checks; do
      f=tool$tool.json
      [ -s "$f" ] || fail "no dump for tool $tool"
      [ "$(jq '.tools.current_tool' "$f")" = "$tool" ] || fail "tool $tool was not chosen (got $(jq '.tools.current_tool' "$f"))"
      [ "$(jq '.tools.available' "$f")" = true ] || fail "tool $tool is not available after --unlock-all"
      for c in $checks; do
        sub=${c%%:*}
        want=${c#*:}
        case "$want" in
          kind=*) q="[.pools.projectiles.live[] | select(.kind == ${want#kind=}) | $at_cursor] | length >= 1" ;;
          pellets=*) q="[.pools.projectiles.live[] | select(.kind == 255) | $at_cursor] | length == ${want#pellets=}" ;;
          rocket17) q="[.pools.projectiles.live[] | select(.kind == 0 and .flight == 17) | $at_cursor] | length == 1" ;;
          raid=*) k=${want#raid=}; q="[.pools.projectiles.live[] | select(.kind == ${k%,*} and .y < -150)] | length == ${k#*,}" ;;
          # By tool 46 the fires of the napalm, the barrels they set off and the raids before
          # crowd the projectile pool, so only some of its rockets find a free slot.
          raid-some=*) q="[.pools.projectiles.live[] | select(.kind == ${want#raid-some=} and .y < -150)] | length >= 1" ;;
          cooldown=*) q=".tools.tool_cooldown == ${want#cooldown=}" ;;
          anchor) q=".tools.anchor_set == 1 and .tools.anchor_x == $ROCK_X and .tools.anchor_y == $ROCK_Y" ;;
          beam=*) q=".tools.beam_length == ${want#beam=}" ;;
          lightning=*) q=".tools.lightning_timer == ${want#lightning=}" ;;
          chainsaw) q=".tools.chainsaw_running == 1" ;;
          hammer=*) q=".tools.hammer_phase == ${want#hammer=}" ;;
          fan=*) q=".tools.fan_power == ${want#fan=}" ;;
          fan-turns) q=".tools.fan_rotation > 0" ;;
          flare) q="[.pools.explosions.live[] | select((.x - $SKY_X) * (.x - $SKY_X) + (.y - $SKY_Y) * (.y - $SKY_Y) < 25)] | length >= 1" ;;
          characters=*) q="(.pools.characters.live | length) == ${want#characters=}" ;;
          blood) q="[.pools.particles.live[] | select(.kind == 0)] | length >= 1" ;;
          mine=*) q="[.pools.mines.live[] | select(.kind == ${want#mine=} and .on_rope == 0)] | length >= 1" ;;
          rope-mine) f=tool19_placed.json
            q="[.pools.mines.live[] | select(.kind == 1 and .on_rope == 1 and .anchor_x == $ROCK_X)] | length == 1" ;;
          heavy) q="(.pools.heavy_objects.live | length) >= 1" ;;
          animal) q="(.pools.animals.live | length) >= 1" ;;
          item) q="(.pools.items.live | length) >= 1" ;;
          junk) q="[.pools.gore.live[] | select(.team == -2) | select(.vx != 0 or .vy != 0)] | length >= 1" ;;
          meat) q="[.pools.gore.live[] | select(.team >= 0 and .team <= 9)] | length >= 1" ;;
          # The chainsaw and the hammer become the cursor; what they cut and strike is
          # the weapons group's melee check (a character is needed for that).
          saw-cursor) q=".game.cursor_shape == -1" ;;
          hammer-cursor) q=".game.cursor_shape == -2" ;;
          beam-points) q=".tools.beam_point_count >= 1" ;;
          bolts) q="(.tools.bolts | length) >= 1 and .tools.bolts[0].point_count >= 2" ;;
          ray) q=".tools.ray_active == 1" ;;
          *) fail "tool $tool: no check is written for $sub:$want" ;;
        esac
        [ "$(jq "$q" "$f")" = true ] || fail "tool $tool: $want not seen in its dump"
        echo "tool $tool: $c"
      done
    done < arsenal.txt
    for p in $pictures; do [ -s "use$p.png" ] || fail "no picture of tool $p in use"; done
    ;;

  *)
    fail "unknown check $check"
    ;;
esac
exit 0
