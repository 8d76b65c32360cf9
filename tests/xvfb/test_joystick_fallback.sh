#!/usr/bin/env bash
# A joystick that is not there, in a real window (the fake joystick library hides any real one):
#  1. No joystick: the game starts on the arrow keys ("Controller" 1). "Controller" 4 falls back
#     to 1 when the menu is left: reopened, it shows 1, and the arrow keys still work it.
#  2. No joystick: "Controller" 3 is taken as chosen. Joystick 0 is not there, so from then on
#     the keyboard's A does not start a game and the arrow keys do not move the menu.
#  3. One joystick: "Controller" 4 is taken as chosen (a joystick is present), but joystick 1 is
#     not there: neither joystick 0's button 1 nor A starts a game; reopened, the menu shows 4.
# The menu is worked by the state trace (the highlighted row and each value change are noted
# there); pictures check what it shows. The title starts the demo once 30 seconds have passed
# since start-up or the demo's table, counting the time in the menu too: a press on the title
# that the demo cut short is made again on the title after it. Pictures:
# BUILD_DIR/screenshots/joystick_fallback/fallback_*.png.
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
# highlighted SHOT: the menu shows its highlight on "Controller".
highlighted() { [ "$(zv_dip_row "$1")" = $controller ]; }
# settled_new SHOT: "Controller" shows neither 1 nor 3, and the same digit as in the picture
# before (a frame drawn before the last change cannot stand in for it twice running).
settled_new() {
    dip_value "$1" $controller "$work/s/new.png"
    local same=1
    [ -f "$work/s/last.png" ] && dip_same "$work/s/new.png" "$work/s/last.png" && same=0
    mv "$work/s/new.png" "$work/s/last.png"
    [ "$same" -eq 0 ] && ! dip_same "$work/s/last.png" "$one" && ! dip_same "$work/s/last.png" "$three"
}

# 1. No joystick: Controller 4 falls back to 1.
js_start
js_key_until F2 3
dip_shown "$work/fallback_1_open.png"
dip_value "$work/fallback_1_open.png" 1 "$one"
dip_value "$work/fallback_1_open.png" 0 "$three"
controller_is "$work/fallback_1_open.png" "$one" ||
    zv_fail "without a joystick the game did not start on the arrow keys (Controller 1)"
zv_to_row $controller
zv_value_until Right 4
zv_value_held Right 4
rm -f "$work/s/last.png"
zv_shot_until "$work/fallback_2_controller_4.png" settled_new
dip_value "$work/fallback_2_controller_4.png" $controller "$four"
js_key_until Escape 1
js_key_until F2 3
dip_shown "$work/fallback_3_reopened.png"
controller_is "$work/fallback_3_reopened.png" "$one" ||
    zv_fail "Controller 4 without a joystick did not become 1"
zv_to_row $controller
js_key_until Escape 1
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC"
echo "ok: without a joystick, Controller 4 falls back to the arrow keys"

# 2. No joystick: Controller 3 is taken as chosen.
# title_ignores_a: on the title (its line the last one found), A held for two seconds, then F2
# opens the menu; no car selection may come between. When the title's idle timer started the
# demo during the press, the press is made once more on the title after it.
title_ignores_a() {
    local round from
    for round in 1 2; do
        from=$JS_TRACE_SEEN
        zv_key a 2
        js_key_until F2 3
        js_title_kept "$from" "A (Controller 3, no joystick)" && return 0
        js_key_until Escape 1
    done
    zv_fail "A (Controller 3, no joystick): the demo came during both presses"
}
js_start
js_key_until F2 3
dip_shown "$work/s/menu.png"
zv_to_row $controller
zv_value_until Right 3
zv_shot_until "$work/fallback_4_controller_3.png" highlighted
controller_is "$work/fallback_4_controller_3.png" "$three" || zv_fail "the menu does not show Controller 3"
js_key_until Escape 1
title_ignores_a
dip_shown "$work/fallback_5_reopened.png"
controller_is "$work/fallback_5_reopened.png" "$three" || zv_fail "Controller 3 was not kept"
# The arrow keys no longer move the highlight: Down, then Escape (which the menu reads each tick
# whatever the controller), and no menu_row line between them.
rows=$(zv_count '^event menu_row ')
zv_key Down 0.3
js_key_until Escape 1
[ "$(zv_count '^event menu_row ')" -eq "$rows" ] || zv_fail "the arrow keys still work the menu"
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC"
echo "ok: without a joystick, Controller 3 is kept and nothing drives"

# 3. One joystick: Controller 4 is taken as chosen and reads joystick 1, which is not there.
{
    echo "state 3"
    js_dip_controller 1
    echo "mark controller"
    echo "state 1"
    js_ignored_steps
} >"$work/pad0.txt"
js_start "$work/pad0.txt"
js_key_until F2 3
js_mark controller
[ "$(zv_row_now)" = $controller ] && [ "$(zv_value_now)" = 4 ] ||
    zv_fail "the joystick did not set Controller 4 (the trace ends: $(tail -2 "$JS_TRACE" | tr '\n' '|'))"
rm -f "$work/s/last.png"
zv_shot_until "$work/fallback_6_one_pad_4.png" settled_new
controller_is "$work/fallback_6_one_pad_4.png" "$four" || zv_fail "the menu does not show Controller 4"
js_key_until Escape 1
js_title_ignores "joystick 0's button 1 or A (Controller 4, one joystick)" a
js_key_until F2 3
dip_shown "$work/fallback_7_reopened.png"
controller_is "$work/fallback_7_reopened.png" "$four" ||
    zv_fail "Controller 4 with one joystick was not kept"
js_key_until Escape 1
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC"
echo "ok: with one joystick, Controller 4 is kept and reads a joystick that is not there"
