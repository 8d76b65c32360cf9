#!/usr/bin/env bash
# The "Controller" row of "Soft Dip" with two (fake) joysticks plugged in, in a real window. The
# game starts on joystick 0 (the row shows 3), and the menu is worked with that stick.
#  1. "Controller" 4: back on the title joystick 0's button 1 does nothing, joystick 1 starts the
#     game and drives the race.
#  2. "Controller" 4, then the menu opened again is worked with joystick 1, which sets 3: now
#     joystick 1's button does nothing, and joystick 0 starts the game and drives the race.
# Pictures: BUILD_DIR/screenshots/joystick_soft_dip/dip_*.png.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/joystick_lib.sh"
js_begin "$1" "${2:-.}"

controller=7

# press_ignored: script lines: on the title, button 1 held for 80 polls (two seconds of the
# title's ticks) when the test says (js_title_ignores).
press_ignored() {
    echo "state 1"
    js_ignored_steps
}

# check_ignored WHO: the game stayed on the title while WHO held button 1.
check_ignored() {
    js_title_ignores "$1's button 1"
}

# shows_controller EXPECT SHOT: the menu shows its highlight on "Controller" and there the same
# digit as "Number of laps" (3) when EXPECT is "3", another one when it is "not3".
shows_controller() {
    [ "$(zv_dip_row "$2")" = "$controller" ] || return 1
    dip_value "$2" 0 "$work/s/laps.png"
    dip_value "$2" $controller "$work/s/controller.png"
    if dip_same "$work/s/laps.png" "$work/s/controller.png"; then [ "$1" = 3 ]; else [ "$1" = not3 ]; fi
}

# shot_controller NAME VALUE: the trace says the joystick left "Controller" highlighted at VALUE,
# and the menu shows it (pictured as NAME.png).
shot_controller() {
    [ "$(zv_row_now)" = $controller ] && [ "$(zv_value_now)" = "$2" ] ||
        zv_fail "$1: the joystick did not set Controller $2 (the trace ends: $(tail -2 "$JS_TRACE" | tr '\n' '|'))"
    local expect=not3
    [ "$2" = 3 ] && expect=3
    zv_shot_until "$work/$1.png" shows_controller $expect
}

# 1. Controller 4: joystick 1 plays.
{
    echo "state 3"
    js_dip_controller 1 menu
    echo "mark controller"
    press_ignored
} >"$work/pad0.txt"
{
    echo "state 3"
    echo "state 1"
    echo "file $work/go-pad1"
    js_race_steps
} >"$work/pad1.txt"
js_start "$work/pad0.txt" "$work/pad1.txt"
js_key_until F2 3
js_dip_ready menu "$work/dip_1_open.png"
dip_value "$work/dip_1_open.png" 0 "$work/s/laps.png"
dip_value "$work/dip_1_open.png" $controller "$work/s/controller.png"
dip_same "$work/s/laps.png" "$work/s/controller.png" ||
    zv_fail "with two joysticks the game did not start on joystick 0 (Controller 3)"
js_mark controller
shot_controller dip_2_controller_4 4
js_key_until Escape 1
check_ignored "joystick 0"
js_go go-pad1
js_check_drive dip_3_pad1
zv_key Escape 0.3
zv_wait_exit 60
echo "ok: Controller 4 hands the game to joystick 1"

# 2. Controller 4, then 3 again, set with joystick 1: joystick 0 plays.
{
    echo "state 3"
    js_dip_controller 1
    echo "mark controller"
    echo "state 1"
    echo "file $work/go-pad0"
    js_race_steps
} >"$work/pad0.txt"
{
    echo "state 3"
    echo "state 1"
    echo "state 3"
    js_dip_controller -1
    echo "mark controller"
    press_ignored
} >"$work/pad1.txt"
js_start "$work/pad0.txt" "$work/pad1.txt"
js_key_until F2 3
js_mark controller
js_key_until Escape 1
js_key_until F2 3
js_mark controller
shot_controller dip_4_controller_3 3
js_key_until Escape 1
check_ignored "joystick 1"
js_go go-pad0
js_check_drive dip_5_pad0
zv_key Escape 0.3
zv_wait_exit 60
echo "ok: Controller 3, set with joystick 1, hands the game back to joystick 0"
