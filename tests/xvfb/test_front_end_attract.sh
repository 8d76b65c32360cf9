#!/usr/bin/env bash
# The attract cycle in a real window: left alone, the title starts the demo race after 30
# seconds, the demo is followed by "TOP RACERS", and then the title comes back with its first
# picture. "TOP RACERS" is recognised by the white text of its rows, compared with the table as
# the game shows it after a campaign that ended without a new entry (the test driver).
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/front_end_lib.sh"
game=$1
build=${2:-.}
fe_begin "$game" "$build/screenshots/front_end"

# Reference: the default table, shown 4 seconds after a campaign ended with 0 points.
fe_start "$work/game" "$build/tests/driver_campaign_end" lost 0
best=0
for i in $(seq 20); do
    sleep 0.5
    fe_shot "$work/s/ref$i.png"
    fe_text_mask "$work/s/ref$i.png" "$work/s/refmask$i.png"
    n=$(fe_white "$work/s/refmask$i.png")
    if [ "$n" -gt "$best" ]; then
        best=$n
        cp "$work/s/ref$i.png" "$work/top_racers_reference.png"
        cp "$work/s/refmask$i.png" "$work/s/refmask.png"
    fi
done
[ "$best" -gt 300 ] || zv_fail "no high-score table after a campaign without a new entry"
fe_quit
[ "$FE_RC" -eq 0 ] || zv_fail "the driver ended with $FE_RC"

is_table() {
    fe_text_mask "$1" "$work/s/mask.png"
    local n d
    n=$(fe_white "$work/s/mask.png")
    d=$(fe_diff "$work/s/mask.png" "$work/s/refmask.png")
    [ "$n" -gt $((best / 2)) ] && [ "$d" -lt $((best / 3)) ]
}

fe_start "$work/game" ./ravix_arcade
start=$(date +%s)
sleep 1
fe_shot "$work/attract_title1.png"
seen_demo=0 table_at=0 title_again_at=0
while :; do
    t=$(($(date +%s) - start))
    [ "$t" -gt 95 ] && break
    fe_shot "$work/s/now.png"
    if is_table "$work/s/now.png"; then
        [ "$t" -ge 50 ] || zv_fail "high-score table at ${t}s, before the demo could have run"
        [ "$table_at" -eq 0 ] && table_at=$t && cp "$work/s/now.png" "$work/attract_top_racers.png"
    elif [ "$table_at" -gt 0 ] && [ "$(fe_diff "$work/s/now.png" "$work/attract_title1.png")" -lt 6000 ]; then
        title_again_at=$t
        cp "$work/s/now.png" "$work/attract_title_again.png"
        break
    elif [ "$t" -ge 38 ] && [ "$t" -le 50 ] && [ "$seen_demo" -eq 0 ]; then
        cp "$work/s/now.png" "$work/attract_demo.png"
        [ "$(fe_diff "$work/s/now.png" "$work/attract_title1.png")" -gt 100000 ] && seen_demo=1
    fi
    sleep 1
done
fe_alive
[ "$seen_demo" -eq 1 ] || zv_fail "no demo race between 38 and 50 seconds"
[ "$table_at" -gt 0 ] || zv_fail "no TOP RACERS after the demo"
[ "$title_again_at" -gt 0 ] || zv_fail "the title did not come back after TOP RACERS"
echo "ok: title -> demo race -> TOP RACERS at ${table_at}s -> title again at ${title_again_at}s"
fe_quit
[ "$FE_RC" -eq 0 ] || zv_fail "exit code $FE_RC after Escape on the title"
