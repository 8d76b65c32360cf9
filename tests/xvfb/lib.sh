# The window tests' one library: a private X server, a copy of the game folder to run in, the game
# started with its state trace, waits on that trace, keys, screenshots and picture measures, and
# the way from the title into a race. Source it, then call zv_begin "$@". Every name starts zv_.
#
# Tests decide by the program's state, never by catching a picture against the clock: the game
# appends each state it enters and each event a screen reports to $ZV_TRACE ("state 1 title",
# "event race_go"; engine/state_trace.h), and zv_wait_state / zv_wait_event wait for the next such
# line. A line is written when the game decides, before the fade or frame that shows it, so a
# picture check after a wait polls with zv_shot_until until the screen shows what it should (or
# its state moves on). Time limits here are only there to end a test that hangs.

# Session -------------------------------------------------------------------------------------

# zv_begin GAME_DIR BUILD_DIR: the start of every window test. Sets $work (a scratch folder with a
# copy of the game in $work/game and $work/s for intermediate pictures) and $shots, BUILD_DIR/
# screenshots/NAME for test_NAME.sh; starts a private X server. On exit the game and the server
# are stopped and the test's pictures (*.png in $work), trace and output are copied to $shots.
zv_begin() {
    ZV_BUILD=$(cd "${2:-.}" && pwd)
    shots=$ZV_BUILD/screenshots/$(basename "$0" .sh | sed 's/^test_//')
    work=$(mktemp -d)
    rm -rf "$shots"
    mkdir -p "$shots" "$work/s"
    trap zv_end EXIT
    zv_start_xvfb
    zv_game_copy "$1" "$work/game"
}

