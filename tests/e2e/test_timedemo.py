"""The timed run of the built program, tallowmere --timedemo: it opens the
real window, draws its scene for the frames asked, prints the figures and ends
with status 0; two runs of a scene draw the same frames, which the checksum of
the game's state it prints shows; Escape ends a run early."""

import os
import re
import subprocess
import unittest

from harness import GameRun, GameTestCase, binary_path

FRAMES = 300
# The settings the game ships with, so that the battle is drawn as players get it.
SHIPPED_OPTIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "conf",
                               "options.ini")

FIGURES = re.compile(
    r"\Atimedemo: (?P<scene>battle|main menu) at (?P<width>\d+) x (?P<height>\d+)\n"
    r"frames: (?P<frames>\d+)\n"
    r"seconds: (?P<seconds>\d+\.\d{3})\n"
    # A run ended before its first frame has no frame rate to tell.
    r"(?:average fps: (?P<fps>\d+\.\d)\n"
    r"slowest 1% of frames: (?P<slowest_ms>\d+\.\d\d) ms \((?P<slowest_fps>\d+\.\d) fps\)\n)?"
    r"checksum: (?P<checksum>[0-9a-f]{16})\n\Z")


class TimedRun(GameRun):
    """A start of the game with a command line, in its own working folder."""

    def __init__(self, folder, environment, arguments):
        self.folder = folder
        self.stderr_path = os.path.join(folder, "stderr.txt")
        self.stdout_path = os.path.join(folder, "stdout.txt")
        with open(self.stderr_path, "wb") as stderr, open(self.stdout_path, "wb") as stdout:
            self.process = subprocess.Popen(
                [binary_path()] + arguments, cwd=folder, env=environment,
                stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr, start_new_session=True)
        self.status = None

    def stdout(self):
        with open(self.stdout_path, "rb") as stdout:
            return stdout.read().decode(errors="replace")


class TimedemoTestCase(GameTestCase):
    def setUp(self):
        super().setUp()
        with open(SHIPPED_OPTIONS) as shipped:
            self.write_options(shipped.read())
        self.start_display()

    def start_timed_run(self, *arguments):
        self.game = TimedRun(self.folder, self.game_environment(), ["--timedemo"] + list(arguments))
        return self.game

    def timed_figures(self, *arguments):
        """Runs to the end; the figures it printed, as their texts by name."""
        self.start_timed_run(*arguments)
        self.assert_exits_with(0)
        output = self.game.stdout()
        figures = FIGURES.match(output)
        self.assertIsNotNone(figures, "the run printed:\n" + output)
        return figures.groupdict()


class TimedScenes(TimedemoTestCase):
    # The scene option given, and the scene the figures name.
    SCENES = (
        ([], "battle"),
        (["--scene", "battle"], "battle"),
        (["--scene", "menu"], "main menu"),
    )

    def test_each_scene_prints_its_figures_and_draws_the_same_frames_every_time(self):
        checksums = {}
        for scene_arguments, scene in self.SCENES:
            with self.subTest(scene=scene_arguments):
                arguments = ["--frames", str(FRAMES)] + scene_arguments
                first = self.timed_figures(*arguments)
                self.assertEqual(first["scene"], scene)
                self.assertEqual((first["width"], first["height"]), ("640", "480"))
                self.assertEqual(int(first["frames"]), FRAMES)
                self.assertGreater(float(first["seconds"]), 0.0)
                self.assertIsNotNone(first["fps"], "no frame rate among the figures")
                self.assertGreater(float(first["fps"]), 0.0)
                self.assertGreater(float(first["slowest_ms"]), 0.0)
                second = self.timed_figures(*arguments)
                self.assertEqual(second["checksum"], first["checksum"],
                                 "two runs of the same scene drew different frames")
                checksums.setdefault(scene, set()).add(first["checksum"])
        self.assertEqual(len(checksums["battle"]), 1, "the battle is the default scene")
        self.assertNotEqual(checksums["battle"], checksums["main menu"],
                            "the checksum does not tell the battle from the menu")


class WindowFromSettings(TimedemoTestCase):
    def test_the_window_size_comes_from_the_settings_file(self):
        self.write_options("[Graphics]\nScreenWidth = 800\nScreenHeight = 600\n")
        figures = self.timed_figures("--frames", "3", "--scene", "menu")
        self.assertEqual((figures["width"], figures["height"]), ("800", "600"))
        self.assertEqual(figures["frames"], "3")


class EscapeEndsTheRun(TimedemoTestCase):
    def test_escape_ends_a_long_run_with_status_0_and_the_figures_so_far(self):
        self.start_timed_run("--frames", "1000000")
        self.wait_for_game_window()
        self.press_key("Escape")
        self.assert_exits_with(0)
        figures = FIGURES.match(self.game.stdout())
        self.assertIsNotNone(figures, "the run printed:\n" + self.game.stdout())
        self.assertLess(int(figures["frames"]), 1000000)
        self.assertIn("the timed run ended after %s of 1000000 frames" % figures["frames"],
                      self.game.stderr())


if __name__ == "__main__":
    unittest.main()
