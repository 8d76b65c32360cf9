#!/usr/bin/env bash
# The attract cycle of ravix_versus in a real window: left alone, the title starts the demo race
# after 30 seconds (on a random track, with one view or the split screen, as the demo draws);
# "TOP RACERS" follows it, then the title again; Escape there ends the program with code 0. The
# state trace gives the order; pictures check each screen once the trace says it is up.
# Pictures: BUILD_DIR/screenshots/versus_attract/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

# split SHOT: two views, each with the HUD's white texts in its top left corner.
split() {
    [ "$(zv_white "$1" 200x120+0+40)" -gt 200 ] && [ "$(zv_white "$1" 200x120+0+280)" -gt 200 ]
}
# one_view SHOT: the race as one view: the HUD in the top left corner only.
one_view() { zv_on_track "$1" && ! split "$1"; }
demo_shown() { zv_on_track "$1" || split "$1"; }
# title SHOT: the title's second picture: the sunset sky bright above the kerb band.
title() { [ "$(zv_mean "$1" 100x30+310+105)" -ge 40 ]; }

zv_start ./ravix_versus
zv_wait_state title
title_line=$ZV_SEEN
zv_shot_until "$work/1_title.png" title
zv_wait_state race 90
waited=$(zv_since "$title_line")
[ "$waited" -ge 20 ] || zv_fail "the demo started ${waited}s after the title, not after 30 s"
zv_seek '^event track[0-9]+\.map$' 30 || zv_missed "the demo's track"
track=${ZV_LINE#event }
zv_shot_until "$work/2_demo.png" demo_shown
if split "$work/2_demo.png"; then views="the split screen"; else views="one view"; fi
echo "the demo races on $track with $views"

zv_wait_state high_scores 90
zv_table_shot "$work/s/table"
[ "$(zv_best_table "$work/s/table" "$ZV_COUNT" 3_top_racers)" -gt 0 ] ||
    zv_fail "the screen after the demo is not TOP RACERS"
zv_shot_until "$work/4_title_again.png" title
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC after Escape on the title"
echo "ok: title -> demo race after ${waited}s ($views) -> TOP RACERS -> title"
