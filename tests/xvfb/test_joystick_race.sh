#!/usr/bin/env bash
# A game played with a joystick only, in a real window: with one (fake) joystick plugged in the
# game starts on it (control type 3), so the stick works "Soft Dip" and its button 1 leads from
# the title through the car and weapons choice into the race, where the stick and button drive
# the car straight up the track, then round a right turn. The view follows the car up the
# track, and after the turn it moves sideways. Pictures: BUILD_DIR/screenshots/joystick_race/race_*.png.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/joystick_lib.sh"
js_begin "$1" "${2:-.}"

# The operator menu (worked with the stick too) first cuts the field to two cars: a CPU car
# that bumps into the player's car would turn it as much as the stick does.
{
    echo "state 3"
    for _ in 1 2; do js_tap 1 32767; done  # down to "Number or Racers"
    for _ in 1 2 3 4; do js_tap 0 -32767; done  # 6 -> 2
    for _ in 1 2 3 4 5 6; do js_tap 1 32767; done  # down to "Exit"
    js_race_steps
} >"$work/pad.txt"
js_start "$work/pad.txt"
js_key_until F2 3

js_check_drive race
js_go go-turn
js_mark turned
zv_shot "$work/race_3_turned.png"
zv_key Escape 0.3
zv_wait_exit 60

up=$(js_sideways "$work/race_1_grid.png" "$work/race_2_stopped.png")
across=$(js_sideways "$work/race_2_stopped.png" "$work/race_3_turned.png")
echo "the view moved ${up} px sideways up the track, ${across} px after the turn"
[ "${up#-}" -lt 100 ] || zv_fail "the car did not drive straight up the track"
[ "$across" -gt 150 ] || zv_fail "the car did not turn right"
echo "ok: title, car and weapons choice and a race driven by the joystick alone"
