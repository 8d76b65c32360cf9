#!/usr/bin/env bash
# Fault injection on the real program: damaged data files, hostile "scores.scr" set-ups (links,
# permissions, damaged tables, a full disk, two programs in one folder), cut tracks and tracks or
# instruments that are pipes, a damaged "patches.dat", the error box and a signal, and a start
# from another folder. Every case runs under a time limit and checks the message, the exit code
# and, for the high-score table, what is on disk afterwards.
#
# Allegro shows its message box with xmessage; here the game runs with a PATH without it, so
# Allegro prints the message on standard output instead, where each case reads it exactly (the
# box itself is checked by test_startup_failures.sh).
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
game=$(cd "$1" && pwd)
build=${2:+$(cd "$2" && pwd)}
work=$(mktemp -d)
trap 'zv_cleanup; chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
zv_start_xvfb
chmod 755 "$work"

failures=0
cases=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The game folder of a case: a fresh copy without a table.
fresh() {
    zv_game_copy "$game" "$work/game"
}

# run_game SECONDS PROGRAM [ARGS...]: runs a program of the game folder under a time limit with
# no xmessage on its PATH; its exit code goes to RC, its output to $work/out and $work/err.
run_game() {
    local limit=$1
    shift
    (cd "$work/game" && timeout -k 5 "$limit" env PATH=/nonexistent "$@" \
        >"$work/out" 2>"$work/err")
    RC=$?
}

# expect_refusal WHAT FILE-SHOWN MESSAGE: the last run ended with the file's message and -1.
expect_refusal() {
    cases=$((cases + 1))
    if [ "$RC" -ne 255 ]; then
        fail "$1: exit code $RC, expected 255 (stderr: $(tail -2 "$work/err" | tr '\n' ' '))"
    elif ! grep -qxF "$3" "$work/out"; then
        fail "$1: the message '$3' was not shown (stdout: $(head -c 200 "$work/out"))"
    elif ! grep -q "^$2: " "$work/err"; then
        fail "$1: standard error does not say what is wrong with $2"
    else
        echo "ok: $1 -> '$3', exit 255 ($(grep "^$2: " "$work/err" | head -1))"
    fi
}

message_of() {
    case $1 in
        bigpics.dat) echo "Error loading Bigpics.dat" ;;
        soundz.dat) echo "Error loading sound.dat" ;;
        *) echo "Error loading $1" ;;
    esac
}

# damage FILE HOW: puts a damaged FILE in $work/game (HOW: missing, cut:N, half, quarter,
# short, zero, swap:OTHER, packed, pipe, folder).
damage() {
    local f=$work/game/$1 size
    size=$(stat -c %s "$game/$1")
    case $2 in
        missing) rm -f "$f" ;;
        cut:*) head -c "${2#cut:}" "$game/$1" >"$f" ;;
        quarter) head -c $((size / 4)) "$game/$1" >"$f" ;;
        half) head -c $((size / 2)) "$game/$1" >"$f" ;;
        short) head -c $((size - 1)) "$game/$1" >"$f" ;;
        zero) printf 'slh.ALL.\0\0\0\0' >"$f" ;;
        swap:*) cp "$game/${2#swap:}" "$f" ;;
        packed) { printf 'slh!'; tail -c +5 "$game/$1"; } >"$f" ;;
        pipe) rm -f "$f" && mkfifo "$f" ;;
        folder) rm -f "$f" && mkdir "$f" ;;
    esac
}

# ---- Damaged data files at start-up: the issue's 60 cases, then a few more ----
files="bigpics.dat track.dat race.dat music.dat soundz.dat"
swaps_of() {
    case $1 in
        bigpics.dat) echo "track.dat race.dat" ;;
        track.dat) echo "race.dat bigpics.dat" ;;
        race.dat) echo "track.dat bigpics.dat" ;;
        music.dat) echo "soundz.dat race.dat" ;;
        soundz.dat) echo "music.dat track.dat" ;;
    esac
}
data_cases=0
for file in $files; do
    for how in missing cut:0 cut:4 cut:8 cut:12 cut:40 quarter half short zero \
        $(for o in $(swaps_of "$file"); do echo "swap:$o"; done); do
        fresh
        damage "$file" "$how"
        run_game 30 ./ravix_arcade
        expect_refusal "$file $how" "$file" "$(message_of "$file")"
        data_cases=$((data_cases + 1))
    done
