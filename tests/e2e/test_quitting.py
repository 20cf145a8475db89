"""Leaving the game: the quit screen by mouse, Escape from every screen there
is, and closing the window."""

import unittest

import menulook as look
from harness import GameTestCase

PARK_X, PARK_Y = 9.0, -1.0
QUESTION_BAND = (-3.5, -4.35, 3.5, -3.65)  # "Are you sure?", size 0.7 on y -4.35


class LeavingTestCase(GameTestCase):
    def setUp(self):
        super().setUp()
        self.start_game()
        self.wait_for_game_window()
        self.move_mouse(PARK_X, PARK_Y)
        self.poll_view(look.main_menu_drawn, "the main menu")

    def open_quit_screen(self):
        self.click(0.0, look.QUIT_Y)
        view = self.poll_view(look.quit_screen_drawn, "the quit screen's two bars")
        return view

    def open_player_selection(self):
        self.click(0.0, look.START_GAME_Y)
        return self.poll_view(look.player_selection_drawn, "the player selection")


class QuitScreen(LeavingTestCase):
    def test_quit_then_yes_ends_with_status_0(self):
        self.open_quit_screen()
        self.move_mouse(PARK_X, PARK_Y)
        captions = [look.caption_band(y, left=-1.0, right=1.0) for y in (look.YES_Y, look.NO_Y)]

        def question_and_white_captions(view):
            return (look.count(view, QUESTION_BAND, look.is_white_text) > 30
                    and all(look.count(view, band, look.is_white_text) > 20
                            and look.count(view, band, look.is_yellow_text) == 0
                            for band in captions))

        self.poll_view(question_and_white_captions,
                       'a white "Are you sure?" over white "Yes" and "No"')
        self.click(0.0, look.YES_Y)
        self.assert_exits_with(0)

    def test_quit_then_no_comes_back_to_the_main_menu(self):
        self.open_quit_screen()
        self.click(0.0, look.NO_Y)
        view = self.poll_view(look.main_menu_drawn, "the main menu's three bars again")
        for point in look.PANEL_PROBES:
            self.assertTrue(look.is_panel(view.at(*point)))
        # The main menu is fully working again: its Quit leads on once more.
        self.open_quit_screen()
        self.click(0.0, look.YES_Y)
        self.assert_exits_with(0)


class ClickRule(LeavingTestCase):
    # The game reads the button and the pointer once a frame. Each step below
    # waits until the game has read the one before it: a press and a move, or
    # a move and a release, read in one frame would never show the game the
    # state between them, and the rule would not be put to the test.

    def test_a_press_taken_off_the_button_is_no_click(self):
        self.move_mouse(0.0, look.QUIT_Y)
        self.xdotool("mousedown", 1)
        self.wait_for_input_read()  # the press is on "Quit"
        self.move_mouse(-5.5, -4.5)
        self.wait_for_input_read()  # the held button is off it
        self.xdotool("mouseup", 1)
        self.wait_for_input_read()  # and let go there
        # Had that counted, the quit screen would be up, and it has no button
        # at the height of "Start Game": the player selection could never come.
        self.open_player_selection()
        self.press_key("Escape")
        self.assert_exits_with(0)

    def test_a_press_carried_onto_the_button_and_released_there_clicks(self):
        self.move_mouse(-5.5, -4.5)
        self.xdotool("mousedown", 1)
        self.wait_for_input_read()  # the press is beside the buttons
        self.move_mouse(0.0, look.QUIT_Y)
        self.wait_for_input_read()  # the held button is on "Quit"
        self.xdotool("mouseup", 1)
        self.poll_view(look.quit_screen_drawn, "the quit screen")
        self.press_key("Escape")
        self.assert_exits_with(0)


class Escape(LeavingTestCase):
    def test_escape_ends_the_main_menu_with_status_0(self):
        self.press_key("Escape")
        self.assert_exits_with(0)

    def test_escape_ends_the_quit_screen_with_status_0(self):
        self.open_quit_screen()
        self.press_key("Escape")
        self.assert_exits_with(0)

    def test_escape_ends_the_player_selection_with_status_0(self):
        self.open_player_selection()
        self.press_key("Escape")
        self.assert_exits_with(0)


class CloseWindow(LeavingTestCase):
    def test_closing_the_window_ends_with_status_0(self):
        self.close_window()
        self.assert_exits_with(0)


if __name__ == "__main__":
    unittest.main()
