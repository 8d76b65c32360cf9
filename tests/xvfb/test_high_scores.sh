#!/usr/bin/env bash
# A new high score in a real window. The test driver starts the game at the result screen of a
# campaign that ended with 500 points (a whole campaign is too long for a window test); the
# name typed there appears on "TOP RACERS", is in "scores.scr" after quitting, and is shown
# again after a restart. Then a won campaign: name entry, the champion ending, Enter, the table.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"
driver="$ZV_BUILD/tests/driver_campaign_end"

# The typed name, drawn in white at (100, 275) over a dark backdrop.
name_area=400x40+100+270

# type_name KEY...: each key once, the next only once the trace says the name entry has dealt
# with the last and takes the next ("text_key"): it drops what arrives within two ticks of a
# letter (against key repeat). Then the typed name is pictured in $work/s/now.png.
type_name() {
    local k n
    for k in "$@"; do
        n=$(zv_count '^event text_key$')
        zv_key "$k" 0.08
        zv_wait_more '^event text_key$' "$n" 60 || zv_fail "the name entry did not take '$k'"
    done
    zv_shot_until "$work/s/now.png" name_shown
}
# name_shown SHOT: a name in white where the entry draws it.
name_shown() { [ "$(zv_white "$1" $name_area)" -gt 100 ]; }

# table NAME: a picture of "TOP RACERS" (its state just seen), then on to the title; it becomes
# NAME.png and its row mask s/NAME.mask.png.
table() {
    zv_table_shot "$work/s/$1"
    [ "$(zv_best_table "$work/s/$1" "$ZV_COUNT" "$1")" -gt 300 ] || zv_fail "no TOP RACERS ($1)"
}

# record N: name and score of row N of scores.scr.
record() {
    local f="$work/game/scores.scr"
    printf '%s %d' "$(dd if="$f" bs=1 skip=$(($1 * 16)) count=12 2>/dev/null | tr -d '\0')" \
        "$(od -An -t d4 -j $(($1 * 16 + 12)) -N 4 "$f" | tr -d ' ')"
}

# A campaign lost with 500 points.
zv_start "$driver" lost 500
zv_wait_event name_entry
type_name shift+z o o m space shift+a c e x BackSpace
cp "$work/s/now.png" "$work/name_typed.png"
zv_key_until Return state high_scores
table hs_after_entry
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC after Escape on the title"
[ "$(stat -c %s "$work/game/scores.scr")" = "112" ] || zv_fail "scores.scr is not 112 bytes"
[ "$(record 0)" = "Zoom Ace 500" ] || zv_fail "row 1 of scores.scr is '$(record 0)'"
[ "$(record 1)" = "Vantorra 199" ] || zv_fail "row 2 of scores.scr is '$(record 1)'"
echo "ok: 'Zoom Ace' with 500 points entered, shown and saved"

# After a restart the saved table is the one shown.
zv_start "$driver" lost 0
zv_wait_state high_scores
table hs_after_restart
[ "$(zv_diff "$work/s/hs_after_entry.mask.png" "$work/s/hs_after_restart.mask.png")" -lt 200 ] ||
    zv_fail "the table after a restart differs from the one entered"
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC after the restart"
echo "ok: the table with 'Zoom Ace' comes back after a restart"

# A won campaign: name entry, then the champion ending, then the table.
# ending SHOT: a line of text on black (no backdrop: the result screen's last frame may still
# show while the ending fades in).
ending() {
    local n
    n=$(convert "$1" -colorspace gray -threshold 3% -format '%[fx:int(1000*mean)]' info:)
    [ "$n" -ge 1 ] && [ "$n" -lt 100 ]
}
zv_start "$driver" won 600
zv_wait_event name_entry
type_name shift+c h a m p
cp "$work/s/now.png" "$work/won_name_typed.png"
zv_key_until Return state ending
zv_shot_until "$work/ending.png" ending
# Enter counts once the ending has shown its last lines, which follow the frame rate.
zv_key_until Return state high_scores 300
table hs_after_ending
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC after the ending"
[ "$(record 0)" = "Champ 600" ] || zv_fail "row 1 of scores.scr is '$(record 0)'"
[ "$(record 1)" = "Zoom Ace 500" ] || zv_fail "row 2 of scores.scr is '$(record 1)'"
echo "ok: won campaign -> name -> champion ending -> TOP RACERS, saved"
