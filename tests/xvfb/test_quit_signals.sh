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
# Pictures: BUILD_DIR/screenshots/quit_signals/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

# The programs start with the three signals at their default action, whatever the shell did.
defaults="env --default-signal=INT,TERM,HUP"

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