done
echo "damaged data file cases at start-up: $data_cases"
for extra in "race.dat pipe" "music.dat packed" "soundz.dat folder" "track.dat cut:1000"; do
    read -r file how <<<"$extra"
    fresh
    damage "$file" "$how"
    run_game 30 ./ravix_arcade
    expect_refusal "$file $how" "$file" "$(message_of "$file")"
done

# ---- Data files damaged after start-up, loaded again by a screen or the race ----
if [ -n "$build" ] && [ -x "$build/tests/driver_enter_state" ]; then
    # state file how: the title (1), the operator menu (3), the race (4), the result screen (5),
    # the high-score table (6) and the ending (7) each load their files on entry.
    while read -r state file how; do
        fresh
        cp "$build/tests/driver_enter_state" "$work/game/"
        cp "$game/$file" "$work/game/$file.keep"
        damage "$file" "$how"
        if [ -e "$work/game/$file" ]; then mv "$work/game/$file" "$work/game/$file.later"; fi
        mv "$work/game/$file.keep" "$work/game/$file"
        run_game 60 ./driver_enter_state "$state" "$file"
        expect_refusal "state $state, then $file $how" "$file" "$(message_of "$file")"
    done <<'EOF'
1 race.dat swap:track.dat
1 bigpics.dat cut:40
3 bigpics.dat zero
4 track.dat half
4 race.dat missing
5 bigpics.dat short
6 bigpics.dat swap:track.dat
7 bigpics.dat missing
EOF
else
    fail "driver_enter_state not built: the later loads were not tried"
fi

# ---- "scores.scr" ----
# The player's processes: as root, whose writes no permission bit stops, the permission cases
# run as the unprivileged user "nobody"; without a way to become it they are skipped.
player=()
if [ "$(id -u)" -eq 0 ]; then
    if command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
        player=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    else
        echo "skip: running as root with no unprivileged user: the read-only cases are not tried"
    fi
fi

# quit_from_title [COMMAND PREFIX...]: starts the game ($PROGRAM, ravix_arcade by default),
# presses Escape on the title until it ends (Escape there quits through the shut-down state,
# which saves the table); exit code in RC.
quit_from_title() {
    rm -f "$work/rc"
    (cd "$work/game" && timeout -k 5 60 "$@" env PATH=/nonexistent "${PROGRAM:-./ravix_arcade}" \
        >"$work/out" 2>"$work/err"; echo $? >"$work/rc") &
    local pid=$!
    for _ in $(seq 60); do
        [ -s "$work/rc" ] && break
        [ -n "$(zv_view_window 1)" ] && xdotool keydown Escape sleep 0.3 keyup Escape 2>/dev/null
        sleep 0.7
    done
    wait "$pid" 2>/dev/null
    RC=$(cat "$work/rc" 2>/dev/null || echo none)
}

# A table of seven named rows, and a checksum of a file.
make_table() {  # FILE BYTES
    local i
    for i in 1 2 3 4 5 6 7; do
        printf 'OPERATOR%d\0\0\0' "$i"
        printf '%b' "\\x$(printf %02x $((90 - i)))\\0\\0\\0"
    done | head -c "$2" >"$1"
    if [ "$2" -gt 112 ]; then head -c $(($2 - 112)) /dev/zero >>"$1"; fi
}
sum_of() { md5sum <"$1" | cut -d' ' -f1; }

