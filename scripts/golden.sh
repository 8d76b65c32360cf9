#!/usr/bin/env bash
# Writes the golden race record anew from the current race code. Run it only when a change alters
# race behaviour on purpose, and say why in the commit that carries the new record.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target race_record game_data -j"$(nproc 2>/dev/null || echo 2)"
"$build/tests/golden/race_record" --write "$root/tests/golden/race_record.txt" "$build/game"
echo "wrote tests/golden/race_record.txt"
