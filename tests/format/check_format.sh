#!/usr/bin/env bash
# Every C and C++ source of the project keeps the repository's .clang-format: clang-format
# --dry-run -Werror over each .cpp, .h and .c outside the build and scratch folders, naming the
# files that drift. `clang-format -i FILE` formats one.
#   check_format.sh SOURCE_DIR
set -u
root=$1
if ! command -v clang-format >/dev/null; then
    echo "clang-format is not installed (scripts/packages.txt lists it)"
    exit 1
fi
cd "$root" || exit 1
mapfile -d '' files < <(find . -mindepth 1 \
    \( -name '.*' -o -name 'build*' -o -name Testing -o -path ./tmp -o -path ./scratch \) -prune \
    -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print0 | sort -z)
if [ ${#files[@]} -eq 0 ]; then
    echo "no sources found under $root"
    exit 1
fi
report=$(clang-format --style=file --dry-run -Werror "${files[@]}" 2>&1)
if [ $? -ne 0 ]; then
    echo "$report" | grep -oE '^\./[^:]+' | sort -u | sed 's/^\.\///; s/$/: differs from .clang-format/'
    echo "$report" | head -40
    exit 1
fi
echo "${#files[@]} sources keep .clang-format ($(clang-format --version))"
