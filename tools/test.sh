#!/bin/sh
# Builds Tallowmere twice (plain, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test of both builds on a virtual
# X display, with OpenAL Soft's silent output. Installs what is missing first.
set -eu
cd "$(dirname "$0")/.."

./tools/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALLOWMERE_TESTS=ON
cmake --build build -j "$jobs"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTALLOWMERE_SANITIZE=ON -DTALLOWMERE_TESTS=ON
cmake --build build-sanitize -j "$jobs"

# Sanitizer findings end the run; the suppressions cover only what the
# system's graphics and sound libraries leak.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# One display serves the in-process tests; the end-to-end tests start private
# displays of their own so that their keys and clicks reach only their game.
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh -c "
  ctest --test-dir build --output-on-failure -j $jobs &&
  ctest --test-dir build-sanitize --output-on-failure -j $jobs"
