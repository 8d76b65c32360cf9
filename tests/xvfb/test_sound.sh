#!/usr/bin/env bash
# The game's sound, heard through a WAV file: ALSA's default device is pointed into a file by a
# .asoundrc in a HOME made for the test, and Allegro's [sound] alsa_fragsize = 441 (read from that
# HOME's .allegrorc) paces the otherwise instant null device to real time, so stretches of the
# file line up with what the game was doing. The title must play music, and a short race (title,
# car, weapons, then driving) must be audible. Then, in a second run with the music off, the
# weapons choice's confirmation must be heard: the selection ends in the tick that asks for it and
# draws no frame after it. Levels are measured with sox. The captures land in
# BUILD_DIR/screenshots/sound/ (capture.wav, confirmation.wav).
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

for tool in sox dd; do
    command -v "$tool" >/dev/null || zv_fail "$tool is not installed"
done
[ -f "$work/game/patches.dat" ] || zv_fail "patches.dat is missing from the game folder"

mkdir -p "$work/home"
printf '[sound]\nalsa_fragsize = 441\n' >"$work/home/.allegrorc"

# capture_into FILE: the next game's sound goes into FILE ($wav).
capture_into() {
    wav=$1
    cat >"$work/home/.asoundrc" <<EOF
pcm.!default { type plug  slave { pcm "capture"  format S16_LE  rate 44100  channels 2 } }
pcm.capture  { type file  slave.pcm "null"  file "$wav"  format "wav" }
EOF
}

# Bytes captured so far, rounded to whole stereo frames after the 44-byte header.
position() {
    local size
    size=$(stat -c %s "$wav" 2>/dev/null || echo 44)
    echo $(((size - 44) / 4 * 4 + 44))
}

# level FROM TO: "RMS peak" in dBFS of the capture between two byte positions.
level() {
    dd if="$wav" bs=4 skip=$((($1 - 44) / 4)) count=$((($2 - $1) / 4)) 2>/dev/null |
        sox -t raw -r 44100 -e signed -b 16 -c 2 - -n stats 2>&1 |
        awk '/^RMS lev dB/ {r = $4} /^Pk lev dB/ {p = $4} END {print r, p}'
}

# audible NAME FROM TO MIN_RMS: every second of the stretch is at least MIN_RMS dBFS.
audible() {
    local name=$1 from=$2 to=$3 min=$4 step=$((44100 * 4)) at rms peak
    [ $((to - from)) -ge $step ] || zv_fail "$name: only $(((to - from) / 4)) frames captured"
    read -r rms peak <<<"$(level "$from" "$to")"
    echo "ok: $name: RMS $rms dBFS, peak $peak dBFS over $(((to - from) / step)) s"
    awk -v p="$peak" 'BEGIN {exit !(p < -0.01)}' || zv_fail "$name clips (peak $peak dBFS)"
    for ((at = from; at + step <= to; at += step)); do
        read -r rms peak <<<"$(level "$at" $((at + step)))"
        awk -v r="$rms" -v m="$min" 'BEGIN {exit !(r != "" && r + 0 > m + 0)}' ||
            zv_fail "$name: silent second at $(((at - 44) / step)) s (RMS ${rms:-none} dBFS)"
    done
}

# captured_to POS: waits until the capture reaches byte POS.
captured_to() {
    local _
    for _ in $(seq 600); do [ "$(position)" -ge "$1" ] && return 0; sleep 0.1; done
    zv_fail "the capture stopped at byte $(position), before $1"
}

# start_capturing: the game, its sound going into $wav. ALSA's null-device plugins leave 8 bytes
# that the sanitizer build's leak check finds at exit, in a library ALSA has already unloaded, so
# no suppression can name them: these runs go without the leak check.
start_capturing() {
    zv_start env HOME="$work/home" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        ./ravix_arcade
    for _ in $(seq 50); do [ -s "$wav" ] && break; sleep 0.1; done
    [ -s "$wav" ] || zv_fail "no sound device opened (output: $(zv_output))"
}

capture_into "$work/capture.wav"
start_capturing

# The title and its music, once the first picture has given way to the second.
zv_wait_event title_second_picture
t0=$(position)
captured_to $((t0 + 4 * 176400))
t1=$(position)
audible "title music" "$t0" "$t1" -45

# Title -> car selection -> car chosen -> weapons chosen -> the countdown -> driving.
zv_to_race
r0=$(position)
zv_key a 5 # accelerate: the engine revs up over the track music
captured_to $((r0 + 4 * 176400))
r1=$(position)
audible "race" "$r0" "$r1" -45
zv_shot "$work/race.png" # where the race sound came from, for a person to check

zv_key_until Escape state shut_down
zv_wait_exit
seconds=$((($(position) - 44) / 176400))
echo "ok: $seconds s of sound captured in all"
cp "$wav" "$shots/capture.wav"

# The weapons choice's confirmation. Music off ("Soft Dip", row 6; Esc keeps the change), so the
# selection is silent but for its samples.
capture_into "$work/confirmation.wav"
start_capturing
zv_wait_state title
zv_key_until F2 state operator_menu
zv_shot_until "$work/dip_open.png" zv_dip_open
zv_to_row 6
zv_value_until Left 0
zv_key_until Escape state title
zv_key_until a state selection
zv_key_until a event weapons_select
picked=$(position)
# Two seconds after the pick the weapons stage takes input. Wait in captured sound, not in
# seconds: on a starved machine the capture falls behind the clock (a missed write is never made
# up), and the car's sample (1.2 s) may still be playing in it. Two seconds of sound past the pick,
# it has ended.
zv_wait_event weapons_ready 30
captured_to $((picked + 2 * 176400))
c0=$(position)
captured_to $((c0 + 88200))
c1=$(position)
at_c1=$(date +%s.%N)
read -r rms peak <<<"$(level "$c0" "$c1")"
awk -v p="$peak" 'BEGIN {exit !(p == "" || p + 0 < -60)}' ||
    zv_fail "the weapons screen is not silent with the music off (peak $peak dBFS)"
# From before the choice to the race's state line (the selection has faded out; the race and
# its engine start after that line), in the capture's real time.
zv_key_until a state race
at_race=$(sed -n "${ZV_SEEN}p" "$ZV_TRACE.times")
c2=$(awk -v c="$c1" -v a="$at_c1" -v r="$at_race" \
    'BEGIN {printf "%d", c + int((r - a - 0.02) * 44100) * 4}')
[ "$c2" -gt "$c1" ] || zv_fail "the race began before the choice was made"
read -r rms peak <<<"$(level "$c1" "$c2")"
echo "ok: the weapons confirmation: peak $peak dBFS, RMS $rms dBFS over the" \
    "$(((c2 - c1) / 4)) frames from before the choice to the race"
awk -v p="$peak" 'BEGIN {exit !(p != "" && p + 0 > -30)}' ||
    zv_fail "the weapons choice's confirmation was not heard (peak ${peak:-none} dBFS)"
zv_quit
cp "$wav" "$shots/confirmation.wav"
