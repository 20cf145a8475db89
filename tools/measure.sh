#!/bin/sh
# Prints how fast Tallowmere draws on this machine, every figure beside the
# same figure of an empty window measured in the same run (tools/measure.py
# says how): frame rates of the empty loop, the main menu and the timed
# battle at 640 x 480 and 1280 x 960 with vsync off and their ratios,
# start-up time and peak memory against an empty program that opens a window
# and the sound device, and the processor time of the main menu and the
# options screen left alone against the empty loop held to the same rate,
# and the simulation's own speed figures.
# Figures only: it ends with status 0 whatever they are, also when a run
# fails (that is reported on standard error).
#
#   tools/measure.sh [PROGRAM [EMPTYWINDOW]]
#
# PROGRAM is the built game (default build/tallowmere), EMPTYWINDOW the empty
# window built with the tests (default build/tests/bench/emptywindow). The
# settings are the shipped conf/options.ini with the window size changed; the
# pictures and recordings come from TALLOWMERE_DATA_DIR (default data/).
# MEASURE_FRAMES sets the frames of each timed run (default 3000),
# MEASURE_REPEATS the runs of each (default 3), MEASURE_IDLE_SECONDS how long
# the processor time is read (default 5). Without a display the script runs
# itself on a virtual one of 1280 x 1024 (xvfb-run), whose drawing is Mesa's
# software renderer; sound goes to OpenAL Soft's silent output unless
# ALSOFT_DRIVERS says otherwise.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

absolute() {
  case $1 in
    /*) echo "$1" ;;
    *) echo "$root/$1" ;;
  esac
}
program=$(absolute "${1:-build/tallowmere}")
empty=$(absolute "${2:-build/tests/bench/emptywindow}")
data=$(absolute "${TALLOWMERE_DATA_DIR:-data}")

if [ ! -x "$program" ]; then
  echo "measure.sh: no built game at $program (build it first, e.g. tools/run.sh --help)" >&2
  exit 2
fi
if [ ! -x "$empty" ]; then
  echo "measure.sh: no empty window program at $empty (build the tests: TALLOWMERE_TESTS=ON)" >&2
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
    "$0" "$program" "$empty"
fi

exec python3 "$root/tools/measure.py" "$program" "$empty" "$data" "$root/conf/options.ini"
