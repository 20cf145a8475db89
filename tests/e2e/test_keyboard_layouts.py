"""Keys by the keyboard layout in use, on the real binary and the real X
keyboard: the display is given a layout with setxkbmap before the game starts,
keys are assigned in the layout editor with real key presses, and the codes
are read back from the controls file that the controller screen writes.

On a French keyboard the key labelled A sits where a US keyboard has Q; it is
shown and stored as 'A'. A US keyboard keeps the codes it always had."""

import configparser
import os
import subprocess
import unittest

import menulook as look
from harness import SHORT_COMMAND_GUARD
from test_controls import (BOTTOM_Y, PARK_X, PARK_Y, SET_CONTROLS_Y, ControlsTestCase,
                           code_cell, cyan_points, likeness)

WEAPON_DOWN, JUMP_JETS, SHIELD, GUN_LEFT = 2, 3, 4, 7
ROW_STEP = 0.8

# The X server's number for the French keyboard's é key (US 2); keys the game
# has no character for are stored from 1024 on by that number.
FIRST_SCANCODE_KEY = 1024
E_ACUTE_SCANCODE = 11


def shifted(points, dy):
    """The points moved up by dy, rounded so that equal pixels compare equal."""
    return {(round(x, 3), round(y + dy, 3)) for x, y in points}


class KeyboardLayoutTestCase(ControlsTestCase):
    layout = None
    # (control, xdotool key name, the code the controls file must hold); each
    # new name looks unlike the control's default, so that its coming is seen.
    assignments = ()

    def setUp(self):
        super().setUp()
        os.makedirs(os.path.join(self.folder, "conf"), exist_ok=True)
        display = self.start_display()
        result = subprocess.run(["setxkbmap", "-display", display, self.layout],
                                capture_output=True, timeout=SHORT_COMMAND_GUARD)
        if result.returncode != 0:
            raise AssertionError("setxkbmap %s failed: %s"
                                 % (self.layout, result.stderr.decode(errors="replace")))

    def assign(self, control, key):
        view = self.view()
        before = cyan_points(view, code_cell(control))
        self.choose_action(control)
        self.press_key(key)
        self.move_mouse(PARK_X, PARK_Y)
        return self.poll_view(
            lambda view: likeness(cyan_points(view, code_cell(control)), before) < 0.6,
            "a new name for control %d after the key %s" % (control, key))

    def save_and_read_keyboard1(self):
        self.click(0.0, BOTTOM_Y)  # "Done"
        self.wait_for_controller_screen()
        self.click(0.0, BOTTOM_Y)  # "Back" writes the file
        self.move_mouse(PARK_X, PARK_Y)
        self.poll_view(lambda view: look.count(view, look.caption_band(SET_CONTROLS_Y, -2.5, 2.5),
                                               look.is_white_text) > 20,
                       "the options screen")
        parser = configparser.ConfigParser()
        parser.optionxform = str
        with open(self.controls_file()) as text:
            parser.read_string(text.read())
        return parser[" Keyboard1 "]

    def assign_all_and_check_the_file(self):
        self.start_and_open_editor()
        for control, key, _ in self.assignments:
            self.assign(control, key)
        keyboard1 = self.save_and_read_keyboard1()
        for control, key, code in self.assignments:
            name = ("WeaponDown", "JumpJets", "Shield")[control - WEAPON_DOWN]
            self.assertEqual(keyboard1[name], str(code), "the key %s" % key)
        self.press_key("Escape")
        self.assert_exits_with(0)


class FrenchKeyboard(KeyboardLayoutTestCase):
    layout = "fr"
    assignments = (
        (WEAPON_DOWN, "a", ord("A")),  # the US Q position
        (JUMP_JETS, "q", ord("Q")),    # the US A position
        (SHIELD, "eacute", FIRST_SCANCODE_KEY + E_ACUTE_SCANCODE),
    )

    def test_keys_are_shown_and_stored_as_their_french_labels(self):
        self.start_and_open_editor()
        view = self.assign(WEAPON_DOWN, "a")
        # "Rotate Gun Left" shows the default 'A' exactly five rows (a whole
        # number of pixels) further down: the new name is the same 'A'.
        distance = (GUN_LEFT - WEAPON_DOWN) * ROW_STEP
        shown = shifted(cyan_points(view, code_cell(WEAPON_DOWN)), 0.0)
        letter_a = shifted(cyan_points(view, code_cell(GUN_LEFT)), distance)
        self.assertTrue(shown)
        self.assertGreater(likeness(shown, letter_a), 0.95)
        self.press_key("Escape")
        self.assert_exits_with(0)

    def test_the_controls_file_holds_the_french_keys(self):
        self.assign_all_and_check_the_file()


class UsKeyboard(KeyboardLayoutTestCase):
    layout = "us"
    assignments = (
        (WEAPON_DOWN, "a", ord("A")),
        (JUMP_JETS, "q", ord("Q")),
        (SHIELD, "bracketleft", ord("[")),
    )

    def test_the_controls_file_holds_todays_codes(self):
        self.assign_all_and_check_the_file()


if __name__ == "__main__":
    unittest.main()
