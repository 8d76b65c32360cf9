#!/usr/bin/env bash
# Start-up with one data file missing: the program shows the file's message in Allegro's message
# box before any game window opens and before it enters any state, and exits with code -1 (255)
# once the box is closed. Also: with no display at all the program ends cleanly with -1 instead
# of crashing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"
game=$1

check_missing() {  # file expected-message
    zv_game_copy "$game" "$work/game"
    rm -f "$work/game/$1" "$work/rc"
    : >"$work/trace.txt"
    (cd "$work/game" && ZV_STATE_TRACE="$work/trace.txt" timeout 60 ./ravix_arcade \
        >"$work/out.txt" 2>&1; echo $? >"$work/rc") &
    local box
    box=$(zv_wait_window "xmessage" 30) ||
        zv_fail "no message box without $1 (exit code $(cat "$work/rc" 2>/dev/null), output: $(zv_output))"
    pgrep -af "xmessage" | grep -qF "$2" || zv_fail "without $1 the box does not say '$2'"
    [ -n "$(zv_view_window)" ] && zv_fail "a game picture appeared before the error about $1"
    xdotool key --window "$box" Return 2>/dev/null
    for _ in $(seq 100); do [ -s "$work/rc" ] && break; sleep 0.1; done
    [ "$(cat "$work/rc" 2>/dev/null)" = "255" ] ||
        zv_fail "without $1: exit code $(cat "$work/rc" 2>/dev/null), expected 255"
    [ -s "$work/trace.txt" ] && zv_fail "without $1 the game entered $(head -1 "$work/trace.txt")"
    echo "ok: without $1 -> '$2', exit 255"
}

check_missing bigpics.dat "Error loading Bigpics.dat"
check_missing track.dat "Error loading track.dat"
check_missing race.dat "Error loading race.dat"
check_missing music.dat "Error loading music.dat"
check_missing soundz.dat "Error loading sound.dat"

zv_game_copy "$game" "$work/game"
(cd "$work/game" && env -u DISPLAY timeout 20 ./ravix_arcade >/dev/null 2>&1)
rc=$?
[ "$rc" -eq 255 ] || zv_fail "without a display: exit code $rc, expected 255"
echo "ok: no display -> exit 255"
