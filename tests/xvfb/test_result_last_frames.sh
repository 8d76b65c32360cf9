#!/usr/bin/env bash
# The last frames of the arcade result screen, filmed with the fast camera (tests/window_grab,
# some twenty pictures a second, where a screenshot takes a tenth of a second or more). Once a
# tick has ended the screen, no frame of what the screen would have shown next may appear before
# its fade-out:
#  1. a campaign out of continues: "CONTINUE??" counts down, "GAME OVER" follows and the screen
#     fades out: no picture of the continue question ("CONTINUE?? 6", "credits: 3") among them;
#  2. a won campaign: after the name entry the screen fades out to the champion ending: no
#     picture of the next track ("Your points: 600", "Get ready for track 20", its preview box).
# The test driver starts the game at the result screen. ZV_RUNS=10 runs each sequence ten times
# (by hand; CI runs them once). The first bright picture of each film lands in
# BUILD_DIR/screenshots/result_last_frames/, with any stray one found.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"
driver="$ZV_BUILD/tests/driver_campaign_end"
runs=${ZV_RUNS:-1}

# film_start: the camera films the game's picture into $work/film/ until film_stop; returns
# once it has taken its first pictures.
film_start() {
    rm -rf "$work/film"
    mkdir -p "$work/film"
    "$ZV_BUILD/tests/window_grab" "$(zv_view_window)" "$work/film" >"$work/s/film_count" &
    film_pid=$!
    # Rolling before the game is asked to move on.
    local _
    for _ in $(seq 100); do
        [ -e "$work/film/0002.ppm" ] && return 0
        kill -0 "$film_pid" 2>/dev/null || break
        sleep 0.1
    done
    zv_fail "the camera did not start"
}
# film_stop: called when the trace has just shown the state after the result screen (its line is
# written after the fade-out, before the next screen starts): the camera stops, and film_cut is
# the time that line was written (from the trace's times, line for line).
film_stop() {
    film_cut=$(sed -n "${ZV_SEEN}p" "$ZV_TRACE.times")
    [ -n "$film_cut" ] || zv_fail "no time for trace line $ZV_SEEN: $ZV_LINE"
    kill "$film_pid" 2>/dev/null
    wait "$film_pid" 2>/dev/null
}

# max_grey PICTURE [GEOMETRY]: the brightest grey in it, 0..100.
max_grey() {
    convert "$1" ${2:+-crop "$2" +repage} -colorspace gray -format '%[fx:int(100*maxima)]' info:
}

# check_film NAME STRAY LIT: looks at the film's pictures finished before film_cut (the result
# screen up to the end of its fade-out; later ones may show the next screen): "STRAY PICTURE"
# must fail for each, and "LIT PICTURE" (the screen is there at full brightness, or nearly)
# must hold for one at least, the first of which (before any fading) becomes NAME.png.
check_film() {
    local f n=0 bright=
    for f in $(stat -c '%.9Y %n' "$work"/film/*.ppm |
        awk -v cut="$film_cut" '$1 < cut {print $2}'); do
        n=$((n + 1))
        if "$2" "$f"; then
            convert "$f" "$work/$1_stray_$(basename "$f" .ppm).png"
            zv_fail "$1: picture $(basename "$f") of the film shows a frame after the end"
        fi
        [ -z "$bright" ] && "$3" "$f" && bright=$f
    done
    [ -n "$bright" ] || zv_fail "$1: the film shows no picture of the screen"
    convert "$bright" "$work/$1.png"
    echo "$1: $n pictures of the screen's end and its fade-out, none stray"
}

# backdrop_lit PICTURE: the result screen's backdrop below the "GAME OVER" line is at (nearly)
# full brightness: a mean grey of 7 % there, 0 once faded out. Not "GAME OVER" itself: it takes
# a random colour each frame, often a dark one.
backdrop_lit() {
    [ "$(convert "$1" -crop 640x380+0+100 +repage -colorspace gray -format '%[fx:int(100*mean)]' info:)" -ge 5 ]
}

# beat_line_lit PICTURE: the white "YOU BEAT THE GAME!" (the small font's white measures 65, the
# backdrop at most 14).
beat_line_lit() {
    [ "$(max_grey "$1" 180x14+148+78)" -gt 40 ]
}

# continue_question PICTURE: white below the "GAME OVER" line, where the result screen's backdrop
# is dark (at most 14 % grey): "credits: 3" at (35, 450) and the count at (300, 200) are white.
continue_question() {
    [ "$(max_grey "$1" 100x14+30+446)" -gt 30 ] || [ "$(max_grey "$1" 60x50+290+195)" -gt 30 ]
}

# next_track PICTURE: the black 300 x 300 preview box at (190, 170) (nothing of the backdrop or
# the name entry shows through it, while they show beside it), or the bright lines above it.
next_track() {
    { [ "$(max_grey "$1" 280x280+200+180)" -eq 0 ] && [ "$(max_grey "$1" 180x300+0+170)" -gt 4 ]; } ||
        [ "$(max_grey "$1" 90x30+50+80)" -gt 30 ] || [ "$(max_grey "$1" 180x10+250+149)" -gt 30 ]
}

for run in $(seq "$runs"); do
    rm -f "$work/game/scores.scr" # the built-in table: 600 points always make the name entry
    # 1. Out of continues: the question's ten seconds run out. "GAME OVER" then lasts three
    # seconds, which a camera slow to start on a busy machine could miss: once it is drawn, the
    # game waits (stopped, then let go on) until the camera films.
    zv_start "$driver" continue 0
    zv_wait_state result
    zv_wait_event game_over 60
    zv_wait_event game_over_shown 60
    kill -STOP "$ZV_GAME_PID"
    film_start
    kill -CONT "$ZV_GAME_PID"
    zv_wait_state high_scores 60
    film_stop
    check_film game_over continue_question backdrop_lit
    zv_quit

    # 2. A won campaign: a one-letter name, then Enter.
    zv_start "$driver" won 600
    zv_wait_event name_entry
    zv_key shift+z 0.08
    film_start
    zv_key_until Return state ending
    film_stop
    check_film won_campaign next_track beat_line_lit
    zv_quit
    echo "ok: run $run of $runs: no frame after the end of the result screen"
done
