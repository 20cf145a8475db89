#!/bin/sh
# Builds the fuzz targets with clang and libFuzzer in build-fuzz and runs each
# in turn, starting from its seeds (the game's shipped and generated files,
# tests/fuzz/seeds) and from every earlier finding (tests/fuzz/regressions).
#   tools/fuzz.sh SECONDS        fuzzes each target for that many seconds
#   tools/fuzz.sh --runs COUNT   tries that many inputs on each target
# A finding stops the script with an error; its input is kept in
# build-fuzz/findings, to be added under tests/fuzz/regressions/<target>/
# once its fault is mended. TALLOWMERE_JOBS limits the build's parallel jobs
# (all processors by default).
set -eu
cd "$(dirname "$0")/.."

usage() {
    echo "usage: tools/fuzz.sh SECONDS | tools/fuzz.sh --runs COUNT" >&2
    exit 64
}

if [ "$#" -eq 1 ]; then
    limit="-max_total_time=$1"
    count="$1"
elif [ "$#" -eq 2 ] && [ "$1" = "--runs" ]; then
    limit="-runs=$2"
    count="$2"
else
    usage
fi
case "$count" in
    '' | *[!0-9]*) usage ;;
esac

build=build-fuzz
# Warnings fail this build too: it is the only one clang compiles, and clang
# warns of things g++ does not.
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLOWMERE_FUZZ=ON -DTALLOWMERE_WERROR=ON \
    -DTALLOWMERE_DATA_DIR="$PWD/$build/data" >/dev/null
cmake --build "$build" -j "${TALLOWMERE_JOBS:-$(nproc)}"

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The recordings are also loaded into a real sound device: its silent output.
export ALSOFT_DRIVERS=null
# The targets are the build's own list (tests/fuzz/CMakeLists.txt).
targets=$(cat "$build/tests/fuzz/targets.txt")
if [ -z "$targets" ]; then
    echo "No fuzz targets listed in $build/tests/fuzz/targets.txt" >&2
    exit 1
fi
mkdir -p "$build/findings"
for target in $targets; do
    corpus="$build/corpus/$target"
    mkdir -p "$corpus"
    while IFS= read -r seed; do
        if [ -d "$seed" ]; then
            cp "$seed"/* "$corpus"/ 2>/dev/null || true
        elif [ -n "$seed" ]; then
            cp "$seed" "$corpus"/
        fi
    done <"$build/tests/fuzz/$target.seeds"
    if [ -d "tests/fuzz/regressions/$target" ]; then
        cp "tests/fuzz/regressions/$target"/* "$corpus"/ 2>/dev/null || true
    fi
    echo "Fuzzing $target ($limit)"
    "$build/tests/fuzz/fuzz_$target" "$limit" -rss_limit_mb=2048 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$build/findings/$target-" "$corpus" 2>"$build/fuzz-$target.log" ||
        { tail -n 40 "$build/fuzz-$target.log" >&2; echo "Finding in $target: see $build/findings" >&2; exit 1; }
    grep -E '^(stat::number_of_executed_units|Done)' "$build/fuzz-$target.log" || true
done
