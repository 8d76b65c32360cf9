#!/usr/bin/env bash
# A newcomer who only holds accelerate keeps the car in sight. From the title a magenta car is
# chosen and a race started; then the test driver starts tracks 1, 5, 12 and 20 in turn, the car in
# the same colour. On each, A (button 1) is held from the end of the countdown until the race clock
# has run 60 seconds (20 on the race from the title). The game's state trace decides: every frame
# the race draws writes where the player's car is in the view ("player_car X Y T", T the race clock
# in hundredths), and every one of those frames must have the car inside the view and clear of the
# HUD's rectangles (tools/tracks/track_drive --hud-rects, measured with the game's own fonts and
# pictures). Once a second of the race clock the game is stopped for a screenshot, which must show
# the car's magenta where the trace says it is. The colour is chosen by the trace's car_colours
# lines. Every tenth picture, and any that fails, lands in
# BUILD_DIR/screenshots/race_held_accelerate/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
build=${2:-.}
driver=$(realpath "$build/tests/driver_race_track")
zv_begin "$1" "$build"
mapfile -t hud < <("$build/tools/tracks/track_drive" --data "$1" --hud-rects)
[ "${#hud[@]}" -ge 4 ] || zv_fail "no HUD rectangles from track_drive"

car_colour=218   # palette entry 218 is magenta (255, 32, 255 on the screen); no tile uses it
magenta='#ff20ff'
# magenta_count FILE [GEOMETRY]: the near-magenta pixels of a screenshot (or of a part of it).
# White goes first: with the fuzz it would count as magenta's neighbour, and the HUD's texts are
# white.
magenta_count() {
    convert "$1" ${2:+-crop "$2" +repage} -fuzz 0 -fill black -opaque white -fuzz 8% \
        -fill white -opaque "$magenta" -fuzz 0 -fill black +opaque white \
        -format "%[fx:int(mean*w*h+0.5)]" info:
}

# last_car: the trace's last "player_car" line as "X Y T" (or "not_drawn X Y T").
last_car() {
    zv_latest '^event player_car(_not_drawn)? ' |
        awk '{print ($2 == "player_car" ? "" : "not_drawn ") $3, $4, $5}'
}

# wait_race_clock T: until the trace's race clock (hundredths) reaches T. The game's timer counts
# the time it was stopped for a picture, so a wall-clock second would not be a race second.
wait_race_clock() {
    local deadline=$((SECONDS + 60)) t
    while :; do
        t=$(last_car | awk '{print $NF}')
        [ -n "$t" ] && [ "$t" -ge "$1" ] && return
        zv_alive
        [ "$SECONDS" -lt "$deadline" ] || zv_fail "the race clock did not reach $1 (trace: ${t:-none})"
        sleep 0.05
    done
}

# out_of_sight X Y: why a car drawn at (X, Y) in the 640 x 480 view cannot be seen, or nothing.
out_of_sight() {
    local x=$1 y=$2 r rx ry rw rh name
    if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + 32)) -gt 640 ] || [ $((y + 32)) -gt 480 ]; then
        echo "off the view"
        return
    fi
    for r in "${hud[@]}"; do
        read -r rx ry rw rh name <<<"$r"
        if [ "$x" -lt $((rx + rw)) ] && [ "$rx" -lt $((x + 32)) ] && [ "$y" -lt $((ry + rh)) ] &&
            [ "$ry" -lt $((y + 32)) ]; then
            echo "under $name"
            return
        fi
    done
}

# frames_out_of_sight FROM: every "player_car" line of the trace after line FROM whose car is off
# the view or under a HUD rectangle, and the number of frames looked at, last.
frames_out_of_sight() {
    printf '%s\n' "${hud[@]}" | awk -v from="$1" '
        FNR == NR { rx[n] = $1; ry[n] = $2; rw[n] = $3; rh[n] = $4; n++; next }
        FNR <= from { next }
        $1 == "event" && $2 == "player_car_not_drawn" { print "not drawn: " $0; frames++; next }
        $1 == "event" && $2 == "player_car" {
            frames++; x = $3; y = $4
            if (x < 0 || y < 0 || x + 32 > 640 || y + 32 > 480) { print "off the view: " $0; next }
            for (i = 0; i < n; i++)
                if (x < rx[i] + rw[i] && rx[i] < x + 32 && y < ry[i] + rh[i] && ry[i] < y + 32) {
                    print "under a HUD rectangle: " $0; break
                }
        }
        END { print frames + 0 }' - "$ZV_TRACE"
}

