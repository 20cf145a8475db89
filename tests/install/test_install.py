"""The installed game: cmake --install into a prefix of its own, the files a
desktop reads checked by their own validators, and the installed program
started from an empty working folder on a private display. It reads its
pictures and shipped settings from the prefix, the player's settings and
controls from the configuration folder of the XDG rule, and writes only the
controls file, there."""

import configparser
import os
import struct
import subprocess
import tempfile
import unittest

import menulook as look
from harness import SHORT_COMMAND_GUARD
from test_controls import (BOTTOM_Y, PARK_X, PARK_Y, SET_CONTROLS_Y, SHIELD, ControlsTestCase,
                           action_y, code_cell, cyan_points, likeness)

INSTALL_GUARD = 120.0

ICON_SIZES = (48, 64, 128, 256)
METAINFO_ID = "local.tallowmere.tallowmere"
DATA_FILES = (
    "options.ini",
    "blast.tga", "trail.tga", "exhaust.tga", "fonts.tga", "damage.tga", "smoke.tga",
    "menuback.tga", "weaponicons.tga", "arrow.tga", "logo.tga", "addbutton.tga",
    "removebutton.tga",
    "fireshell.wav", "shelldeath.wav", "quake.wav", "jumpjets.wav", "missile.wav",
    "launchmissile.wav", "missiledeath.wav", "nuke.wav", "machinegun.wav", "metal.wav",
)
# What the harness itself leaves in the game's working folder.
HARNESS_FILES = {"stderr.txt", "stdout.txt"}


def required_environment(name):
    value = os.environ.get(name, "")
    if not value:
        raise RuntimeError("%s must be set by the test's CMake rule" % name)
    return value


def install_into(prefix):
    result = subprocess.run(
        [required_environment("TALLOWMERE_CMAKE"), "--install",
         required_environment("TALLOWMERE_BUILD_DIR"), "--prefix", prefix],
        capture_output=True, text=True, timeout=INSTALL_GUARD)
    if result.returncode != 0:
        raise AssertionError("cmake --install failed:\n" + result.stdout + result.stderr)


def files_under(folder):
    """Every file below folder with its size and time of change, by relative path."""
    found = {}
    for parent, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(parent, name)
            status = os.lstat(path)
            found[os.path.relpath(path, folder)] = (status.st_size, status.st_mtime_ns)
    return found


def png_header(path):
    """Width, height, bit depth and colour type from a PNG file's IHDR chunk."""
    with open(path, "rb") as picture:
        head = picture.read(33)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError("%s is not a PNG picture" % path)
    width, height, depth, colour_type = struct.unpack(">IIBB", head[16:26])
    return width, height, depth, colour_type


def alpha_at(path, points):
    """The alpha values (0..255) of the picture at (column, row) points."""
    result = subprocess.run(["convert", path, "-alpha", "extract", "-depth", "8", "gray:-"],
                            capture_output=True, timeout=SHORT_COMMAND_GUARD)
    if result.returncode != 0:
        raise AssertionError("convert failed: " + result.stderr.decode(errors="replace"))
    width = png_header(path)[0]
    return [result.stdout[row * width + column] for column, row in points]


def read_desktop_entry(path):
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path)
    return parser["Desktop Entry"]


class InstalledGameTestCase(ControlsTestCase):
    """A fresh install for each test, and the game started from it."""

    def setUp(self):
        super().setUp()
        self.prefix = os.path.join(self.root, "prefix")
        install_into(self.prefix)
        self.installed_binary = os.path.join(self.prefix, "bin", "tallowmere")
        self.data_folder = os.path.join(self.prefix, "share", "tallowmere")
        # The harness starts the program TALLOWMERE_BINARY names.
        self.addCleanup(os.environ.__setitem__, "TALLOWMERE_BINARY",
                        os.environ.get("TALLOWMERE_BINARY", ""))
        os.environ["TALLOWMERE_BINARY"] = self.installed_binary
        self.player_variables = {}

    def new_folder(self):
        """An empty working folder: the installed game needs nothing in it."""
        self.folder = tempfile.mkdtemp(prefix="run-", dir=self.root)

    def own_folder(self, name):
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        return path

    def game_environment(self, *arguments, **keywords):
        environment = super().game_environment(*arguments, **keywords)
        # The tester's own folders never reach the game.
        environment.pop("XDG_CONFIG_HOME", None)
        environment.pop("HOME", None)
        environment.update(self.player_variables)
        return environment


