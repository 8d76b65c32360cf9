#!/usr/bin/env bash
# Joysticks in ravix_versus, in a real window, with fake joysticks (the library hides any real
# one):
#  1. Two joysticks: player 1 starts on joystick 0 and player 2 on joystick 1. Joystick 0 opens
#     the mode menu and starts "2P Quick Race"; each player picks a car with his stick's button;
#     joystick 0 takes the weapons and, on "OPTIONS", cuts the field to the two players and
#     starts the race. In the split screen player 1's button 1 moves his own view, and only his;
#     then player 2's moves his.
#  2. No joystick: the players start on the keyboard ("Controller" 5 and "Controller2" 6). Both
#     rows set to 1 (joystick 0, not there): player 1 falls back to his keys (5) and player 2 to
#     his (6), never to player 1's device; the arrow keys still work the menus.
#  3. One joystick: player 1 starts on it (1) and player 2 on the arrow keys (5).
#     "Controller2" 2 (joystick 1, not there) falls back to player 2's keys (6).
# Pictures: BUILD_DIR/screenshots/joystick_versus/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/joystick_lib.sh"
js_begin "$1" "${2:-.}"
JS_PROGRAM=./ravix_versus

controller=7 controller2=8

# Script steps of joystick 0 on the title: button 1 opens the mode menu, the stick goes down
# ROWS rows from where the highlight is, and button 1 held starts that row until state STATE.
mode_steps() {
    printf 'state 1\nbutton 0 1\npolls 3\nbutton 0 0\npolls 12\n'
    for ((i = 0; i < $1; i++)); do js_tap 1 32767; done
    printf 'button 0 1\nstate %s\nbutton 0 0\n' "$2"
}
# Script steps on "OPTIONS", from row FROM: down to row TO, then the stick left or right
# (STEP -1 or 1) COUNT times.
option_steps() {
    for ((i = $1; i < $2; i++)); do js_tap 1 32767; done
    for ((i = 0; i < $4; i++)); do js_tap 0 $((32767 * $3)); done
}

# options_shown SHOT: "OPTIONS" as it opens, its first row highlighted.
options_shown() { [ "$(zv_menu_row "$1" $ZV_OPTIONS_MENU)" = 0 ] && [ "$(zv_mean "$1")" -lt 10 ]; }
# value_is SHOT ROW DIGITS: row ROW shows the digits of picture DIGITS.
value_is() {
    zv_option_value "$1" "$2" "$work/s/value.png"
    [ "$(zv_diff "$work/s/value.png" "$3")" -eq 0 ]
}
both_views() {
    [ "$(zv_white "$1" 200x120+0+40)" -gt 200 ] && [ "$(zv_white "$1" 200x120+0+280)" -gt 200 ]
}
# drove FROM SHOT HALF WHO [alone]: view HALF moved from FROM to SHOT (its car drove, maybe
# far); with "alone", the other view did not scroll at all (its car has not moved since the
# grid: once a car has driven, its view cannot be told still from one a tile further on a
# straight, where the track repeats tile by tile).
drove() {
    local own other
    own=$(zv_diff "$1" "$2" 640x240+0+$((240 * $3)))
    other=$(zv_half_scroll "$1" "$2" $((1 - $3)))
    echo "$4 drove: $own pixels of his view changed; the other view scrolled $other pixels"
    [ "$own" -gt 10000 ] || zv_fail "$4's joystick did not drive his car"
    [ "${5:-}" != alone ] || [ "$other" -eq 0 ] ||
        zv_fail "$4's joystick moved the other player's view"
}

# 1. Two joysticks, a quick race. The selection reads both sticks every tick (two polls of each
# device a tick): player 1 presses after three seconds there, player 2 three seconds after him
# (each pick needs two), and player 1 takes the weapons after that.
{
    mode_steps 3 2
    printf 'polls 240\nbutton 0 1\npolls 20\nbutton 0 0\n'
    printf 'polls 400\nbutton 0 1\nstate 3\nbutton 0 0\n'
    option_steps 0 2 -1 4 # "Number or Racers" 6 -> 2
    option_steps 2 10 1 0 # down to "Exit"
    printf 'button 0 1\nstate 4\nbutton 0 0\n'
    echo "file $work/go-drive1"
    printf 'button 0 1\npolls 400\nbutton 0 0\npolls 400\nmark stopped1\n'
} >"$work/pad0.txt"
{
    printf 'state 2\npolls 500\nbutton 0 1\npolls 20\nbutton 0 0\n'
    echo "state 4"
    echo "file $work/go-drive2"
    printf 'button 0 1\npolls 400\nbutton 0 0\npolls 400\nmark stopped2\n'
} >"$work/pad1.txt"
js_start "$work/pad0.txt" "$work/pad1.txt"
zv_wait_state selection
zv_wait_event car_chosen_1
zv_wait_event car_chosen_2
zv_wait_event weapons_select
zv_wait_state operator_menu
zv_wait_state race
zv_wait_event race_go
zv_shot_until "$work/race_1_grid.png" both_views
js_go go-drive1
js_mark stopped1
zv_shot "$work/race_2_p1_drove.png"
drove "$work/race_1_grid.png" "$work/race_2_p1_drove.png" 0 "player 1 (joystick 0)" alone
js_go go-drive2
js_mark stopped2
zv_shot "$work/race_3_p2_drove.png"
drove "$work/race_2_p1_drove.png" "$work/race_3_p2_drove.png" 1 "player 2 (joystick 1)"
zv_key_until Escape state title
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC"
echo "ok: two joysticks play a quick race, each driving his own car"

