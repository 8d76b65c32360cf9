#!/usr/bin/env bash
# Draws docs/track_overview.png, the twenty tracks side by side as their plans show them (gates,
# the CPU cars' lines, the finish bands, the box around gate 0 and the edge band), from the
# pictures the track compiler leaves in <build>/track_pictures:
#   tools/tracks/overview.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target tracks
plans=()
for n in $(seq 1 20); do plans+=("$build/track_pictures/track${n}_plan.png"); done
montage "${plans[@]}" -resize 240x240 -geometry +2+2 -tile 5x4 -background '#242400' \
    -colors 256 "PNG8:$root/docs/track_overview.png"
echo "wrote docs/track_overview.png"
