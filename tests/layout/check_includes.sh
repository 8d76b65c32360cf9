#!/usr/bin/env bash
# The include graph points one way: engine <- race <- front end (arcade/) <- programs (versus/ and
# each main). The build already refuses a back-edge (each library sees only its own layer's
# include root); this check also reads every header, including those no source of its own layer
# includes, and keeps the headers the build-time tools share free of Allegro.
#   check_includes.sh SOURCE_DIR
set -u
root=$1
status=0
allowed() {  # folder -> the folders it may include
    case $1 in
        engine) echo "engine" ;;
        race) echo "engine race" ;;
        arcade) echo "engine race arcade" ;;
        versus) echo "engine race arcade versus" ;;
    esac
}
for folder in engine race arcade versus; do
    [ -d "$root/$folder" ] || continue
    ok=$(allowed "$folder")
    while IFS=: read -r file line target; do
        dir=${target%%/*}
        case " $ok " in
            *" $dir "*) ;;
            *)
                echo "$file:$line: $folder/ may not include $target"
                status=1
                ;;
        esac
    done < <(cd "$root" && grep -nHoE '^#include "[a-z_]+/[^"]+"' "$folder"/*.h "$folder"/*.cpp 2>/dev/null |
        sed -E 's/#include "(.*)"/\1/')
done
# Shared with the tools, which do not build against Allegro.
for header in engine/data_index.h engine/tile_plan.h engine/game_states.h engine/percentile.h; do
    if grep -qE '^#include[[:space:]]*[<"]allegro' "$root/$header"; then
        echo "$header: must not include Allegro (the build-time tools share it)"
        status=1
    fi
    if grep -E '^#include "' "$root/$header" | grep -vqE '"engine/(data_index|tile_plan|game_states|percentile)\.h"'; then
        echo "$header: may include only the other Allegro-free headers"
        status=1
    fi
done
[ $status -eq 0 ] && echo "includes point engine <- race <- arcade <- versus"
exit $status