# hold_and_check NAME SECONDS: from the end of the countdown (the trace's race_go) A is held until
# the race clock has run SECONDS; each time the clock passes a whole second the game is stopped for
# a picture that must show the car where the trace puts it, clear of the HUD; then every frame
# drawn meanwhile is checked.
hold_and_check() {
    local name=$1 until=$(($2 * 100)) shot n=0 car x y t why seen from
    zv_wait_event race_go 60
    from=$ZV_SEEN
    xdotool keydown a
    while :; do
        n=$((n + 1))
        wait_race_clock $((n * 100))
        shot=$(printf '%s/s/%s_%02d.png' "$work" "$name" "$n")
        kill -STOP "$ZV_GAME_PID" 2>/dev/null || zv_fail "$name: the game ended: $(zv_output)"
        zv_shot "$shot"
        car=$(last_car)
        kill -CONT "$ZV_GAME_PID"
        read -r x y t <<<"$car"
        [ -n "${t:-}" ] || zv_fail "$name: the trace says nothing about the player's car (${car:-})"
        [ "$x" = not_drawn ] && zv_fail "$name, picture $n: the view does not draw the car ($car)"
        why=$(out_of_sight "$x" "$y")
        # The picture may still show the frame before the traced one: look a car's length around.
        seen=$(magenta_count "$shot" "96x96+$((x < 32 ? 0 : x - 32))+$((y < 32 ? 0 : y - 32))")
        if [ -n "$why" ] || [ "$seen" -lt 30 ]; then
            cp "$shot" "$work/"
            zv_fail "$name, picture $n (race clock $t): the car at ($x, $y) is ${why:-not seen: $seen magenta pixels}"
        fi
        [ $((n % 10)) -eq 0 ] && cp "$shot" "$work/"
        [ "$t" -ge "$until" ] && break
        zv_alive
    done
    xdotool keyup a
    mapfile -t bad < <(frames_out_of_sight "$from")
    local frames=${bad[-1]}
    unset 'bad[-1]'
    [ "${#bad[@]}" -eq 0 ] || zv_fail "$name: ${#bad[@]} of $frames frames lost the car, first: ${bad[0]}"
    [ "$frames" -ge $(($2 * 10)) ] || zv_fail "$name: only $frames frames drawn in $2 s of racing"
    echo "$name: $n pictures and $frames frames over ${2} s of racing, the car always in sight"
}

# From the title: A leads to the car selection.
zv_start ./ravix_arcade
zv_wait_state title 60
zv_key_until a state selection

# Down steps the car's first colour five palette entries down (2, 253, 248 ... 218), each step
# noted in the trace ("event car_colours FIRST SECOND"); a press the stage took twice comes round.
for _ in $(seq 120); do
    line=$(zv_latest '^event car_colours ')
    [ "$(echo "$line" | awk '{print $3}')" = "$car_colour" ] && break
    steps=$(zv_count '^event car_colours ')
    zv_key Down 0.1
    zv_wait_more '^event car_colours ' "$steps" 5
done
[ "$(echo "$line" | awk '{print $3}')" = "$car_colour" ] || zv_fail "the car never turned magenta"
shows_magenta() { [ "$(magenta_count "$1")" -gt 30 ]; }
zv_shot_until "$work/s/selection.png" shows_magenta
cp "$work/s/selection.png" "$work/0_selection.png"

# A takes the car, A again the weapons; the race begins.
zv_key_until a state race
hold_and_check 1_from_title 20
zv_quit

# Tracks 1, 5, 12 and 20 from the test driver.
for track in 1 5 12 20; do
    zv_start "$driver" "$track" "$car_colour"
    zv_wait_state race 60
    hold_and_check "track$track" 60
    zv_quit
done
echo "ok: holding accelerate keeps the car in sight, from the title and for 60 s on tracks 1, 5, 12 and 20"
