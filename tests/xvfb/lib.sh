# Shared by the window tests: a private X server, a game folder copy to run in, key helpers.
# Source it; call zv_start_xvfb first. Every test gets its own display (-displayfd), so tests and
# developers never collide on a display number.

zv_start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    ZV_XVFB_PID=$!
    read -r ZV_DISPLAY_NUM <"$fifo"
    rm -f "$fifo"
    export DISPLAY=":$ZV_DISPLAY_NUM"
    # A test's own EXIT trap (which calls zv_cleanup and removes its scratch folder) must stand.
    [ -n "$(trap -p EXIT)" ] || trap zv_cleanup EXIT
    # Make sure the server answers a client before a test starts the game on it.
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}

# The game goes first: Allegro's signal handler talks to the X server on the way out, and with
# the server already gone it would hang at full CPU.
zv_cleanup() {
    if [ -n "${ZV_GAME_PID:-}" ] && kill -0 "$ZV_GAME_PID" 2>/dev/null; then
        kill "$ZV_GAME_PID" 2>/dev/null
        for _ in $(seq 30); do kill -0 "$ZV_GAME_PID" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$ZV_GAME_PID" 2>/dev/null
    fi
    [ -n "${ZV_XVFB_PID:-}" ] && kill "$ZV_XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    return 0
}

# zv_game_copy GAME_DIR DEST: a fresh copy of the game folder (programs, data, tracks).
zv_game_copy() {
    rm -rf "$2"
    mkdir -p "$2"
    cp -a "$1"/. "$2"/
    rm -f "$2/scores.scr"
}

# zv_wait_window TITLE [SECONDS]: prints the window id once a window with that name exists.
zv_wait_window() {
    local t=0 id
    while [ "$t" -lt "${2:-20}0" ]; do
        id=$(xdotool search --name "$1" 2>/dev/null | head -1)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.1
        t=$((t + 1))
    done
    return 1
}

# zv_view_window [SECONDS]: prints the id of the window that shows the game's 640 x 480 picture.
# In a window mode that is the titled window itself; in a full-screen mode Allegro shows the
# picture in an unnamed child window and keeps the titled one unmapped.
zv_view_window() {
    local t=0 id
    while [ "$t" -lt "${1:-20}0" ]; do
        id=$(xwininfo -root -tree 2>/dev/null | awk '/ 640x480\+/ {print $1; exit}')
        if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
            echo "$id"
            return 0
        fi
        sleep 0.1
        t=$((t + 1))
    done
    return 1
}

# zv_hold KEY [SECONDS]: holds a key long enough for code that polls the key array.
zv_hold() {
    xdotool keydown "$1"
    sleep "${2:-0.2}"
    xdotool keyup "$1"
}

# zv_shot WINDOW_ID FILE: a screenshot of the window (use zv_view_window's id).
zv_shot() {
    # Without a window id, import would wait for a mouse click that never comes.
    if [ -z "$1" ]; then
        echo "no window to take $2 from" >&2
        return 1
    fi
    timeout 30 import -window "$1" "$2"
}

# zv_fail MESSAGE: report and stop.
zv_fail() {
    echo "FAIL: $*" >&2
    exit 1
}
