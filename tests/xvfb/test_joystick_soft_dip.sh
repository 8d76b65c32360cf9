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

# press_ignored: script lines: on the title, hold button 1 for 80 polls (two seconds of
# the title's ticks), then "ignored".
press_ignored() {
    printf 'state 1\nbutton 0 1\npolls 80\nbutton 0 0\nmark ignored\n'
}

# check_ignored WHO: the game stayed on the title while WHO held button 1.
check_ignored() {
    js_mark ignored
    [ "$JS_STATE" = 1 ] || zv_fail "the game left the title (state $JS_STATE)"
    js_title_kept "$JS_RUN" "$1's button 1" || zv_fail "the title's idle timer started the demo too soon"
}

# shot_controller NAME EXPECT: pictures the menu; "Controller" is highlighted and shows the same
# digit as "Number of laps" (3) when EXPECT is "3", another one when it is "not3".
shot_controller() {
    local shot=$work/$1.png
    zv_shot "$shot"
    [ "$(zv_dip_row "$shot")" = "$controller" ] || zv_fail "$1: the highlight is not on Controller"
    dip_value "$shot" 0 "$work/s/laps.png"
    dip_value "$shot" $controller "$work/s/controller.png"
    if dip_same "$work/s/laps.png" "$work/s/controller.png"; then
        [ "$2" = 3 ] || zv_fail "$1: Controller still shows 3"
    else
        [ "$2" = not3 ] || zv_fail "$1: Controller does not show 3"
    fi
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
shot_controller dip_2_controller_4 not3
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
