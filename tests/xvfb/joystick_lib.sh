# Helpers of the joystick window tests, on top of lib.sh (source it first). The game runs with the fake joystick preloaded (tests/support/fake_joystick.cpp says
# how its scripts read) and writes its state trace. Tests wait for lines in two files, never for
# a picture: the game's trace ("state N name" as it enters a state) and the joystick log (a line
# per script step, "jsN POLLS STATE STEP"). Screenshots only check what a screen shows.

# js_begin GAME BUILD_DIR: zv_begin, and the fake joystick of that build.
js_begin() {
    # The game runs in a folder of its own: every path it is given must be absolute.
    JS_LIBRARY=$(realpath "$2/tests/libzv_fake_joystick.so")
    [ -f "$JS_LIBRARY" ] || zv_fail "no fake joystick library at $JS_LIBRARY"
    zv_begin "$1" "$2"
    # Both files stay beside the pictures, one pair per test; each run of the game adds to them.
    JS_LOG=$(realpath "$shots")/$(basename "$0" .sh).log
    JS_TRACE=$(realpath "$shots")/$(basename "$0" .sh).trace
    : >"$JS_LOG"
    : >"$JS_TRACE"
    JS_PROGRAM=${JS_PROGRAM:-./ravix_arcade}
}

# js_start [SCRIPT...]: starts the game with one fake joystick per script, joystick 0 first; with
# no script the game finds no joystick at all (a real one would be hidden too).
js_start() {
    local list preload=$JS_LIBRARY asan
    list=$(IFS=:; echo "$*")
    # A sanitizer build needs its runtime ahead of every other preloaded library.
    asan=$(ldd "$work/game/${JS_PROGRAM#./}" | awk '/libasan/ {print $3}')
    [ -n "$asan" ] && preload="$asan:$preload"
    echo "run $*" | tee -a "$JS_TRACE" >>"$JS_LOG"
    JS_LOG_SEEN=$(wc -l <"$JS_LOG")
    JS_TRACE_SEEN=$(wc -l <"$JS_TRACE")
    rm -f "$work"/go-*
    zv_start env ZV_FAKE_JOYSTICKS="$list" ZV_FAKE_JOYSTICK_LOG="$JS_LOG" \
        ZV_STATE_TRACE="$JS_TRACE" LD_PRELOAD="$preload" "$JS_PROGRAM"
    # lib.sh's waits read the same trace, from the same line.
    ZV_TRACE=$JS_TRACE
    ZV_SEEN=$JS_TRACE_SEEN
}

