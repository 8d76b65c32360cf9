#!/usr/bin/env bash
# A new high score in a real window. The test driver starts the game at the result screen of a
# campaign that ended with 500 points (a whole campaign is too long for a window test); the
# name typed there appears on "TOP RACERS", is in "scores.scr" after quitting, and is shown
# again after a restart. Then a won campaign: name entry, the champion ending, Enter, the table.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/front_end_lib.sh"
game=$1
build=${2:-.}
driver="$build/tests/driver_campaign_end"
fe_begin "$game" "$build/screenshots/front_end"

type_name() {
    for k in "$@"; do
        fe_key "$k" 0.08
        sleep 0.25
    done
}

# wait_table NAME SECONDS: waits for "TOP RACERS" and then for its end; keeps the fullest frame
# as NAME.png and its row mask as s/NAME.mask.png. With ENTER_TOO set, Enter is pressed now and
# then on the way (the ending waits for it).
wait_table() {
    local best=0 n i
    for i in $(seq $(($2 * 2))); do
        [ -n "${ENTER_TOO:-}" ] && [ "$best" -eq 0 ] && [ $((i % 4)) -eq 0 ] && fe_key Return 0.2
        sleep 0.5
        fe_shot "$work/s/now.png"
        n=$(fe_table_white "$work/s/now.png" "$work/s/now.mask.png")
        if [ "$n" -gt "$best" ]; then
            best=$n
            cp "$work/s/now.png" "$work/$1.png"
            cp "$work/s/now.mask.png" "$work/s/$1.mask.png"
        fi
        [ "$best" -gt 300 ] && [ "$n" -eq 0 ] && break  # the table has given way
    done
    [ "$best" -gt 300 ] || zv_fail "no TOP RACERS ($1)"
}

# record N: name and score of row N of scores.scr.
record() {
    local f="$work/game/scores.scr"
    printf '%s %d' "$(dd if="$f" bs=1 skip=$(($1 * 16)) count=12 2>/dev/null | tr -d '\0')" \
        "$(od -An -t d4 -j $(($1 * 16 + 12)) -N 4 "$f" | tr -d ' ')"
}

# A campaign lost with 500 points.
fe_start "$work/game" "$driver" lost 500
sleep 2
fe_shot "$work/name_entry.png"
type_name shift+z o o m space shift+a c e x BackSpace
sleep 0.5
fe_shot "$work/name_typed.png"
fe_key Return 0.3
wait_table hs_after_entry 20
fe_alive
fe_quit
[ "$FE_RC" -eq 0 ] || zv_fail "exit code $FE_RC after Escape on the title"
[ "$(stat -c %s "$work/game/scores.scr")" = "112" ] || zv_fail "scores.scr is not 112 bytes"
[ "$(record 0)" = "Zoom Ace 500" ] || zv_fail "row 1 of scores.scr is '$(record 0)'"
[ "$(record 1)" = "Vantorra 199" ] || zv_fail "row 2 of scores.scr is '$(record 1)'"
echo "ok: 'Zoom Ace' with 500 points entered, shown and saved"

# After a restart the saved table is the one shown.
fe_start "$work/game" "$driver" lost 0
wait_table hs_after_restart 20
[ "$(fe_diff "$work/s/hs_after_entry.mask.png" "$work/s/hs_after_restart.mask.png")" -lt 200 ] ||
    zv_fail "the table after a restart differs from the one entered"
fe_quit
[ "$FE_RC" -eq 0 ] || zv_fail "exit code $FE_RC after the restart"
echo "ok: the table with 'Zoom Ace' comes back after a restart"

# A won campaign: name entry, then the champion ending, then the table.
fe_start "$work/game" "$driver" won 600
sleep 2
fe_shot "$work/won_name_entry.png"
type_name shift+c h a m p
fe_key Return 0.3
sleep 4
fe_alive
fe_shot "$work/ending.png"
[ "$(fe_mean "$work/ending.png")" -lt 10 ] || zv_fail "no champion ending after a won campaign"
ENTER_TOO=1 wait_table hs_after_ending 45
fe_alive
fe_quit
[ "$FE_RC" -eq 0 ] || zv_fail "exit code $FE_RC after the ending"
[ "$(record 0)" = "Champ 600" ] || zv_fail "row 1 of scores.scr is '$(record 0)'"
[ "$(record 1)" = "Zoom Ace 500" ] || zv_fail "row 2 of scores.scr is '$(record 1)'"
echo "ok: won campaign -> name -> champion ending -> TOP RACERS, saved"