class InstalledFiles(InstalledGameTestCase):
    def test_the_install_holds_the_game_and_what_a_desktop_reads(self):
        self.assertTrue(os.access(self.installed_binary, os.X_OK))
        self.assertEqual(sorted(os.listdir(self.data_folder)), sorted(DATA_FILES))

        entry_path = os.path.join(self.prefix, "share", "applications", "tallowmere.desktop")
        result = subprocess.run(["desktop-file-validate", entry_path], capture_output=True,
                                text=True, timeout=SHORT_COMMAND_GUARD)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        entry = read_desktop_entry(entry_path)
        self.assertEqual(entry["Exec"], "tallowmere")
        self.assertEqual(entry["Icon"], "tallowmere")

        metainfo = os.path.join(self.prefix, "share", "metainfo", METAINFO_ID + ".metainfo.xml")
        result = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo],
                                capture_output=True, text=True, timeout=SHORT_COMMAND_GUARD)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(metainfo) as text:
            self.assertIn("<id>%s</id>" % METAINFO_ID, text.read())

        for size in ICON_SIZES:
            with self.subTest(icon=size):
                icon = os.path.join(self.prefix, "share", "icons", "hicolor",
                                    "%dx%d" % (size, size), "apps", "tallowmere.png")
                self.assertEqual(png_header(icon), (size, size, 8, 6))  # 8-bit RGBA
                corners = [(0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)]
                self.assertEqual(alpha_at(icon, corners), [0, 0, 0, 0], "a round icon")
                self.assertEqual(alpha_at(icon, [(size // 2, size // 2)]), [255])

        with open(os.path.join(self.prefix, "share", "man", "man6", "tallowmere.6")) as page:
            manual = page.read()
        version = required_environment("TALLOWMERE_VERSION")
        self.assertEqual(manual.splitlines()[0],
                         '.TH TALLOWMERE 6 "" "Tallowmere %s" "Games"' % version)
        # Every option the usage lists has its entry in the manual.
        usage = subprocess.run([self.installed_binary, "--help"], capture_output=True, text=True,
                               timeout=SHORT_COMMAND_GUARD).stdout
        options = [line.split()[0] for line in usage.splitlines() if line.startswith("  --")]
        self.assertGreater(len(options), 10, usage)
        entries = [line for line in manual.splitlines() if line.startswith((".B ", ".BI "))]
        for option in options:
            with self.subTest(option=option):
                written = option.replace("-", "\\-")
                self.assertTrue(any(line.split()[1] in (written, '"%s"' % written)
                                    for line in entries if len(line.split()) > 1),
                                option)
        self.assertIn(".SH EXIT STATUS", manual)
        statuses = manual[manual.index(".SH EXIT STATUS"):]
        for status in ("0", "1", "2"):
            self.assertIn("\n.B %s\n" % status, statuses)


class InstalledControls(InstalledGameTestCase):
    def test_a_layout_edited_in_the_installed_game_lands_in_the_configuration_folder(self):
        config = self.own_folder("config")
        home = self.own_folder("home")
        # The game makes its own folder under the configuration folder.
        self.player_variables = {"XDG_CONFIG_HOME": config, "HOME": home}
        prefix_before = files_under(self.prefix)

        view = self.start_and_open_editor()  # by way of the main menu
        default_shape = cyan_points(view, code_cell(SHIELD))
        self.click(-3.0, action_y(SHIELD))
        self.press_key("q")
        self.move_mouse(PARK_X, PARK_Y)
        self.poll_view(
            lambda view: likeness(cyan_points(view, code_cell(SHIELD)), default_shape) < 0.6,
            "a new name for Use Shield")
        self.click(0.0, BOTTOM_Y)  # "Done"
        self.wait_for_controller_screen()
        self.click(0.0, BOTTOM_Y)  # "Back" writes the file
        self.move_mouse(PARK_X, PARK_Y)
        self.poll_view(lambda view: look.count(view, look.caption_band(SET_CONTROLS_Y, -2.5, 2.5),
                                               look.is_white_text) > 20,
                       "the options screen again")
        self.press_key("Escape")
        self.assert_exits_with(0)

        controls = os.path.join(config, "tallowmere", "controls.ini")
        parser = configparser.ConfigParser()
        parser.optionxform = str
        with open(controls) as text:
            parser.read_string(text.read())
        self.assertEqual(parser[" Keyboard1 "]["Shield"], "81")
        self.assertEqual(list(files_under(config)), [os.path.join("tallowmere", "controls.ini")])
        self.assertEqual(files_under(home), {})
        self.assertEqual(set(os.listdir(self.folder)), HARNESS_FILES)
        self.assertEqual(files_under(self.prefix), prefix_before)


class InstalledSettings(InstalledGameTestCase):
    SHIPPED_SIZE = (720, 540)
    PLAYER_SIZE = (800, 600)
    OTHER_SIZE = (640, 400)

    # The rule, XDG_CONFIG_HOME (None: unset), HOME, the player's settings files
    # with their window sizes, and the window size the game opens with. In the
    # folders, "{row}" is the row's own folder and "{run}" the working folder.
    ROWS = (
        ("the shipped settings when the player has none",
         "{row}/config", "{row}/home", {}, SHIPPED_SIZE),
        ("the player's settings in XDG_CONFIG_HOME come first",
         "{row}/config", "{row}/home",
         {"{row}/config/tallowmere/options.ini": PLAYER_SIZE,
          "{row}/home/.config/tallowmere/options.ini": OTHER_SIZE}, PLAYER_SIZE),
        ("HOME's .config folder when XDG_CONFIG_HOME is unset",
         None, "{row}/home", {"{row}/home/.config/tallowmere/options.ini": PLAYER_SIZE},
         PLAYER_SIZE),
        ("HOME's .config folder when XDG_CONFIG_HOME is empty",
         "", "{row}/home", {"{row}/home/.config/tallowmere/options.ini": PLAYER_SIZE},
         PLAYER_SIZE),
        ("a relative XDG_CONFIG_HOME is passed over",
         "config", "{row}/home",
         {"{run}/config/tallowmere/options.ini": OTHER_SIZE,
          "{row}/home/.config/tallowmere/options.ini": PLAYER_SIZE}, PLAYER_SIZE),
        ("not the working folder's conf/options.ini",
         "{row}/config", "{row}/home", {"{run}/conf/options.ini": OTHER_SIZE}, SHIPPED_SIZE),
    )

    def setUp(self):
        super().setUp()
        self.ship_window_size(*self.SHIPPED_SIZE)

    def ship_window_size(self, width, height):
        shipped = os.path.join(self.data_folder, "options.ini")
        with open(shipped) as text:
            settings = text.read()
        for key, old, new in (("ScreenWidth", 640, width), ("ScreenHeight", 480, height)):
            line = "%s = %d\n" % (key, old)
            self.assertIn(line, settings, "the shipped settings name the window size")
            settings = settings.replace(line, "%s = %d\n" % (key, new))
        with open(shipped, "w") as text:
            text.write(settings)

    def test_the_window_size_comes_from_the_settings_file_the_rule_picks(self):
        for number, (rule, config, home, files, size) in enumerate(self.ROWS):
            with self.subTest(rule):
                row = self.own_folder("row-%d" % number)
                self.folder = self.own_folder(os.path.join("row-%d" % number, "run"))

                def place(text):
                    return text.replace("{row}", row).replace("{run}", self.folder)

                for path, (width, height) in files.items():
                    os.makedirs(os.path.dirname(place(path)), exist_ok=True)
                    with open(place(path), "w") as options:
                        options.write("[Graphics]\nScreenWidth = %d\nScreenHeight = %d\n"
                                      % (width, height))
                self.player_variables = {"HOME": place(home)}
                if config is not None:
                    self.player_variables["XDG_CONFIG_HOME"] = place(config)
                before = files_under(row)

                self.start_game()
                self.wait_for_game_window()
                self.assertEqual(self.window_geometry()[2:], size)
                self.press_key("Escape")
                self.assert_exits_with(0)
                after = files_under(row)
                for name in HARNESS_FILES:
                    after.pop(os.path.join("run", name), None)
                self.assertEqual(after, before, "the game wrote nothing")


if __name__ == "__main__":
    unittest.main()
