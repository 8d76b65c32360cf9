#!/usr/bin/env bash
# The installed game as a player meets it. The install rules put the game into a scratch root
# (cmake --install with DESTDIR; or, with a Debian package as third argument, dpkg --root), and
# copies of its launchers are pointed at that root instead of /usr. Each launcher starts its program in a window with a
# scratch HOME: the title shows, Escape quits, and "scores.scr" is in the player's own game
# folder, beside links to every installed file; both programs share that folder. Leftovers of
# an older version are tidied, a player's own files kept. A damaged or unwritable game folder,
# or no HOME, gives a clear message and exit code 1. Nothing under the installed folders is ever
# written; with a package, removing it leaves nothing but the player's folders.
#   test_installed_launchers.sh GAME_DIR BUILD_DIR [PACKAGE.deb]
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
zv_begin "$1" "$2"
deb=${3:-}
root=$work/root
programs="ravix_arcade ravix_versus"

if [ -z "$deb" ]; then
    DESTDIR=$root cmake --install "$ZV_BUILD" --prefix /usr >"$work/install.txt" 2>&1 ||
        zv_fail "cmake --install: $(tail -3 "$work/install.txt" | tr '\n' '|')"
else
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    : >"$root/var/lib/dpkg/status"
    # The scratch root has no other packages: the dependencies are the real system's.
    dpkg --root="$root" --force-not-root --force-depends --log=/dev/null -i "$deb" \
        >"$work/install.txt" 2>&1 || zv_fail "dpkg -i: $(tail -3 "$work/install.txt" | tr '\n' '|')"
fi
bin=$work/bin
mkdir -p "$bin"
for p in $programs; do
    sed "s|^prefix='/usr'\$|prefix='$root/usr'|" "$root/usr/games/$p" >"$bin/$p"
    grep -qxF "prefix='$root/usr'" "$bin/$p" || zv_fail "the launcher $p has no line prefix='/usr'"
    chmod 755 "$bin/$p"
done
shared=$root/usr/share/games/zoomvale
[ -f "$shared/bigpics.dat" ] && [ -f "$shared/track1.map" ] || zv_fail "nothing installed in $shared"
# The failure rows run a launcher as another user: the scratch folders must be open to him.
chmod 755 "$work"

# snapshot: every installed path with its kind, mode, size, link target, time and contents.
snapshot() {
    (cd "$root" && find usr -printf '%p %y %m %s %l %T@\n' | sort &&
        find usr -type f -exec md5sum {} + | sort)
}
snapshot >"$work/s/installed.before"

many_colours() { [ "$(zv_colours "$1")" -gt 8 ]; }

# play PROGRAM FOLDER ENV...: the launcher, with the environment given, in a window: the
# installed program runs in FOLDER and shows its title; Escape quits with exit code 0.
play() {
    local program=$1 folder=$2 cwd exe
    shift 2
    zv_start env -u XDG_DATA_HOME "$@" "$bin/$program"
    zv_wait_state title
    # The launcher replaced itself with the program (exec), so the game has its process.
    cwd=$(readlink "/proc/$ZV_GAME_PID/cwd")
    exe=$(readlink "/proc/$ZV_GAME_PID/exe")
    [ "$cwd" = "$folder" ] || zv_fail "$program runs in $cwd, not in $folder"
    [ "$exe" = "$root/usr/lib/games/zoomvale/$program" ] || zv_fail "the program running is $exe"
    zv_shot_until "$work/${program}_title.png" many_colours
    zv_key_until Escape state shut_down
    zv_wait_exit
    [ "$ZV_RC" -eq 0 ] || zv_fail "$program: exit code $ZV_RC after Escape ($(zv_output))"
}

# game_folder FOLDER: scores.scr written there (112 bytes) and a link to every installed file.
game_folder() {
    local f
    [ -f "$1/scores.scr" ] && [ ! -L "$1/scores.scr" ] &&
        [ "$(stat -c %s "$1/scores.scr")" = 112 ] || zv_fail "no scores.scr of 112 bytes in $1"
    for f in "$shared"/*; do
        [ "$(readlink "$1/${f##*/}")" = "$f" ] || [ "${f##*/}" = "${own:-}" ] ||
            zv_fail "$1/${f##*/} is not a link to $f"
    done
}

