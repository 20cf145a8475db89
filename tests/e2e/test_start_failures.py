"""What a start that cannot go on looks like: the message on stderr (and in a
real dialog when one may be shown), then exit status 1. And a missing
recording, which only warns."""

import os
import unittest

import menulook as look
from harness import GameTestCase, unserved_display
from test_window_sizes import XServerWithoutGl


class FatalStarts(GameTestCase):
    def assert_fails_with(self, message):
        self.assert_exits_with(1)
        self.assertIn(message + "\n", self.game.stderr())

    def test_a_missing_picture_is_fatal(self):
        # The first picture loaded and the last one: none may be skipped.
        for name in ("blast.tga", "removebutton.tga"):
            with self.subTest(picture=name):
                self.new_folder()
                self.remove_data_file(name)
                self.start_game()
                self.assert_fails_with("ERROR: Failed to load file 'data/%s'" % name)

    def test_a_folder_in_place_of_a_picture_is_fatal_with_its_message(self):
        self.remove_data_file("blast.tga")
        os.mkdir(os.path.join(self.folder, "data", "blast.tga"))
        self.start_game()
        self.assert_fails_with("ERROR: Failed to load file 'data/blast.tga'")

    def test_a_missing_font_is_fatal(self):
        self.remove_data_file("fonts.tga")
        self.start_game()
        self.assert_fails_with("ERROR: Failed to load file 'data/fonts.tga'")

    def test_no_sound_device_is_fatal(self):
        # A driver list naming no backend OpenAL Soft has leaves it no device.
        self.start_display()
        self.start_game(self.game_environment(sound_drivers="none"))
        self.assert_fails_with("ERROR: Could not initialise sound")

    def test_no_display_is_fatal(self):
        self.start_game(self.game_environment(display=unserved_display()))
        self.assert_fails_with("ERROR: Could not initialise graphics")

    def test_a_window_that_cannot_open_is_fatal(self):
        # A negative width only takes the default now; a display without
        # OpenGL still has no window for the game.
        self.server = XServerWithoutGl()
        self.start_game()
        self.assert_fails_with("ERROR: Could not create window")


class FatalStartDialogs(GameTestCase):
    def check_dialog(self, missing, message):
        self.remove_data_file(missing)
        self.start_display()
        self.start_game(self.game_environment(dialogs=True))
        dialog = self.wait_for_window("--class", "^zenity$")
        self.assertEqual(self.xdotool("getwindowname", dialog).strip(), "Tallowmere")
        self.assertNotIn(dialog, self.visible_windows("--class", "--name", "^Tallowmere$"),
                         "the dialog is the game's own window")
        # The message is on stderr already, and the game waits for the answer.
        self.wait_for_stderr(message)
        self.assertTrue(self.game.running(), "the game ended with its dialog still up")
        self.press_key("Return", window=dialog)
        self.assert_exits_with(1)
        self.assertEqual(self.visible_windows("--class", "^zenity$"), [],
                         "the dialog outlived the game")
        self.assertEqual(self.game.stderr().count(message), 1)

    def test_a_missing_picture_shows_a_dialog_until_it_is_acknowledged(self):
        self.check_dialog("blast.tga", "ERROR: Failed to load file 'data/blast.tga'")

    def test_a_missing_font_shows_a_dialog_until_it_is_acknowledged(self):
        self.check_dialog("fonts.tga", "ERROR: Failed to load file 'data/fonts.tga'")


class MissingRecording(GameTestCase):
    def test_a_missing_recording_only_warns(self):
        self.remove_data_file("nuke.wav")
        self.start_game()
        self.wait_for_game_window()
        self.move_mouse(9.0, -1.0)
        self.poll_view(look.main_menu_drawn, "the main menu without the nuke's sound")
        self.assertIn("WARNING: Could not load sound file : 'data/nuke.wav'\n", self.game.stderr())
        self.press_key("Escape")
        self.assert_exits_with(0)
        self.assertNotIn("ERROR", self.game.stderr())


class FilesThatAreNotPlainFiles(GameTestCase):
    # Read the ordinary way, a link to /dev/zero would fill the memory and a
    # FIFO nobody writes to would hold the start for ever; the game takes
    # them as missing files instead.
    def test_the_game_starts_as_if_they_were_missing(self):
        conf = os.path.join(self.folder, "conf")
        os.makedirs(conf, exist_ok=True)
        os.symlink("/dev/zero", os.path.join(conf, "options.ini"))
        os.mkfifo(os.path.join(conf, "controls.ini"))
        self.remove_data_file("nuke.wav")
        os.mkfifo(os.path.join(self.folder, "data", "nuke.wav"))
        self.start_game()
        self.wait_for_game_window()
        self.move_mouse(9.0, -1.0)
        self.poll_view(look.main_menu_drawn, "the main menu on every default")
        self.assertIn("WARNING: Could not load sound file : 'data/nuke.wav'\n", self.game.stderr())
        self.press_key("Escape")
        self.assert_exits_with(0)
        self.assertNotIn("ERROR", self.game.stderr())


if __name__ == "__main__":
    unittest.main()
