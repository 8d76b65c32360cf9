#!/usr/bin/env bash
# Measures the race's frame pacing and CPU in a real window: the test driver starts a race on
# track 1 under a private X server with the frame log on (ZV_FRAME_LOG, engine/frame_log.h) and
# holds accelerate. After a second of racing, SECONDS (default 20) of it are measured twice:
#   cpu     from the kernel's per-thread counters: the game's CPU seconds per second of racing,
#           its main thread's and the others', the main thread's wake-ups (voluntary context
#           switches) per second, and the X server's CPU beside them; then a line per thread
#           (main, then Allegro's in the order they started: its background thread, which wakes
#           every millisecond, and its timer thread) with its CPU and wake-ups;
#   camera  then the window is filmed through MIT-SHM (scripts/camera/screen_camera.cpp): the
#           distinct pictures a second, the median and 95th-percentile interval between them,
#           the share within 25 +- 3 ms, and the ticks whose picture never reached the screen
#           (unseen; of them, skipped: ticks after which the game drew no frame at all).
# Apart, so that the camera's own work for the X server is not counted as the game's. Escape
# then ends the race and the log's race line is printed too (frames, repeated frames, skipped
# ticks, intervals between frames as the game drew them). Last, the sleep probe
# (scripts/sleep_probe) wakes every millisecond for SECONDS, as Allegro's background thread does,
# and prints what that alone costs the machine at the moment. Every figure depends on what else
# the machine is doing: the load average is printed with them.
#   scripts/frame_log.sh BUILD_DIR [SECONDS] [split]
# "split" races the two-player split screen (ravix_versus) instead of one view.
set -u
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-$root/build}")
seconds=${2:-20}
views=${3:-one}
camera=$build/scripts/camera/screen_camera
probe=$build/scripts/sleep_probe/sleep_probe
for tool in "$camera" "$probe"; do
    [ -x "$tool" ] || { echo "no $tool: build the project first" >&2; exit 1; }
done
. "$root/tests/xvfb/lib.sh"
zv_begin "$build/game" "$build"
log=$work/frames.txt
if [ "$views" = split ]; then
    zv_start env ZV_FRAME_LOG="$log" "$build/tests/driver_versus_race" 1
    keys=(Control_R f)  # each player's accelerate
else
    zv_start env ZV_FRAME_LOG="$log" "$build/tests/driver_race_track" 1 218
    keys=(a)
fi
zv_wait_event race_go
xdotool keydown "${keys[@]}"
sleep 1

# cpu_ns PID: CPU nanoseconds of every thread of a process, summed.
cpu_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'
}
# main_ns PID, wakeups PID: the main thread's CPU nanoseconds and voluntary context switches.
main_ns() { awk '{print $1}' /proc/"$1"/task/"$1"/schedstat; }
wakeups() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/"$1"/task/"$1"/status; }
# threads PID: "TID CPU_NS WAKEUPS" for every thread, in the order they started.
threads() {
    local t
    for t in $(ls /proc/"$1"/task | sort -n); do
        echo "$t $(awk '{print $1}' /proc/"$1"/task/"$t"/schedstat) $(wakeups_of "$1" "$t")"
    done
}
wakeups_of() { awk '/^voluntary_ctxt_switches/ {print $2}' /proc/"$1"/task/"$2"/status; }

game=$ZV_GAME_PID
threads "$game" >"$work/threads0"
g0=$(cpu_ns "$game") m0=$(main_ns "$game") w0=$(wakeups "$game") x0=$(cpu_ns "$ZV_XVFB_PID")
t0=$(date +%s.%N)
sleep "$seconds"
g1=$(cpu_ns "$game") m1=$(main_ns "$game") w1=$(wakeups "$game") x1=$(cpu_ns "$ZV_XVFB_PID")
t1=$(date +%s.%N)
threads "$game" >"$work/threads1"
load_cpu=$(cut -d' ' -f1-3 /proc/loadavg)

film=$work/film.txt
"$camera" film "$(zv_view_window)" "$seconds" "$film" || zv_fail "the camera could not film"
load_camera=$(cut -d' ' -f1-3 /proc/loadavg)
xdotool keyup "${keys[@]}"
zv_quit

awk -v g="$((g1 - g0))" -v m="$((m1 - m0))" -v w="$((w1 - w0))" -v x="$((x1 - x0))" \
    -v t0="$t0" -v t1="$t1" -v load="$load_cpu" 'BEGIN {
    t = t1 - t0
    printf "cpu game_s_per_s %.4f main_thread %.4f other_threads %.4f main_wakeups_per_s %.1f " \
           "xserver_s_per_s %.4f load %s\n", g / 1e9 / t, m / 1e9 / t, (g - m) / 1e9 / t, w / t,
           x / 1e9 / t, load }'
awk -v t0="$t0" -v t1="$t1" 'NR == FNR { cpu[$1] = $2; woke[$1] = $3; next }
    $1 in cpu {
        n++
        role = n == 1 ? "main" : n == 2 ? "allegro_background" : n == 3 ? "allegro_timer" : "other"
        printf "thread %s tid %s cpu_s_per_s %.4f wakeups_per_s %.1f\n", role, $1,
               ($2 - cpu[$1]) / 1e9 / (t1 - t0), ($3 - woke[$1]) / (t1 - t0)
    }' "$work/threads0" "$work/threads1"
# A build from before the frame log kept its frames gives the camera's figures without ticks.
frames=()
[ -f "$log.frames" ] && frames=("$log.frames" race)
echo "$("$camera" report "$film" "${frames[@]}") load $load_camera"
grep '^loop race ' "$log" || zv_fail "no race line in the frame log: $(cat "$log")"
echo "$("$probe" "$seconds") load $(cut -d' ' -f1-3 /proc/loadavg)"
