#!/usr/bin/env bash
# Thirty visits to the title in a real window, with a sound device (ALSA's null device, set up by
# a .asoundrc in a HOME made for the test), the music on and the program held to 20 open files
# (prlimit): F2 opens the operator menu and Escape returns to the title, whose entry plays the
# title music again. The open file descriptors (/proc/PID/fd) are counted after every visit and
# must not grow: the music's instruments used to leave "patches.dat" open once per visit, and
# the game died once the limit was reached (after about 18 hours of attract mode at the usual
# limit of 1024). Then one attract cycle (the demo race and "TOP RACERS") and the count again.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$@"

mkdir -p "$work/home"
cat >"$work/home/.asoundrc" <<'ASOUND'
pcm.!default { type plug  slave { pcm "null" } }
ASOUND

visits=30
# ALSA's null-device plugins leave 8 bytes that the leak check finds at exit, in a library ALSA
# has already unloaded, so no suppression can name it: this run goes without the leak check.
zv_start env HOME="$work/home" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    prlimit --nofile=20 ./ravix_arcade
zv_wait_state title
grep -q "Error setting up Sound" "$work/out.txt" && zv_fail "no sound device: $(zv_output)"

# fds: the program's open file descriptors.
fds() { ls "/proc/$ZV_GAME_PID/fd" 2>/dev/null | wc -l; }

counts=()
for i in $(seq "$visits"); do
    zv_key_until F2 state operator_menu
    zv_key_until Escape state title
    # The title's entry (data files, music) is done once its first picture has given way.
    zv_wait_event title_second_picture 60
    counts+=("$(fds)")
done
echo "open file descriptors after each of $visits visits: ${counts[*]}"
for c in "${counts[@]}"; do
    [ "$c" -eq "${counts[0]}" ] || zv_fail "the open files grew over the visits: ${counts[*]}"
done
ls -l "/proc/$ZV_GAME_PID/fd" >"$work/fds.txt" 2>&1

# One attract cycle: the demo race after 30 idle seconds, its table, the title again.
zv_wait_state race 60
zv_wait_state high_scores 180
zv_wait_state title 60
zv_wait_event title_second_picture 60
after=$(fds)
[ "$after" -eq "${counts[0]}" ] || zv_fail "after an attract cycle $after open files, not ${counts[0]}"
echo "ok: $visits title visits and an attract cycle, ${counts[0]} open files throughout"
zv_quit
[ "$ZV_RC" -eq 0 ] || zv_fail "exit code $ZV_RC"
