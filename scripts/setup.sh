#!/usr/bin/env bash
# Sets Zoomvale up on Debian 12 and then plays or tests it:
#   scripts/setup.sh play [versus]
#                           install what is missing, build, make the data, start ravix_arcade
#                           (or ravix_versus, the two-player edition)
#   scripts/setup.sh test   install what is missing, build, make the data, run the whole test
#                           suite twice: a normal build, then one with ASan and UBSan
#   scripts/setup.sh build  only install and build
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)

install_packages() {
    local missing=() line pkg
    while IFS= read -r line || [ -n "$line" ]; do
        pkg=${line%%#*}
        pkg=${pkg//[[:space:]]/}
        [ -z "$pkg" ] && continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$pkg")
    done <"$root/scripts/packages.txt"
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
}

# Two tests per core: the window tests spend most of their time waiting on the game, and they
# are written to pass on a busy machine.
run_suite() {
    local dir=$1
    (cd "$dir" && ctest --output-on-failure -j"$((jobs * 2))")
}

install_packages
build "$root/build"

case "$mode" in
    play)
        cd "$root/build/game"
        case "${2:-arcade}" in
            arcade) exec ./ravix_arcade ;;
            versus) exec ./ravix_versus ;;
            *)
                echo "usage: $0 play [arcade|versus]" >&2
                exit 2
                ;;
        esac
        ;;
    test)
        run_suite "$root/build"
        # Allegro keeps some memory until the process ends; only its own leaks are forgiven.
        export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0"
        export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
        build "$root/build-sanitize" -DZV_SANITIZE=ON
        run_suite "$root/build-sanitize"
        echo "All tests passed (normal and sanitizer builds)."
        ;;
    build) ;;
    *)
        echo "usage: $0 [play|test|build]" >&2
        exit 2
        ;;
esac
