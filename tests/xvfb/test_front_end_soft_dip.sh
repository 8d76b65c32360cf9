#!/usr/bin/env bash
# The operator menu in a real window: F2 on the title opens "Soft Dip", right on "Number of laps"
# changes the value, "Exit" returns to the title, and opening the menu again shows the new value
# (the menu copies the settings in, so the change was applied). Esc on the menu returns to the
# title as well; Esc on the title then quits with exit code 0.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/front_end_lib.sh"
game=$1
fe_begin "$game" "${2:-.}/screenshots/front_end"

laps_value=40x10+450+100  # the value beside "Number of laps"

# wait_bright FILE: waits (up to 10 s) for a bright picture: the title, or the demo race that the
# title starts at once when the menu was left more than 30 s after start-up.
wait_bright() {
    for _ in $(seq 20); do
        fe_shot "$1"
        [ "$(fe_mean "$1")" -gt 15 ] && return 0
        sleep 0.5
    done
    return 1
}

fe_start "$work/game" ./ravix_arcade
sleep 2
fe_shot "$work/title.png"

fe_key F2
sleep 2
fe_shot "$work/dip_open.png"
[ "$(fe_mean "$work/dip_open.png")" -lt 10 ] || zv_fail "F2 did not open the menu (screen not dark)"
[ "$(fe_diff "$work/title.png" "$work/dip_open.png")" -gt 100000 ] || zv_fail "F2: still the title"

fe_key Right
sleep 0.5
fe_shot "$work/dip_changed.png"
[ "$(fe_diff "$work/dip_open.png" "$work/dip_changed.png" $laps_value)" -gt 5 ] ||
    zv_fail "right on Number of laps did not change the value"

for _ in 1 2 3 4 5 6 7 8; do
    fe_key Down
    sleep 0.35
done
fe_shot "$work/dip_exit_row.png"
fe_key a
wait_bright "$work/back_to_title.png" || zv_fail "Exit did not return to the title"
fe_alive

fe_key F2
sleep 2
fe_shot "$work/dip_reopen.png"
[ "$(fe_diff "$work/dip_changed.png" "$work/dip_reopen.png" $laps_value)" -lt 5 ] ||
    zv_fail "the new number of laps was not kept"
[ "$(fe_diff "$work/dip_open.png" "$work/dip_reopen.png" $laps_value)" -gt 5 ] ||
    zv_fail "reopened menu shows the old number of laps"
echo "ok: Soft Dip opened with F2, laps changed, Exit to the title, value kept"

fe_key Escape 0.2
wait_bright "$work/esc_to_title.png" || zv_fail "Esc on the menu did not return to the title"
fe_alive
fe_quit
[ "$FE_RC" -eq 0 ] || zv_fail "exit code $FE_RC after Escape on the title"
echo "ok: Esc on the menu returns to the title; Esc on the title quits with 0"
