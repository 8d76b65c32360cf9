#!/usr/bin/env bash
# Tiled's own renderer against the game's picture: every map given is exported, rendered by
# tmxrasterizer at one pixel per map pixel, and compared with the game's drawing of the map
# (track_tiled_compare: identical pixels outside checkpoint cells, the marker tile in them).
# A render that differs is kept in WORK_DIR to look at.
#   tiled_render.sh TRACK_TO_TILED TRACK_TILED_COMPARE GAME_DIR WORK_DIR MAP...
set -euo pipefail
to=$1 compare=$2 game=$3 work=$4
shift 4
command -v tmxrasterizer >/dev/null ||
    { echo "tmxrasterizer is not installed (package tiled, scripts/packages.txt)"; exit 1; }
rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/runtime
"$to" "$game/track.dat" "$work" "$@"
failures=0
for map in "$@"; do
    name=$(basename "$map" .map)
    if ! tmxrasterizer "$work/$name.tmx" "$work/$name.png" 2>"$work/$name.err"; then
        cat "$work/$name.err"
        echo "FAIL: tmxrasterizer cannot render $name"
        failures=$((failures + 1))
    elif "$compare" "$game/track.dat" "$work/zoomvale.png" "$map" "$work/$name.png"; then
        rm -f "$work/$name.png"
    else
        echo "FAIL: Tiled's render of $name differs from the game's picture ($work/$name.png)"
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ] || { echo "$failures of $# tracks differ"; exit 1; }
echo "$# tracks: Tiled's render matches the game's picture"
