#!/usr/bin/env bash
# A race driven with held keys in a real window: during the countdown, while every car waits on
# the grid, the view stands still, and after it holding accelerate (A, keyboard layout 1) drives
# the car up the track with the view following it: strips at the screen's left and right edges,
# where no car and no HUD are drawn, stay put while the cars wait and change once the car drives.
# (Once the race is on, a CPU car starting behind may bump the waiting car and move the view, so
# the still pictures are taken in the countdown.) The screenshots land in
# BUILD_DIR/screenshots/race_drive/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

# followed SHOT: the view has moved well away from the grid.
followed() { [ "$(zv_edge_change "$work/3_before_driving.png" "$1")" -gt 2000 ]; }

zv_start
zv_key_until a state selection
zv_key_until a event weapons_select
zv_key_until a state race
# Pictures of the countdown, as many as fit; the first and the last that show the track are
# compared.
zv_shots_until "$work/s/countdown" event race_go
first= last=
for ((i = 1; i <= ZV_COUNT; i++)); do
    file=$(printf '%s_%02d.png' "$work/s/countdown" "$i")
    zv_on_track "$file" || continue
    [ -n "$first" ] || first=$file
    last=$file
done
if [ -n "$first" ] && [ "$first" != "$last" ]; then
    cp "$first" "$work/1_countdown.png"
    cp "$last" "$work/2_countdown_later.png"
    still=$(zv_edge_change "$work/1_countdown.png" "$work/2_countdown_later.png")
    echo "the countdown: $still edge pixels changed between two of $ZV_COUNT pictures"
    [ "$still" -lt 200 ] || zv_fail "the view moved during the countdown ($still pixels)"
else
    echo "note: fewer than two pictures of the countdown showed the track (a busy machine)"
fi
zv_shot_until "$work/3_before_driving.png" zv_on_track
xdotool keydown a
zv_shot_until "$work/4_driving.png" followed
xdotool keyup a
moved=$(zv_edge_change "$work/3_before_driving.png" "$work/4_driving.png")
echo "edge strips: $moved pixels changed after driving"
echo "ok: the car drives and the view follows it"

zv_key_until Escape state shut_down
zv_wait_exit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC after Escape in the race"
