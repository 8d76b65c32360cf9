#!/usr/bin/env bash
# The window's close button, as a window manager sends it (tests/window_close), on every screen
# of both programs: the game shuts down as after Escape on the title (the shut-down state, the
# table saved) and ends with code 0. It used to do nothing. Pictures (the screen just before the
# close): BUILD_DIR/screenshots/close_button/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"
close="$ZV_BUILD/tests/window_close"
driver="$ZV_BUILD/tests/driver_campaign_end"
[ -x "$close" ] || zv_fail "tests/window_close is not built"

# close_on NAME: the close button of the game's window, then the shut-down, code 0 and a table.
close_on() {
    local id
    zv_shot "$work/$1.png"
    id=$(xdotool search --pid "$ZV_GAME_PID" --name 'Zoomvale II' 2>/dev/null | head -1)
    [ -n "$id" ] || zv_fail "$1: no window titled Zoomvale II"
    "$close" "$id" || zv_fail "$1: the close request was not sent"
    zv_wait_state shut_down 30
    zv_wait_exit 30
    [ "$ZV_RC" -eq 0 ] || zv_fail "$1: exit code $ZV_RC after the close button"
    [ "$(stat -c %s "$work/game/scores.scr" 2>/dev/null)" = 112 ] || zv_fail "$1: no table saved"
    rm -f "$work/game/scores.scr"
    echo "ok: the close button on $1: shut-down, code 0, the table saved"
}

zv_start ./ravix_arcade
zv_wait_state title
zv_wait_event title_second_picture
close_on title

zv_start ./ravix_arcade
zv_wait_state title
zv_key_until F2 state operator_menu
close_on operator_menu

zv_start ./ravix_arcade
zv_wait_state title
zv_key_until a state selection
close_on selection

zv_start ./ravix_arcade
zv_wait_state title
zv_to_race
close_on race

zv_start "$driver" next 10
zv_wait_state result
close_on result

zv_start "$driver" lost 10
zv_wait_state high_scores 60
zv_wait_event top_racers_shown 60
close_on high_scores

zv_start "$driver" won 10
zv_wait_state ending 60
close_on ending

zv_start ./ravix_versus
zv_wait_state title
zv_key_until Return event mode_menu
close_on versus_mode_menu

zv_start "$ZV_BUILD/tests/driver_versus_race" 1
zv_wait_event race_go 60
close_on versus_race
