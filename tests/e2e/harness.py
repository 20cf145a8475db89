"""Drives the real Tallowmere binary on a private X display.

Each test gets its own Xvfb (found with -displayfd, so parallel tests never
share a display), its own working folder with a copy of the game's data, and
real X input through xdotool. Pictures are read back from the X server with
ImageMagick's import and probed at world coordinates.

Nothing here waits for a fixed time: every wait blocks on a process or polls
for a condition, and the time limits only guard against a hang.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

# Hang guards, in seconds. A test that reaches one has failed for another
# reason (a window that never comes, a game that never ends); the limits never
# judge how fast anything is, and they are wide enough for a sanitizer build.
HANG_GUARD = 90.0
SHORT_COMMAND_GUARD = 30.0

# The slice in which a blocking wait looks up whether the game is still there.
WAIT_SLICE = 0.25

# The field the game always shows, whatever the window size.
FIELD_LEFT, FIELD_RIGHT = -10.0, 10.0
FIELD_BOTTOM, FIELD_TOP = -7.5, 7.5

SANITIZER_MARKERS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer")

# The number of the first display tried when a test needs one that nobody
# serves; far above what -displayfd hands out to the parallel tests.
UNSERVED_DISPLAY_START = 4000


class Deadline:
    """The end of a hang guard, for loops that poll a condition."""

    def __init__(self, seconds=HANG_GUARD):
        self.end = time.monotonic() + seconds

    def passed(self):
        return time.monotonic() > self.end


def binary_path():
    path = os.environ.get("TALLOWMERE_BINARY", "")
    if not path or not os.access(path, os.X_OK):
        raise RuntimeError("TALLOWMERE_BINARY must name the built game, got %r" % path)
    return path


def data_dir():
    path = os.environ.get("TALLOWMERE_DATA_DIR", "")
    if not path or not os.path.isdir(path):
        raise RuntimeError("TALLOWMERE_DATA_DIR must name the generated data folder, got %r" % path)
    return path


class Screenshot:
    """One picture of the whole X screen, RGB bytes, origin top left."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels

    @classmethod
    def from_ppm(cls, blob):
        tokens = []
        position = 0
        # The header is four whitespace-separated fields; '#' starts a comment.
        while len(tokens) < 4:
            while blob[position:position + 1].isspace():
                position += 1
            if blob[position:position + 1] == b"#":
                position = blob.index(b"\n", position) + 1
                continue
            start = position
            while not blob[position:position + 1].isspace():
                position += 1
            tokens.append(blob[start:position])
        position += 1  # the single whitespace byte before the raster
        if tokens[0] != b"P6":
            raise ValueError("not a binary PPM picture: %r" % tokens[0])
        width, height, maxval = int(tokens[1]), int(tokens[2]), int(tokens[3])
        raster = blob[position:]
        if maxval < 256:
            pixels = bytes(raster[:width * height * 3])
            if maxval != 255:
                pixels = bytes(v * 255 // maxval for v in pixels)
        else:
            pixels = bytes((raster[i] << 8 | raster[i + 1]) * 255 // maxval
                           for i in range(0, width * height * 6, 2))
        if len(pixels) != width * height * 3:
            raise ValueError("the picture is cut short")
        return cls(width, height, pixels)

    def pixel(self, px, py):
        offset = (py * self.width + px) * 3
        return tuple(self.pixels[offset:offset + 3])

    def save_png(self, path):
        ppm = b"P6\n%d %d\n255\n" % (self.width, self.height) + self.pixels
        subprocess.run(["convert", "ppm:-", path], input=ppm, check=False,
                       timeout=SHORT_COMMAND_GUARD)


class WindowView:
    """A screenshot seen through the game window: world coordinates to pixels."""

    def __init__(self, shot, left, top, width, height):
        self.shot = shot
        self.left = left
        self.top = top
        self.width = width
        self.height = height

    def to_pixel(self, x, y):
        """The window pixel (column, row) that holds world point (x, y)."""
        column = int((x - FIELD_LEFT) / (FIELD_RIGHT - FIELD_LEFT) * self.width)
        row = int((FIELD_TOP - y) / (FIELD_TOP - FIELD_BOTTOM) * self.height)
        return min(max(column, 0), self.width - 1), min(max(row, 0), self.height - 1)

    def at(self, x, y):
        column, row = self.to_pixel(x, y)
        return self.shot.pixel(self.left + column, self.top + row)

    def region(self, left, bottom, right, top):
        """Every pixel whose centre lies in the world rectangle, with its world point."""
        first_column, last_row = self.to_pixel(left, bottom)
        last_column, first_row = self.to_pixel(right, top)
        found = []
        for row in range(first_row, last_row + 1):
            for column in range(first_column, last_column + 1):
                x = FIELD_LEFT + (column + 0.5) / self.width * (FIELD_RIGHT - FIELD_LEFT)
                y = FIELD_TOP - (row + 0.5) / self.height * (FIELD_TOP - FIELD_BOTTOM)
                if left <= x <= right and bottom <= y <= top:
                    found.append(((x, y), self.shot.pixel(self.left + column, self.top + row)))
        return found


class XServer:
    """A private Xvfb; its display number comes back through -displayfd."""

    def __init__(self, extra_arguments=()):
        read_end, write_end = os.pipe()
        self.log = tempfile.TemporaryFile()
        try:
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                 "-nolisten", "tcp", "-noreset", *extra_arguments],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=self.log,
                stderr=self.log, start_new_session=True)
        finally:
            os.close(write_end)
        try:
            self.number = self._read_display_number(read_end)
        except Exception:
            self.stop()
            raise
        finally:
            os.close(read_end)
        self.display = ":%d" % self.number

    def _read_display_number(self, read_end):
        # Xvfb writes the number once it accepts connections; end of file
        # means it gave up.
        text = b""
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], HANG_GUARD)
            if not ready:
                raise RuntimeError("Xvfb never reported its display")
            chunk = os.read(read_end, 64)
            if not chunk:
                self.log.seek(0)
                raise RuntimeError("Xvfb did not start: %s" % self.log.read().decode(errors="replace"))
            text += chunk
        return int(text.strip())

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=SHORT_COMMAND_GUARD)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()


