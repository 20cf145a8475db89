"""The figures of tools/measure.sh, which runs this on a display of at least
1280 x 1024 (a virtual one when there is none). Every figure of the game is
set beside the same figure of the empty window (tests/bench/emptywindow.cpp,
built with the tests), measured in the same run, interleaved, as medians of
MEASURE_REPEATS runs; nothing here passes or fails on speed.

    measure.py PROGRAM EMPTYWINDOW DATA OPTIONS

PROGRAM is the built game, EMPTYWINDOW the empty window program, DATA the
folder of the pictures and recordings, OPTIONS the settings file the game is
run with (the shipped one), whose window size is changed for each size."""

import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

FRAMES = int(os.environ.get("MEASURE_FRAMES", "3000"))
REPEATS = int(os.environ.get("MEASURE_REPEATS", "3"))
IDLE_SECONDS = float(os.environ.get("MEASURE_IDLE_SECONDS", "5"))
# The rate the game keeps on a display that reports no refresh rate, as Xvfb does.
IDLE_RATE = 60
SETTLE_SECONDS = 1.5  # after the window opens, before the processor time is read
SIZES = ((640, 480), (1280, 960))
START_FRAMES = 2
MEMORY_FRAMES = 300
GUARD = 300  # seconds any one run may take

OPTIONS_BUTTON = (0.0, -4.75)  # the middle of "Options" on the main menu, in the world


def figures(output):
    """The 'name: value' lines the timed runs print, by name."""
    found = {}
    for line in output.splitlines():
        name, _, value = line.partition(": ")
        found[name] = value
    return found


def number(text):
    return float(re.match(r"[0-9.]+", text).group(0))


