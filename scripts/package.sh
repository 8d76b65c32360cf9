#!/usr/bin/env bash
# Makes the Debian package of the game, build/package/zoomvale_VERSION_ARCH.deb:
#   scripts/package.sh           the normal set-up first (packages, build, data), then CPack
#   scripts/package.sh --check   the same, then the package's tests: lintian, its files and
#                                fields, installed into a scratch root and played in a window
#                                with both launchers, removed again (tests/package/)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
case "${1:-}" in
    "" | --check) ;;
    *)
        echo "usage: $0 [--check]" >&2
        exit 2
        ;;
esac

"$root/scripts/setup.sh" build
rm -f "$root"/build/package/zoomvale_*.deb
(cd "$root/build" && cpack -G DEB >/dev/null)
deb=$(ls "$root"/build/package/zoomvale_*.deb)
echo "Made $deb ($(du -k "$deb" | cut -f1) kB)"

if [ "${1:-}" = --check ]; then
    bash "$root/tests/package/check_package.sh" "$deb" "$root/build"
    echo "The package passed its checks."
fi