def unserved_display():
    """A display number with neither a lock file nor a socket: nobody serves it."""
    number = UNSERVED_DISPLAY_START
    while (os.path.exists("/tmp/.X%d-lock" % number)
           or os.path.exists("/tmp/.X11-unix/X%d" % number)):
        number += 1
    return ":%d" % number


class GameRun:
    """One start of the game in its own working folder."""

    def __init__(self, folder, environment, arguments=()):
        self.folder = folder
        self.stderr_path = os.path.join(folder, "stderr.txt")
        self.stdout_path = os.path.join(folder, "stdout.txt")
        with open(self.stderr_path, "wb") as stderr, open(self.stdout_path, "wb") as stdout:
            # Its own process group, so that a dialog it opened goes with it.
            self.process = subprocess.Popen(
                [binary_path()] + list(arguments), cwd=folder, env=environment, stdin=subprocess.DEVNULL,
                stdout=stdout, stderr=stderr, start_new_session=True)
        self.status = None

    def running(self):
        return self.process.poll() is None

    def stderr(self):
        with open(self.stderr_path, "rb") as stderr:
            return stderr.read().decode(errors="replace")

    def wait(self):
        """The exit status; a game still running after the hang guard is killed."""
        try:
            self.status = self.process.wait(timeout=HANG_GUARD)
        except subprocess.TimeoutExpired:
            self.kill()
            raise AssertionError("the game did not end; stderr:\n" + self.stderr())
        return self.status

    def kill(self):
        """Ends a game that is still running, with a dialog it may be waiting for."""
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait()


