#!/usr/bin/env bash
# The operator menu in a real window: F2 on the title opens "Soft Dip", right on "Number of laps"
# changes the value, "Exit" returns to the title, and opening the menu again shows the new value
# (the menu copies the settings in, so the change was applied). Esc on the menu returns to the
# title as well; Esc on the title then quits with exit code 0.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

laps_value=40x10+450+100  # the value beside "Number of laps"
exit_row=8

# laps_changed SHOT: the laps value differs from the one the menu opened with.
laps_changed() { [ "$(zv_diff "$work/dip_open.png" "$1" $laps_value)" -gt 5 ]; }
# bright SHOT: the title (or the demo it starts at once when the menu was left more than 30 s
# after start-up; the title's clock runs on in the menu).
bright() { [ "$(zv_mean "$1")" -gt 15 ]; }
on_exit_row() { [ "$(zv_dip_row "$1")" = $exit_row ]; }

zv_start
zv_wait_state title
zv_key_until F2 state operator_menu
zv_shot_until "$work/dip_open.png" zv_dip_open

# One step right: the trace says the laps are 4, then the menu shows it.
zv_value_until Right 4
zv_shot_until "$work/dip_changed.png" laps_changed

zv_to_row $exit_row
zv_shot_until "$work/dip_exit_row.png" on_exit_row
zv_key_until a state title
zv_shot_until "$work/back_to_title.png" bright

# When the title's clock passed 30 s in the menu, the demo and the table come first.
zv_key_until F2 state operator_menu 300
zv_shot_until "$work/dip_reopen.png" zv_dip_open
[ "$(zv_diff "$work/dip_changed.png" "$work/dip_reopen.png" $laps_value)" -lt 5 ] ||
    zv_fail "the new number of laps was not kept"
laps_changed "$work/dip_reopen.png" || zv_fail "reopened menu shows the old number of laps"
echo "ok: Soft Dip opened with F2, laps changed, Exit to the title, value kept"

zv_key_until Escape state title
zv_shot_until "$work/esc_to_title.png" bright
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC after Escape on the title"
echo "ok: Esc on the menu returns to the title; Esc on the title quits with 0"
