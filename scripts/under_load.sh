#!/usr/bin/env bash
# Runs a command several times in a row while every core is kept busy, to show that the tests
# hold on a loaded machine, and reports how long each run took:
#   scripts/under_load.sh [-n RUNS] [-b BURNERS] [COMMAND...]
# RUNS defaults to 3, BURNERS to the number of cores, COMMAND to ./test (the whole suite, both
# builds). The burners are plain busy loops at normal priority, started and stopped by this script
# (by their own process ids); the first failing run ends it with that run's exit code.
set -uo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=3
burners=$(nproc 2>/dev/null || echo 2)
while getopts "n:b:" opt; do
    case "$opt" in
        n) runs=$OPTARG ;;
        b) burners=$OPTARG ;;
        *)
            echo "usage: $0 [-n RUNS] [-b BURNERS] [COMMAND...]" >&2
            exit 2
            ;;
    esac
done
shift $((OPTIND - 1))
[ $# -gt 0 ] || set -- "$root/test"

burner_pids=()
run_pid=
stop_burners() {
    local pid
    for pid in "${burner_pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${burner_pids[@]}"; do wait "$pid" 2>/dev/null; done
    burner_pids=()
}
# Stopped from outside: the run in progress goes too (it is a process group of its own).
stop_run() {
    [ -n "$run_pid" ] && kill -TERM -- -"$run_pid" 2>/dev/null
    exit 130
}
trap stop_burners EXIT
trap stop_run INT TERM

for _ in $(seq "$burners"); do
    bash -c 'while :; do :; done' &
    burner_pids+=($!)
done
echo "under_load: $burners busy processes (${burner_pids[*]}), $runs runs of: $*"

times=()
status=0
for i in $(seq "$runs"); do
    start=$(date +%s)
    set -m
    "$@" &
    run_pid=$!
    set +m
    wait "$run_pid"
    status=$?
    run_pid=
    took=$(($(date +%s) - start))
    times+=("$((took / 60))m$((took % 60))s")
    echo "under_load: run $i of $runs took ${times[-1]} (exit code $status)"
    [ "$status" -eq 0 ] || break
done
stop_burners
echo "under_load: times ${times[*]}; $( [ "$status" -eq 0 ] && echo "all passed" || echo "run ${#times[@]} failed")"
exit "$status"
