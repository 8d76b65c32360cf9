#!/usr/bin/env bash
# Quit signals in a real window, for both programs (a desktop logging out sends SIGTERM or
# SIGHUP, Ctrl+C in a terminal SIGINT):
#  1. SIGTERM in a race ends the program with code 0 after its shut-down step: ravix_arcade in a
#     campaign with 500 points (the test driver starts it at the result screen of track 1)
#     saves them in "scores.scr"; ravix_versus, in a 1P arcade race, saves its table.
#  2. SIGINT on the title: code 0 after shut-down, for both.
#  3. A second signal while the first is handled ends the program at once, by that signal,
#     without the shut-down step.
#  4. Started with SIGINT ignored (`trap '' INT` in the launching shell, as nohup or a
#     background job would), the program keeps it ignored: SIGINT does nothing, the window stays
#     and the game goes on.
#  5. SIGQUIT (Ctrl+\ in a terminal) is a quit signal like the others (it used to go to
#     Allegro's own handler, which aborted now and then).
#  6. With its output on a pipe nobody reads, the program runs and quits normally (SIGPIPE used
#     to kill it at its first message).
#  7. A quit signal (or Ctrl+Alt+End) on "TOP RACERS" or the champion ending, after the name
#     entry, enters the campaign's points no second time.
#  8. A program killed after the name entry (SIGKILL, or a data file lost on the way to the title
#     and exit code 255) has already saved the entry.
# Pictures: BUILD_DIR/screenshots/quit_signals/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

# The programs start with the three signals at their default action, whatever the shell did.
defaults="env --default-signal=INT,TERM,HUP,QUIT,PIPE"

# table_entry NAME: the score of the first row of "scores.scr" with that name, or nothing (seven
# records of 16 bytes: the name, zero-terminated, in bytes 0..11; the score in 12..15).
table_entry() {
    local i name file=$work/game/scores.scr
    for i in 0 1 2 3 4 5 6; do
        name=$(dd if="$file" bs=1 skip=$((16 * i)) count=12 2>/dev/null | tr -d '\0')
        if [ "$name" = "$1" ]; then
            od -An -t d4 -j $((16 * i + 12)) -N 4 "$file" | tr -d ' '
            return
        fi
    done
}

# rows_with SCORE: how many rows of "scores.scr" hold that score.
rows_with() {
    local i n=0 file=$work/game/scores.scr
    for i in 0 1 2 3 4 5 6; do
        [ "$(od -An -t d4 -j $((16 * i + 12)) -N 4 "$file" 2>/dev/null | tr -d ' ')" = "$1" ] &&
            n=$((n + 1))
    done
    echo "$n"
}

# shut_down_after SIGNAL WHAT: sends SIGNAL; the program must run its shut-down step, save its
# table and end with code 0.
shut_down_after() {
    rm -f "$work/game/scores.scr"
    kill -s "$1" "$ZV_GAME_PID"
    zv_wait_state shut_down 30
    zv_wait_exit 30
    [ "$ZV_RC" -eq 0 ] || zv_fail "$2: exit code $ZV_RC after $1"
    [ "$(stat -c %s "$work/game/scores.scr" 2>/dev/null)" = 112 ] ||
        zv_fail "$2: no table saved after $1"
}

# 1. SIGTERM in a race.
zv_start $defaults "$ZV_BUILD/tests/driver_campaign_end" next 500
zv_wait_state result
zv_key_until a state race
zv_wait_event race_go 60
zv_shot_until "$work/1_arcade_race.png" zv_on_track
shut_down_after TERM "ravix_arcade in a race"
[ "$(table_entry "Player 1")" = 500 ] ||
    zv_fail "the campaign's 500 points are not in scores.scr:" \
        "$(strings "$work/game/scores.scr" | tr '\n' ' ')"
echo "ok: ravix_arcade: SIGTERM in a race, shut-down, the campaign's 500 points saved"

zv_start $defaults ./ravix_versus
zv_wait_state title
zv_mode 0 state selection
zv_key_until Control_R event weapons_select
zv_key_until Control_R state race
zv_wait_event race_go 60
zv_shot_until "$work/2_versus_race.png" zv_on_track
shut_down_after TERM "ravix_versus in a race"
echo "ok: ravix_versus: SIGTERM in a race, shut-down"

# 2. SIGINT on the title.
for program in ravix_arcade ravix_versus; do
    zv_start $defaults ./$program
    zv_wait_state title
    shut_down_after INT "$program on the title"
    echo "ok: $program: SIGINT on the title, shut-down"
done

# 3. Two signals: the first asks for the shut-down, the second, sent before it is done, ends the
#    program by itself (two different signals, so that neither is lost while both wait).
for program in ravix_arcade ravix_versus; do
    zv_start $defaults ./$program
    zv_wait_state title
    rm -f "$work/game/scores.scr"
    kill -TERM "$ZV_GAME_PID"
    kill -INT "$ZV_GAME_PID"
    zv_wait_exit 30
    [ "$ZV_RC" -eq 130 ] || [ "$ZV_RC" -eq 143 ] ||
        zv_fail "$program: code $ZV_RC after two signals, not ended by the second"
    zv_seen state shut_down && zv_fail "$program: the second signal waited for the shut-down"
    echo "ok: $program: a second signal ends it at once (code $ZV_RC)"
