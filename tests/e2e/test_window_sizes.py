"""The window size from the settings file, through the built game on a real X
display: a size outside 0..16384 takes the default with one warning, a side
given as 0 is made from the other at 4:3 without overflowing, a window larger
than the graphics driver shows is refused for 640 x 480, and a window the
window system will not give ends the start with the game's own message and
status 1, never with the window system's abort."""

import unittest

from harness import GameTestCase, XServer

# The window system's own last words when it kills a program it refused.
WINDOW_SYSTEM_ABORTS = ("X Error of failed request", "BadValue", "BadAlloc")


class XServerWithoutGl(XServer):
    """A private Xvfb without OpenGL: the window system starts, but it has no
    window with an OpenGL context to give."""

    def __init__(self):
        super().__init__(extra_arguments=("-extension", "GLX"))


def width_warning(value):
    return "WARNING: [Graphics] ScreenWidth = %s is outside 0..16384; using the default 640\n" % value


def height_warning(value):
    return "WARNING: [Graphics] ScreenHeight = %s is outside 0..16384; using the default 480\n" % value


# Settings, the window that opens, and the warnings written (all of them).
SIZE_CASES = (
    ("a width made from a huge height",
     "ScreenWidth = 0\nScreenHeight = 600000000\n", (640, 480), [height_warning(600000000)]),
    ("a height made from a huge width",
     "ScreenWidth = 2000000000\nScreenHeight = 0\n", (640, 480), [width_warning(2000000000)]),
    ("both sides beyond any driver",
     "ScreenWidth = 100000\nScreenHeight = 100000\n", (640, 480),
     [height_warning(100000), width_warning(100000)]),
    ("a width at 4:3 beyond any driver", "ScreenWidth = 0\nScreenHeight = 16384\n", (640, 480),
     ["WARNING: A window of 21845 x 16384 pixels is larger than the graphics driver can show "
      "(16384 x 16384); using 640 x 480\n"]),
    ("a negative width", "ScreenWidth = -1\n", (640, 480), [width_warning(-1)]),
    ("a width made from the height", "ScreenWidth = 0\nScreenHeight = 600\n", (800, 600), []),
    ("a size in range", "ScreenWidth = 1000\nScreenHeight = 700\n", (1000, 700), []),
)


class WindowSizes(GameTestCase):
    def test_each_size_opens_its_window_and_warns_as_listed(self):
        self.start_display()
        for name, settings, size, warnings in SIZE_CASES:
            with self.subTest(name):
                self.new_folder()
                self.write_options("[Graphics]\n" + settings)
                self.start_game()
                self.wait_for_game_window()
                _, _, width, height = self.window_geometry()
                self.assertEqual((width, height), size)
                self.press_key("Escape")
                self.assert_exits_with(0)
                written = self.game.stderr()
                for warning in warnings:
                    self.assertEqual(written.count(warning), 1, written)
                self.assertEqual(written.count("WARNING"), len(warnings), written)


class RefusedWindow(GameTestCase):
    def test_a_window_the_window_system_refuses_ends_with_the_games_message(self):
        self.server = XServerWithoutGl()
        self.start_game()
        self.assert_exits_with(1)
        written = self.game.stderr()
        self.assertIn("ERROR: Could not create window\n", written)
        for abort in WINDOW_SYSTEM_ABORTS:
            self.assertNotIn(abort, written)


if __name__ == "__main__":
    unittest.main()
