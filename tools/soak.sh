#!/bin/sh
# Plays computer-only games through tallowmere --simulate in the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, from two to eight players
# in turn, each game from its own seed. Any sanitizer report, crash or game
# that does not finish stops the soak with an error.
#   tools/soak.sh GAMES [SEED]   SEED of the first game, 1 by default
# The build folder is build-sanitize (as in tools/test.sh) unless
# TALLOWMERE_SOAK_BUILD names another.
set -eu
cd "$(dirname "$0")/.."

if [ "$#" -lt 1 ] || [ "$#" -gt 2 ]; then
    echo "usage: tools/soak.sh GAMES [SEED]" >&2
    exit 64
fi
games="$1"
seed="${2:-1}"
for number in "$games" "$seed"; do
    case "$number" in
        '' | *[!0-9]*)
            echo "usage: tools/soak.sh GAMES [SEED]" >&2
            exit 64
            ;;
    esac
done

build="${TALLOWMERE_SOAK_BUILD:-build-sanitize}"
data="$PWD/data"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTALLOWMERE_SANITIZE=ON \
    -DTALLOWMERE_DATA_DIR="$data" >/dev/null
cmake --build "$build" -j "$(nproc)" --target tallowmere

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TALLOWMERE_NO_DIALOG=1
# The simulation opens no window and no sound device.
unset DISPLAY WAYLAND_DISPLAY

# The games run in a folder of their own, on the shipped settings.
folder=$(mktemp -d "${TMPDIR:-/tmp}/tallowmere-soak-XXXXXX")
trap 'rm -rf "$folder"' EXIT
mkdir "$folder/conf"
cp conf/options.ini "$folder/conf/"
ln -s "$data" "$folder/data"
program="$PWD/$build/tallowmere"

game=0
while [ "$game" -lt "$games" ]; do
    players=$((2 + game % 7))
    gameSeed=$((seed + game))
    if ! (cd "$folder" && "$program" --simulate --players "$players" --rounds 3 \
        --seed "$gameSeed" >"$folder/game.out" 2>"$folder/game.err"); then
        cat "$folder/game.err" >&2
        echo "Soak: game $((game + 1)) ($players players, seed $gameSeed) failed" >&2
        exit 1
    fi
    if [ -s "$folder/game.err" ]; then
        cat "$folder/game.err" >&2
        echo "Soak: game $((game + 1)) ($players players, seed $gameSeed) reported on standard error" >&2
        exit 1
    fi
    cat "$folder/game.out"
    game=$((game + 1))
done
echo "Soak: $games games without a fault"
