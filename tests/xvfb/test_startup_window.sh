#!/usr/bin/env bash
# The real program in a real window: it starts, the window is titled "Zoomvale II", the title
# screen is not blank, Escape on the title quits with exit code 0 and the high-score file is
# written on the way out.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"; zv_cleanup' EXIT
zv_start_xvfb
zv_game_copy "$game" "$work/game"

(cd "$work/game" && exec ./ravix_arcade >"$work/out" 2>&1) &
ZV_GAME_PID=$!
zv_wait_window "Zoomvale II" 20 >/dev/null || zv_fail "no window titled Zoomvale II"
view=$(zv_view_window 20) || zv_fail "no 640x480 picture on the display"
sleep 2
zv_shot "$view" "$work/title.png"
colours=$(convert "$work/title.png" -format "%k" info:)
[ "$colours" -gt 8 ] || zv_fail "the title screen shows only $colours colours"
echo "ok: window 'Zoomvale II', title screenshot with $colours colours"
mkdir -p "${2:-.}/screenshots" && cp "$work/title.png" "${2:-.}/screenshots/startup_title.png"

# A fade blocks the tick loop for a moment; hold long enough for a tick to see the key.
zv_hold Escape 1.0
for _ in $(seq 100); do kill -0 "$ZV_GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$ZV_GAME_PID" 2>/dev/null && zv_fail "Escape on the title did not quit"
wait "$ZV_GAME_PID"
rc=$?
ZV_GAME_PID=
[ "$rc" -eq 0 ] || zv_fail "exit code $rc after Escape (output: $(cat "$work/out"))"
[ "$(stat -c %s "$work/game/scores.scr" 2>/dev/null)" = "112" ] || zv_fail "scores.scr not written (112 bytes)"
echo "ok: Escape quits with 0 and writes scores.scr"
