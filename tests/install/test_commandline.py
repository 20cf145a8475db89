"""The command line of the built program: --help and --version answer on
standard output and end with status 0, anything else is refused on standard
error with status 2. None of them opens a window: the runs have no display, so
a game that started anyway would fail to open one and end with status 1."""

import os
import subprocess
import unittest

from harness import SHORT_COMMAND_GUARD, binary_path

USAGE_FIRST_LINE = "Usage: tallowmere [OPTION]..."
USAGE = "usage"  # standard output starts with the usage
VERSION = "version"  # standard output is the version line and nothing else


def version_line():
    version = os.environ.get("TALLOWMERE_VERSION", "")
    if not version:
        raise RuntimeError("TALLOWMERE_VERSION must hold the project's version")
    return "Tallowmere %s\n" % version


def run(*arguments):
    environment = dict(os.environ)
    environment.pop("DISPLAY", None)
    environment.pop("WAYLAND_DISPLAY", None)
    environment["TALLOWMERE_NO_DIALOG"] = "1"
    return subprocess.run([binary_path()] + list(arguments), capture_output=True, text=True,
                          env=environment, stdin=subprocess.DEVNULL, timeout=SHORT_COMMAND_GUARD)


class CommandLine(unittest.TestCase):
    # arguments, exit status, standard output (USAGE, VERSION or nothing), and
    # the line standard error begins with, before the usage ("" for silence).
    CASES = (
        (["--help"], 0, USAGE, ""),
        (["--version"], 0, VERSION, ""),
        (["--bogus"], 2, "", "tallowmere: unknown option '--bogus'"),
        (["-h"], 2, "", "tallowmere: unknown option '-h'"),
        (["--help=all"], 2, "", "tallowmere: unknown option '--help=all'"),
        (["--HELP"], 2, "", "tallowmere: unknown option '--HELP'"),
        (["round"], 2, "", "tallowmere: unexpected argument 'round'"),
        (["-"], 2, "", "tallowmere: unexpected argument '-'"),
        ([""], 2, "", "tallowmere: unexpected argument ''"),
        # Read in order: the first option that ends the run decides it.
        (["--version", "--bogus"], 0, VERSION, ""),
        (["--bogus", "--help"], 2, "", "tallowmere: unknown option '--bogus'"),
        (["--help", "--version"], 0, USAGE, ""),
    )

    # A bad value of an option: the one line that names it, nothing else, and
    # status 2.
    VALUE_CASES = (
        (["--simulate", "--players", "9"],
         "tallowmere: --players takes a whole number from 2 to 8, not '9'"),
        (["--simulate", "--players", "1"],
         "tallowmere: --players takes a whole number from 2 to 8, not '1'"),
        (["--simulate", "--players", "four"],
         "tallowmere: --players takes a whole number from 2 to 8, not 'four'"),
        (["--simulate", "--rounds", "0"],
         "tallowmere: --rounds takes a whole number from 1 to 1000000, not '0'"),
        (["--simulate", "--games", "2.5"],
         "tallowmere: --games takes a whole number from 1 to 1000000, not '2.5'"),
        (["--simulate", "--seed", "-1"],
         "tallowmere: --seed takes a whole number from 0 to 4294967295, not '-1'"),
        # Below a ten-thousandth of a second the game's timers stop counting down.
        (["--simulate", "--step", "-1"],
         "tallowmere: --step takes a number of seconds from 0.0001 to 1, not '-1'"),
        (["--simulate", "--step", "fast"],
         "tallowmere: --step takes a number of seconds from 0.0001 to 1, not 'fast'"),
        (["--simulate", "--step", "0"],
         "tallowmere: --step takes a number of seconds from 0.0001 to 1, not '0'"),
        (["--simulate", "--step", "1e-8"],
         "tallowmere: --step takes a number of seconds from 0.0001 to 1, not '1e-8'"),
        (["--simulate", "--step", "0.00009999"],
         "tallowmere: --step takes a number of seconds from 0.0001 to 1, not '0.00009999'"),
        (["--simulate", "--step", "1.0001"],
         "tallowmere: --step takes a number of seconds from 0.0001 to 1, not '1.0001'"),
        (["--simulate", "--step", "2"],
         "tallowmere: --step takes a number of seconds from 0.0001 to 1, not '2'"),
        (["--simulate", "--step", "nan"],
         "tallowmere: --step takes a number of seconds from 0.0001 to 1, not 'nan'"),
        (["--simulate", "--step", "inf"],
         "tallowmere: --step takes a number of seconds from 0.0001 to 1, not 'inf'"),
        (["--simulate", "--step", "1/60"],
         "tallowmere: --step takes a number of seconds from 0.0001 to 1, not '1/60'"),
        (["--simulate", "--step", ""],
         "tallowmere: --step takes a number of seconds from 0.0001 to 1, not ''"),
        (["--simulate", "--round-limit", "0"],
         "tallowmere: --round-limit takes a number of seconds above 0 and below 1e12, not '0'"),
    )

    def test_each_bad_value_gives_its_one_line_and_status_2(self):
        for arguments, message in self.VALUE_CASES:
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertEqual(result.stderr, message + "\n")

    def test_each_command_line_ends_with_its_status_and_text(self):
        for arguments, status, output, first_error in self.CASES:
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, status, result.stderr)
                if output == USAGE:
                    self.assertTrue(result.stdout.startswith(USAGE_FIRST_LINE + "\n"),
                                    result.stdout)
                elif output == VERSION:
                    self.assertEqual(result.stdout, version_line())
                else:
                    self.assertEqual(result.stdout, "")
                if first_error:
                    self.assertEqual(result.stderr.splitlines()[:2],
                                     [first_error, USAGE_FIRST_LINE])
                else:
                    self.assertEqual(result.stderr, "")

    # Mistakes in the timed run's scene: one line on standard error that
    # names the mistake, no usage, status 2, and no window.
    SCENE_REFUSALS = (
        (["--scene", "menu"], "tallowmere: --scene goes with --timedemo"),
        (["--simulate", "--scene", "menu"], "tallowmere: --scene goes with --timedemo"),
        (["--timedemo", "--scene"], "tallowmere: --scene needs a value"),
        (["--timedemo", "--scene", "bogus"], "tallowmere: --scene takes battle or menu, not 'bogus'"),
        (["--timedemo", "--scene", "Menu"], "tallowmere: --scene takes battle or menu, not 'Menu'"),
        (["--timedemo", "--scene", ""], "tallowmere: --scene takes battle or menu, not ''"),
    )

    def test_a_scene_is_battle_or_menu_and_only_for_the_timed_run(self):
        for arguments, error in self.SCENE_REFUSALS:
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertEqual(result.stderr, error + "\n")

    def test_the_usage_names_every_option_and_a_refusal_repeats_it(self):
        usage = run("--help").stdout
        for option in ("--help", "--version", "--scene NAME"):
            self.assertRegex(usage, r"(?m)^  %s  +\S" % option)
        self.assertEqual(run("--bogus").stderr,
                         "tallowmere: unknown option '--bogus'\n" + usage)


if __name__ == "__main__":
    unittest.main()
