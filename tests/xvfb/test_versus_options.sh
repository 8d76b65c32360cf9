#!/usr/bin/env bash
# "OPTIONS" of ravix_versus in a real window, from the mode menu: "Number of laps" raised from 3
# to 5 and "Lilmap on" switched off with player 1's arrows, then "Exit" (Right Ctrl) returns to
# the title. Opened again, the screen shows the changed values (it copies them in on every
# entry); Escape also returns to the title, and Escape there ends the program with code 0.
# Pictures: BUILD_DIR/screenshots/versus_options/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

laps=0 vsync=3 lilmap=4 exit_row=10
# same_value SHOT ROW DIGITS: row ROW of SHOT shows the digits of picture DIGITS.
same_value() {
    zv_option_value "$1" "$2" "$work/s/value.png"
    [ "$(zv_diff "$work/s/value.png" "$3")" -eq 0 ]
}
# opened SHOT: "OPTIONS" as it opens: dark, the first row highlighted.
opened() { [ "$(zv_menu_row "$1" $ZV_OPTIONS_MENU)" = 0 ] && [ "$(zv_mean "$1")" -lt 10 ]; }

zv_start ./ravix_versus
zv_wait_state title
zv_mode 4 state operator_menu
cp "$work/s/mode_menu.png" "$work/1_mode_menu_options.png"
zv_shot_until "$work/2_options.png" opened
zv_option_value "$work/2_options.png" $laps "$work/s/three.png"
zv_option_value "$work/2_options.png" $vsync "$work/s/zero.png"
zv_option_value "$work/2_options.png" $lilmap "$work/s/one.png"
same_value "$work/2_options.png" $lilmap "$work/s/zero.png" &&
    zv_fail "Lilmap on is not on at start"

# Right raises a number once per press, left flips a switch (the trace says when each is done).
zv_value_until Right 5
zv_to_row $lilmap
zv_value_until Left 0
zv_to_row $exit_row
# shellcheck disable=SC2086 # "X Y ROWS" is three arguments
zv_shot_until "$work/3_options_changed.png" zv_on_row $exit_row zv_menu_row $ZV_OPTIONS_MENU
zv_option_value "$work/3_options_changed.png" $laps "$work/s/five.png"
same_value "$work/3_options_changed.png" $laps "$work/s/three.png" && zv_fail "laps stayed at 3"
same_value "$work/3_options_changed.png" $lilmap "$work/s/zero.png" ||
    zv_fail "Lilmap on was not switched off"
zv_key_until Control_R state title

# Opened again: the changes are kept. Escape leaves it too.
zv_mode 4 state operator_menu
zv_shot_until "$work/4_options_again.png" opened
same_value "$work/4_options_again.png" $laps "$work/s/five.png" || zv_fail "laps were not kept"
same_value "$work/4_options_again.png" $lilmap "$work/s/zero.png" ||
    zv_fail "Lilmap on was not kept"
zv_key_until Escape state title
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC after Escape on the title"
echo "ok: OPTIONS changes laps and the mini-map, Exit and Escape return to the title," \
    "the changes are kept"