zv_end() {
    zv_cleanup
    cp "$work"/*.png "$work"/*.txt "$shots"/ 2>/dev/null
    rm -rf "$work"
    return 0
}

# zv_start_xvfb: a private X server on a display number of its own (-displayfd), so tests and
# developers never collide.
zv_start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    ZV_XVFB_PID=$!
    read -r ZV_DISPLAY_NUM <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$ZV_DISPLAY_NUM"
    local _
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
    zv_fail "the X server on $DISPLAY does not answer"
}

# zv_cleanup: the game goes first and is given time to end: Allegro's handler for SIGTERM talks
# to the X server, and with the server already gone it would hang at full CPU.
zv_cleanup() {
    zv_stop_game
    [ -n "${ZV_XVFB_PID:-}" ] && kill "$ZV_XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    return 0
}

zv_stop_game() {
    local _
    if [ -n "${ZV_GAME_PID:-}" ] && kill -0 "$ZV_GAME_PID" 2>/dev/null; then
        kill -CONT "$ZV_GAME_PID" 2>/dev/null  # in case a held screenshot was cut short
        kill "$ZV_GAME_PID" 2>/dev/null
        for _ in $(seq 30); do kill -0 "$ZV_GAME_PID" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$ZV_GAME_PID" 2>/dev/null
        wait "$ZV_GAME_PID" 2>/dev/null
    fi
    ZV_GAME_PID=
}

# zv_game_copy GAME_DIR DEST: a fresh copy of the game folder (programs, data, tracks), without
# a high-score table.
zv_game_copy() {
    rm -rf "$2"
    mkdir -p "$2"
    cp -a "$1"/. "$2"/
    rm -f "$2/scores.scr"
}

# zv_fail MESSAGE: report and stop (the EXIT trap cleans up).
zv_fail() {
    echo "FAIL: $*" >&2
    if [ -n "${ZV_TRACE:-}" ] && [ -s "$ZV_TRACE" ]; then
        echo "the trace ends with: $(tail -5 "$ZV_TRACE" | tr '\n' '|')" >&2
    fi
    exit 1
}

# The game -------------------------------------------------------------------------------------

# zv_start [PROGRAM [ARGS...]]: starts a program (default ./ravix_arcade) in $work/game with a
# fresh state trace in $ZV_TRACE and its output in $work/out.txt, and waits for its picture.
# Environment for the program goes in front: zv_start env HOME=/x ./ravix_arcade.
zv_start() {
    [ $# -gt 0 ] || set -- ./ravix_arcade
    ZV_TRACE=$work/trace.txt
    : >"$ZV_TRACE"
    : >"$ZV_TRACE.times"
    ZV_SEEN=0
    ZV_LINE=
    (cd "$work/game" && ZV_STATE_TRACE="$ZV_TRACE" exec "$@" >>"$work/out.txt" 2>&1) &
    ZV_GAME_PID=$!
    local _
    for _ in $(seq 600); do
        [ -n "$(zv_view_window)" ] && return 0
        if ! kill -0 "$ZV_GAME_PID" 2>/dev/null; then
            wait "$ZV_GAME_PID"
            zv_fail "$* ended (code $?) before it opened a window: $(zv_output)"
        fi
        sleep 0.1
    done
    zv_fail "$* opened no window"
}

# zv_output: the last lines the game printed (without the sound library's complaints).
zv_output() {
    grep -v '^ALSA' "$work/out.txt" 2>/dev/null | tail -3 | tr '\n' '|'
}

zv_alive() {
    kill -0 "$ZV_GAME_PID" 2>/dev/null || zv_fail "the game ended unexpectedly: $(zv_output)"
}

# zv_wait_exit [SECONDS]: waits for the game to end; its exit code goes to ZV_RC.
zv_wait_exit() {
    local _
    for _ in $(seq "${1:-30}0"); do
        kill -0 "$ZV_GAME_PID" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$ZV_GAME_PID" 2>/dev/null && zv_fail "the game did not end"
    wait "$ZV_GAME_PID"
    ZV_RC=$?
    ZV_GAME_PID=
}

# zv_quit: Esc until the game ends (Esc on "TOP RACERS" or the ending only moves on towards the
# title, where it quits; a press during a fade goes unseen); the exit code goes to ZV_RC.
zv_quit() {
    local _ t
    for _ in $(seq 20); do
        kill -0 "$ZV_GAME_PID" 2>/dev/null || break
        zv_key Escape 0.3
        for t in $(seq 20); do
            kill -0 "$ZV_GAME_PID" 2>/dev/null || break
            sleep 0.1
        done
    done
    zv_wait_exit 30
}

# The state trace ------------------------------------------------------------------------------

# zv_seek REGEX [SECONDS]: waits for the first trace line after the last one found that matches
# REGEX (awk); it becomes ZV_LINE and the new starting point. Returns 1 when SECONDS (default 120)
# pass or the game ends first.
zv_seek() {
    local deadline=$((SECONDS + ${2:-120})) hit alive
    while :; do
        alive=0
        kill -0 "$ZV_GAME_PID" 2>/dev/null && alive=1
        hit=$(awk -v from="$ZV_SEEN" -v re="$1" \
            'NR > from && $0 ~ re {print NR ":" $0; exit}' "$ZV_TRACE" 2>/dev/null)
        if [ -n "$hit" ]; then
            ZV_SEEN=${hit%%:*}
            ZV_LINE=${hit#*:}
            return 0
        fi
        [ "$alive" -eq 1 ] && [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# zv_wait_state NAME [SECONDS], zv_wait_event NAME [SECONDS]: zv_seek for "state N NAME" or
# "event NAME", failing the test when it does not come.
zv_wait_state() {
    zv_seek "^state [0-9]+ $1\$" "${2:-120}" || zv_missed "state $1"
}

zv_wait_event() {
    zv_seek "^event $1\$" "${2:-120}" || zv_missed "event $1"
}

zv_missed() {
    kill -0 "$ZV_GAME_PID" 2>/dev/null || zv_fail "the game ended before $1: $(zv_output)"
    zv_fail "no $1"
}

# zv_pattern state NAME | event NAME: the trace line's REGEX.
zv_pattern() {
    if [ "$1" = state ]; then echo "^state [0-9]+ $2\$"; else echo "^event $2\$"; fi
}

# zv_seen state NAME | event NAME: whether that line has been written since the last one found
# (without moving the starting point).
zv_seen() {
    awk -v from="$ZV_SEEN" -v re="$(zv_pattern "$1" "$2")" \
        'NR > from && $0 ~ re {found = 1; exit} END {exit !found}' "$ZV_TRACE"
}

# zv_since LINE: whole seconds from the writing of trace line LINE (a number, as in ZV_SEEN) to
# the writing of the line last found, by the game's own times (FILE.times): how long the game
# took between them, however late the test saw either.
zv_since() {
    awk -v a="$1" -v b="$ZV_SEEN" 'NR == a {t = $1} NR == b {u = $1} END {print int(u - t)}' \
        "$ZV_TRACE.times"
}

# zv_latest REGEX: the last line of the whole trace that matches REGEX (awk), or nothing; the
# starting point of zv_seek stays where it is.
zv_latest() {
    awk -v re="$1" '$0 ~ re {line = $0} END {print line}' "$ZV_TRACE"
}

# zv_count REGEX: how many lines of the whole trace match REGEX.
zv_count() {
    awk -v re="$1" '$0 ~ re {n++} END {print n + 0}' "$ZV_TRACE"
}

# zv_wait_more REGEX COUNT [SECONDS]: waits until more than COUNT lines of the trace match REGEX;
# returns 1 after SECONDS (default 5).
zv_wait_more() {
    local deadline=$((SECONDS + ${3:-5}))
    while [ "$(zv_count "$1")" -le "$2" ]; do
        zv_alive
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# zv_key_until KEY state NAME | event NAME [SECONDS]: presses KEY until the trace shows that line
# (at most SECONDS, default 100). A press made while the game is busy (a fade, a screen that
# ignores buttons for its first seconds) goes unseen, so it is repeated; every screen here
# ignores a press that arrives too early. On the title, A, F2 and Enter may also meet the demo
# that the title's idle timer started first: the presses go on through the demo and its table
# (Enter ends the demo) until the title after them takes one; give such a wait SECONDS of 300.
zv_key_until() {
    local pattern deadline=$((SECONDS + ${4:-100}))
    pattern=$(zv_pattern "$2" "$3")
    while [ "$SECONDS" -lt "$deadline" ]; do
        zv_key "$1" 0.2
        zv_seek "$pattern" 5 && return 0
        zv_alive
    done
    zv_fail "$1 did not lead to $2 $3"
}

# Keys and pictures ----------------------------------------------------------------------------

# zv_key KEY [SECONDS]: one press held for a while (one xdotool call, so the hold does not
# stretch while a second process starts); the game polls keys once a tick, and menus repeat a
# held key every quarter second.
zv_key() {
    xdotool keydown "$1" sleep "${2:-0.2}" keyup "$1"
}

# zv_wait_window TITLE [SECONDS]: prints the id of a window with that name once it exists.
zv_wait_window() {
    local _ id
    for _ in $(seq "${2:-20}0"); do
        id=$(xdotool search --name "$1" 2>/dev/null | head -1)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.1
    done
    return 1
}

# zv_view_window: prints the id of the window that shows the game's 640 x 480 picture, if there
# is one. In a window mode that is the titled window itself; in a full-screen mode Allegro shows
# the picture in an unnamed child window and keeps the titled one unmapped.
zv_view_window() {
    local id
    id=$(xwininfo -root -tree 2>/dev/null | awk '/ 640x480\+/ {print $1; exit}')
    [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable && echo "$id"
    return 0
}

# zv_shot FILE: a screenshot of the game's picture.
zv_shot() {
    local id _
    for _ in 1 2 3 4 5; do
        id=$(zv_view_window)
        # Without a window id, import would wait for a mouse click that never comes.
        [ -n "$id" ] && timeout 30 import -window "$id" "$1" 2>/dev/null && return 0
        sleep 0.2
    done
    zv_fail "no screenshot for $1"
}

# zv_held_shot FILE: a screenshot taken while the game is stopped (SIGSTOP), then let go on; for
# a screen that lasts only a few seconds, once the trace says it is drawn.
zv_held_shot() {
    kill -STOP "$ZV_GAME_PID" 2>/dev/null || zv_fail "the game ended before $(basename "$1"): $(zv_output)"
    zv_shot "$1"
    kill -CONT "$ZV_GAME_PID"
}

# zv_table_shot PREFIX: "TOP RACERS" (its state just seen), held for one screenshot PREFIX_01.png
# once it is drawn, then on to the title after it (ZV_COUNT 1, for zv_best_table).
zv_table_shot() {
    zv_wait_event top_racers_shown 60
    zv_held_shot "$(printf '%s_01.png' "$1")"
    ZV_COUNT=1
    zv_wait_state title 60
}

# zv_shot_until FILE CHECK [ARGS...]: screenshots into FILE until "CHECK ARGS... FILE" succeeds;
# fails after 60 seconds or when the game ends. For a screen the trace says is there (or about
# to be, after its fade), to check what it shows.
zv_shot_until() {
    local file=$1 deadline=$((SECONDS + 60))
    shift
    while :; do
        zv_alive
        zv_shot "$file"
        "$@" "$file" && return 0
        [ "$SECONDS" -lt "$deadline" ] || zv_fail "$(basename "$file"): the screen never passed '$*'"
        sleep 0.2
    done
}

# zv_shots_until PREFIX state NAME | event NAME: screenshots PREFIX_01.png, PREFIX_02.png ...
# until the trace shows that line (at most 60 s), for a screen that lasts a few seconds on its
# own. ZV_COUNT is how many were taken: only those finished before the line was written count.
zv_shots_until() {
    local prefix=$1 deadline=$((SECONDS + 60)) file
    ZV_COUNT=0
    while ! zv_seen "$2" "$3"; do
        file=$(printf '%s_%02d.png' "$prefix" $((ZV_COUNT + 1)))
        zv_alive
        zv_shot "$file"
        # A picture finished after the line may show the next screen.
        zv_seen "$2" "$3" && rm -f "$file" && break
        ZV_COUNT=$((ZV_COUNT + 1))
        [ "$SECONDS" -lt "$deadline" ] || zv_fail "no $2 $3 while taking $(basename "$prefix") pictures"
    done
    zv_seek "$(zv_pattern "$2" "$3")" 1
}

# zv_diff A B [GEOMETRY]: how many pixels differ (beyond a little colour noise).
zv_diff() {
    local a=$1 b=$2 tmp=
    if [ -n "${3:-}" ]; then
        tmp=$(mktemp -d)
        convert "$1" -crop "$3" +repage "$tmp/a.png"
        convert "$2" -crop "$3" +repage "$tmp/b.png"
        a=$tmp/a.png
        b=$tmp/b.png
    fi
    compare -metric AE -fuzz 8% "$a" "$b" null: 2>&1 | cut -d' ' -f1
    [ -n "$tmp" ] && rm -rf "$tmp"
    return 0
}

# zv_mean IN [GEOMETRY]: mean brightness 0..100.
zv_mean() {
    convert "$1" ${2:+-crop "$2"} -colorspace gray -format "%[fx:int(100*mean)]" info:
}

# zv_colours IN: the number of different colours.
zv_colours() {
    convert "$1" -format "%k" info:
}

# zv_white IN [GEOMETRY]: the number of pure white pixels (palette colour 255: HUD and table
# texts), give or take a little noise.
zv_white() {
    convert "$1" ${2:+-crop "$2" +repage} -fuzz 10% -fill black +opaque white \
        -format "%[fx:int(mean*w*h)]" info:
}

# Screens --------------------------------------------------------------------------------------

# zv_on_track SHOT: the race shows bright track and grass at the screen's left edge (the menus a
# dark backdrop) and the HUD's white texts in the top left corner.
zv_on_track() {
    [ "$(zv_mean "$1" 60x170+0+150)" -gt 25 ] && [ "$(zv_white "$1" 200x140+0+30)" -gt 200 ]
}

# zv_edge_change A B: pixels that differ in the strips at the race view's left and right edges
# (x 0..59 and 580..639, y 150..319: below the HUD, above the mini-map), where neither the
# player's car nor the HUD is drawn: a large number means the view followed the car.
zv_edge_change() {
    echo $(($(zv_diff "$1" "$2" 60x170+0+150) + $(zv_diff "$1" "$2" 60x170+580+150)))
}

# zv_table_mask IN OUT: the near-white pixels of the high-score rows (the scrolling background
# under them is dark), as a black and white picture.
zv_table_mask() {
    convert "$1" -crop 420x300+60+85 +repage -colorspace gray -threshold 85% "$2"
}

# zv_mask_count MASK: the white pixels of a black and white picture.
zv_mask_count() {
    convert "$1" -format "%[fx:int(mean*w*h+0.5)]" info:
}

# zv_table_white IN MASK: the white of the high-score rows when IN looks like "TOP RACERS" (at
# least five of the seven rows show white at both the score, x 75, and the name, x 250, and
# nothing white lies in the gap between them), else 0. MASK keeps the rows.
zv_table_white() {
    zv_table_mask "$1" "$2"
    local gap rows=0 i y score name
    gap=$(convert "$2" -crop 60x300+125+0 +repage -format "%[fx:int(mean*w*h+0.5)]" info:)
    [ "$gap" -eq 0 ] || { echo 0; return; }
    for i in 0 1 2 3 4 5 6; do
        y=$((5 + 45 * i))
        score=$(convert "$2" -crop 65x30+15+$y +repage -format "%[fx:int(mean*w*h+0.5)]" info:)
        name=$(convert "$2" -crop 200x30+190+$y +repage -format "%[fx:int(mean*w*h+0.5)]" info:)
        [ "$score" -gt 20 ] && [ "$name" -gt 20 ] && rows=$((rows + 1))
    done
    if [ "$rows" -ge 5 ]; then zv_mask_count "$2"; else echo 0; fi
}

# zv_best_table PREFIX N NAME: of the pictures PREFIX_01..N.png, the one with the most white in
# the rows, if it shows "TOP RACERS", becomes $work/NAME.png and its row mask
# $work/s/NAME.mask.png; prints its white count (0: it does not show the table).
zv_best_table() {
    local best=0 best_file= n i file
    for i in $(seq "$2"); do
        file=$(printf '%s_%02d.png' "$1" "$i")
        n=$(convert "$file" -crop 420x300+60+85 +repage -colorspace gray -threshold 85% \
            -format "%[fx:int(mean*w*h+0.5)]" info:)
        [ "$n" -gt "$best" ] && best=$n && best_file=$file
    done
    [ -n "$best_file" ] || { echo 0; return; }
    n=$(zv_table_white "$best_file" "$work/s/$3.mask.png")
    [ "$n" -gt 0 ] && cp "$best_file" "$work/$3.png"
    echo "$n"
}

# Menus by the trace ----------------------------------------------------------------------------
# Every menu notes its highlighted row when it opens and whenever the highlight moves ("event
# menu_row N"), and "Soft Dip" and "OPTIONS" note what left or right made of a row's value
# ("event menu_value ROW VALUE", written again when the row's bound holds the value). Tests move
# highlights and set values by these lines, and take pictures only to check what the menu shows.

# zv_row_now: the highlighted row of the open menu.
zv_row_now() {
    local line
    line=$(zv_latest '^event menu_row [0-9]+$')
    [ -n "$line" ] || zv_fail "no menu has noted its highlighted row"
    echo "${line##* }"
}

# zv_to_row ROW: the highlight of the open menu to ROW (zv_step_to with Up and Down).
zv_to_row() {
    zv_step_to menu_row Up Down "$(zv_row_now)" "$1"
}

# zv_step_to EVENT LESS MORE NOW TARGET: from NOW to TARGET by short presses of LESS or MORE,
# one at a time, each followed by its "event EVENT N" line, N being where the press left it. A
# press the screen did not take (one within its repeat pause, or during a fade) is made again; a
# press taken twice (a starved game catching up) is undone by the next.
zv_step_to() {
    local now=$4 n line deadline=$((SECONDS + 180))
    while [ "$now" != "$5" ]; do
        [ "$SECONDS" -lt "$deadline" ] || zv_fail "$2 and $3 did not take $1 to $5"
        n=$(zv_count "^event $1 ")
        if [ "$now" -lt "$5" ]; then zv_key "$3" 0.1; else zv_key "$2" 0.1; fi
        zv_wait_more "^event $1 " "$n" 5 || continue
        line=$(zv_latest "^event $1 [0-9]+\$")
        now=${line##* }
    done
}

# zv_value_now: the value of the highlighted row as the last menu_value line gave it, or nothing
# when no change of that row has been noted.
zv_value_now() {
    local line
    line=$(zv_latest "^event menu_value $(zv_row_now) [0-9]+\$")
    [ -n "$line" ] && echo "${line##* }"
    return 0
}

# zv_value_until KEY VALUE: presses KEY (Left or Right) on the highlighted row of "Soft Dip" or
# "OPTIONS", one short press at a time, each followed by its menu_value line, until the row holds
# VALUE.
zv_value_until() {
    local n deadline=$((SECONDS + 180))
    while [ "$(zv_value_now)" != "$2" ]; do
        [ "$SECONDS" -lt "$deadline" ] || zv_fail "$1 did not set row $(zv_row_now) to $2"
        n=$(zv_count '^event menu_value ')
        zv_key "$1" 0.1
        zv_wait_more '^event menu_value ' "$n" 5
    done
}

# zv_value_held KEY VALUE: one more press of KEY on the highlighted row, at its bound VALUE:
# the menu notes the change, and the row still holds VALUE.
zv_value_held() {
    local n
    n=$(zv_count '^event menu_value ')
    zv_key "$1" 0.1
    until zv_wait_more '^event menu_value ' "$n" 5; do zv_key "$1" 0.1; done
    [ "$(zv_value_now)" = "$2" ] || zv_fail "$1 took row $(zv_row_now) past its bound $2 to $(zv_value_now)"
}

# zv_dip_row SHOT: the highlighted row of "Soft Dip" (its label is drawn bright; the others
# green), or "none".
zv_dip_row() {
    local i
    for i in 0 1 2 3 4 5 6 7 8; do
        if [ "$(convert "$1" -crop 200x10+50+$((100 + 25 * i)) +repage \
            -format '%[fx:int(100*maxima.r)]' info:)" -gt 60 ]; then
            echo "$i"
            return
        fi
    done
    echo none
}

# zv_dip_open SHOT: "Soft Dip" shows, freshly opened: dark, first row highlighted.
zv_dip_open() {
    [ "$(zv_dip_row "$1")" = 0 ] && [ "$(zv_mean "$1")" -lt 10 ]
}

# The way into a race --------------------------------------------------------------------------

# zv_to_race: from the title (the game started with zv_start) into a race with button 1 (A) on
# each screen: the car under the cursor, weapons on, track 1; returns when the countdown is over
# and the car may drive.
zv_to_race() {
    zv_key_until a state selection
    zv_key_until a event weapons_select
    zv_key_until a state race
    zv_wait_event race_go 60
}

# ravix_versus -----------------------------------------------------------------------------------

# Its menus draw the highlighted row in white (palette colour 255) and the others in cream
# (colour 15), each label on a black box: the mode menu on the title from (250, 200), "OPTIONS"
# from (50, 100), a row every 25 pixels.
ZV_MODE_MENU="250 200 6"
ZV_OPTIONS_MENU="50 100 11"

# zv_menu_row SHOT X Y ROWS: the highlighted row of such a menu (white in the first letters of
# its label), or "none".
zv_menu_row() {
    local i
    for ((i = 0; i < $4; i++)); do
        if [ "$(zv_white "$1" 40x14+$2+$(($3 + 25 * i + 1)))" -gt 15 ]; then
            echo "$i"
            return
        fi
    done
    echo none
}

# zv_on_row ROW FINDER [ARGS...] SHOT: the picture shows a menu's highlight on ROW, as
# "FINDER SHOT ARGS..." finds it (zv_dip_row, zv_menu_row).
zv_on_row() {
    local row=$1 finder=$2
    shift 2
    local shot=${*: -1}
    [ "$("$finder" "$shot" "${@:1:$#-1}")" = "$row" ]
}

# zv_option_value SHOT ROW OUT: the value of a row of "OPTIONS" as a black and white picture of
# its digits (drawn from x 450).
zv_option_value() {
    convert "$1" -crop 24x14+446+$((100 + 25 * $2)) +repage -colorspace gray -threshold 50% "$3"
}

# zv_mode ROW state NAME: on the title of ravix_versus, Enter opens the mode menu (ending a demo
# that came first), the arrows take its highlight to ROW (0 "1P Arcade" ... 3 "2P Quick Race",
# 4 "Options", 5 "Exit"), and Enter, held, starts that row (once the menu has been open two
# seconds) until the trace shows state NAME. The menu is pictured in $work/s/mode_menu.png.
zv_mode() {
    zv_key_until Return event mode_menu 300
    zv_to_row "$1"
    # shellcheck disable=SC2086 # "X Y ROWS" is three arguments
    zv_shot_until "$work/s/mode_menu.png" zv_on_row "$1" zv_menu_row $ZV_MODE_MENU
    xdotool keydown Return
    zv_seek "$(zv_pattern "$2" "$3")" 60
    local found=$?
    xdotool keyup Return
    [ $found -eq 0 ] || zv_missed "$2 $3 after row $1 of the mode menu"
}

# zv_profile_shift A B GEOMETRY x|y LENGTH MAX: how far the picture in GEOMETRY moved from A to
# B along one axis, in pixels (positive: B shows at i what A showed at i + shift), found by
# sliding the two pictures' column (x) or row (y) profiles, LENGTH long, over each other by up to
# MAX. Cars and texts change a few columns or rows a little; a scrolling track moves them all.
zv_profile_shift() {
    local scale key
    if [ "$4" = x ]; then scale="$5x1!" key=1; else scale="1x$5!" key=2; fi
    {
        convert "$1" -crop "$3" +repage -scale "$scale" -depth 8 txt:-
        echo next
        convert "$2" -crop "$3" +repage -scale "$scale" -depth 8 txt:-
    } | awk -F'[(),: ]+' -v k="$key" -v len="$5" -v max="$6" '
        /^next/ { second = 1; next }
        /^#/ { next }
        !second { r[$k] = $3; g[$k] = $4; b[$k] = $5; next }
        { R[$k] = $3; G[$k] = $4; B[$k] = $5 }
        function abs(v) { return v < 0 ? -v : v }
        END {
            best = -1
            for (d = -max; d <= max; d++) {
                s = 0; n = 0
                for (i = 0; i < len; i++) {
                    j = i + d
                    if (j < 0 || j >= len) continue
                    s += abs(R[i] - r[j]) + abs(G[i] - g[j]) + abs(B[i] - b[j]); n++
                }
                if (n && (best < 0 || s / n < best)) { best = s / n; shift = d }
            }
            print shift
        }'
}

# zv_half_scroll A B HALF: how far view HALF of the split screen scrolled up the track from A to
# B, in pixels (negative: down), from the row profiles of the view's 240 rows at x 400..499.
zv_half_scroll() {
    echo $((-$(zv_profile_shift "$1" "$2" 100x240+400+$((240 * $3)) y 240 120)))
}
