#!/usr/bin/env bash
# The attract cycle in a real window: left alone, the title shows its first picture, then the
# second, and starts the demo race after 30 seconds; the demo is followed by "TOP RACERS", and
# then the title comes back with its first picture. The state trace gives the order; each picture
# is checked while the trace says its screen is up (the first picture's three seconds may pass
# without a screenshot on a busy machine: then the trace alone says it was there). "TOP RACERS" is recognised by the white text
# of its rows, compared with the table as the game shows it after a campaign that ended without a
# new entry (the test driver).
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

# The two title pictures, told apart at any brightness above a fade's: the first has a bright
# band of kerb stones at y 145..184, the second the sunset in that part of the sky above it.
band() { zv_mean "$1" 640x40+0+145; }
sky() { zv_mean "$1" 100x30+310+105; }
first_picture() {
    local b s
    b=$(band "$1") s=$(sky "$1")
    [ "$b" -ge 40 ] && [ $((2 * b)) -gt $((3 * s)) ]
}
second_picture() {
    local b s
    b=$(band "$1") s=$(sky "$1")
    [ "$s" -ge 40 ] && [ $((2 * s)) -gt $((3 * b)) ]
}

# last_first PREFIX NAME: of the pictures PREFIX_01..ZV_COUNT, the last that shows the first
# title picture becomes NAME.png; returns 1 when none does.
last_first() {
    local i file
    for ((i = ZV_COUNT; i >= 1; i--)); do
        file=$(printf '%s_%02d.png' "$1" "$i")
        first_picture "$file" && cp "$file" "$work/$2.png" && return 0
    done
    return 1
}

# is_table SHOT: the white of the rows is most of the reference's, where the reference has it.
is_table() {
    local n d
    zv_table_mask "$1" "$work/s/mask.png"
    n=$(zv_mask_count "$work/s/mask.png")
    d=$(zv_diff "$work/s/mask.png" "$work/s/top_racers_reference.mask.png")
    [ "$n" -gt $((reference / 2)) ] && [ "$d" -lt $((reference / 3)) ]
}

# Reference: the default table, shown after a campaign ended with 0 points.
zv_start "$ZV_BUILD/tests/driver_campaign_end" lost 0
zv_wait_state high_scores
zv_table_shot "$work/s/ref"
reference=$(zv_best_table "$work/s/ref" "$ZV_COUNT" top_racers_reference)
[ "$reference" -gt 300 ] || zv_fail "no high-score table after a campaign without a new entry"
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "the driver ended with $ZV_RC"

zv_start
zv_wait_state title
title_line=$ZV_SEEN
zv_shots_until "$work/s/title" event title_second_picture
# A slow start-up may spend the title's first three seconds (its clock starts with the timers).
last_first "$work/s/title" attract_title1 ||
    echo "note: the first picture had given way before the first screenshot after start-up"
zv_shot_until "$work/attract_title2.png" second_picture

zv_wait_state race 60
waited=$(zv_since "$title_line")
[ "$waited" -ge 20 ] || zv_fail "the demo started ${waited}s after the title, not after 30 s"
zv_shot_until "$work/attract_demo.png" zv_on_track

zv_wait_state high_scores 60
zv_table_shot "$work/s/table"
found=0
for ((i = 1; i <= ZV_COUNT; i++)); do
    file=$(printf '%s_%02d.png' "$work/s/table" "$i")
    is_table "$file" && found=1 && cp "$file" "$work/attract_top_racers.png" && break
done
[ "$found" -eq 1 ] || zv_fail "the high-score table after the demo is not TOP RACERS"

# The event is written only while the first picture shows, so the trace proves it came back; a
# screenshot of it is compared when one was finished in its three seconds (a busy machine may
# take none).
zv_shots_until "$work/s/again" event title_second_picture
if last_first "$work/s/again" attract_title_again; then
    if [ -f "$work/attract_title1.png" ]; then
        [ "$(zv_diff "$work/attract_title1.png" "$work/attract_title_again.png")" -lt 6000 ] ||
            zv_fail "the first picture differs from the one after start-up"
    fi
else
    echo "note: no screenshot was finished while the first picture showed again (a busy machine)"
fi
zv_shot_until "$work/attract_title_again2.png" second_picture
echo "ok: title -> demo race after ${waited}s -> TOP RACERS -> title again with its first picture"

zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC after Escape on the title"
