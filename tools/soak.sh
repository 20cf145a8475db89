#!/bin/sh
# Plays computer-only games through tallowmere --simulate in the build with
# AddressSanitizer and UndefinedBehaviorSanitizer, each game from its own
# seed. Any sanitizer report, crash, message on standard error or game that
# does not play all its rounds stops the soak with an error.
#   tools/soak.sh [--one-process] [--players N] [--rounds R] GAMES [SEED]
# By default each game runs as a process of its own, from two to eight
# players in turn. With --one-process all games run in one process (eight
# players unless --players says otherwise), which prints the process's peak
# memory after each game; from ten games on, the soak also fails when that
# peak still grows after the tenth game by more than 1 % (at least 256 KB).
# R is 3 unless given; SEED is the first game's seed, 1 unless given. The
# build folder is build-sanitize (as in tools/test.sh) unless
# TALLOWMERE_SOAK_BUILD names another; TALLOWMERE_JOBS limits the build's
# parallel jobs (all processors by default).
set -eu
cd "$(dirname "$0")/.."

usage() {
    echo "usage: tools/soak.sh [--one-process] [--players N] [--rounds R] GAMES [SEED]" >&2
    exit 64
}

isCount() {
    case "$1" in
        '' | *[!0-9]*) return 1 ;;
    esac
}

oneProcess=0
players=""
rounds=3
while [ "$#" -gt 0 ]; do
    case "$1" in
        --one-process) oneProcess=1 ;;
        --players)
            [ "$#" -ge 2 ] || usage
            players="$2"
            shift
            ;;
        --rounds)
            [ "$#" -ge 2 ] || usage
            rounds="$2"
            shift
            ;;
        --*) usage ;;
        *) break ;;
    esac
    shift
done
if [ "$#" -lt 1 ] || [ "$#" -gt 2 ]; then
    usage
fi
games="$1"
seed="${2:-1}"
for number in "$games" "$seed" "$rounds" ${players:+"$players"}; do
    isCount "$number" || usage
done
if [ -n "$players" ] && { [ "$players" -lt 2 ] || [ "$players" -gt 8 ]; }; then
    echo "tools/soak.sh: --players takes 2 to 8" >&2
    exit 64
fi
if [ "$games" -lt 1 ] || [ "$rounds" -lt 1 ]; then
    usage
fi

build="${TALLOWMERE_SOAK_BUILD:-build-sanitize}"
data="$PWD/data"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTALLOWMERE_SANITIZE=ON \
    -DTALLOWMERE_DATA_DIR="$data" >/dev/null
cmake --build "$build" -j "${TALLOWMERE_JOBS:-$(nproc)}" --target tallowmere

# AddressSanitizer keeps freed memory aside to catch late uses of it; with its
# default quarantine of 256 MB that store alone makes the peak grow for a
# hundred games. A small one still catches a use soon after the free, and lets
# the peak show what the game itself holds.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:quarantine_size_mb=1"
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

# Plays games through one process, printing each game's line as it comes;
# fails on a nonzero status or anything written to standard error.
simulate() {
    description="$1"
    shift
    {
        status=0
        (cd "$folder" && "$program" --simulate "$@" 2>"$folder/games.err") || status=$?
        echo "$status" >"$folder/status"
    } | tee -a "$folder/games.out"
    if [ "$(cat "$folder/status")" -ne 0 ] || [ -s "$folder/games.err" ]; then
        cat "$folder/games.err" >&2
        echo "Soak: $description ended with status $(cat "$folder/status") and the messages above" >&2
        exit 1
    fi
}

start=$(date +%s)
: >"$folder/games.out"
if [ "$oneProcess" -eq 1 ]; then
    players="${players:-8}"
    simulate "$games games of $players players in one process" --players "$players" \
        --rounds "$rounds" --games "$games" --seed "$seed"
else
    game=0
    while [ "$game" -lt "$games" ]; do
        gamePlayers="${players:-$((2 + game % 7))}"
        gameSeed=$((seed + game))
        simulate "game $((game + 1)) ($gamePlayers players, seed $gameSeed)" \
            --players "$gamePlayers" --rounds "$rounds" --seed "$gameSeed"
        game=$((game + 1))
    done
fi
seconds=$(($(date +%s) - start))

# Every game played all its rounds; the round limit is the only thing that
# cuts a round short, and those rounds are counted. In one process the peak
# memory after the tenth game must stay where it was then.
awk -v games="$games" -v rounds="$rounds" -v oneProcess="$oneProcess" -v seconds="$seconds" '
    /^game [0-9]+ seed [0-9]+: / {
        played += 1
        if ($5 != rounds) {
            printf "Soak: game %d played %s rounds of %d\n", played, $5, rounds > "/dev/stderr"
            failed = 1
        }
        cutShort += $7
        if (match($0, /peak memory [0-9]+ KB/)) {
            split(substr($0, RSTART, RLENGTH), words, " ")
            peak[played] = words[3]
        }
    }
    END {
        if (played != games) {
            printf "Soak: %d games of %d reported\n", played, games > "/dev/stderr"
            exit 1
        }
        printf "Soak: %d games of %d rounds in %d s; %d rounds cut short at the round limit\n",
            games, rounds, seconds, cutShort
        if (oneProcess == 1) {
            line = "Soak: peak memory"
            n = split("1 10 50 " games, at, " ")
            for (i = 1; i <= n; ++i) {
                if (at[i] <= games && !(at[i] in shown)) {
                    shown[at[i]] = 1
                    line = line sprintf(" %d KB at game %d,", peak[at[i]], at[i])
                }
            }
            print substr(line, 1, length(line) - 1)
            if (games >= 10) {
                allowed = peak[10] / 100
                if (allowed < 256) {
                    allowed = 256
                }
                growth = peak[games] - peak[10]
                if (growth > allowed) {
                    printf "Soak: peak memory grew by %d KB after game 10 (at most %d KB allowed)\n",
                        growth, allowed > "/dev/stderr"
                    failed = 1
                } else {
                    printf "Soak: peak memory flat from game 10 on (%+d KB by game %d)\n", growth, games
                }
            }
        }
        if (!failed) {
            print "Soak: no fault"
        }
        exit failed
    }
' "$folder/games.out"