# js_seek LOG|TRACE REGEX [SECONDS]: waits for a line of the joystick log or the state trace,
# after the last one found there, that matches REGEX (awk); it becomes JS_LINE and the new
# starting point in that file. Returns 1 after SECONDS (default 120) or when the game has ended.
js_seek() {
    local file seen t=0 hit
    if [ "$1" = LOG ]; then file=$JS_LOG seen=$JS_LOG_SEEN; else file=$JS_TRACE seen=$JS_TRACE_SEEN; fi
    while [ "$t" -lt "${3:-120}0" ]; do
        hit=$(awk -v from="$seen" -v re="$2" 'NR > from && $0 ~ re {print NR ":" $0; exit}' "$file")
        if [ -n "$hit" ]; then
            if [ "$1" = LOG ]; then JS_LOG_SEEN=${hit%%:*}; else JS_TRACE_SEEN=${hit%%:*}; fi
            JS_LINE=${hit#*:}
            return 0
        fi
        kill -0 "$ZV_GAME_PID" 2>/dev/null || return 1
        sleep 0.1
        t=$((t + 1))
    done
    return 1
}

# js_wait LOG|TRACE REGEX [SECONDS]: js_seek, failing the test when the line does not come.
js_wait() {
    js_seek "$@" && return 0
    if ! kill -0 "$ZV_GAME_PID" 2>/dev/null; then
        wait "$ZV_GAME_PID"
        zv_fail "the game ended (code $?) while waiting for /$2/:" \
            "$(zv_output)"
    fi
    zv_fail "no /$2/; the joystick log ends: $(tail -3 "$JS_LOG" | tr '\n' '|')" \
        "the trace ends: $(tail -3 "$JS_TRACE" | tr '\n' '|')"
}

# js_mark TEXT: waits for a script's "mark TEXT"; JS_STATE is the game's state at that moment.
js_mark() {
    js_wait LOG "^js[0-9]+ [0-9]+ [-0-9]+ mark $1\$" "${2:-120}"
    JS_STATE=$(echo "$JS_LINE" | cut -d' ' -f3)
}

# js_state N [SECONDS]: waits for the game to enter state N.
js_state() {
    js_wait TRACE "^state $1 " "${2:-120}"
}

# js_go NAME: lets a script past its step "file $work/NAME".
js_go() {
    touch "$work/$1"
}

# js_title_kept FROM WHO: the game stayed on the title (and its menu) from trace line FROM to
# now, while WHO pressed button 1: no car selection (state 2). Returns 1 when a demo race came
# (the title starts one once 30 seconds have passed since start-up or the last game or table,
# and its clock runs on in "Soft Dip"): the press proves nothing then.
js_title_kept() {
    local states
    states=" $(awk -v from="$1" 'NR > from && /^state / {printf "%s ", $2}' "$JS_TRACE") "
    [[ "$states" != *" 2 "* ]] || zv_fail "$2 started a game"
    if [[ "$states" == *" 4 "* ]]; then
        echo "the title's idle timer started the demo during the press"
        return 1
    fi
    echo "$2 did not start a game"
}

# js_key_until KEY STATE: presses KEY until the game enters STATE; a press made while the game
# is busy (a fade, a load) goes unseen, so it is repeated, and F2 goes on through a demo the
# title started first and its table, until the title after them opens the menu. For keys a
# screen reads each tick and that must not reach the next screen (Escape, F2 on the title): each
# press is let go by xdotool itself a fifth of a second later. (A key held until the state showed
# stayed down as long as a starved test took to notice it: F2 held into the title after the
# operator menu opened the menu again.)
js_key_until() {
    local deadline=$((SECONDS + 300))
    while [ "$SECONDS" -lt "$deadline" ]; do
        zv_key "$1" 0.2
        js_seek TRACE "^state $2 " 3 && return 0
    done
    zv_fail "$1 did not lead to state $2"
}

# js_ignored_steps: script lines for button 1 of the joystick pressed on the title, which must
# ignore it: on the test's word (js_title_ignores), "pressing", the button held for 80 polls (two
# seconds of the title's ticks), "ignored". Twice over, for when the demo comes during the first.
js_ignored_steps() {
    local round
    for round in 1 2; do
        printf 'file %s/go-press%d\nmark pressing\nbutton 0 1\npolls 80\nbutton 0 0\nmark ignored\n' \
            "$work" "$round"
    done
}

# js_title_ignores WHO [KEY]: on the title (its line the last one found), lets the script press
# (js_ignored_steps), with KEY held on the keyboard too, and checks that no car selection
# followed. When the title's idle timer started the demo during the press, the press is made
# once more on the title after the demo, whose clock then starts at 0.
js_title_ignores() {
    local round from
    for round in 1 2; do
        from=$JS_TRACE_SEEN
        js_go "go-press$round"
        js_mark pressing
        [ -n "${2:-}" ] && xdotool keydown "$2"
        js_mark ignored
        [ -n "${2:-}" ] && xdotool keyup "$2"
        js_title_kept "$from" "$1" && return 0
        js_state 1
    done
    zv_fail "$1: the demo came during both presses"
}

# Script steps --------------------------------------------------------------------------------

# js_tap AXIS VALUE: push the stick one way for 3 polls and centre it for 12: one menu step
# (a menu repeats a held direction only every ten ticks, and reads the stick once a tick).
js_tap() {
    printf 'axis %s %s\npolls 3\naxis %s 0\npolls 12\n' "$1" "$2" "$1"
}

# js_dip_controller VALUE [NAME]: on "Soft Dip", down to "Controller" (row 7), then right
# (VALUE 1) or left (-1) once. With NAME, the script first waits for js_dip_ready NAME, so the
# test can picture the menu as it opened.
js_dip_controller() {
    local _
    [ -n "${2:-}" ] && printf 'mark %s\nfile %s/go-%s\n' "$2" "$work" "$2"
    for _ in 1 2 3 4 5 6 7; do js_tap 1 32767; done
    js_tap 0 $((32767 * $1))
}

# js_race_steps: from the title, button 1 held through the car and weapons choice into the
# race ("race"); the car drives straight up the track the moment the countdown is over (ahead of
# the CPU cars behind it on the grid) and coasts to a stop ("stopped": a car at full speed needs 40 ticks); then, once the test has
# pictured it, it turns right, drives on and stops again ("turned"). The race reads its
# controllers twice a tick, and not at all during the countdown.
js_race_steps() {
    cat <<EOF
button 0 1
state 4
button 0 0
mark race
polls 1
button 0 1
polls 60
button 0 0
polls 100
mark stopped
file $work/go-turn
axis 0 32767
button 0 1
polls 40
axis 0 0
polls 40
button 0 0
polls 100
mark turned
EOF
}

# js_dip_ready NAME [SHOT]: waits for "mark NAME" and the menu's picture, then lets the script
# go on. SHOT keeps the picture.
js_dip_ready() {
    js_mark "$1"
    dip_shown "${2:-$work/s/menu.png}"
    js_go "go-$1"
}

# Race pictures -------------------------------------------------------------------------------

# js_sideways A B: how far the view moved sideways from A to B, in pixels (positive: right),
# from the column profiles of rows 150..329 (below the HUD, above the mini-map). A drive straight
# up the track moves the view little sideways; a drive after a quarter turn moves it a lot.
js_sideways() {
    zv_profile_shift "$1" "$2" 640x180+0+150 x 640 440
}

# js_check_drive NAME: pictures the race on the grid and the car stopped further up the track;
# fails unless the view followed it. Pictures NAME_*.png.
js_check_drive() {
    local _
    js_mark race
    for _ in $(seq 50); do
        zv_shot "$work/$1_1_grid.png"
        zv_on_track "$work/$1_1_grid.png" && break
        sleep 0.2
    done
    zv_on_track "$work/$1_1_grid.png" || zv_fail "$1: the grid picture shows no race"
    js_mark stopped
    zv_shot "$work/$1_2_stopped.png"
    JS_DRIVEN=$(zv_edge_change "$work/$1_1_grid.png" "$work/$1_2_stopped.png")
    echo "$1: $JS_DRIVEN edge pixels changed from the grid to the stop"
    [ "$JS_DRIVEN" -gt 2000 ] || zv_fail "$1: the view did not follow the car"
}

# Soft Dip pictures ---------------------------------------------------------------------------

# dip_shown SHOT: waits until "Soft Dip" shows, freshly opened (first row highlighted).
dip_shown() {
    zv_shot_until "$1" zv_dip_open
}

# dip_value SHOT ROW OUT: the value of a row as a black and white picture of its digit.
dip_value() {
    convert "$1" -crop 12x10+446+$((99 + 25 * $2)) +repage -threshold 30% "$3"
}

# dip_same A B: the two digit pictures are the same digit.
dip_same() {
    [ "$(zv_diff "$1" "$2")" -eq 0 ]
}