# First start of each program: the folder is made under HOME, then found again.
home=$work/home
mkdir -p "$home"
folder=$home/.local/share/zoomvale
play ravix_arcade "$folder" HOME="$home"
game_folder "$folder"
echo "ok: ravix_arcade made $folder: scores.scr and $(find "$folder" -type l | wc -l) links"

# Leftovers of an older version and files of the player's own, then ravix_versus in the same
# folder (a relative XDG_DATA_HOME does not count). The table gets a name of its own and an old
# time: the game must read it and write it back unchanged, having entered no points.
ln -s "$shared/track99.map" "$folder/track99.map"
ln -sf /nonexistent/bigpics.dat "$folder/bigpics.dat"
own=track20.map
rm "$folder/$own"
cp "$shared/$own" "$folder/$own"
echo "my notes" >"$folder/notes.txt"
printf 'Launcher\0' | dd of="$folder/scores.scr" bs=1 conv=notrunc status=none
touch -d 2001-01-01 "$folder/scores.scr"
scores_before=$(md5sum <"$folder/scores.scr")
play ravix_versus "$folder" HOME="$home" XDG_DATA_HOME=relative/folder
game_folder "$folder"
[ "$(stat -c %Y "$folder/scores.scr")" -gt 978307200 ] ||
    zv_fail "ravix_versus did not write the shared scores.scr"
[ "$(md5sum <"$folder/scores.scr")" = "$scores_before" ] ||
    zv_fail "ravix_versus did not keep the table ravix_arcade wrote"
[ -L "$folder/track99.map" ] && zv_fail "the link to a file no longer installed is still there"
[ -f "$folder/$own" ] && [ ! -L "$folder/$own" ] || zv_fail "the player's own $own was replaced"
[ "$(cat "$folder/notes.txt")" = "my notes" ] || zv_fail "the player's notes.txt was touched"
echo "ok: ravix_versus shares the folder and its table, renews a wrong link, drops a stale one," \
    "keeps the player's own files"
own=

# XDG_DATA_HOME, when absolute, holds the folder.
play ravix_arcade "$work/xdg/zoomvale" HOME="$work/home2" XDG_DATA_HOME="$work/xdg"
game_folder "$work/xdg/zoomvale"
[ -e "$work/home2" ] && zv_fail "with XDG_DATA_HOME set, the launcher still made $work/home2"
echo "ok: XDG_DATA_HOME=$work/xdg -> $work/xdg/zoomvale"

# The installed program run straight from another folder (not by its launcher) finds no data
# files there: its message names the launcher to start it with. No xmessage on the PATH, so the
# box's text goes to standard output.
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" && timeout -k 5 30 env PATH=/nonexistent \
    "$root/usr/lib/games/zoomvale/ravix_versus" >"$work/out" 2>"$work/err")
rc=$?
[ "$rc" -eq 255 ] && grep -q "^bigpics.dat: missing" "$work/err" ||
    zv_fail "the program run straight: exit code $rc ($(tail -2 "$work/err" | tr '\n' ' '))"
grep -qF "start it with $root/usr/games/ravix_versus, which starts it in your own game folder" \
    "$work/err" || zv_fail "the program run straight does not name its launcher: $(tail -1 "$work/err")"
echo "ok: the program run straight from another folder: $(tail -1 "$work/err")"

# Failures: the launcher run straight, without a display, so its message goes to stderr only.
# fails NAME CODE MESSAGE ENV...: exits with CODE and says MESSAGE (a fixed string).
fails() {
    local name=$1 code=$2 message=$3 rc
    shift 3
    env -u DISPLAY -u XDG_DATA_HOME "$@" >"$work/fail.txt" 2>&1
    rc=$?
    [ "$rc" -eq "$code" ] || zv_fail "$name: exit code $rc, expected $code ($(cat "$work/fail.txt"))"
    grep -qF -- "$message" "$work/fail.txt" ||
        zv_fail "$name: the message is '$(cat "$work/fail.txt")', expected '$message'"
    echo "ok: $name -> $(head -1 "$work/fail.txt")"
}

