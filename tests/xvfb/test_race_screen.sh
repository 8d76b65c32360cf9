#!/usr/bin/env bash
# The race screen in a real window. First a player's race: title, car and weapons chosen with
# A, the car driven a little; the HUD's race clock must be seen running, and A+S uses an item
# if the car holds one. Then the attract demo on a single track, where the CPU-driven car
# completes a lap inside the demo's 30 seconds (and often picks up and uses an item): a burst of
# screenshots catches the lap message crossing the view. The screenshots land in
# BUILD_DIR/screenshots/race_screen/ for people to look at.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
game=$1
shots="${2:-.}/screenshots/race_screen"
work=$(mktemp -d)
trap 'rm -rf "$work"; zv_cleanup' EXIT
zv_start_xvfb
zv_game_copy "$game" "$work/game"
rm -rf "$shots"
mkdir -p "$shots"

# Pixels of the "Laps 1/3" line (pure white, palette 255) that stay white in every screenshot
# given: the track scrolls under the HUD while the car drives, the HUD stays.
steady_hud_pixels() {
    local i=0 masks=()
    for f in "$@"; do
        convert "$f" -crop 110x26+6+38 +repage -fill black +opaque white "$work/m$i.png"
        masks+=("$work/m$i.png")
        i=$((i + 1))
    done
    convert "${masks[@]}" -evaluate-sequence min -fill white -opaque white \
        -format "%[fx:int(mean*w*h)]" info:
}

start_game() {
    (cd "$work/game" && exec ./ravix_arcade >"$work/out" 2>&1) &
    ZV_GAME_PID=$!
    zv_wait_window "Zoomvale II" 20 >/dev/null || zv_fail "no window titled Zoomvale II"
    win=$(zv_view_window 20) || zv_fail "no 640 x 480 picture on the screen"
}

alive() {
    kill -0 "$ZV_GAME_PID" 2>/dev/null && return 0
    cp "$work/out" "$shots/game_output.txt"
    zv_fail "the game ended ($(grep -v ALSA "$work/out"))"
}

quit_game() {
    zv_hold Escape 0.3
    for _ in $(seq 100); do kill -0 "$ZV_GAME_PID" 2>/dev/null || break; sleep 0.1; done
    kill "$ZV_GAME_PID" 2>/dev/null
    wait "$ZV_GAME_PID" 2>/dev/null
    ZV_GAME_PID=
}

# --- A player's race ---------------------------------------------------------------------
start_game
sleep 3
zv_hold a 0.3   # title -> selection
sleep 5         # fades, and each stage ignores the buttons for its first two seconds
zv_hold a 0.3   # the car
sleep 5
zv_hold a 0.3   # weapons on -> the race
sleep 7         # fade-out, fade-in and the countdown
alive
xdotool keydown a   # accelerate up the track: the view scrolls under the HUD
sleep 0.8
for i in 1 2 3; do
    zv_shot "$win" "$shots/player_hud_$i.png"
    sleep 0.3
done
xdotool keyup a
n=$(steady_hud_pixels "$shots"/player_hud_[123].png)
[ "${n:-0}" -gt 60 ] 2>/dev/null || zv_fail "no steady HUD text on the race screen ($n pixels)"
echo "ok: race screen with the HUD standing over the scrolling track ($n pixels)"
xdotool keydown a s   # both buttons: use the item, if the car holds one
sleep 0.15
zv_shot "$win" "$shots/player_item_use.png"
xdotool keyup a s
alive
quit_game
echo "ok: player race screenshots taken"

# --- The attract demo on one track -----------------------------------------------------------
rm -f "$work"/game/track[2-9].map "$work"/game/track[1-9][0-9].map
start_game
sleep 33         # the title sequence hands over to the demo after 30 seconds
alive
zv_shot "$win" "$shots/demo_start.png"
sleep 16         # the CPU car needs a little over 20 seconds for a lap of track 1
i=0
while [ "$i" -lt 45 ]; do
    zv_shot "$win" "$shots/demo_$(printf %02d "$i").png"
    i=$((i + 1))
done
alive
quit_game
echo "ok: demo race screenshots taken in $shots"