done

# 4. Started with SIGINT ignored.
for program in ravix_arcade ravix_versus; do
    zv_start sh -c "trap '' INT; exec env --default-signal=TERM,HUP ./$program"
    zv_wait_state title
    # Bit 2 of the mask of ignored signals is SIGINT.
    [ $((0x$(awk '/^SigIgn:/ {print $2}' "/proc/$ZV_GAME_PID/status") & 2)) -ne 0 ] ||
        zv_fail "$program: SIGINT is not ignored"
    kill -INT "$ZV_GAME_PID"
    sleep 1
    zv_alive
    [ -n "$(zv_view_window)" ] || zv_fail "$program: SIGINT closed the window"
    if [ $program = ravix_arcade ]; then
        zv_key_until a state selection
    else
        zv_mode 4 state operator_menu
    fi
    zv_shot "$work/3_${program}_after_sigint.png"
    zv_quit
    [ "$ZV_RC" -eq 0 ] || zv_fail "$program: exit code $ZV_RC"
    echo "ok: $program: started with SIGINT ignored, SIGINT does nothing"
done

# 5. SIGQUIT on the title.
for program in ravix_arcade ravix_versus; do
    zv_start $defaults ./$program
    zv_wait_state title
    shut_down_after QUIT "$program on the title"
    echo "ok: $program: SIGQUIT on the title, shut-down"
done

# 6. Standard output and error on a pipe whose reader is gone: the pipe is opened for reading
#    and writing, the program gets the writing end, and the reading end is closed.
mkfifo "$work/pipe"
exec {both}<>"$work/pipe"
exec {writer}>"$work/pipe"
exec {both}<&-
ZV_TRACE=$work/trace.txt
: >"$ZV_TRACE"
ZV_SEEN=0
rm -f "$work/game/scores.scr"
(cd "$work/game" && ZV_STATE_TRACE="$ZV_TRACE" exec $defaults ./ravix_arcade >&$writer 2>&$writer) &
ZV_GAME_PID=$!
exec {writer}>&-
zv_wait_state title 60
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "output on a closed pipe: exit code $ZV_RC"
[ "$(stat -c %s "$work/game/scores.scr" 2>/dev/null)" = 112 ] ||
    zv_fail "output on a closed pipe: no table saved"
echo "ok: ravix_arcade with its output on a closed pipe runs, quits with 0 and saves"

# 7. A quit on "TOP RACERS" (a lost campaign) or on the ending (a won one), after an empty name
#    was entered with the campaign's 500 points: the table holds 500 once.
while read -r mode state how; do
    rm -f "$work/game/scores.scr"
    zv_start $defaults "$ZV_BUILD/tests/driver_campaign_end" "$mode" 500
    zv_wait_event name_entry
    zv_key_until Return state "$state"
    if [ "$how" = ctrl+alt+End ]; then
        xdotool keydown ctrl+alt+End sleep 0.2 keyup ctrl+alt+End
    else
        kill -s "$how" "$ZV_GAME_PID"
    fi
    zv_wait_state shut_down 30
    zv_wait_exit 30
    [ "$ZV_RC" -eq 0 ] || zv_fail "$how on $state: exit code $ZV_RC"
    [ "$(rows_with 500)" = 1 ] ||
        zv_fail "$how on $state: the 500 points are in $(rows_with 500) rows of the table:" \
            "$(strings "$work/game/scores.scr" | tr '\n' ' ')"
    echo "ok: $how on $state after the name entry: the points are in the table once"
done <<'CASES'
lost high_scores TERM
lost high_scores INT
lost high_scores HUP
lost high_scores QUIT
lost high_scores ctrl+alt+End
won ending TERM
won ending ctrl+alt+End
CASES

# 8. Killed after the name entry, on "TOP RACERS": outright, or by "bigpics.dat" gone before
#    the title loads it.
for how in KILL bigpics.dat; do
    rm -f "$work/game/scores.scr"
    zv_start $defaults "$ZV_BUILD/tests/driver_campaign_end" lost 500
    zv_wait_event name_entry
    zv_key_until Return state high_scores
    if [ "$how" = KILL ]; then
        kill -KILL "$ZV_GAME_PID"
        zv_wait_exit 30
    else
        mv "$work/game/bigpics.dat" "$work/bigpics.dat"
        box=$(zv_wait_window xmessage 60) || zv_fail "no error box without bigpics.dat"
        xdotool key --window "$box" Return
        zv_wait_exit 60
        mv "$work/bigpics.dat" "$work/game/bigpics.dat"
        [ "$ZV_RC" -eq 255 ] || zv_fail "without bigpics.dat: exit code $ZV_RC, expected 255"
    fi
    [ "$(rows_with 500)" = 1 ] || zv_fail "killed ($how) after the name entry: the entry is lost"
    echo "ok: killed ($how) after the name entry: the entry was saved"
done