# expect_quit WHAT: the game quit normally.
expect_quit() {
    cases=$((cases + 1))
    [ "$RC" = "0" ] || { fail "$1: exit code $RC, expected 0 (stderr: $(grep -v ^ALSA "$work/err" | tail -2 | tr '\n' ' '))"; return 1; }
}

# scores_case WHAT SET-UP CHECK [as-player [ROOT-SET-UP]]: SET-UP and CHECK are shell snippets
# run in the game folder before and after a game quit from the title; ROOT-SET-UP runs after the
# folder has been handed to the player.
scores_case() {
    local prefix=()
    if [ "${4:-}" = as-player ] && [ "$(id -u)" -eq 0 ]; then
        [ ${#player[@]} -gt 0 ] || { echo "skip: $1"; return; }
        prefix=("${player[@]}")
    fi
    fresh
    (cd "$work/game" && eval "$2") || { fail "$1: set-up failed"; return; }
    [ ${#prefix[@]} -gt 0 ] && chown -R nobody "$work/game"
    (cd "$work/game" && eval "${5:-:}")
    quit_from_title "${prefix[@]}"
    expect_quit "$1" || return
    if (cd "$work/game" && eval "$3"); then
        echo "ok: scores.scr $1"
    else
        fail "scores.scr $1: $(cd "$work/game" && stat -c '%A %s %n' scores.scr* 2>&1 | tr '\n' ' ') stderr: $(grep -v ^ALSA "$work/err" | tr '\n' ' ')"
    fi
}

scores_case "missing: the default table is saved" ':' \
    '[ "$(stat -c %s scores.scr)" = 112 ] && grep -q Vantorra scores.scr'
scores_case "empty: loaded as seven empty rows, saved as 112 bytes" ': >scores.scr' \
    '[ "$(stat -c %s scores.scr)" = 112 ] && ! grep -q Vantorra scores.scr'
scores_case "short (one record and a half): the first row kept" 'make_table scores.scr 24' \
    '[ "$(stat -c %s scores.scr)" = 112 ] && [ "$(head -c 9 scores.scr)" = OPERATOR1 ]'
scores_case "long (200 bytes): saved as the 112-byte table" 'make_table scores.scr 200' \
    '[ "$(stat -c %s scores.scr)" = 112 ] && grep -q OPERATOR7 scores.scr'
scores_case "a pipe: start-up goes on, the pipe stays, nothing is written into it" \
    'mkfifo scores.scr' \
    '[ -p scores.scr ] && grep -q "scores.scr is not a regular file" "$work/err" && grep -q "not saved to scores.scr" "$work/err"'
scores_case "a folder: left alone" 'mkdir scores.scr' \
    '[ -d scores.scr ] && grep -q "not saved to scores.scr" "$work/err"'
scores_case "a symbolic link: the table it names is updated, the link stays" \
    'mkdir tables && make_table tables/real.scr 200 && ln -s tables/real.scr scores.scr' \
    '[ -L scores.scr ] && [ "$(stat -c %s tables/real.scr)" = 112 ] && grep -q OPERATOR1 tables/real.scr'
scores_case "read-only: not written, said on standard error" \
    'make_table scores.scr 200 && sum_of scores.scr >../want && chmod 444 scores.scr' \
    '[ "$(sum_of scores.scr)" = "$(cat ../want)" ] && grep -q "scores.scr: it is read-only" "$work/err"' \
    as-player
scores_case "writable, in a read-only folder: written in place" \
    'make_table scores.scr 200' \
    '[ "$(stat -c %s scores.scr)" = 112 ] && grep -q OPERATOR7 scores.scr && [ -z "$(ls | grep "scores.scr.")" ]' \
    as-player 'chmod 555 .'
scores_case "missing, in a read-only folder: the failure is said" ':' \
    '[ ! -e scores.scr ] && grep -q "its folder is not writable" "$work/err"' \
    as-player 'chmod 555 .'

scores_case "a link to track1.map: neither is written, the reason is said" \
    'sum_of track1.map >../want && ln -s track1.map scores.scr' \
    '[ -L scores.scr ] && [ "$(sum_of track1.map)" = "$(cat ../want)" ] && grep -q "links to track1.map, which is not a high-score table" "$work/err"'
scores_case "write-only (chmod 200): not replaced by the built-in table, the reason is said" \
    'make_table scores.scr 112 && sum_of scores.scr >../want && chmod 200 scores.scr' \
    '[ "$(sum_of scores.scr)" = "$(cat ../want)" ] && grep -q "scores.scr: it cannot be read" "$work/err"' \
    as-player
scores_case "111 bytes: row 7 read from what is there, the repair said" 'make_table scores.scr 111' \
    '[ "$(stat -c %s scores.scr)" = 112 ] && grep -q OPERATOR7 scores.scr && grep -q "scores.scr: repaired: row 7 is cut short" "$work/err"'
scores_case "a negative lowest score: a quit from the title adds no rows" \
    'make_table scores.scr 112 && printf "\373\377\377\377" | dd of=scores.scr bs=1 seek=108 conv=notrunc 2>/dev/null && sum_of scores.scr >../want' \
    '[ "$(sum_of scores.scr)" = "$(cat ../want)" ]'
scores_case "copies left by saves cut short: removed, a player's own copy kept" \
    'make_table scores.scr 112 && make_table scores.scr.Ab12Cd 112 && : >scores.scr.9zQ3xP && make_table scores.scr.backup 112' \
    '[ ! -e scores.scr.Ab12Cd ] && [ ! -e scores.scr.9zQ3xP ] && [ -e scores.scr.backup ] && grep -q "removed 2 unfinished copies" "$work/err"'

# A full disk: the game folder on a small file system of its own, filled up (all its blocks, or
# all its inodes), mounted where only the case's processes see it. A campaign of 500 points
# (the test driver at the result screen of track 1) is quit with SIGTERM: the table must hold
# them, rewritten in place, and say so. Needs root for the mount.
full_disk_case() {  # blocks|inodes
    cases=$((cases + 1))
    rm -rf "$work/disk" "$work/disk_result"
    mkdir -p "$work/disk"
    cat >"$work/full_disk.sh" <<'DISK'
set -u
disk=$1 game=$2 driver=$3 fill=$4 trace=$5 result=$6
mount -t tmpfs -o size=64m,nr_inodes=400 tmpfs "$disk" || exit 3
cp -a "$game"/. "$disk"/ && cp "$driver" "$disk"/ && rm -f "$disk/scores.scr" || exit 4
printf 'OLD\0\0\0\0\0\0\0\0\0\036\0\0\0%.0s' 1 2 3 4 5 6 7 >"$disk/scores.scr"
if [ "$fill" = blocks ]; then
    dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
else
    for i in $(seq 1000); do : 2>/dev/null >"$disk/f$i" || break; done
fi
cd "$disk" || exit 4
ZV_STATE_TRACE=$trace ./driver_campaign_end next 500 >"$result.out" 2>"$result.err" &
pid=$!
for _ in $(seq 300); do grep -q "^state 5 " "$trace" 2>/dev/null && break; sleep 0.1; done
sleep 1
kill -TERM "$pid"
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -KILL "$pid" 2>/dev/null
wait "$pid"
echo "rc $?" >"$result"
od -An -c "$disk/scores.scr" | tr -d ' \n' >>"$result"
DISK
    : >"$work/disk_trace"
    unshare -m bash "$work/full_disk.sh" "$work/disk" "$game" "$build/tests/driver_campaign_end" \
        "$1" "$work/disk_trace" "$work/disk_result"
    if ! grep -q "^rc 0" "$work/disk_result" 2>/dev/null; then
        fail "full disk ($1): $(head -1 "$work/disk_result" 2>/dev/null) (stderr: $(tail -2 "$work/disk_result.err" 2>/dev/null | tr '\n' ' '))"
    elif ! grep -q "Player1" "$work/disk_result"; then
        fail "full disk ($1): the 500 points are not in the table: $(tail -2 "$work/disk_result.err" | tr '\n' ' ')"
    elif ! grep -q "its 112 bytes are rewritten in place" "$work/disk_result.err"; then
        fail "full disk ($1): it was not said that the table was rewritten in place"
    else
        echo "ok: full disk ($1): the table rewritten in place with the campaign's points"
    fi
}
if [ "$(id -u)" -eq 0 ] && [ -n "$build" ] && unshare -m true 2>/dev/null; then
    full_disk_case blocks
    full_disk_case inodes
else
    echo "skip: no root or no mount namespace: the full disk cases are not tried"
fi

# Two programs in one folder (a second instance started beside the first): both read the table
# at start-up; each quits with SIGTERM during its campaign (500 and 400 points), in either order.
# The one that quits last keeps the other's entry.
two_programs_case() {  # FIRST-POINTS SECOND-POINTS
    cases=$((cases + 1))
    fresh
    local p pids=() points
    for points in "$1" "$2"; do
        : >"$work/trace_$points"
        (cd "$work/game" && ZV_STATE_TRACE="$work/trace_$points" exec \
            "$build/tests/driver_campaign_end" next "$points" >"$work/out_$points" 2>&1) &
        pids+=($!)
    done
    for points in "$1" "$2"; do
        for _ in $(seq 300); do grep -q "^state 5 " "$work/trace_$points" && break; sleep 0.1; done
    done
    for p in "${pids[@]}"; do
        kill -TERM "$p"
        for _ in $(seq 300); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$p" 2>/dev/null
        wait "$p"
    done
    local rows
    rows=$(od -An -t d4 -j 12 -w16 -v "$work/game/scores.scr" 2>/dev/null | awk '{print $1}' | tr '\n' ' ')
    if [[ " $rows " == *" 500 "* && " $rows " == *" 400 "* ]]; then
        echo "ok: two programs in one folder, quitting in the order $1, $2: both entries kept ($rows)"
    else
        fail "two programs in one folder, quitting in the order $1, $2: the table holds $rows"
    fi
}
if [ -n "$build" ] && [ -x "$build/tests/driver_campaign_end" ]; then
    two_programs_case 500 400
    two_programs_case 400 500
fi

# ---- What each edition needs: ravix_versus plays samples 20 to 27 as well ----
if [ -x "$game/ravix_versus" ] && command -v dat >/dev/null; then
    fresh
    # Allegro's own tool rewrites the file without samples 20 to 27.
    (cd "$work/game" && dat soundz.dat -d "02*" >/dev/null)
    run_game 30 ./ravix_versus
    expect_refusal "ravix_versus, soundz.dat with samples 0 to 19 only" soundz.dat \
        "Error loading sound.dat"
    quit_from_title
    expect_quit "ravix_arcade, soundz.dat with samples 0 to 19 only" &&
        echo "ok: ravix_arcade starts and quits with samples 0 to 19 only"
else
    echo "skip: no ravix_versus or no dat tool: the editions' sample counts are not tried"
fi

# ---- A track cut short: the race cannot start on it, the program goes on and quits ----
if [ -n "$build" ] && [ -x "$build/tests/driver_enter_state" ]; then
    for cut in 5 2000; do
        cases=$((cases + 1))
        fresh
        cp "$build/tests/driver_enter_state" "$work/game/"
        head -c "$cut" "$game/track1.map" >"$work/game/track1.map"
        rm -f "$work/rc"
        (cd "$work/game" && timeout -k 5 90 env PATH=/nonexistent ./driver_enter_state 4 \
            >"$work/out" 2>"$work/err"; echo $? >"$work/rc") &
        pid=$!
        for _ in $(seq 80); do
            [ -s "$work/rc" ] && break
            sleep 1
            [ -n "$(zv_view_window 1)" ] && xdotool keydown Escape sleep 0.3 keyup Escape 2>/dev/null
        done
        wait "$pid" 2>/dev/null
        RC=$(cat "$work/rc" 2>/dev/null || echo none)
        if [ "$RC" = 0 ]; then
            echo "ok: track1.map cut to $cut bytes: no crash, the game quits with 0"
        else
            fail "track1.map cut to $cut bytes: exit code $RC (stderr: $(grep -v ^ALSA "$work/err" | tail -2 | tr '\n' ' '))"
        fi
    done
fi

# ---- Pipes where the game reads files: each is refused like a damaged file, nothing hangs ----
# track2.map a pipe: after track 1 the result screen previews it, then the race refuses it;
# Escape still quits, with the campaign's points saved.
if [ -n "$build" ] && [ -x "$build/tests/driver_campaign_end" ]; then
    cases=$((cases + 1))
    fresh
    rm -f "$work/game/track2.map" && mkfifo "$work/game/track2.map"
    zv_start "$build/tests/driver_campaign_end" next 500
    if ! zv_seek "^state 5 result" 30; then
        fail "track2.map a pipe: no result screen"
    else
        # The next track's race, refused at once: the result screen again.
        for _ in $(seq 30); do
            zv_key a 0.2
            zv_seek "^state 5 result" 3 && break
        done
        for _ in $(seq 20); do
            kill -0 "$ZV_GAME_PID" 2>/dev/null || break
            zv_key Escape 0.3
            sleep 1
        done
        zv_wait_exit 30
        if [ "$ZV_RC" != 0 ] || ! grep -q "^state 8 " "$ZV_TRACE"; then
            fail "track2.map a pipe: exit code $ZV_RC, trace $(tr '\n' '|' <"$ZV_TRACE")"
        elif ! od -An -t d4 -j 12 -w16 -v "$work/game/scores.scr" | grep -qw 500; then
            fail "track2.map a pipe: the campaign's points are not in the table"
        else
            echo "ok: track2.map a pipe: refused after track 1, Escape quits, points saved"
        fi
    fi
    zv_stop_game
fi

# Every track a pipe: the demo of ravix_versus (after 30 idle seconds on the title) refuses its
# track and goes on to "TOP RACERS"; the first SIGTERM then shuts the game down.
if [ -x "$game/ravix_versus" ]; then
    cases=$((cases + 1))
    fresh
    for t in "$work"/game/track*.map; do rm -f "$t" && mkfifo "$t"; done
    zv_start env --default-signal=TERM ./ravix_versus
    if ! zv_seek "^state 4 race" 60 || ! zv_seek "^state 6 high_scores" 60; then
        fail "every track a pipe: the demo did not go on to TOP RACERS: $(tr '\n' '|' <"$ZV_TRACE")"
    else
        kill -TERM "$ZV_GAME_PID"
        zv_wait_exit 30
        if [ "$ZV_RC" = 0 ] && grep -q "^state 8 " "$ZV_TRACE"; then
            echo "ok: every track a pipe: the versus demo refuses it, SIGTERM shuts down"
        else
            fail "every track a pipe: exit code $ZV_RC after SIGTERM"
        fi
    fi
    zv_stop_game
fi

# "patches.dat" (the music's instruments) a pipe, empty, cut or with a sample length bit-flipped:
# the game starts and plays without music, says so, and quits normally.
patch_at=$(grep -obUaP 'GF1PATCH' "$game/patches.dat" | head -1 | cut -d: -f1)
for how in pipe zero half flip; do
    fresh
    f=$work/game/patches.dat
    case $how in
        pipe) rm -f "$f" && mkfifo "$f" ;;
        zero) : >"$f" ;;
        half) head -c $(($(stat -c %s "$game/patches.dat") / 2)) "$game/patches.dat" >"$f" ;;
        # The top byte of the first sample's length (the sample headers follow 239 header bytes).
        flip) printf '\100' | dd of="$f" bs=1 seek=$((patch_at + 239 + 11)) conv=notrunc 2>/dev/null ;;
    esac
    # Without music the sanitizer build reports, at exit, memory allocated inside a sound library
    # that is already unloaded (every frame in an unknown module, none of ours); the game's own
    # memory is checked by the other cases, which run with music.
    quit_from_title env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    expect_quit "patches.dat $how" || continue
    if grep -q "^patches.dat: .*: the game plays without music" "$work/err"; then
        echo "ok: patches.dat $how: $(grep '^patches.dat: ' "$work/err" | head -1)"
    else
        fail "patches.dat $how: nothing said about the music (stderr: $(grep -v ^ALSA "$work/err" | tail -2 | tr '\n' ' '))"
    fi
