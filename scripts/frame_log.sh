#!/usr/bin/env bash
# Measures the race's frame pacing in a real window: the test driver starts a race on track 1
# under a private X server with the frame log on (ZV_FRAME_LOG, engine/frame_log.h), accelerate
# is held for SECONDS (default 20) of racing, then Escape ends the race and the log's race line
# is printed: frames, repeated frames (no logic tick since the frame before) and their share,
# the median and 95th-percentile interval between frames, and CPU seconds per second.
#   scripts/frame_log.sh BUILD_DIR [SECONDS]
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
seconds=${2:-20}
. "$root/tests/xvfb/lib.sh"
driver="$build/tests/driver_race_track"
zv_begin "$build/game" "$build"
log=$work/frames.txt
zv_start env ZV_FRAME_LOG="$log" "$driver" 1 218
zv_wait_event race_go
xdotool keydown a
sleep "$seconds"
xdotool keyup a
zv_quit
grep '^loop race ' "$log" || zv_fail "no race line in the frame log: $(cat "$log")"
