#!/usr/bin/env bash
# Draws docs/tiled_editor.png, the picture in data/tracks/README.md: track 1 exported and open in
# Tiled, in a private X server, zoomed on a corner with two checkpoint markers, with the booster
# arrow picked in the tileset so that its properties show:
#   tools/tiled/editor_picture.sh [BUILD_DIR]
# The clicks are placed for the window layout of Debian 12's Tiled (1.8) on a fresh profile;
# look at the picture after making it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target tiled_tracks
work=$(mktemp -d)
xvfb= tiled=
cleanup() {
    [ -n "$tiled" ] && kill "$tiled" 2>/dev/null
    sleep 1
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp "$build"/tiled/{track1.tmx,zoomvale.tsx,zoomvale.png} "$work"/
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

fifo=$work/display
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1440x900x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r display <"$fifo"
export DISPLAY=:$display
(cd "$work" && HOME=$work/home XDG_RUNTIME_DIR=$work/runtime exec tiled --new-instance track1.tmx \
    >/dev/null 2>&1) &
tiled=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name 'track1.tmx' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "Tiled's window did not open"; exit 1; }
xdotool windowmove "$window" 0 0 windowsize "$window" 1440 900
sleep 2
xdotool mousemove 1181 587 click 1      # the booster arrow in the tileset: its properties
sleep 1
wheel() {                               # wheel BUTTON TIMES [ctrl]
    [ -n "${3:-}" ] && xdotool keydown ctrl
    for _ in $(seq "$2"); do xdotool click "$1"; sleep 0.3; done
    [ -n "${3:-}" ] && xdotool keyup ctrl
    return 0
}
xdotool mousemove 622 425               # zoom to 200 % on the start line, out to 50 % ...
wheel 4 8 ctrl
xdotool mousemove 891 523
wheel 5 4 ctrl
xdotool mousemove 250 31 click 1        # ... close the empty project panel ...
sleep 0.5
xdotool mousemove 700 500               # ... go down to the corner before the line
wheel 5 5
xdotool mousemove 740 400
wheel 4 2 ctrl                          # and zoom to 100 % on its checkpoints
xdotool mousemove 1000 880
sleep 1
import -window root "$work/shot.png"
convert "$work/shot.png" -colors 256 "PNG8:$root/docs/tiled_editor.png"
echo "wrote docs/tiled_editor.png"