# 2. No joystick: both "Controller" rows set to 1 fall back to the players' own keys.
js_start
zv_wait_state title
zv_mode 4 state operator_menu
zv_shot_until "$work/none_1_options.png" options_shown
zv_option_value "$work/none_1_options.png" 1 "$work/s/one.png"
zv_option_value "$work/none_1_options.png" $controller "$work/s/five.png"
zv_option_value "$work/none_1_options.png" $controller2 "$work/s/six.png"
value_is "$work/none_1_options.png" 2 "$work/s/six.png" ||
    zv_fail "without a joystick player 2 did not start on his keys (6)"
value_is "$work/none_1_options.png" $controller "$work/s/one.png" &&
    zv_fail "without a joystick player 1 did not start on his keys (5)"
zv_to_row $controller
zv_value_until Left 1
zv_to_row $controller2
zv_value_until Left 1
zv_to_row 10
# both_1 SHOT: "Exit" highlighted, both controller rows show 1.
both_1() {
    zv_on_row 10 zv_menu_row $ZV_OPTIONS_MENU "$1" && value_is "$1" $controller "$work/s/one.png" &&
        value_is "$1" $controller2 "$work/s/one.png"
}
zv_shot_until "$work/none_2_both_1.png" both_1
value_is "$work/none_2_both_1.png" $controller "$work/s/one.png" || zv_fail "Controller is not 1"
value_is "$work/none_2_both_1.png" $controller2 "$work/s/one.png" || zv_fail "Controller2 is not 1"
zv_key_until Control_R state title
zv_mode 4 state operator_menu
zv_shot_until "$work/none_3_reopened.png" options_shown
value_is "$work/none_3_reopened.png" $controller "$work/s/five.png" ||
    zv_fail "Controller 1 without a joystick did not fall back to player 1's keys (5)"
value_is "$work/none_3_reopened.png" $controller2 "$work/s/six.png" ||
    zv_fail "Controller2 1 without a joystick did not fall back to player 2's keys (6)"
zv_key_until Escape state title
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC"
echo "ok: without a joystick, joystick rows fall back to each player's own keys"

# 3. One joystick: "Controller2" 2 (joystick 1) falls back to player 2's keys.
{
    mode_steps 4 3
    echo "mark opened"
    echo "file $work/go-set"
    option_steps 0 $controller2 -1 3 # 5 -> 2
    option_steps $controller2 10 1 0
    printf 'button 0 1\nstate 1\nbutton 0 0\n'
    mode_steps 0 3 # the highlight is still on "Options"
    echo "mark reopened"
} >"$work/pad0.txt"
js_start "$work/pad0.txt"
js_mark opened
zv_shot_until "$work/one_1_options.png" options_shown
zv_option_value "$work/one_1_options.png" 1 "$work/s/one.png"
value_is "$work/one_1_options.png" $controller "$work/s/one.png" ||
    zv_fail "with one joystick player 1 did not start on it (1)"
value_is "$work/one_1_options.png" $controller2 "$work/s/five.png" ||
    zv_fail "with one joystick player 2 did not start on the arrow keys (5)"
js_go go-set
js_mark reopened
zv_shot_until "$work/one_2_reopened.png" options_shown
value_is "$work/one_2_reopened.png" $controller "$work/s/one.png" ||
    zv_fail "player 1 lost joystick 0"
value_is "$work/one_2_reopened.png" $controller2 "$work/s/six.png" ||
    zv_fail "Controller2 2 with one joystick did not fall back to player 2's keys (6)"
zv_key_until Escape state title
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC"
echo "ok: with one joystick, a missing joystick 1 falls back to player 2's keys"
