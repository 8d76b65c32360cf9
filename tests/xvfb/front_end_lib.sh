# Helpers of the front-end window tests, on top of lib.sh (source lib.sh first).

# fe_cleanup: the EXIT trap's work. The game goes first and is given time to end: Allegro's
# handler for SIGTERM talks to the X server, and with the server already gone it never returns.
fe_cleanup() {
    if [ -n "${ZV_GAME_PID:-}" ]; then
        kill "$ZV_GAME_PID" 2>/dev/null
        for _ in $(seq 30); do
            kill -0 "$ZV_GAME_PID" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$ZV_GAME_PID" 2>/dev/null
    fi
    zv_cleanup
}

# fe_begin GAME SHOTS: the start of every front-end test. Sets $work (a scratch folder with a
# copy of the game in $work/game and $work/s for intermediate pictures) and $shots, starts Xvfb,
# and on exit copies the screenshots to SHOTS and cleans up.
fe_begin() {
    shots=$2
    work=$(mktemp -d)
    mkdir -p "$shots" "$work/s"
    zv_start_xvfb
    trap 'cp "$work"/*.png "$shots"/ 2>/dev/null; fe_cleanup; rm -rf "$work"' EXIT
    zv_game_copy "$1" "$work/game"
}

# The window the game draws in (lib.sh finds it in window and full-screen modes).
fe_window() {
    zv_view_window 1
}

# fe_shot FILE: a screenshot of the game's picture.
fe_shot() {
    local id
    for _ in 1 2 3 4 5; do
        id=$(fe_window)
        [ -n "$id" ] && import -window "$id" "$1" 2>/dev/null && return 0
        sleep 0.2
    done
    zv_fail "no screenshot for $1"
}

# fe_key KEY [SECONDS]: one press held for a precise time (one xdotool call, so the hold does
# not stretch while a second process starts); menus repeat a held key every quarter second.
fe_key() {
    xdotool keydown "$1" sleep "${2:-0.1}" keyup "$1"
}

# fe_start DIR PROGRAM [ARGS...]: starts a program in a game folder and waits for its picture.
fe_start() {
    local dir=$1
    shift
    (cd "$dir" && exec "$@" >>"$dir/out.txt" 2>&1) &
    ZV_GAME_PID=$!
    for _ in $(seq 200); do
        [ -n "$(fe_window)" ] && return 0
        if ! kill -0 "$ZV_GAME_PID" 2>/dev/null; then
            wait "$ZV_GAME_PID"
            zv_fail "$* ended (code $?) before it opened a window: $(tail -3 "$dir/out.txt")"
        fi
        sleep 0.1
    done
    zv_fail "$* opened no window"
}

fe_alive() {
    kill -0 "$ZV_GAME_PID" 2>/dev/null || zv_fail "the game ended unexpectedly"
}

# fe_wait_exit [SECONDS]: waits for the game to end; its exit code goes to FE_RC.
fe_wait_exit() {
    for _ in $(seq "${1:-10}0"); do
        kill -0 "$ZV_GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$ZV_GAME_PID" 2>/dev/null && zv_fail "the game did not end"
    wait "$ZV_GAME_PID"
    FE_RC=$?
    ZV_GAME_PID=
}

# fe_quit: Esc until the game ends (a press during a fade goes unseen; Esc on "TOP RACERS" or
# the ending only moves on towards the title, where it quits); the exit code goes to FE_RC.
fe_quit() {
    for _ in $(seq 20); do
        kill -0 "$ZV_GAME_PID" 2>/dev/null || break
        fe_key Escape 0.3
        sleep 1
    done
    fe_wait_exit 10
}

# fe_diff A B [GEOMETRY]: how many pixels differ (beyond a little colour noise).
fe_diff() {
    local a=$1 b=$2 tmp
    if [ -n "${3:-}" ]; then
        tmp=$(mktemp -d)
        convert "$1" -crop "$3" +repage "$tmp/a.png"
        convert "$2" -crop "$3" +repage "$tmp/b.png"
        a=$tmp/a.png
        b=$tmp/b.png
    fi
    compare -metric AE -fuzz 8% "$a" "$b" null: 2>&1 | cut -d' ' -f1
    [ -n "${tmp:-}" ] && rm -rf "$tmp"
    return 0
}

# fe_text_mask IN OUT: the near-white pixels of the high-score rows (the scrolling background
# under them is dark), as a black and white picture.
fe_text_mask() {
    convert "$1" -crop 420x300+60+85 +repage -colorspace gray -threshold 85% "$2"
}

# fe_table_white IN MASK: the white of the high-score rows when IN looks like "TOP RACERS" (at
# least five of the seven rows show white at both the score, x 75, and the name, x 250, and
# nothing white lies in the gap between them), else 0.
fe_table_white() {
    fe_text_mask "$1" "$2"
    local gap rows=0 i y score name
    gap=$(convert "$2" -crop 60x300+125+0 +repage -format "%[fx:int(mean*w*h+0.5)]" info:)
    [ "$gap" -eq 0 ] || { echo 0; return; }
    for i in 0 1 2 3 4 5 6; do
        y=$((5 + 45 * i))
        score=$(convert "$2" -crop 65x30+15+$y +repage -format "%[fx:int(mean*w*h+0.5)]" info:)
        name=$(convert "$2" -crop 200x30+190+$y +repage -format "%[fx:int(mean*w*h+0.5)]" info:)
        [ "$score" -gt 20 ] && [ "$name" -gt 20 ] && rows=$((rows + 1))
    done
    if [ "$rows" -ge 5 ]; then fe_white "$2"; else echo 0; fi
}

# fe_white IN: the number of white pixels in a mask.
fe_white() {
    convert "$1" -format "%[fx:int(mean*w*h+0.5)]" info:
}

# fe_mean IN [GEOMETRY]: mean brightness 0..100.
fe_mean() {
    convert "$1" ${2:+-crop "$2"} -colorspace gray -format "%[fx:int(100*mean)]" info:
}
