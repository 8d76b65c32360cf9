#!/usr/bin/env bash
# A newcomer who only holds accelerate keeps the car in sight. From the title a magenta car is
# chosen and a race started; A (button 1) is held for the first 20 seconds of racing after the
# countdown: the last screenshot shows the car's magenta pixels outside the HUD's texts, item box,
# place icon and mini-map (the rectangles tools/tracks/track_drive --hud-rects gives). Then the
# test driver starts tracks 1, 5, 12 and 20 in turn, and the same hold must leave the car in
# sight on each. The game's state trace says when the race has begun. Screenshots land in
# BUILD_DIR/screenshots/race_held_accelerate/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
build=${2:-.}
driver=$(realpath "$build/tests/driver_race_track")
zv_begin "$1" "$build"
mapfile -t hud < <("$build/tools/tracks/track_drive" --hud-rects)
[ "${#hud[@]}" -ge 4 ] || zv_fail "no HUD rectangles from track_drive"

car_colour=218   # palette entry 218 is magenta (255, 32, 255 on the screen); no tile uses it
magenta='#ff20ff'
# magenta_count FILE [outside]: the near-magenta pixels of a screenshot; with "outside", only
# those outside the HUD rectangles. White goes first: with the fuzz it would count as magenta's
# neighbour, and the HUD's texts are white.
magenta_count() {
    local cover=() x y w h name
    if [ "${2:-}" = outside ]; then
        for r in "${hud[@]}"; do
            read -r x y w h name <<<"$r"
            cover+=(-draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
        done
    fi
    convert "$1" -fill black "${cover[@]}" -fuzz 0 -opaque white -fuzz 8% -fill white \
        -opaque "$magenta" -fuzz 0 -fill black +opaque white -format "%[fx:int(mean*w*h+0.5)]" info:
}

# hold_and_check NAME: from the end of the countdown (the trace's race_go), holds A for 20
# seconds in one xdotool call, so a slow screenshot on a busy machine cannot stretch the hold;
# pictures NAME_08s and NAME_16s on the way and NAME_20s once the key is up; the car's magenta
# must show outside the HUD in the last.
hold_and_check() {
    zv_wait_event race_go 60
    xdotool keydown a sleep 20 keyup a &
    local hold=$!
    sleep 8
    zv_shot "$work/$1_08s.png"
    sleep 8
    zv_shot "$work/$1_16s.png"
    wait "$hold"
    zv_shot "$work/$1_20s.png"
    zv_alive
    local all outside
    all=$(magenta_count "$work/$1_20s.png")
    outside=$(magenta_count "$work/$1_20s.png" outside)
    echo "$1: $all magenta pixels of the car, $outside of them outside the HUD"
    [ "$outside" -ge 40 ] || zv_fail "$1: the car is not in sight after holding accelerate"
}

# From the title: A leads to the car selection.
zv_start ./ravix_arcade
zv_wait_state title 60
zv_key_until a state selection

# Down changes the car's first colour five palette entries at a time (2, 253, 248 ... 218); go
# on until the turning car shows magenta in two screenshots running (the title above it flashes
# random colours, never for that long).
seen=0
for _ in $(seq 60); do
    sleep 0.5
    zv_shot "$work/s/selection.png"
    if [ "$(magenta_count "$work/s/selection.png")" -gt 30 ]; then
        seen=$((seen + 1))
        [ "$seen" -ge 2 ] && break
        continue
    fi
    seen=0
    zv_key Down 0.1
done
[ "$seen" -ge 2 ] || zv_fail "the car never turned magenta"
cp "$work/s/selection.png" "$work/0_selection.png"

# A takes the car, A again the weapons; the race begins.
zv_key_until a state race
hold_and_check 1_from_title
zv_quit

# Tracks 1, 5, 12 and 20 from the test driver, the car in the same colour.
for track in 1 5 12 20; do
    zv_start "$driver" "$track" "$car_colour"
    zv_wait_state race 60
    hold_and_check "track$track"
    zv_quit
done
echo "ok: holding accelerate keeps the car in sight, from the title and on tracks 1, 5, 12 and 20"
