#!/usr/bin/env bash
# Builds the game (through the set-up script) and runs every benchmark program, printing medians.
#   scripts/bench.sh [benchmark options]     times (five repetitions, medians)
#   scripts/bench.sh --instructions [REGEX]  instructions per pass of each benchmark whose name
#                                            matches REGEX (all that mark their work), counted
#                                            by callgrind (bench/bench_support.h)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" build
if [ "${1:-}" = "--instructions" ]; then
    pattern=${2:-.}
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    for b in "$root"/build/bench/bench_*; do
        [ -x "$b" ] || continue
        # The attract cycle and the whole races take minutes under callgrind and mark nothing.
        for name in $(cd "$root/build/game" && "$b" --benchmark_list_tests | grep -E "$pattern" |
                      grep -vE 'attract|whole_race'); do
            (cd "$root/build/game" &&
                valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$tmp/out" \
                    "$b" --benchmark_filter="^${name}\$" --benchmark_min_time=0.3 \
                    >"$tmp/stdout" 2>/dev/null) || true
            passes=$(awk '/^counted_passes/ {print $2}' "$tmp/stdout")
            total=$(awk '/^(summary|totals):/ {print $2; exit}' "$tmp/out" 2>/dev/null || true)
            if [ -n "$passes" ] && [ "$passes" -gt 0 ] && [ -n "$total" ]; then
                awk -v n="$name" -v t="$total" -v p="$passes" \
                    'BEGIN {printf "%-34s %12.0f instructions per pass (%d passes)\n", n, t / p, p}'
            fi
            rm -f "$tmp/out"
        done
    done
    exit 0
fi
for b in "$root"/build/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    (cd "$root/build/game" && "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@")
done
