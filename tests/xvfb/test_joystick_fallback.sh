#!/usr/bin/env bash
# A joystick that is not there, in a real window (the fake joystick library hides any real one):
#  1. No joystick: the game starts on the arrow keys ("Controller" 1). "Controller" 4 falls back
#     to 1 when the menu is left: reopened, it shows 1, and the arrow keys still work it.
#  2. No joystick: "Controller" 3 is taken as chosen. Joystick 0 is not there, so from then on
#     the keyboard's A does not start a game and the arrow keys do not move the menu.
#  3. One joystick: "Controller" 4 is taken as chosen (a joystick is present), but joystick 1 is
#     not there: neither joystick 0's button 1 nor A starts a game; reopened, the menu shows 4.
# The title starts the demo once 30 seconds have passed since start-up (or the last game), so
# each case is a fresh start. Pictures: BUILD_DIR/screenshots/joystick_fallback/fallback_*.png.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/joystick_lib.sh"
js_begin "$1" "${2:-.}"

controller=7
one=$work/s/one.png    # the digit 1 (from "Track items")
three=$work/s/three.png # the digit 3 (from "Number of laps")
four=$work/s/four.png   # the digit 4 (from "Controller" at its bound)

# controller_is SHOT DIGIT: "Controller" shows that digit.
controller_is() {
    dip_value "$1" $controller "$work/s/value.png"
    dip_same "$work/s/value.png" "$2"
}

# 1. No joystick: Controller 4 falls back to 1.
js_start
js_key_until F2 3
dip_shown "$work/fallback_1_open.png"
dip_value "$work/fallback_1_open.png" 1 "$one"
dip_value "$work/fallback_1_open.png" 0 "$three"
controller_is "$work/fallback_1_open.png" "$one" ||
    zv_fail "without a joystick the game did not start on the arrow keys (Controller 1)"
zv_dip_to_row $controller "$work/s/menu.png"
# Held, right raises the value once every quarter second, up to its bound.
zv_key Right 2.5
zv_shot "$work/fallback_2_controller_4.png"
dip_value "$work/fallback_2_controller_4.png" $controller "$four"
zv_key Right 1
zv_shot "$work/s/menu.png"
controller_is "$work/s/menu.png" "$four" || zv_fail "Controller did not stop at its bound"
dip_same "$four" "$one" && zv_fail "right did not change Controller"
js_key_until Escape 1
js_key_until F2 3
dip_shown "$work/fallback_3_reopened.png"
controller_is "$work/fallback_3_reopened.png" "$one" ||
    zv_fail "Controller 4 without a joystick did not become 1"
zv_dip_to_row $controller "$work/s/menu.png"
js_key_until Escape 1
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC"
echo "ok: without a joystick, Controller 4 falls back to the arrow keys"

# 2. No joystick: Controller 3 is taken as chosen.
controller_3_kept() {
    js_start
    js_key_until F2 3
    dip_shown "$work/s/menu.png"
    zv_dip_to_row $controller "$work/s/menu.png"
    for _ in $(seq 10); do
        zv_shot "$work/fallback_4_controller_3.png"
        controller_is "$work/fallback_4_controller_3.png" "$three" && break
        if controller_is "$work/fallback_4_controller_3.png" "$four"; then key=Left; else key=Right; fi
        zv_key $key 0.1
        sleep 0.4
    done
    controller_is "$work/fallback_4_controller_3.png" "$three" || zv_fail "could not set Controller 3"
    js_key_until Escape 1
    from=$JS_TRACE_SEEN
    zv_key a 2
    js_key_until F2 3
    js_title_kept "$from" "A (Controller 3, no joystick)" || return 1
    dip_shown "$work/fallback_5_reopened.png"
    controller_is "$work/fallback_5_reopened.png" "$three" || zv_fail "Controller 3 was not kept"
    zv_key Down 0.3
    sleep 0.5
    zv_shot "$work/s/menu.png"
    [ "$(zv_dip_row "$work/s/menu.png")" = 0 ] || zv_fail "the arrow keys still work the menu"
    js_key_until Escape 1
    zv_quit
    [ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC"
}
js_retry "Controller 3" controller_3_kept
echo "ok: without a joystick, Controller 3 is kept and nothing drives"

# 3. One joystick: Controller 4 is taken as chosen and reads joystick 1, which is not there.
{
    echo "state 3"
    js_dip_controller 1
    echo "mark controller"
    echo "state 1"
    echo "mark pressing"
    echo "button 0 1"
    echo "polls 80"
    echo "button 0 0"
    echo "mark ignored"
} >"$work/pad0.txt"
controller_4_kept() {
    js_start "$work/pad0.txt"
    js_key_until F2 3
    js_mark controller
    zv_shot "$work/fallback_6_one_pad_4.png"
    controller_is "$work/fallback_6_one_pad_4.png" "$four" || zv_fail "the joystick did not set 4"
    js_key_until Escape 1
    js_mark pressing
    from=$JS_TRACE_SEEN
    xdotool keydown a
    js_mark ignored
    xdotool keyup a
    js_title_kept "$from" "joystick 0's button 1 or A (Controller 4, one joystick)" || return 1
    [ "$JS_STATE" = 1 ] || zv_fail "the game left the title (state $JS_STATE)"
    js_key_until F2 3
    dip_shown "$work/fallback_7_reopened.png"
    controller_is "$work/fallback_7_reopened.png" "$four" ||
        zv_fail "Controller 4 with one joystick was not kept"
    js_key_until Escape 1
    zv_quit
    [ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC"
}
js_retry "Controller 4, one joystick" controller_4_kept
echo "ok: with one joystick, Controller 4 is kept and reads a joystick that is not there"
