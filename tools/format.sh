#!/bin/sh
# Checks or mends the layout of the project's C++ code (src/, tests/ and
# tools/assetgen) against the .clang-format at the root.
#   tools/format.sh [--check]   names each file clang-format would change,
#                               with its first change, and fails if any
#   tools/format.sh --fix       formats those files in place
# CLANG_FORMAT names the clang-format program (clang-format by default);
# other versions than Debian's may lay the same code out differently.
set -eu
cd "$(dirname "$0")/.."

usage() {
    echo "usage: tools/format.sh [--check | --fix]" >&2
    exit 64
}

mode=check
if [ "$#" -eq 1 ] && [ "$1" = "--fix" ]; then
    mode=fix
elif [ "$#" -eq 1 ] && [ "$1" = "--check" ]; then
    mode=check
elif [ "$#" -ne 0 ]; then
    usage
fi

clang_format="${CLANG_FORMAT:-clang-format}"
if ! command -v "$clang_format" >/dev/null 2>&1; then
    echo "No $clang_format: tools/install-deps.sh installs Debian's" >&2
    exit 1
fi

cpp_files() {
    find src tests tools/assetgen -type f \
        \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.c' \) |
        LC_ALL=C sort
}

if [ "$mode" = fix ]; then
    cpp_files | while IFS= read -r file; do
        "$clang_format" -i --style=file "$file"
    done
    exit 0
fi

checked=0
unformatted=0
# A here-document keeps the counts in this shell (a pipe would run the loop
# in a subshell of its own).
files=$(cpp_files)
while IFS= read -r file; do
    [ -n "$file" ] || continue
    checked=$((checked + 1))
    if ! "$clang_format" --dry-run --Werror --ferror-limit=1 --style=file "$file"; then
        unformatted=$((unformatted + 1))
    fi
done <<LIST
$files
LIST

if [ "$unformatted" -gt 0 ]; then
    echo "$unformatted of $checked files are not laid out as .clang-format says;" \
        "tools/format.sh --fix formats them" >&2
    exit 1
fi
echo "All $checked files are laid out as .clang-format says"
