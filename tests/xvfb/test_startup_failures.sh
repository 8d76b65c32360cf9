#!/usr/bin/env bash
# Start-up with one data file missing: the program names the file and exits with code -1 (255)
# before it opens a window. Run once per file without a display (the message goes to the
# terminal), and once with a display, where Allegro shows it in a message box.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"; zv_cleanup' EXIT

check_missing() {  # file expected-message
    zv_game_copy "$game" "$work/game"
    rm -f "$work/game/$1"
    local out rc
    out=$(cd "$work/game" && env -u DISPLAY timeout 20 ./ravix_arcade 2>&1)
    rc=$?
    [ "$rc" -eq 255 ] || zv_fail "without $1: exit code $rc, expected 255"
    [ "$out" = "$2" ] || zv_fail "without $1: printed '$out', expected '$2'"
    echo "ok: without $1 -> '$out', exit $rc"
}

check_missing bigpics.dat "Error loading Bigpics.dat"
check_missing track.dat "Error loading track.dat"
check_missing race.dat "Error loading race.dat"
check_missing music.dat "Error loading music.dat"
check_missing soundz.dat "Error loading sound.dat"

# With a display the message comes in a box; no game window may appear before it.
zv_start_xvfb
zv_game_copy "$game" "$work/game"
rm -f "$work/game/race.dat"
(cd "$work/game" && timeout 30 ./ravix_arcade >/dev/null 2>&1; echo $? >"$work/rc") &
box=$(zv_wait_window "xmessage" 15) || zv_fail "no message box without race.dat"
pgrep -f "xmessage.*Error loading race.dat" >/dev/null || zv_fail "the box does not name race.dat"
xdotool search --name "Zoomvale II" >/dev/null 2>&1 && zv_fail "a game window opened before the error"
xdotool key --window "$box" Return
for _ in $(seq 50); do [ -s "$work/rc" ] && break; sleep 0.1; done
[ "$(cat "$work/rc" 2>/dev/null)" = "255" ] || zv_fail "exit code after the box: $(cat "$work/rc" 2>/dev/null)"
echo "ok: message box for race.dat, exit 255"
