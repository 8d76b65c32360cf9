#!/usr/bin/env bash
# A race driven with held keys in a real window: after the countdown the view stands still
# while the player waits, and holding accelerate (A, keyboard layout 1) drives the car up the
# track with the view following it: strips at the screen's left and right edges, where no car
# and no HUD are drawn, stay put while the car waits and change once it drives. The screenshots
# land in BUILD_DIR/screenshots/race_drive/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

# followed SHOT: the view has moved well away from the grid.
followed() { [ "$(zv_edge_change "$work/1_waiting.png" "$1")" -gt 2000 ]; }

zv_start
zv_to_race
zv_shot_until "$work/1_waiting.png" zv_on_track
sleep 0.5
zv_shot "$work/2_still_waiting.png"
still=$(zv_edge_change "$work/1_waiting.png" "$work/2_still_waiting.png")
xdotool keydown a
zv_shot_until "$work/3_driving.png" followed
xdotool keyup a
moved=$(zv_edge_change "$work/1_waiting.png" "$work/3_driving.png")
echo "edge strips: $still pixels changed while waiting, $moved after driving"
[ "$still" -lt 200 ] || zv_fail "the view moved while the car waited ($still pixels)"
echo "ok: the car drives and the view follows it"

zv_key_until Escape state shut_down
zv_wait_exit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC after Escape in the race"
