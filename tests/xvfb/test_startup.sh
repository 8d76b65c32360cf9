#!/usr/bin/env bash
# The real program in a real window: it starts, the window is titled "Zoomvale II", the title
# screen is not blank, Escape on the title quits with exit code 0 and the high-score file is
# written on the way out.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

many_colours() { [ "$(zv_colours "$1")" -gt 8 ]; }

zv_start
zv_wait_window "Zoomvale II" 20 >/dev/null || zv_fail "no window titled Zoomvale II"
zv_wait_state title
zv_shot_until "$work/title.png" many_colours
echo "ok: window 'Zoomvale II', title screenshot with $(zv_colours "$work/title.png") colours"

zv_key_until Escape state shut_down
zv_wait_exit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC after Escape (output: $(zv_output))"
[ "$(stat -c %s "$work/game/scores.scr" 2>/dev/null)" = "112" ] ||
    zv_fail "scores.scr not written (112 bytes)"
echo "ok: Escape quits with 0 and writes scores.scr"
