"""The controls screens on the real binary: a key edited in the layout editor
is saved by the controller screen's "Back" and is there again after a restart;
Escape on the editor ends the program cleanly."""

import configparser
import os
import unittest

import menulook as look
from harness import GameTestCase

PARK_X, PARK_Y = 9.0, -6.8
SET_CONTROLS_Y = -1.0
KEYBOARD1_EDIT = (2.0, 4.6)
BOTTOM_Y = -6.0  # "Back" on the controller screen, "Done" on the editor
SHIELD = 4
KEYBOARD1_LABEL_BAND = (-3.6, 4.3, -0.4, 4.9)  # the cyan "Keyboard 1"


def action_y(control):
    return 5.0 - 0.8 * control


def action_band(control):
    """Where the editor writes a control's name, size 0.5 centred on x = -3."""
    y = action_y(control)
    return (-7.0, y - 0.25, 0.5, y + 0.25)


def code_cell(control):
    """Where the editor writes the name of a control's code, size 0.5 centred on x = 3."""
    bottom = 4.7 - 0.8 * control
    return (1.5, bottom - 0.05, 4.5, bottom + 0.55)


def is_cyan_text(pixel):
    r, g, b = pixel
    return r < 110 and g > 150 and b > 150


def cyan_points(view, rectangle):
    return {point for point, pixel in view.region(*rectangle) if is_cyan_text(pixel)}


def likeness(a, b):
    """How much two sets of lit points overlap: 1 for the same shape."""
    if not a and not b:
        return 1.0
    return len(a & b) / len(a | b)


class ControlsTestCase(GameTestCase):
    def start_and_open_editor(self):
        self.start_game()
        self.wait_for_game_window()
        self.move_mouse(PARK_X, PARK_Y)
        self.poll_view(look.main_menu_drawn, "the main menu")
        self.click(0.0, look.OPTIONS_Y)
        self.move_mouse(PARK_X, PARK_Y)
        self.poll_view(lambda view: look.count(view, look.caption_band(SET_CONTROLS_Y, -2.5, 2.5),
                                               look.is_white_text) > 20,
                       'the options screen\'s "Set Controls"')
        self.click(0.0, SET_CONTROLS_Y)
        self.wait_for_controller_screen()
        self.click(*KEYBOARD1_EDIT)
        self.move_mouse(PARK_X, PARK_Y)
        # Eleven names in cyan down the right-hand column.
        return self.poll_view(lambda view: all(cyan_points(view, code_cell(control))
                                               for control in range(11)),
                              "the editor's eleven key names")

    def choose_action(self, control):
        """Clicks a control's name and waits until the editor waits for its
        key: every name is dimmed then. A key read in the frame that takes the
        click, or before it, would never meet an editor that waits."""
        self.click(-3.0, action_y(control))
        pointer = look.pointer_area(-3.0, action_y(control))
        self.poll_view(lambda view: all(
            look.count(view, action_band(other), look.is_white_text, exclude=pointer) == 0
            for other in range(11)), "every control's name dimmed")

    def wait_for_controller_screen(self):
        self.move_mouse(PARK_X, PARK_Y)
        self.poll_view(lambda view: len(cyan_points(view, KEYBOARD1_LABEL_BAND)) > 40,
                       'the controller screen\'s cyan "Keyboard 1"')

    def controls_file(self):
        return os.path.join(self.folder, "conf", "controls.ini")


class EditedKeySurvivesARestart(ControlsTestCase):
    def test_shield_on_q_is_saved_and_read_back(self):
        os.makedirs(os.path.join(self.folder, "conf"), exist_ok=True)
        view = self.start_and_open_editor()
        default_shape = cyan_points(view, code_cell(SHIELD))  # 'K'

        self.choose_action(SHIELD)
        self.press_key("q")
        self.move_mouse(PARK_X, PARK_Y)
        view = self.poll_view(
            lambda view: likeness(cyan_points(view, code_cell(SHIELD)), default_shape) < 0.6,
            "a new name for Use Shield")
        edited_shape = cyan_points(view, code_cell(SHIELD))

        self.click(0.0, BOTTOM_Y)  # "Done"
        self.wait_for_controller_screen()
        self.assertFalse(os.path.exists(self.controls_file()), "only Back writes the file")
        self.click(0.0, BOTTOM_Y)  # "Back"
        self.move_mouse(PARK_X, PARK_Y)
        self.poll_view(lambda view: look.count(view, look.caption_band(SET_CONTROLS_Y, -2.5, 2.5),
                                               look.is_white_text) > 20,
                       "the options screen again")
        self.assertTrue(os.path.exists(self.controls_file()))
        parser = configparser.ConfigParser()
        parser.optionxform = str
        with open(self.controls_file()) as text:
            parser.read_string(text.read())
        self.assertEqual(parser[" Keyboard1 "]["Shield"], "81")
        self.assertEqual(parser[" Keyboard2 "]["Shield"], "307", "other layouts keep theirs")
        self.press_key("Escape")
        self.assert_exits_with(0)

        # The next start reads the file and the editor shows the same name again.
        view = self.start_and_open_editor()
        shown = cyan_points(view, code_cell(SHIELD))
        self.assertGreater(likeness(shown, edited_shape), 0.85)
        self.assertLess(likeness(shown, default_shape), 0.6)
        self.press_key("Escape")
        self.assert_exits_with(0)


class EscapeOnTheEditor(ControlsTestCase):
    def test_holding_escape_on_the_editor_ends_with_status_0(self):
        self.start_and_open_editor()
        self.choose_action(SHIELD)  # waiting for a key: Escape is still the way out
        self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("keydown", "Escape")
        self.assert_exits_with(0)
        self.assertFalse(os.path.exists(self.controls_file()))


if __name__ == "__main__":
    unittest.main()
