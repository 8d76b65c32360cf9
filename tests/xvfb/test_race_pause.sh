#!/usr/bin/env bash
# Pause in a real window. A race of track 1 (the test driver) is driven for a moment, then P
# pauses it: "PAUSED" shows over the view, and the picture stays exactly as it was for five
# seconds; P again resumes it, and the race goes on from where it stood. The clock is read
# where the game decides: the trace reports the race clock (hundredths) at the pause and at the
# resume, which must differ by less than a second whatever the machine is busy with, and at a
# second pause, which finds it further on (the HUD shows that too). Then the split screen of
# ravix_versus (its test driver): one P pauses both views, each with the word.
# The screenshots land in BUILD_DIR/screenshots/race_pause/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

# paused SHOT: the word (some 2800 white pixels) in the middle of the view; paused_split SHOT: in
# the middle of both views of the split screen (where the versus HUD has a few hundred).
paused() { [ "$(zv_white "$1" 240x60+200+210)" -gt 1500 ]; }
paused_split() {
    [ "$(zv_white "$1" 240x60+200+90)" -gt 1500 ] && [ "$(zv_white "$1" 240x60+200+330)" -gt 1500 ]
}
# racing SHOT, racing_split SHOT: the race again, without the word.
racing() { zv_on_track "$1" && ! paused "$1"; }
racing_split() { zv_on_track "$1" && ! paused_split "$1"; }
# clock: the race clock that the trace line just found reports.
clock() { echo "${ZV_LINE##* }"; }

zv_start "$ZV_BUILD/tests/driver_race_track" 1 40
zv_wait_event race_go 60
xdotool keydown a
sleep 2
zv_shot "$work/1_racing.png"
zv_key_until p event 'race_paused [0-9]+'
xdotool keyup a
paused_at=$(clock)
zv_shot_until "$work/2_paused.png" paused
start=$SECONDS
sleep 5
zv_shot "$work/3_paused_5s_later.png"
held=$((SECONDS - start))
changed=$(zv_diff "$work/2_paused.png" "$work/3_paused_5s_later.png")
[ "$changed" -eq 0 ] || zv_fail "the paused picture changed ($changed pixels in $held s)"
zv_key_until p event 'race_resumed [0-9]+'
resumed_at=$(clock)
echo "paused at $paused_at, resumed at $resumed_at (hundredths), the picture held for $held s"
[ $((resumed_at - paused_at)) -lt 100 ] && [ "$resumed_at" -ge "$paused_at" ] ||
    zv_fail "the race clock moved from $paused_at to $resumed_at over the pause"
xdotool keydown a
zv_shot_until "$work/4_resumed.png" racing
xdotool keyup a
# The clock runs again: a second pause finds it further on, and the HUD's clock line shows it.
zv_key_until p event 'race_paused [0-9]+'
again_at=$(clock)
[ "$again_at" -gt "$resumed_at" ] ||
    zv_fail "the race clock stood at $resumed_at from the resume to the next pause ($again_at)"
zv_shot_until "$work/5_paused_again.png" paused
[ "$(zv_diff "$work/2_paused.png" "$work/5_paused_again.png" 190x26+6+68)" -gt 0 ] ||
    zv_fail "the HUD shows the race clock of the first pause at the second"
zv_quit
echo "ok: P paused the race for $held s with its picture and clock held, and P resumed it"

# --- ravix_versus, two players ---------------------------------------------------------------
zv_start "$ZV_BUILD/tests/driver_versus_race" 1
zv_wait_event race_go 60
xdotool keydown Control_R f # both players accelerate
sleep 1
zv_key_until p event 'race_paused [0-9]+'
xdotool keyup Control_R f
paused_at=$(clock)
zv_shot_until "$work/6_versus_paused.png" paused_split
sleep 2
zv_shot "$work/s/versus_paused_later.png"
changed=$(zv_diff "$work/6_versus_paused.png" "$work/s/versus_paused_later.png")
[ "$changed" -eq 0 ] || zv_fail "the paused split screen changed ($changed pixels)"
zv_key_until p event 'race_resumed [0-9]+'
resumed_at=$(clock)
[ "$resumed_at" -eq "$paused_at" ] ||
    zv_fail "the versus race clock moved from $paused_at to $resumed_at over the pause"
zv_shot_until "$work/7_versus_resumed.png" racing_split
zv_quit
echo "ok: P paused both views of a two-player race and resumed them"
