#!/bin/sh
# Prints how fast Tallowmere runs on this machine, all in one go so that the
# figures can be set against each other: the timed battle and the main menu,
# each at 640 x 480 and 1280 x 960 with vsync off, and the simulation's speed.
# Figures only: nothing here passes or fails on speed. A run that breaks is
# reported and the others still run; the script then ends with status 1.
#
#   tools/measure.sh [PROGRAM]
#
# PROGRAM is the built game (default build/tallowmere). The settings are the
# shipped conf/options.ini with the window size changed; the pictures and
# recordings come from TALLOWMERE_DATA_DIR (default data/). MEASURE_FRAMES
# sets the frames of each timed run (default 3000). Without a display the
# script runs itself on a virtual one (xvfb-run), whose drawing is Mesa's
# software renderer; sound goes to OpenAL Soft's silent output unless
# ALSOFT_DRIVERS says otherwise.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

program=${1:-build/tallowmere}
case $program in
  /*) ;;
  *) program=$root/$program ;;
esac
data=${TALLOWMERE_DATA_DIR:-$root/data}
frames=${MEASURE_FRAMES:-3000}

if [ ! -x "$program" ]; then
  echo "measure.sh: no built game at $program (build it first, e.g. tools/run.sh --help)" >&2
  exit 2
fi
if [ ! -f "$data/fonts.tga" ]; then
  echo "measure.sh: no game data in $data (set TALLOWMERE_DATA_DIR)" >&2
  exit 2
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${MEASURE_ON_XVFB:-}" ]; then
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "measure.sh: no display, and xvfb-run is not there to make one" >&2
    exit 2
  fi
  MEASURE_ON_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    "$0" "$program"
fi

ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
TALLOWMERE_NO_DIALOG=1
export ALSOFT_DRIVERS TALLOWMERE_NO_DIALOG

work=$(mktemp -d "${TMPDIR:-/tmp}/tallowmere-measure-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
failed=0

# A folder to run the game from, with the shipped settings at this size.
run_folder() {
  folder=$work/$1x$2
  if [ ! -d "$folder" ]; then
    mkdir -p "$folder/conf"
    ln -s "$data" "$folder/data"
    sed -e "s/^ScreenWidth *=.*/ScreenWidth = $1/" -e "s/^ScreenHeight *=.*/ScreenHeight = $2/" \
      "$root/conf/options.ini" >"$folder/conf/options.ini"
  fi
  echo "$folder"
}

# The value after "name: " in the timed run's figures.
figure() {
  sed -n "s/^$1: //p" "$2"
}

# Prints one line for a scene at a size; leaves its average fps in $fps.
time_scene() {
  scene=$1
  folder=$(run_folder "$2" "$3")
  fps=
  if (cd "$folder" && "$program" --timedemo --scene "$scene" --frames "$frames" \
      >"$work/out" 2>"$work/err"); then
    fps=$(figure "average fps" "$work/out")
    printf '%-13s %4d x %-4d %8s fps average, slowest 1%% of frames %s\n' "$scene" "$2" "$3" \
      "$fps" "$(figure "slowest 1% of frames" "$work/out")"
  else
    status=$?
    printf '%-13s %4d x %-4d failed with status %d: %s\n' "$scene" "$2" "$3" "$status" \
      "$(head -n 1 "$work/err")"
    failed=1
  fi
}

# How many times as fast as the main menu the battle is drawn at this size.
compare_scenes() {
  time_scene battle "$1" "$2"
  battle=$fps
  time_scene menu "$1" "$2"
  if [ -n "$battle" ] && [ -n "$fps" ]; then
    awk -v b="$battle" -v m="$fps" -v w="$1" -v h="$2" \
      'BEGIN { printf "%-13s %4d x %-4d %8.2f times as fast (the aim: 1.00 or more)\n", "battle / menu", w, h, b / m }'
  fi
}

# The simulation prints its own speed; until it exists the program says so.
measure_simulation() {
  folder=$(run_folder 640 480)
  if (cd "$folder" && "$program" --simulate >"$work/out" 2>"$work/err"); then
    echo "simulation:"
    sed 's/^/  /' "$work/out"
  else
    echo "simulation: not available ($(head -n 1 "$work/err"))"
  fi
}

echo "Tallowmere $("$program" --version | sed 's/^Tallowmere //'), $frames frames per timed run, vsync off"
compare_scenes 640 480
compare_scenes 1280 960
measure_simulation
exit $failed
