"""Golden results: the built program plays fixed games between computer
players (--simulate) and draws the fixed heavy battle (--timedemo), and what
it reports must be byte for byte what the files beside this script hold; a
few fixed frames (menus, the battle, the shop) must show the same pixels.
Everything the machine decides (wall time, speed, memory) is left out.

A change that alters play on purpose regenerates the files in the same commit
and says why in its message:

    TALLOWMERE_REGENERATE_GOLDEN=1 ctest --test-dir build -R golden

(under xvfb-run -a when there is no display)."""

import os
import shutil
import subprocess
import tempfile
import unittest

from harness import SHORT_COMMAND_GUARD, binary_path, data_dir
from test_timedemo import TimedemoTestCase

HERE = os.path.dirname(os.path.abspath(__file__))
SHIPPED_OPTIONS = os.path.join(HERE, "..", "..", "conf", "options.ini")
REGENERATE = os.environ.get("TALLOWMERE_REGENERATE_GOLDEN") == "1"

# name, settings file, then the simulation's options. The varied settings
# bring earthquakes, stronger and wider shells, a bumpier and narrower ground
# and other tank handling into the first minutes of every round; the coarse
# step plays the same rules at 30 frames a second.
SIMULATIONS = (
    ("two-players", SHIPPED_OPTIONS,
     ["--players", "2", "--rounds", "3", "--games", "3", "--seed", "11"]),
    ("four-players", SHIPPED_OPTIONS,
     ["--players", "4", "--rounds", "3", "--games", "2", "--seed", "21"]),
    ("eight-players", SHIPPED_OPTIONS,
     ["--players", "8", "--rounds", "3", "--games", "2", "--seed", "31"]),
    ("eight-players-coarse-step", SHIPPED_OPTIONS,
     ["--players", "8", "--rounds", "2", "--games", "1", "--seed", "41", "--step", "0.0333333"]),
    ("varied-settings", os.path.join(HERE, "varied-options.ini"),
     ["--players", "4", "--rounds", "3", "--games", "2", "--seed", "51"]),
)

TIMED_FRAMES = 400


def golden_path(name):
    return os.path.join(HERE, name + ".txt")


class GoldenTestCase(unittest.TestCase):
    def assert_golden(self, name, text):
        """The text matches the golden file of that name, or becomes it."""
        if REGENERATE:
            with open(golden_path(name), "w") as golden:
                golden.write(text)
            return
        with open(golden_path(name)) as golden:
            expected = golden.read()
        self.assertEqual(text, expected,
                         "%s no longer plays as its golden file says; if that is meant, "
                         "regenerate it (see tests/golden/test_golden.py)" % name)


def game_results(output):
    """Each game's line without what follows ' | ': the machine's figures."""
    return "".join(line.split(" | ")[0] + "\n" for line in output.splitlines())


class SimulatedGames(GoldenTestCase):
    def simulate(self, options_path, arguments):
        with tempfile.TemporaryDirectory(prefix="tallowmere-golden-") as folder:
            os.mkdir(os.path.join(folder, "conf"))
            shutil.copy(options_path, os.path.join(folder, "conf", "options.ini"))
            os.symlink(data_dir(), os.path.join(folder, "data"))
            environment = dict(os.environ, TALLOWMERE_NO_DIALOG="1", ALSOFT_DRIVERS="none")
            environment.pop("DISPLAY", None)
            return subprocess.run([binary_path(), "--simulate"] + arguments, cwd=folder,
                                  env=environment, stdin=subprocess.DEVNULL,
                                  capture_output=True, text=True,
                                  timeout=SHORT_COMMAND_GUARD * 4)

    def test_fixed_games_give_their_golden_results(self):
        for name, options_path, arguments in SIMULATIONS:
            with self.subTest(name=name):
                run = self.simulate(options_path, arguments)
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stderr, "")
                self.assert_golden("simulate-" + name, game_results(run.stdout))


class TimedBattle(TimedemoTestCase, GoldenTestCase):
    def test_the_heavy_battle_draws_its_golden_frames(self):
        figures = self.timed_figures("--frames", str(TIMED_FRAMES))
        self.assertEqual(int(figures["frames"]), TIMED_FRAMES)
        self.assert_golden("timedemo-battle",
                           "frames %d checksum %s\n" % (TIMED_FRAMES, figures["checksum"]))


class FramePictures(TimedemoTestCase, GoldenTestCase):
    """framepictures draws its frames with the shipped settings and the
    frames-per-second text off; on a difference the pictures are kept in a
    folder that the failure names."""

    def test_fixed_frames_show_their_golden_pixels(self):
        with open(os.path.join(self.folder, "conf", "options.ini"), "a") as options:
            options.write("\n[Graphics]\nShowFPS = 0\n")
        pictures = tempfile.mkdtemp(prefix="tallowmere-frame-pictures-")
        run = subprocess.run([os.environ["TALLOWMERE_FRAME_PICTURES"], pictures],
                             cwd=self.folder, env=self.game_environment(),
                             stdin=subprocess.DEVNULL, capture_output=True, text=True,
                             timeout=SHORT_COMMAND_GUARD * 8)
        self.assertEqual(run.returncode, 0, run.stderr)
        with open(golden_path("frame-pictures")) as golden:
            if not REGENERATE and golden.read() != run.stdout:
                print("the frames drawn are in " + pictures)
        self.assert_golden("frame-pictures", run.stdout)
        shutil.rmtree(pictures)


if __name__ == "__main__":
    unittest.main()
