#!/bin/sh
# Builds Tallowmere twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test of both builds on a virtual
# X display, with OpenAL Soft's silent output. Installs what is missing first.
set -eu
cd "$(dirname "$0")/.."

./tools/install-deps.sh

# Every include runs down the layers (the table is in tools/checklayers.py).
/usr/bin/python3 tools/checklayers.py src
# Every C++ file is laid out as .clang-format says (tools/format.sh --fix).
./tools/format.sh --check

# TALLOWMERE_JOBS limits the parallel builds and tests (all processors by
# default); the fuzzing and the soak build with the same limit.
jobs="${TALLOWMERE_JOBS:-$(nproc)}"
export TALLOWMERE_JOBS="$jobs"
# A new warning fails the build, in both builds.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLOWMERE_TESTS=ON -DTALLOWMERE_WERROR=ON
cmake --build build -j "$jobs"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTALLOWMERE_SANITIZE=ON -DTALLOWMERE_TESTS=ON \
    -DTALLOWMERE_WERROR=ON
cmake --build build-sanitize -j "$jobs"

# Any sanitizer finding fails its test. Nothing is suppressed: the sanitizer
# build keeps the graphics driver loaded (tests/support/keepdriversloaded.cpp),
# so the driver's lifelong allocations stay reachable instead of looking lost.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One display serves the in-process tests; the end-to-end tests start private
# displays of their own so that their keys and clicks reach only their game.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c "
  ctest --test-dir build --output-on-failure -j $jobs &&
  ctest --test-dir build-sanitize --output-on-failure -j $jobs"

# A short fuzzing of every reader and of the terrain, and a few whole games
# between computer players in the sanitizer build: one game for each number
# of players, each in its own process, then three eight-player games in one
# process. tools/fuzz.sh SECONDS and tools/soak.sh GAMES run them for longer.
./tools/fuzz.sh --runs 2000
./tools/soak.sh 7
./tools/soak.sh --one-process 3