class GameTestCase(unittest.TestCase):
    """Base of the end-to-end tests: a display, a working folder, one game."""

    def setUp(self):
        self.server = None
        self.game = None
        self.window = None
        self.last_shot = None
        # A click whose release the game may not have read yet: the pointer
        # stays where it was until the game has (see click).
        self.click_unread = False
        # Cleanups, not tearDown: they also run when a subclass's setUp fails
        # half-way, with a game and a display already started. They run last
        # to first, so the folders go after the game that used them.
        self.root = tempfile.mkdtemp(prefix="tallowmere-e2e-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.addCleanup(self._end_everything)
        self.new_folder()

    def _end_everything(self):
        failed = self._failed()
        try:
            if self.game is not None:
                self.game.kill()
                if failed:
                    print("\n--- game stderr ---\n" + self.game.stderr())
            if failed and self.last_shot is not None:
                # The last picture the test looked at, next to ctest's output.
                name = re.sub(r"[^A-Za-z0-9_.]", "_", self.id()) + ".png"
                self.last_shot.save_png(os.path.join(os.getcwd(), name))
        finally:
            if self.server is not None:
                self.server.stop()

    def _failed(self):
        # unittest keeps no public record of whether this test has failed so
        # far; its outcome object has it.
        outcome = getattr(self, "_outcome", None)
        result = getattr(outcome, "result", None)
        if result is None:
            return False
        return any(test is self for test, _ in result.errors + result.failures)

    # Setting up a run.

    def new_folder(self):
        """A fresh working folder with its own copy of the data, for the next start."""
        self.folder = tempfile.mkdtemp(prefix="run-", dir=self.root)
        shutil.copytree(data_dir(), os.path.join(self.folder, "data"))

    def remove_data_file(self, name):
        os.remove(os.path.join(self.folder, "data", name))

    def write_options(self, text):
        os.makedirs(os.path.join(self.folder, "conf"), exist_ok=True)
        with open(os.path.join(self.folder, "conf", "options.ini"), "w") as options:
            options.write(text)

    def start_display(self):
        self.server = XServer()
        return self.server.display

    def game_environment(self, display=None, dialogs=False, sound_drivers="null"):
        environment = dict(os.environ)
        environment["DISPLAY"] = display if display is not None else self.server.display
        environment["ALSOFT_DRIVERS"] = sound_drivers
        if dialogs:
            environment.pop("TALLOWMERE_NO_DIALOG", None)
        else:
            environment["TALLOWMERE_NO_DIALOG"] = "1"
        return environment

    def start_game(self, environment=None, arguments=()):
        if environment is None:
            if self.server is None:
                self.start_display()
            environment = self.game_environment()
        self.game = GameRun(self.folder, environment, arguments)
        return self.game

    # Talking to the X server.

    def xdotool(self, *arguments, guard=SHORT_COMMAND_GUARD):
        result = subprocess.run(
            ["xdotool"] + [str(a) for a in arguments], capture_output=True, timeout=guard,
            env=dict(os.environ, DISPLAY=self.server.display))
        if result.returncode != 0:
            raise AssertionError("xdotool %s failed: %s" % (
                " ".join(str(a) for a in arguments), result.stderr.decode(errors="replace")))
        return result.stdout.decode()

    def wait_for_window(self, *search):
        """Blocks in xdotool's --sync search for a mapped window while the game
        is alive; the window id. The last argument is the pattern, the ones
        before it say which properties must all match it."""
        command = ["xdotool", "search", "--sync", "--onlyvisible", "--all"] + list(search)
        searcher = subprocess.Popen(
            command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
            env=dict(os.environ, DISPLAY=self.server.display))
        try:
            output, _ = self._wait_beside_game(searcher)
        finally:
            if searcher.poll() is None:
                searcher.kill()
                searcher.wait()
        ids = output.decode().split()
        if not ids:
            raise AssertionError("no window matched %s" % " ".join(search))
        return int(ids[0])

    def _wait_beside_game(self, searcher):
        # The search would block for ever if the game died first, so the wait
        # is split into slices that each look whether the game is still there.
        deadline = Deadline()
        while not deadline.passed():
            try:
                return searcher.communicate(timeout=WAIT_SLICE)
            except subprocess.TimeoutExpired:
                if self.game is not None and not self.game.running():
                    raise AssertionError(
                        "the game ended (status %s) before its window came; stderr:\n%s"
                        % (self.game.process.returncode, self.game.stderr()))
        raise AssertionError("the window never appeared")

    def wait_for_game_window(self):
        self.window = self.wait_for_window("--class", "--name", "^Tallowmere$")
        return self.window

    def window_geometry(self, window=None):
        text = self.xdotool("getwindowgeometry", "--shell", window or self.window)
        values = dict(line.split("=", 1) for line in text.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def screenshot(self):
        result = subprocess.run(
            ["import", "-display", self.server.display, "-window", "root", "-depth", "8",
             "ppm:-"], capture_output=True, timeout=SHORT_COMMAND_GUARD)
        if result.returncode != 0:
            raise AssertionError("import failed: " + result.stderr.decode(errors="replace"))
        self.last_shot = Screenshot.from_ppm(result.stdout)
        return self.last_shot

    def view(self):
        """A screenshot of the game window in world coordinates."""
        left, top, width, height = self.window_geometry()
        return WindowView(self.screenshot(), left, top, width, height)

    def wait_for_input_read(self):
        """Returns once the game has read every input sent before the call: it
        has drawn two new frames since, or it has ended. The game reads the
        devices between one frame's swap and the drawing of the next, so the
        frame after the first new one was drawn from what it read after the
        call. Only for screens that change on every frame, as every menu does
        with its drifting background."""
        deadline = Deadline()
        last = self.screenshot().pixels
        new_frames = 0
        while new_frames < 2:
            if not self.game.running():
                return
            if deadline.passed():
                raise AssertionError("the game drew no new frame")
            pixels = self.screenshot().pixels
            if pixels != last:
                new_frames += 1
                last = pixels

    def poll_view(self, condition, what):
        """Takes screenshots until condition(view) holds; the view that passed."""
        deadline = Deadline()
        while not deadline.passed():
            if not self.game.running():
                raise AssertionError("the game ended while waiting for %s; stderr:\n%s"
                                     % (what, self.game.stderr()))
            view = self.view()
            if condition(view):
                return view
        raise AssertionError("the screen never showed " + what)

    # Real input.

    def world_to_window(self, x, y):
        _, _, width, height = self.window_geometry()
        column = int((x - FIELD_LEFT) / (FIELD_RIGHT - FIELD_LEFT) * width)
        row = int((FIELD_TOP - y) / (FIELD_TOP - FIELD_BOTTOM) * height)
        return column, row

    def move_mouse(self, x, y):
        """Puts the pointer on world point (x, y) and waits until the server has it there."""
        if self.click_unread:
            # The game reads where the pointer is once a frame: gone before the
            # frame that reads the release, the pointer would take the click
            # off its button, and the click would not count.
            self.wait_for_input_read()
            self.click_unread = False
        column, row = self.world_to_window(x, y)
        self.xdotool("mousemove", "--window", self.window, column, row)
        left, top, _, _ = self.window_geometry()
        deadline = Deadline()
        while not deadline.passed():
            location = dict(item.split(":", 1)
                            for item in self.xdotool("getmouselocation").split()[:2])
            if int(location["x"]) == left + column and int(location["y"]) == top + row:
                return
        raise AssertionError("the pointer never reached (%s, %s)" % (x, y))

    def click(self, x, y):
        """Presses and releases the left button on world point (x, y). The next
        move of the pointer waits until the game has read the release."""
        self.move_mouse(x, y)
        self.xdotool("click", 1)
        self.click_unread = True

    def press_key(self, key, window=None):
        # With no window manager the keyboard goes to the focused window; the
        # key itself goes through the XTEST extension like a real keyboard.
        self.xdotool("windowfocus", "--sync", window or self.window)
        self.xdotool("key", key)

    def close_window(self):
        """Asks the game window to close the way a window manager does: a
        WM_DELETE_WINDOW message of the WM_PROTOCOLS kind."""
        try:
            from Xlib import X, display as xdisplay, protocol
        except ImportError:
            raise AssertionError("closing a window needs python3-xlib, which this Python "
                                 "cannot import; install the Debian package python3-xlib "
                                 "and run the tests with /usr/bin/python3") from None
        connection = xdisplay.Display(self.server.display)
        try:
            window = connection.create_resource_object("window", self.window)
            protocols = connection.intern_atom("WM_PROTOCOLS")
            delete_window = connection.intern_atom("WM_DELETE_WINDOW")
            if delete_window not in (window.get_wm_protocols() or []):
                raise AssertionError("the game window does not take WM_DELETE_WINDOW")
            message = protocol.event.ClientMessage(
                window=window, client_type=protocols,
                data=(32, [delete_window, X.CurrentTime, 0, 0, 0]))
            window.send_event(message, event_mask=X.NoEventMask)
            connection.sync()
        finally:
            connection.close()

    def visible_windows(self, *search):
        """Ids of the mapped windows that match now, without waiting."""
        result = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--all"] + list(search),
            capture_output=True, timeout=SHORT_COMMAND_GUARD,
            env=dict(os.environ, DISPLAY=self.server.display))
        return [int(word) for word in result.stdout.decode().split()]

    def wait_for_stderr(self, text):
        """Polls the game's stderr until it holds text, while the game runs."""
        deadline = Deadline()
        while not deadline.passed():
            if text in self.game.stderr():
                return
            # Blocks on the game itself: it either ends or goes on writing.
            try:
                self.game.process.wait(timeout=WAIT_SLICE)
                break
            except subprocess.TimeoutExpired:
                pass
        self.assertIn(text, self.game.stderr())

    # The end of a run.

    def assert_no_sanitizer_report(self):
        text = self.game.stderr()
        for marker in SANITIZER_MARKERS:
            self.assertNotIn(marker, text, "the game's stderr holds a sanitizer report:\n" + text)

    def assert_exits_with(self, status):
        actual = self.game.wait()
        self.assert_no_sanitizer_report()
        self.assertEqual(actual, status,
                         "exit status %s, expected %s; stderr:\n%s"
                         % (actual, status, self.game.stderr()))