done

# ---- The error box ends with the game ----
# A data file missing: the box is up (xmessage on the PATH this time); SIGTERM ends the game
# with -1 and closes the box; SIGKILL ends the game and the box goes with it.
for sig in TERM KILL; do
    cases=$((cases + 1))
    fresh
    rm -f "$work/game/race.dat"
    (cd "$work/game" && exec timeout -k 5 60 ./ravix_arcade >"$work/out" 2>"$work/err") &
    runner=$!
    box_pid=
    for _ in $(seq 100); do
        game_pid=$(pgrep -P "$runner" -x ravix_arcade)
        [ -n "$game_pid" ] && box_pid=$(pgrep -P "$game_pid" -x xmessage)
        [ -n "$box_pid" ] && break
        sleep 0.2
    done
    if [ -z "$box_pid" ]; then
        fail "box and $sig: no error box"
        wait "$runner"
        continue
    fi
    kill -s "$sig" "$game_pid"
    wait "$runner"
    RC=$?
    for _ in $(seq 50); do kill -0 "$box_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$box_pid" 2>/dev/null; then
        fail "box and $sig: xmessage is still running after the game ended"
        kill "$box_pid"
    elif [ "$sig" = TERM ] && [ "$RC" != 255 ]; then
        fail "box and TERM: exit code $RC, expected 255"
    else
        echo "ok: the error box and SIG$sig: the game ended ($RC), the box with it"
    fi
