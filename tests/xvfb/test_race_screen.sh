#!/usr/bin/env bash
# The race screen in a real window. First a player's race: title, car and weapons chosen with
# A, the car driven a little; the HUD must stand still over the scrolling track, and A+S uses an
# item if the car holds one. Then the attract demo on a single track, where the CPU-driven car
# completes a lap inside the demo's 30 seconds (and often picks up and uses an item): a burst of
# screenshots from the moment the lap is counted catches the lap message crossing the view. The
# screenshots land in BUILD_DIR/screenshots/race_screen/ for people to look at.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

# Pixels of the "Laps 1/3" line (pure white, palette 255) that stay white in every screenshot
# given: the track scrolls under the HUD while the car drives, the HUD stays.
steady_hud_pixels() {
    local i=0 masks=()
    for f in "$@"; do
        convert "$f" -crop 110x26+6+38 +repage -fill black +opaque white "$work/s/m$i.png"
        masks+=("$work/s/m$i.png")
        i=$((i + 1))
    done
    convert "${masks[@]}" -evaluate-sequence min -fill white -opaque white \
        -format "%[fx:int(mean*w*h)]" info:
}

# --- A player's race ---------------------------------------------------------------------
zv_start
zv_to_race
xdotool keydown a # accelerate up the track: the view scrolls under the HUD
sleep 0.8
for i in 1 2 3; do
    zv_shot "$work/player_hud_$i.png"
    sleep 0.3
done
xdotool keyup a
n=$(steady_hud_pixels "$work"/player_hud_[123].png)
[ "${n:-0}" -gt 60 ] 2>/dev/null || zv_fail "no steady HUD text on the race screen ($n pixels)"
echo "ok: race screen with the HUD standing over the scrolling track ($n pixels)"
xdotool keydown a s # both buttons: use the item, if the car holds one
sleep 0.15
zv_shot "$work/player_item_use.png"
xdotool keyup a s
zv_alive
zv_quit
echo "ok: player race screenshots taken"

# --- The attract demo on one track -----------------------------------------------------------
rm -f "$work"/game/track[2-9].map "$work"/game/track[1-9][0-9].map
zv_start
zv_wait_state title
zv_wait_state race 60 # the title hands over to the demo after 30 seconds
zv_shot_until "$work/demo_start.png" zv_on_track
zv_seek "^event lap_message\$|^state [0-9]+ high_scores\$" 60 || zv_missed "the demo's first lap"
[ "$ZV_LINE" = "event lap_message" ] || zv_fail "the demo car did no lap in 30 seconds"
for i in $(seq -w 0 19); do
    zv_shot "$work/demo_lap_$i.png"
done
zv_alive
zv_quit
echo "ok: demo race screenshots taken, the lap message among them"
