"""The built program's --simulate: it needs no display and no sound device,
prints one line per game, plays the same games again from the same seed, and
writes its results file whole, under exactly the name it was given, or not at
all."""

import json
import os
import re
import subprocess
import tempfile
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

    def simulate(self, *arguments):
        environment = dict(os.environ)
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        environment["TALLOWMERE_NO_DIALOG"] = "1"
        # Not even OpenAL Soft's silent output: the simulation opens no device.
        environment["ALSOFT_DRIVERS"] = "none"
        return subprocess.run([binary_path(), "--simulate"] + list(arguments),
                              capture_output=True, text=True, env=environment,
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

    def test_a_results_file_that_cannot_be_written_leaves_nothing_and_ends_with_status_1(self):
        for report in ("missing/folder/results.json", "conf"):
            with self.subTest(report=report):
                result = self.simulate("--players", "2", "--rounds", "1", "--seed", "3",
                                       "--json", report)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, "tallowmere: cannot write '%s'\n" % report)
                self.assertEqual(len(result.stdout.splitlines()), 1, result.stdout)
                self.assertEqual(sorted(os.listdir(self.folder.name)), ["conf", "data"])
                self.assertEqual(os.listdir(self.path("conf")), [])

    def test_without_a_seed_one_is_taken_and_printed(self):
        result = self.simulate("--players", "2", "--rounds", "1")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stdout, r"^game 1 seed \d+: 1 rounds, ")


if __name__ == "__main__":
    unittest.main()
