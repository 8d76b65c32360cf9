#!/usr/bin/env bash
# Checks a Debian package of the game, as scripts/package.sh --check runs it: lintian finds no
# error and no warning; the package holds exactly the expected files, its dependencies were found
# by dpkg-shlibdeps and its version is its changelog's; the desktop entries are valid and name
# installed launchers and icons. Then the package is installed into a scratch root and both
# launchers are played in a window and removed again (tests/xvfb/test_installed_launchers.sh).
#   check_package.sh PACKAGE.deb BUILD_DIR
set -u
deb=$(realpath "$1")
build=$(realpath "$2")
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Lintian: errors and warnings fail; the info tags are shown for the record.
lintian --display-info --pedantic "$deb" >"$work/lintian.txt" 2>&1
grep -v '^N:' "$work/lintian.txt" | grep -v 'running with root privileges'
if grep -q '^[EW]:' "$work/lintian.txt"; then fail "lintian reports errors or warnings"; fi
echo "ok: lintian: no errors, no warnings"

# The files, exactly.
expected() {
    local p s
    echo usr/games/ravix_arcade
    echo usr/games/ravix_versus
    for p in ravix_arcade ravix_versus patches.dat; do echo "usr/lib/games/zoomvale/$p"; done
    for p in bigpics track race music soundz patches; do echo "usr/share/games/zoomvale/$p.dat"; done
    for p in "$source"/data/tracks/track*.trk; do
        p=${p##*/}
        echo "usr/share/games/zoomvale/${p%.trk}.map"
    done
    for p in ravix_arcade ravix_versus; do
        echo "usr/share/applications/$p.desktop"
        echo "usr/share/man/man6/$p.6.gz"
        for s in 32 48 64 128 256; do echo "usr/share/icons/hicolor/${s}x$s/apps/$p.png"; done
    done
    echo usr/share/doc/zoomvale/copyright
    echo usr/share/doc/zoomvale/changelog.gz
}
expected | sort >"$work/expected.txt"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort >"$work/files.txt"
diff "$work/expected.txt" "$work/files.txt" >"$work/files.diff" ||
    fail "the package's files differ from the expected ones (< missing, > extra):" \
        "$(tr '\n' ' ' <"$work/files.diff")"
echo "ok: $(wc -l <"$work/files.txt") files, as expected"

dpkg-deb -x "$deb" "$work/root"
r=$work/root
for p in ravix_arcade ravix_versus; do
    [ -x "$r/usr/games/$p" ] && [ -x "$r/usr/lib/games/zoomvale/$p" ] ||
        fail "$p: the launcher or the program is not executable"
done
[ -f "$r/usr/lib/games/zoomvale/patches.dat" ] || fail "the link to patches.dat beside the programs is broken"
[ "$(readlink "$r/usr/lib/games/zoomvale/patches.dat")" = ../../../share/games/zoomvale/patches.dat ] ||
    fail "patches.dat beside the programs is not a relative link to the shared one"

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
for need in "liballegro4.4 (>=" "libc6 (>=" "libstdc++6 (>=" "libasound2"; do
    case ", $depends" in
    *", $need"*) ;;
    *) fail "Depends lacks $need: $depends" ;;
    esac
done
[ "$(field Section)" = games ] || fail "the section is $(field Section), not games"
changelog_version=$(zcat "$r/usr/share/doc/zoomvale/changelog.gz" | dpkg-parsechangelog -l - -S Version)
[ "$(field Version)" = "$changelog_version" ] ||
    fail "the package is version $(field Version), its changelog's last entry $changelog_version"
echo "ok: Depends: $depends; version $changelog_version"

# The desktop entries: valid, and what they start and show is in the package.
for p in ravix_arcade ravix_versus; do
    entry=$r/usr/share/applications/$p.desktop
    desktop-file-validate "$entry" || fail "$p.desktop is not valid"
    grep -qx "Exec=/usr/games/$p" "$entry" || fail "$p.desktop does not start /usr/games/$p"
    grep -qx "Icon=$p" "$entry" || fail "$p.desktop does not show the icon $p"
    grep -qx "Categories=Game;ArcadeGame;" "$entry" || fail "$p.desktop is not in Game;ArcadeGame;"
done
for icon in "$r"/usr/share/icons/hicolor/*/apps/*.png; do
    size=${icon#"$r"/usr/share/icons/hicolor/}
    size=${size%%/*}
    [ "$(identify -format '%wx%h' "$icon")" = "$size" ] || fail "${icon#"$r"} is not $size"
done
echo "ok: desktop entries valid; icons in $(ls "$r/usr/share/icons/hicolor" | tr '\n' ' ')"

bash "$source/tests/xvfb/test_installed_launchers.sh" "$build/game" "$build" "$deb"