class Runner:
    def __init__(self, program, empty, data, options):
        self.program = program
        self.empty = empty
        self.data = data
        self.options = options
        self.work = tempfile.mkdtemp(prefix="tallowmere-measure-")
        self.environment = dict(os.environ, TALLOWMERE_NO_DIALOG="1")
        self.environment.setdefault("ALSOFT_DRIVERS", "null")

    def folder(self, width, height):
        """A folder to run the game from, with the settings at this size."""
        folder = os.path.join(self.work, "%dx%d" % (width, height))
        if not os.path.isdir(folder):
            os.makedirs(os.path.join(folder, "conf"))
            os.symlink(self.data, os.path.join(folder, "data"))
            with open(self.options) as shipped:
                text = shipped.read()
            text = re.sub(r"(?m)^ScreenWidth *=.*$", "ScreenWidth = %d" % width, text)
            text = re.sub(r"(?m)^ScreenHeight *=.*$", "ScreenHeight = %d" % height, text)
            with open(os.path.join(folder, "conf", "options.ini"), "w") as options:
                options.write(text)
        return folder

    def run(self, command, width=640, height=480):
        """Runs to the end: (stdout, wall seconds, peak memory in MiB)."""
        start = time.perf_counter()
        process = subprocess.Popen(command, cwd=self.folder(width, height),
                                   env=self.environment, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            out, err = process.communicate(timeout=GUARD)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            raise RuntimeError("%s took longer than %d s" % (command[0], GUARD))
        seconds = time.perf_counter() - start
        if process.returncode != 0:
            raise RuntimeError("%s ended with status %d: %s" % (
                os.path.basename(command[0]), process.returncode,
                err.decode(errors="replace").strip().splitlines()[:1]))
        return out.decode(), seconds

    def run_with_usage(self, command, width=640, height=480):
        """Runs to the end: (wall seconds, peak memory in MiB)."""
        start = time.perf_counter()
        pid = os.fork()
        if pid == 0:
            try:
                os.chdir(self.folder(width, height))
                null = os.open(os.devnull, os.O_RDWR)
                for fd in (0, 1, 2):
                    os.dup2(null, fd)
                os.execve(command[0], command, self.environment)
            finally:
                os._exit(127)
        _, status, usage = os.wait4(pid, 0)
        seconds = time.perf_counter() - start
        if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
            raise RuntimeError("%s failed (%d)" % (os.path.basename(command[0]), status))
        return seconds, usage.ru_maxrss / 1024.0


def processor_seconds(pid):
    """User and system time of the process and all its threads so far."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rpartition(")")[2].split()
    ticks = int(fields[11]) + int(fields[12])
    return ticks / os.sysconf("SC_CLK_TCK")


def idle_share(pid):
    """Cores kept busy over IDLE_SECONDS, after a settling time."""
    time.sleep(SETTLE_SECONDS)
    before = processor_seconds(pid)
    started = time.perf_counter()
    time.sleep(IDLE_SECONDS)
    used = processor_seconds(pid) - before
    return used / (time.perf_counter() - started)


def median(values):
    return statistics.median(values) if values else float("nan")


class Measure:
    def __init__(self, runner):
        self.runner = runner
        self.failed = []

    def attempt(self, what, action):
        try:
            return action()
        except Exception as error:  # noqa: BLE001 - every failure is reported and the rest runs
            self.failed.append("%s: %s" % (what, error))
            return None

    def frame_rates(self, width, height):
        """Medians of interleaved runs: {name: (fps, slowest 1 % in ms)}."""
        runs = {"empty loop": [], "main menu": [], "battle": []}
        commands = {
            "empty loop": [self.runner.empty, "--size", str(width), str(height),
                           "--frames", str(FRAMES)],
            "main menu": [self.runner.program, "--timedemo", "--scene", "menu",
                          "--frames", str(FRAMES)],
            "battle": [self.runner.program, "--timedemo", "--frames", str(FRAMES)],
        }
        for _ in range(REPEATS):
            for name, command in commands.items():
                result = self.attempt("%s at %d x %d" % (name, width, height),
                                      lambda: self.runner.run(command, width, height))
                if result is not None:
                    found = figures(result[0])
                    runs[name].append((number(found["average fps"]),
                                       number(found["slowest 1% of frames"])))
        return {name: (median([r[0] for r in values]), median([r[1] for r in values]))
                for name, values in runs.items()}

    def starts(self):
        """Medians: {name: (seconds to the second frame, MiB at two frames, MiB at 300)}."""
        commands = {
            "empty program": lambda frames: [self.runner.empty, "--sound", "--frames",
                                             str(frames)],
            "game": lambda frames: [self.runner.program, "--timedemo", "--scene", "menu",
                                    "--frames", str(frames)],
        }
        runs = {name: [] for name in commands}
        for _ in range(max(REPEATS, 5)):
            for name, command in commands.items():
                start = self.attempt("start of the " + name,
                                     lambda: self.runner.run_with_usage(command(START_FRAMES)))
                later = self.attempt("300 frames of the " + name,
                                     lambda: self.runner.run_with_usage(command(MEMORY_FRAMES)))
                if start is not None and later is not None:
                    runs[name].append((start[0], start[1], later[1]))
        return {name: tuple(median([r[i] for r in values]) for i in range(3))
                for name, values in runs.items()}

    def idle(self):
        """Cores kept busy: the empty loop at the game's rate, the main menu, the options."""
        found = {}
        empty = subprocess.Popen(
            [self.runner.empty, "--rate", str(IDLE_RATE), "--frames",
             str(int(IDLE_RATE * (SETTLE_SECONDS + IDLE_SECONDS + 5)))],
            cwd=self.runner.folder(640, 480), env=self.runner.environment,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            found["empty loop"] = idle_share(empty.pid)
        finally:
            empty.kill()
            empty.wait()
        game = subprocess.Popen([self.runner.program], cwd=self.runner.folder(640, 480),
                                env=self.runner.environment, stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True)
        try:
            found["main menu"] = idle_share(game.pid)
            if click_options(game.pid):
                found["options"] = idle_share(game.pid)
            else:
                self.failed.append("options: the game's window was not found to click in")
        finally:
            os.killpg(game.pid, signal.SIGKILL)
            game.wait()
        return found


def click_options(pid):
    """Clicks "Options" in the game's 640 x 480 window, as a player would."""
    if shutil.which("xdotool") is None:
        return False
    search = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(pid)],
                            capture_output=True, text=True, timeout=30)
    windows = search.stdout.split()
    if not windows:
        return False
    x = int((OPTIONS_BUTTON[0] + 10.0) / 20.0 * 640)
    y = int((7.5 - OPTIONS_BUTTON[1]) / 15.0 * 480)
    subprocess.run(["xdotool", "mousemove", "--window", windows[0], str(x), str(y),
                    "click", "1"], timeout=30)
    # The options screen arrives within a few frames; the settling time
    # before the next reading covers them.
    return True