f=$work/failing
mkdir -p "$f/file/share" "$f/dir/share/zoomvale/scores.scr" "$f/link/share/zoomvale" \
    "$f/locked/share/zoomvale"
touch "$f/file/share/zoomvale"
ln -s "$shared/bigpics.dat" "$f/link/share/zoomvale/scores.scr"
chmod 555 "$f/locked/share/zoomvale"
# As root every folder is writable: the locked folder is tried as nobody.
as_player=()
[ "$(id -u)" -eq 0 ] && as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups --)

fails "the folder is a file" 1 "is in the way of your game folder" \
    XDG_DATA_HOME="$f/file/share" "$bin/ravix_arcade"
fails "scores.scr is a folder" 1 "scores.scr is damaged: it is not a plain file" \
    XDG_DATA_HOME="$f/dir/share" "$bin/ravix_versus"
fails "scores.scr is a link" 1 "scores.scr is damaged: it is not a plain file" \
    XDG_DATA_HOME="$f/link/share" "$bin/ravix_arcade"
fails "the folder cannot be written" 1 "cannot write in your game folder" \
    XDG_DATA_HOME="$f/locked/share" HOME="$f" "${as_player[@]}" "$bin/ravix_arcade"
fails "no HOME" 1 "HOME is not set to a folder" -u HOME "$bin/ravix_arcade"
fails "a relative HOME" 1 "HOME is not set to a folder" HOME=relative "$bin/ravix_versus"
fails "an argument" 2 "takes no options" HOME="$home" "$bin/ravix_arcade" --help
[ -e "$f/locked/share/zoomvale/bigpics.dat" ] && zv_fail "links were made in the locked folder"

# Started from the desktop's menu (no terminal, a display) the message shows in a window.
(env -u XDG_DATA_HOME XDG_DATA_HOME="$f/file/share" "$bin/ravix_arcade" >/dev/null 2>&1 </dev/null
    echo $? >"$work/rc") &
box=$(zv_wait_window xmessage 30) || zv_fail "no message window for a launcher without a terminal"
for pid in $(pgrep -x xmessage); do tr '\0\n' '  ' <"/proc/$pid/cmdline"; echo; done | tr -s ' ' |
    grep -qF "is in the way of your game folder" || zv_fail "the message window does not say what is wrong"
timeout 30 import -window "$box" "$work/message.png" 2>/dev/null
xdotool key --window "$box" Return 2>/dev/null
for _ in $(seq 100); do [ -s "$work/rc" ] && break; sleep 0.1; done
[ "$(cat "$work/rc" 2>/dev/null)" = 1 ] || zv_fail "after the message window: exit code $(cat "$work/rc")"
echo "ok: without a terminal the message shows in a window"

snapshot >"$work/s/installed.after"
diff "$work/s/installed.before" "$work/s/installed.after" >"$work/installed_diff.txt" ||
    zv_fail "the installed files changed: $(head -5 "$work/installed_diff.txt" | tr '\n' '|')"
echo "ok: nothing under $root/usr was written"

if [ -n "$deb" ]; then
    dpkg --root="$root" --force-not-root --log=/dev/null --purge zoomvale >>"$work/install.txt" 2>&1 ||
        zv_fail "dpkg --purge: $(tail -3 "$work/install.txt" | tr '\n' '|')"
    left=$(cd "$root" && find . -mindepth 1 -not -path './var/lib/dpkg*' -not -path ./var/lib \
        -not -path ./var)
    [ -z "$left" ] || zv_fail "removing the package left: $(echo "$left" | head -5 | tr '\n' ' ')"
    [ -f "$folder/scores.scr" ] && [ -f "$work/xdg/zoomvale/scores.scr" ] ||
        zv_fail "removing the package took the players' tables"
    echo "ok: removing the package leaves only the players' folders"
fi
