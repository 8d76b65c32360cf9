#!/usr/bin/env bash
# Tracks through Tiled and back. Every map given is exported in each layer format Tiled writes
# (CSV, Base64, zlib), re-saved by Tiled itself, and both files are imported again: each must
# give the map back byte for byte. One tile changed in an export must change exactly that cell
# of the map. Tiled re-saving the tileset must keep every tile and property.
#   tiled_round_trip.sh TRACK_TO_TILED TRACK_FROM_TILED GAME_DIR WORK_DIR MAP...
set -euo pipefail
to=$1 from=$2 game=$3 work=$4
shift 4
command -v tiled >/dev/null || { echo "tiled is not installed (scripts/packages.txt)"; exit 1; }
rm -rf "$work"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
# Tiled is a Qt program: no window, and its settings in a home of its own.
export QT_QPA_PLATFORM=offscreen HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

declare -A data_tag=([csv]='<data encoding="csv">' [base64]='<data encoding="base64">'
                     [zlib]='<data encoding="base64" compression="zlib">')
for enc in csv base64 zlib; do
    dir=$work/$enc
    mkdir -p "$dir"
    "$to" "$game/track.dat" "$dir" --encoding "$enc" "$@"
    for map in "$@"; do
        name=$(basename "$map" .map)
        tiled --export-map tmx "$dir/$name.tmx" "$dir/${name}_by_tiled.tmx" 2>/dev/null ||
            { fail "$name ($enc): Tiled cannot re-save the export"; continue; }
        grep -qF "${data_tag[$enc]}" "$dir/${name}_by_tiled.tmx" ||
            fail "$name ($enc): Tiled re-saved the layer in another format"
        for tmx in "$dir/$name.tmx" "$dir/${name}_by_tiled.tmx"; do
            if ! "$from" "$tmx" "$dir/back.map" >"$dir/import.txt" 2>&1; then
                cat "$dir/import.txt"
                fail "$(basename "$tmx") ($enc) does not import"
            elif ! cmp -s "$map" "$dir/back.map"; then
                fail "$(basename "$tmx") ($enc) imports to a map that differs from $map"
            fi
        done
    done
    echo "$enc: $# tracks exported, re-saved by Tiled and imported"
done

# A modder's edit: one cell of the first track's CSV, column 4 and row 2, in the unreachable band
# along the edge, turned from bushes to rocks or back. The layer runs row by row, the map file
# column by column: the map must differ in exactly byte 11 + 4 * 150 + 2.
first=$1
name=$(basename "$first" .map)
x=4 y=2
offset=$((11 + x * 150 + y))
old=$(od -An -tu1 -j "$offset" -N1 "$first" | tr -d ' ')
new=$([ "$old" = 19 ] && echo 18 || echo 19)
awk -v row=$y -v col=$x -v tile="$new" -F, -v OFS=, '
    data && NR == data + 1 + row { $(col + 1) = tile }
    /<data encoding="csv">/ { data = NR }
    { print }' "$work/csv/$name.tmx" >"$work/edited.tmx"
"$from" "$work/edited.tmx" "$work/edited.map" >/dev/null || fail "the edited $name does not import"
changes=$(cmp -l "$first" "$work/edited.map" || true)
expected=$(printf '%d %o %o' $((offset + 1)) "$old" "$new")
[ "$(echo "$changes" | awk '{print $1, $2, $3}')" = "$expected" ] ||
    fail "editing cell ($x, $y) of $name from $old to $new changed the map at (offset old new, octal): $changes"
echo "edit: cell ($x, $y) of $name from $old to $new changes the map in byte $offset only"

# Tiled reads the whole tileset: re-saved, it is ours again but for its version, and the tile
# count, which Tiled takes from the picture (two blank places after the last marker).
tiled --export-tileset tsx "$work/csv/zoomvale.tsx" "$work/csv/by_tiled.tsx" 2>/dev/null ||
    fail "Tiled cannot re-save the tileset"
strip() { sed -e 's/ tiledversion="[^"]*"//' -e 's/ tilecount="[^"]*"//' "$1"; }
diff <(strip "$work/csv/zoomvale.tsx") <(strip "$work/csv/by_tiled.tsx") ||
    fail "Tiled re-saves the tileset differently"

[ "$failures" -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "all round trips byte-identical"
