#!/bin/sh
# Installs what is missing, builds Tallowmere and starts it from the project
# folder, where it finds conf/ and data/.
set -eu
cd "$(dirname "$0")/.."

./tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target tallowmere
exec ./build/tallowmere "$@"
