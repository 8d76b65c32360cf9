#!/usr/bin/env bash
# A game started from the title in a real window: button 1 (A) opens the car selection, up
# changes the car's colour, right and A pick the second car, A chooses weapons, the race starts;
# Esc in the race quits with exit code 0 and "scores.scr" (112 bytes) is written on the way out.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/front_end_lib.sh"
game=$1
fe_begin "$game" "${2:-.}/screenshots/front_end"

# White text in the race's top-left corner (the lap counter and clock).
hud_white() {
    convert "$1" -crop 200x100+0+0 +repage -fuzz 10% -fill black +opaque white \
        -format "%[fx:int(mean*w*h)]" info:
}

fe_start "$work/game" ./ravix_arcade
sleep 2
fe_shot "$work/title.png"

fe_key a 0.2
sleep 3
fe_shot "$work/select_car.png"
[ "$(fe_diff "$work/title.png" "$work/select_car.png")" -gt 100000 ] ||
    zv_fail "button 1 on the title did not open the car selection"
fe_key Up
sleep 0.4
fe_key Up
sleep 0.4
fe_key s 0.3
sleep 0.3
fe_key Right
sleep 0.6
fe_shot "$work/select_colour.png"
fe_key a 0.2
sleep 2.5
fe_alive
fe_shot "$work/select_weapons.png"
[ "$(fe_diff "$work/select_colour.png" "$work/select_weapons.png")" -gt 50000 ] ||
    zv_fail "A did not lead to the weapons screen"
fe_key Right
sleep 0.3
fe_key Left
sleep 0.3
# A loaded machine can miss a short press; the race is given a while to come up.
raced=0
for _ in 1 2 3; do
    fe_key a 0.2
    for _ in $(seq 8); do
        sleep 1
        fe_alive
        fe_shot "$work/race.png"
        [ "$(hud_white "$work/race.png")" -gt 50 ] && raced=1 && break 2
    done
done
[ "$raced" -eq 1 ] || zv_fail "no race after the weapons were chosen"
echo "ok: title -> car selection (colour changed, car 2) -> weapons -> race"

fe_quit
[ "$FE_RC" -eq 0 ] || zv_fail "exit code $FE_RC after Escape in the race"
[ "$(stat -c %s "$work/game/scores.scr" 2>/dev/null)" = "112" ] || zv_fail "scores.scr not written"
echo "ok: Escape in the race quits with 0 and writes scores.scr"
