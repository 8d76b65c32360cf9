#!/usr/bin/env bash
# A race driven with held keys in a real window: after the countdown the view stands still
# while the player waits, and holding accelerate (A, keyboard layout 1) drives the car up the
# track with the view following it: strips at the screen's left and right edges, where no car
# and no HUD are drawn, stay put while the car waits and change once it drives. The screenshots
# land in BUILD_DIR/screenshots/race_drive/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
game=$1
shots="${2:-.}/screenshots/race_drive"
work=$(mktemp -d)
trap 'rm -rf "$work"; zv_cleanup' EXIT
zv_start_xvfb
zv_game_copy "$game" "$work/game"
rm -rf "$shots"
mkdir -p "$shots"

alive() { kill -0 "$ZV_GAME_PID" 2>/dev/null || zv_fail "the game ended ($(cat "$work/out"))"; }

# Pixels that differ between two screenshots in the edge strips (x 0..59 and 580..639,
# y 150..319: below the HUD texts, above the mini-map).
strip_diff() {
    local total=0 n geometry
    for geometry in 60x170+0+150 60x170+580+150; do
        convert "$1" -crop "$geometry" +repage "$work/a.png"
        convert "$2" -crop "$geometry" +repage "$work/b.png"
        n=$(compare -metric AE -fuzz 4% "$work/a.png" "$work/b.png" null: 2>&1)
        total=$((total + ${n%%.*}))
    done
    echo "$total"
}

# The race shows bright track and grass at the screen's left edge (the menus a dark backdrop)
# and the HUD's white texts in the top left corner.
on_track() {
    local mean hud
    mean=$(convert "$1" -crop 60x170+0+150 -colorspace gray -format "%[fx:int(100*mean)]" info:)
    hud=$(convert "$1" -crop 200x140+0+30 -fuzz 10% -fill black +opaque white \
        -format "%[fx:int(mean*w*h)]" info:)
    [ "$mean" -gt 25 ] && [ "$hud" -gt 200 ]
}

(cd "$work/game" && exec ./ravix_arcade >"$work/out" 2>&1) &
ZV_GAME_PID=$!
zv_wait_window "Zoomvale II" 20 >/dev/null || zv_fail "no window titled Zoomvale II"
view=$(zv_view_window 20) || zv_fail "no 640x480 picture"
# Button 1 (A) leads from the title through the car and weapons choice into the race; the
# screens take their time to come up, so press again every few seconds until the track shows.
presses=0
since=30
for _ in $(seq 120); do
    zv_shot "$view" "$work/now.png"
    on_track "$work/now.png" && break
    if [ "$since" -ge 30 ]; then
        [ "$presses" -lt 8 ] || zv_fail "no race after $presses presses of A"
        zv_hold a 0.3
        presses=$((presses + 1))
        since=0
    fi
    sleep 0.1
    since=$((since + 1))
done
on_track "$work/now.png" || zv_fail "the race did not come up"
sleep 4         # the countdown; the player waits on the grid
alive
zv_shot "$view" "$shots/1_waiting.png"
sleep 0.5
zv_shot "$view" "$shots/2_still_waiting.png"
xdotool keydown a
sleep 2
zv_shot "$view" "$shots/3_driving.png"
xdotool keyup a
alive

still=$(strip_diff "$shots/1_waiting.png" "$shots/2_still_waiting.png")
moved=$(strip_diff "$shots/1_waiting.png" "$shots/3_driving.png")
echo "edge strips: $still pixels changed while waiting, $moved after driving"
[ "$still" -lt 200 ] || zv_fail "the view moved while the car waited ($still pixels)"
[ "$moved" -gt 2000 ] || zv_fail "the view did not follow the car ($moved pixels)"

zv_hold Escape 0.3
for _ in $(seq 100); do kill -0 "$ZV_GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$ZV_GAME_PID" 2>/dev/null && zv_fail "Esc in the race did not quit"
ZV_GAME_PID=
echo "ok: the car drives and the view follows it"
