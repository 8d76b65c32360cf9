#!/usr/bin/env bash
# Builds the game (through the set-up script) and runs every benchmark program, printing medians.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" build
for b in "$root"/build/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    (cd "$root/build/game" && "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@")
done