def ratio(a, b):
    return a / b if b else float("nan")


def main():
    program, empty, data, options = sys.argv[1:5]
    runner = Runner(program, empty, data, options)
    measure = Measure(runner)
    try:
        print("Tallowmere on %s, %d frames per timed run, medians of %d interleaved runs, "
              "vsync off" % (os.environ.get("DISPLAY", "?"), FRAMES, REPEATS))
        for width, height in SIZES:
            rates = measure.frame_rates(width, height)
            print("\n%d x %d" % (width, height))
            for name in ("empty loop", "main menu", "battle"):
                fps, slowest = rates[name]
                print("  %-11s %8.1f fps average, slowest 1%% of frames %6.2f ms "
                      "(%.2f times the average)" % (name, fps, slowest, slowest * fps / 1000.0))
            empty_fps, empty_slowest = rates["empty loop"]
            menu_fps, _ = rates["main menu"]
            battle_fps, battle_slowest = rates["battle"]
            spread_aim = max(1.5, empty_slowest * empty_fps / 1000.0)
            print("  battle / main menu     %5.2f   (the aim: 1.00 or more)"
                  % ratio(battle_fps, menu_fps))
            print("  main menu / empty loop %5.2f   (the aim: 0.80 or more)"
                  % ratio(menu_fps, empty_fps))
            print("  battle's slowest 1%% / its average %5.2f   (the aim: %.2f or less)"
                  % (battle_slowest * battle_fps / 1000.0, spread_aim))

        starts = measure.starts()
        print("\nstart-up (to the second frame, then ended), peak memory")
        for name in ("empty program", "game"):
            seconds, early, late = starts[name]
            print("  %-13s %6.3f s   %6.1f MiB at the second frame   %6.1f MiB after %d frames"
                  % (name, seconds, early, late, MEMORY_FRAMES))
        game, empty_start = starts["game"], starts["empty program"]
        print("  game / empty program: start-up %.2f, memory %.2f and %.2f   (the aims: 1.10 or "
              "less)" % (ratio(game[0], empty_start[0]), ratio(game[1], empty_start[1]),
                         ratio(game[2], empty_start[2])))

        print("\nsimulation (no window, no sound):")
        simulation = measure.attempt("simulation",
                                     lambda: runner.run([runner.program, "--simulate"]))
        if simulation is not None:
            for line in simulation[0].splitlines():
                print("  " + line)

        idle = measure.idle()
        print("\nleft alone at 640 x 480 with the shipped settings, processor cores kept busy "
              "over %.0f s" % IDLE_SECONDS)
        empty_idle = idle.get("empty loop", float("nan"))
        print("  empty loop held to %d fps  %5.3f" % (IDLE_RATE, empty_idle))
        for name in ("main menu", "options"):
            if name in idle:
                print("  %-24s %5.3f   (%.2f times the empty loop; the aim: 2.00 or less)"
                      % (name, idle[name], ratio(idle[name], empty_idle)))
    finally:
        shutil.rmtree(runner.work, ignore_errors=True)
    for failure in measure.failed:
        print("measure.sh: %s" % failure, file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
