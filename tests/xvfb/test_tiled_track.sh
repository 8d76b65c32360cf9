#!/usr/bin/env bash
# A track made in Tiled, played. Track 1 is exported as a modder does it, the grass beside its
# grid painted over with sand in the .tmx (as Tiled saves a layer: CSV rows), and the map is
# imported as the next free track, track21.map. The real game counts it, loads it (its trace
# names track21.map) and shows the sand where track 1 shows grass: the strip at the view's left
# edge, where no car or HUD is drawn, at the start signal of both races. The screenshots land in
# BUILD_DIR/screenshots/tiled_track/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"
tools=$ZV_BUILD/tools/tiled

# The start tile's cell: the map file holds the tiles column by column after an 11-byte header.
read -r sx sy < <(od -An -tu1 -v -w1 -j 11 "$work/game/track1.map" |
    awk '$1 == 20 { k = NR - 1; print int(k / 150), k % 150; exit }')
[ -n "${sx:-}" ] || zv_fail "track 1 has no start tile"

mkdir -p "$work/tiled"
"$tools/track_to_tiled" "$work/game/track.dat" "$work/tiled" "$work/game/track1.map" >/dev/null ||
    zv_fail "track 1 does not export"
# Grass (10..12) in the columns from 10 to 7 left of the start and the rows 15 above to 15 below
# it becomes sand (14), which drives as grass does for the rules.
awk -v x0=10 -v x1=$((sx - 7)) -v y0=$((sy - 15)) -v y1=$((sy + 15)) -F, -v OFS=, '
    data && NR > data && NR - data - 1 >= y0 && NR - data - 1 <= y1 {
        for (x = x0; x <= x1; x++) if ($(x + 1) >= 10 && $(x + 1) <= 12) $(x + 1) = 14
    }
    /<data encoding="csv">/ { data = NR }
    { print }' "$work/tiled/track1.tmx" >"$work/tiled/track21.tmx"
"$tools/track_from_tiled" "$work/tiled/track21.tmx" "$work/game/track21.map" \
    --picture "$work/track21_picture.png" >"$work/import.txt" 2>&1 ||
    zv_fail "the edited track does not import: $(tr '\n' '|' <"$work/import.txt")"

# race TRACK SHOT: a race of TRACK to its start signal, photographed there.
race() {
    zv_start "$ZV_BUILD/tests/driver_race_track" "$1" 40
    zv_wait_event "track$1\\.map" 60
    zv_wait_event race_go 60
    zv_held_shot "$2"
    zv_quit
}
race 1 "$work/1_track1_grass.png"
race 21 "$work/2_track21_sand.png"
# warmth SHOT: how far red outweighs green in the strip, in percent. The ground keeps to the
# HUD's limit of brightness, so sand and grass differ less in brightness than in colour: sand
# is a yellow-brown, grass green.
warmth() {
    convert "$1" -crop 60x170+0+150 +repage -format '%[fx:int(100*(mean.r-mean.g))]' info:
}
grass=$(warmth "$work/1_track1_grass.png")
sand=$(warmth "$work/2_track21_sand.png")
echo "start tile ($sx, $sy); warmth of the strip: track 1 $grass, track 21 $sand"
[ "$((sand - grass))" -ge 20 ] ||
    zv_fail "track 21 does not show its sand where track 1 has grass (warmth $grass, $sand)"
echo "ok: track 21, made in Tiled, races with its sand beside the grid"
