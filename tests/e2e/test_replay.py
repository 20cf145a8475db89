"""Replays on the real binary: a short game in the window, two players joined
with the mouse and keyboard 2's Fire, keyboard 1 driving and firing, then
Escape, leaves one replay in replays/; played headless it gives the game's
line with both players' scores, the same every time; shown in the window
it says "Replay" and the file's name in the title and ends at Escape."""

import os
import subprocess
import unittest

import menulook as look
from harness import FIELD_LEFT, FIELD_RIGHT, SHORT_COMMAND_GUARD, GameTestCase, binary_path
from test_round import tank_place


# A gun that is ready soon after "Get Ready", so that the short game has a shot in it.
OPTIONS = look.TWO_TANK_COLOURS + """
[Shell]
CooldownTime = 0.5
"""
BELOW_STATUS_PANELS = 6.5


def is_pale(pixel):
    return min(pixel) >= 80


class ReplayOfAWindowGame(GameTestCase):
    def setUp(self):
        super().setUp()
        self.write_options(OPTIONS)

    def play_a_short_game(self):
        self.start_game()
        look.join_two_and_start(self)
        self.poll_view(lambda v: look.count(v, look.GET_READY_BAND, look.is_white_text) > 30,
                       '"Get Ready"')
        self.poll_view(lambda v: look.count(v, look.GET_READY_BAND, look.is_white_text) == 0,
                       "the round under way")
        # The driving keys are held until the screen shows the tank driving:
        # let go in the frame that reads them going down, they would drive
        # it for that frame alone, too little for the replay to show.
        start = self.poll_view(lambda v: tank_place(v, look.MAGENTA, FIELD_LEFT, FIELD_RIGHT),
                               "keyboard 1's tank")
        start_place = tank_place(start, look.MAGENTA, FIELD_LEFT, FIELD_RIGHT)
        # Towards the middle, as a tank at a wall may not drive on.
        drive = "l" if start_place[0] < 0.0 else "j"
        self.hold_keys_until([drive, "a"], lambda v: tank_place(
            v, look.MAGENTA, FIELD_LEFT, FIELD_RIGHT) not in (None, start_place),
            "keyboard 1's tank driving")
        # Escape read in the frame that reads Fire would end the game before
        # the shot: the shell is seen in flight first.
        # The shell and its trail are the only pale things on the field: the
        # sky, the ground, the tanks and their aiming arrows each lack one of
        # red, green and blue.
        field = (FIELD_LEFT, -7.5, FIELD_RIGHT, BELOW_STATUS_PANELS)
        self.press_key("space")
        self.poll_view(lambda v: look.count(v, field, is_pale) > 0, "keyboard 1's shell in flight")
        self.press_key("Escape")
        self.assert_exits_with(0)
        replays = os.path.join(self.folder, "replays")
        names = os.listdir(replays)
        self.assertEqual(len(names), 1, names)
        self.assertRegex(names[0], r"^\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d-1\.tmr$")
        return os.path.join("replays", names[0])

    def hold_keys_until(self, keys, condition, what):
        """Holds the keys down until the screen shows what they do."""
        self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("keydown", *keys)
        try:
            self.poll_view(condition, what)
        finally:
            self.xdotool("keyup", *keys)

    def headless(self, replay):
        return subprocess.run([binary_path(), "--replay", replay, "--headless"],
                              cwd=self.folder, capture_output=True, text=True,
                              stdin=subprocess.DEVNULL, timeout=SHORT_COMMAND_GUARD * 4,
                              env=self.game_environment())

    def test_the_game_plays_back_headless_and_in_the_window(self):
        replay = self.play_a_short_game()

        played = self.headless(replay)
        self.assertEqual(played.returncode, 0, played.stderr)
        self.assertEqual(played.stderr, "")
        line = played.stdout.split(" | ")[0]
        # Escape came during the first round, which was never scored.
        self.assertIn(": 0 rounds, 0 cut short;", line)
        self.assertIn("Player 1 score 0 kills 0 money 0;", line)
        self.assertIn("Player 2 score 0 kills 0 money 0;", line)
        again = self.headless(replay)
        self.assertEqual(again.stdout.split(" | ")[0], line)

        self.start_game(arguments=["--replay", replay])
        self.window = self.wait_for_window("--name", "Replay " + os.path.basename(replay))
        self.poll_view(lambda v: look.count(v, look.GET_READY_BAND, look.is_white_text) > 30,
                       '"Get Ready" of the replayed round')
        self.press_key("Escape")
        self.assert_exits_with(0)


class ReplayInTheViewersWindow(GameTestCase):
    def test_the_window_is_sized_by_the_viewers_settings_not_the_recorders(self):
        # The recorder's settings ask for a large window, an FPS counter and
        # a value out of range, which the recording warned of.
        self.write_options(look.TWO_TANK_COLOURS + "[Graphics]\nScreenWidth = 1000\n"
                           "ScreenHeight = 700\nShowFPS = 1\n[Shell]\nDamage = -5\n")
        recorded = subprocess.run(
            [binary_path(), "--simulate", "--players", "2", "--rounds", "1", "--seed", "8",
             "--record", "replays"], cwd=self.folder, capture_output=True, text=True,
            stdin=subprocess.DEVNULL, timeout=SHORT_COMMAND_GUARD * 4,
            env=dict(self.game_environment(display=""), ALSOFT_DRIVERS="none"))
        self.assertEqual(recorded.returncode, 0, recorded.stderr)
        self.assertIn("[Shell] Damage = -5 is outside", recorded.stderr)
        replay = os.path.join(self.folder, "replays", "game-1-seed-8.tmr")

        self.new_folder()  # the viewer's, with the shipped settings' window
        self.start_game(arguments=["--replay", replay])
        self.window = self.wait_for_window("--name", "Replay game-1-seed-8.tmr")
        self.poll_view(lambda v: look.count(v, look.GET_READY_BAND, look.is_white_text) > 30,
                       '"Get Ready" of the replayed round')
        self.assertEqual(self.window_geometry()[2:], (640, 480))
        self.press_key("Escape")
        self.assert_exits_with(0)
        self.assertNotIn("WARNING", self.game.stderr())

    def test_a_simulated_game_cut_short_plays_to_its_end_in_step(self):
        # The round is cut short at 2 seconds, as the recording's round limit
        # says; the window's playing must cut it on the same frame.
        recorded = subprocess.run(
            [binary_path(), "--simulate", "--players", "2", "--rounds", "1", "--seed", "8",
             "--round-limit", "2", "--record", "replays"], cwd=self.folder, capture_output=True,
            text=True, stdin=subprocess.DEVNULL, timeout=SHORT_COMMAND_GUARD * 4,
            env=dict(self.game_environment(display=""), ALSOFT_DRIVERS="none"))
        self.assertEqual(recorded.returncode, 0, recorded.stderr)
        self.assertIn(": 1 rounds, 1 cut short;", recorded.stdout)
        self.start_game(arguments=["--replay", os.path.join("replays", "game-1-seed-8.tmr")])
        self.window = self.wait_for_window("--name", "Replay game-1-seed-8.tmr")
        # Right Arrow held plays it four times as fast, to its last frame.
        self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("keydown", "Right")
        try:
            self.assert_exits_with(0)
        finally:
            self.xdotool("keyup", "Right")
        self.assertNotIn("out of step", self.game.stderr())


if __name__ == "__main__":
    unittest.main()
