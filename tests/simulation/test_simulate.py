"""The built program's --simulate: it needs no display and no sound device,
prints one line per game, plays the same games again from the same seed, and
writes its results file whole, under exactly the name it was given, or not at
all."""

import json
import os
import pty
import re
import stat
import subprocess
import tempfile
import threading
import unittest

from harness import SHORT_COMMAND_GUARD, binary_path, data_dir

LINE = re.compile(r"^game (\d+) seed (\d+): (\d+) rounds, (\d+) cut short;(.*); "
                  r"(\d+) frames, ([0-9.]+) simulated s; entities at round ends([0-9 ]*) \| "
                  r"wall ([0-9.]+) s, ([0-9.]+) simulated s per wall s, peak memory (\d+) KB$")
PLAYER = re.compile(r" (Player \d) score (-?\d+) kills (\d+) money (\d+)")


class Simulate(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="tallowmere-simulate-")
        self.addCleanup(self.folder.cleanup)
        os.mkdir(os.path.join(self.folder.name, "conf"))
        os.symlink(data_dir(), os.path.join(self.folder.name, "data"))

    def simulate(self, *arguments, stdout=subprocess.PIPE):
        environment = dict(os.environ)
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        environment["TALLOWMERE_NO_DIALOG"] = "1"
        # Not even OpenAL Soft's silent output: the simulation opens no device.
        environment["ALSOFT_DRIVERS"] = "none"
        return subprocess.run([binary_path(), "--simulate"] + list(arguments),
                              stdout=stdout, stderr=subprocess.PIPE, text=True, env=environment,
                              cwd=self.folder.name, stdin=subprocess.DEVNULL,
                              timeout=SHORT_COMMAND_GUARD * 4)

    def path(self, name):
        return os.path.join(self.folder.name, name)

    def test_a_line_per_game_the_same_again_from_the_same_seed_and_the_file_matches(self):
        options = ["--players", "2", "--rounds", "2", "--games", "2", "--seed", "4000000000"]
        report = "results; echo not a shell.json"
        first = self.simulate(*options, "--json", report)
        self.assertEqual(first.returncode, 0, first.stderr)
        self.assertEqual(first.stderr, "")
        lines = first.stdout.splitlines()
        self.assertEqual(len(lines), 2, first.stdout)
        games = json.load(open(self.path(report)))["games"]
        self.assertEqual(sorted(os.listdir(self.folder.name)), ["conf", "data", report])
        for number, (line, game) in enumerate(zip(lines, games), start=1):
            with self.subTest(game=number):
                found = LINE.match(line)
                self.assertIsNotNone(found, line)
                self.assertEqual(int(found.group(1)), number)
                self.assertEqual(int(found.group(2)), 4000000000 + number - 1)
                self.assertEqual(int(found.group(3)), 2)
                players = [(name, int(score), int(kills), int(money))
                           for name, score, kills, money in PLAYER.findall(found.group(5))]
                self.assertEqual(players, [(p["name"], p["score"], p["kills"], p["money"])
                                           for p in game["players"]])
                self.assertEqual((game["game"], game["seed"], game["rounds"], game["frames"]),
                                 (number, int(found.group(2)), 2, int(found.group(6))))
                self.assertEqual(game["roundsCutShort"], int(found.group(4)))
                self.assertEqual(game["entitiesAtRoundEnds"],
                                 [int(n) for n in found.group(8).split()])
                self.assertTrue(game["winners"])
        again = self.simulate(*options)
        self.assertEqual([line.split(" | ")[0] for line in again.stdout.splitlines()],
                         [line.split(" | ")[0] for line in lines])
        # The second game's seed alone plays the second game again.
        alone = self.simulate("--players", "2", "--rounds", "2", "--seed", "4000000001")
        self.assertEqual(alone.stdout.split(" | ")[0],
                         lines[1].split(" | ")[0].replace("game 2 ", "game 1 ", 1))

    def test_a_results_file_that_cannot_be_written_ends_the_run_at_once_with_status_1(self):
        for report in ("missing/folder/results.json", "conf"):
            with self.subTest(report=report):
                result = self.simulate("--players", "2", "--rounds", "1", "--seed", "3",
                                       "--json", report)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, "tallowmere: cannot write '%s'\n" % report)
                self.assertEqual(result.stdout, "", "no game is played first")
                self.assertEqual(sorted(os.listdir(self.folder.name)), ["conf", "data"])
                self.assertEqual(os.listdir(self.path("conf")), [])

    GAME = ("--players", "2", "--rounds", "1", "--seed", "3")

    def assertHoldsTheResults(self, text):
        self.assertEqual([game["seed"] for game in json.loads(text)["games"]], [3])

    def test_a_device_is_written_into_and_stays_a_device(self):
        before = os.stat("/dev/null")
        result = self.simulate(*self.GAME, "--json", "/dev/null")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, "")
        after = os.stat("/dev/null")
        self.assertTrue(stat.S_ISCHR(after.st_mode))
        self.assertEqual((after.st_ino, after.st_rdev), (before.st_ino, before.st_rdev))

    def test_a_fifo_is_written_into_for_its_reader(self):
        fifo = self.path("results.json")
        os.mkfifo(fifo)
        # The test holds a writing end of its own during the run, so its reader
        # sees the end only after the run, whatever became of the FIFO.
        read_end = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
        held = os.open(fifo, os.O_WRONLY)
        os.set_blocking(read_end, True)
        heard = []

        def read_all():
            while chunk := os.read(read_end, 65536):
                heard.append(chunk)

        reader = threading.Thread(target=read_all, daemon=True)
        reader.start()
        try:
            result = self.simulate(*self.GAME, "--json", "results.json")
        finally:
            os.close(held)
            reader.join(SHORT_COMMAND_GUARD)
            os.close(read_end)
        self.assertFalse(reader.is_alive())
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertHoldsTheResults(b"".join(heard).decode())
        self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode))

    def test_the_standard_output_gets_the_results_after_the_lines(self):
        # Sent to a file: the same file, after the game's line, never replaced.
        printed = self.path("printed.txt")
        with open(printed, "w") as output:
            inode = os.fstat(output.fileno()).st_ino
            result = self.simulate(*self.GAME, "--json", "/dev/stdout", stdout=output)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(os.stat(printed).st_ino, inode)
        line, text = open(printed).read().split("\n", 1)
        self.assertRegex(line, LINE)
        self.assertHoldsTheResults(text)
        # Into a pipe, likewise.
        result = self.simulate(*self.GAME, "--json", "/dev/stdout")
        self.assertEqual(result.returncode, 0, result.stderr)
        line, text = result.stdout.split("\n", 1)
        self.assertRegex(line, LINE)
        self.assertHoldsTheResults(text)

    def test_a_link_to_a_file_replaces_the_file_and_stays_a_link(self):
        os.mkdir(self.path("kept"))
        with open(self.path("kept/results.json"), "w") as old:
            old.write("old")
        os.symlink("kept/results.json", self.path("results.json"))
        result = self.simulate(*self.GAME, "--json", "results.json")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.islink(self.path("results.json")))
        self.assertHoldsTheResults(open(self.path("kept/results.json")).read())
        self.assertEqual(os.listdir(self.path("kept")), ["results.json"])

    def test_a_link_that_names_nothing_is_refused_and_stays(self):
        os.symlink("gone/results.json", self.path("results.json"))
        result = self.simulate(*self.GAME, "--json", "results.json")
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout, "")
        self.assertEqual(result.stderr, "tallowmere: cannot write 'results.json'\n")
        self.assertEqual(os.readlink(self.path("results.json")), "gone/results.json")

    # The shortest step still counts the game's timers down, so a round ends.
    def test_the_shortest_and_longest_steps_play_the_round_to_its_end(self):
        for step in ("0.0001", "1"):
            with self.subTest(step=step):
                result = self.simulate(*self.GAME, "--step", step, "--round-limit", "1")
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertRegex(result.stdout, r"^game 1 seed 3: 1 rounds, 1 cut short;")

    def test_warnings_show_settings_values_and_arguments_only_as_printable_text(self):
        with open(self.path("conf/options.ini"), "wb") as options:
            options.write(b"[Shell]\nDamage = -1\x1b[2J\x1b[31m\n"
                          b"[Tank]\nSize = 99\xff\xfe" + b"\x07" * 60 + b"\n")
        result = self.simulate("--players", "2", "--rounds", "1", "--seed", "3")
        self.assertEqual(result.returncode, 0, result.stderr)
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 2, result.stderr)
        self.assertIn("[Shell] Damage = -1\\x1b[2J\\x1b[31m is outside", lines[0])
        self.assertIn("[Tank] Size = 99\\xff\\xfe\\x07", lines[1])
        self.assertIn("\\x07... is outside", lines[1])
        refused = self.simulate("--players", "9\x1b[2J")
        self.assertEqual(refused.returncode, 2)
        self.assertIn("--players takes a whole number from 2 to 8, not '9\\x1b[2J'",
                      refused.stderr)
        for text in (result.stderr, refused.stderr):
            self.assertTrue(all(" " <= c <= "~" for c in text.replace("\n", "")), text)

    def test_a_terminal_sees_a_progress_line_that_is_erased_before_each_games_line(self):
        controller, terminal = pty.openpty()
        self.addCleanup(os.close, controller)
        environment = dict(os.environ, TALLOWMERE_NO_DIALOG="1", ALSOFT_DRIVERS="none")
        environment.pop("DISPLAY", None)
        try:
            game = subprocess.Popen(
                [binary_path(), "--simulate", "--players", "2", "--rounds", "3", "--games", "2",
                 "--seed", "5"], stdout=subprocess.PIPE, stderr=terminal, text=True,
                env=environment, cwd=self.folder.name, stdin=subprocess.DEVNULL)
        finally:
            os.close(terminal)
        shown = b""
        while True:
            try:
                piece = os.read(controller, 4096)
            except OSError:  # the terminal's other end is closed: the game has ended
                break
            if not piece:
                break
            shown += piece
        lines = game.communicate(timeout=SHORT_COMMAND_GUARD * 4)[0]
        self.assertEqual(game.returncode, 0)
        self.assertEqual(len(lines.splitlines()), 2, lines)
        self.assertRegex(shown, rb"^\r\x1b\[Kgames 0/2, rounds \d+, \d+ simulated s, \d+x real time")
        self.assertIn(b"games 1/2, rounds ", shown)
        # Each drawing of the line is taken off again, the last one too.
        self.assertTrue(shown.endswith(b"\r\x1b[K"), shown[-80:])
        self.assertRegex(shown, rb"^(\r\x1b\[K(games [^\r]*)?)+$")

    def test_without_a_seed_one_is_taken_and_printed(self):
        result = self.simulate("--players", "2", "--rounds", "1")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stdout, r"^game 1 seed \d+: 1 rounds, ")


if __name__ == "__main__":
    unittest.main()