done

# ---- Started from another folder: the message says where to start it ----
cases=$((cases + 1))
fresh
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && timeout -k 5 30 env PATH=/nonexistent "$work/game/ravix_arcade" \
    >"$work/out" 2>"$work/err")
RC=$?
if [ "$RC" != 255 ] || ! grep -q "^bigpics.dat: missing" "$work/err"; then
    fail "started from another folder: exit code $RC (stderr: $(tail -2 "$work/err" | tr '\n' ' '))"
elif ! grep -qF "must be started from its game folder, $work/game" "$work/err"; then
    fail "started from another folder: the game folder is not named (stderr: $(tail -2 "$work/err" | tr '\n' ' '))"
else
    echo "ok: started from another folder: $(tail -1 "$work/err")"
fi

# A data file that is a link whose target is gone (an installation taken away): said as such,
# not as a start from another folder.
cases=$((cases + 1))
fresh
ln -sf "$work/gone/bigpics.dat" "$work/game/bigpics.dat"
(cd "$work/game" && timeout -k 5 30 env PATH=/nonexistent ./ravix_arcade >"$work/out" 2>"$work/err")
RC=$?
if [ "$RC" != 255 ] || ! grep -qF "bigpics.dat in $work/game links to $work/gone/bigpics.dat, which is missing" "$work/err"; then
    fail "a link to a file that is gone: exit code $RC (stderr: $(tail -2 "$work/err" | tr '\n' ' '))"
elif grep -q "must be started from its game folder" "$work/err"; then
    fail "a link to a file that is gone: told to start from another folder"
else
    echo "ok: a link to a file that is gone: $(tail -1 "$work/err")"
fi

echo "$cases cases, $failures failed"
[ "$failures" -eq 0 ]
