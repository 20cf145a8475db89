"""From one round to the next on the real binary: keyboard 1 and keyboard 2
join with their Fire keys, keyboard 1's tank shoots straight up until its own
shells destroy it, Fire leaves the score screen for the shop, both players
leave the shop with "Done!" and the second round begins."""

import unittest

import menulook as look
from harness import Deadline, GameTestCase

# The tanks' colours tell their shop markers apart. A shell is ready every
# half second, so keyboard 1's tank soon takes the hits that destroy it; the
# effects fade at once so that nothing hides the screen for long.
OPTIONS = look.TWO_TANK_COLOURS + """
[Shell]
CooldownTime = 0.5
[Effects]
BlastFadeRate = 20.0
TrailFadeRate = 20.0
"""

ROUND_TITLE_BAND = (-2.5, 0.5, 2.5, 1.1)

# How many screenshots in a row may show no change before a key is pressed
# again: a press may land in a wait of the screen, which forgets it.
LOOKS_PER_PRESS = 4


def get_ready(view):
    return look.count(view, look.GET_READY_BAND, look.is_white_text) > 30


def white_points(view, rectangle):
    return frozenset(point for point, pixel in view.region(*rectangle)
                     if look.is_white_text(pixel))


class FromOneRoundToTheNext(GameTestCase):
    def setUp(self):
        super().setUp()
        self.write_options(OPTIONS)

    def test_both_players_leave_the_shop_with_done_and_round_2_begins(self):
        self.start_game()
        self.wait_for_game_window()
        self.poll_view(look.main_menu_drawn, "the main menu")
        self.click(0.0, look.START_GAME_Y)
        self.poll_view(look.player_selection_drawn, "the player selection")
        self.press_key("space")  # keyboard 1 takes the first row
        self.poll_view(lambda v: look.row_active(v, 0), "keyboard 1's row")
        self.press_key("KP_0")  # keyboard 2 the second
        self.poll_view(lambda v: look.row_active(v, 1), "keyboard 2's row")
        self.click(0.0, look.START_BUTTON_Y)  # five rounds, the rounds box's first choice

        first_round = self.poll_view(get_ready, '"Round 1" and "Get Ready"')
        first_title = white_points(first_round, ROUND_TITLE_BAND)
        self.poll_view(lambda v: not get_ready(v), "the first round under way")

        # The gun stands straight up from the start: every shell comes back
        # down on the tank that fired it.
        self.press_until(look.score_drawn, "space",
                         "the score screen after keyboard 1's tank is destroyed")
        self.press_until(look.shop_drawn, "space", "the shop after Fire on the score screen")

        self.leave_shop(0, look.MAGENTA, up="w", fire="space")
        self.leave_shop(1, look.CYAN, up="Up", fire="KP_0")

        second_round = self.poll_view(get_ready, '"Get Ready" for the next round')
        self.assertNotEqual(white_points(second_round, ROUND_TITLE_BAND), first_title,
                            'the round title no longer reads "Round 1"')
        self.assertTrue(self.game.running())
        self.press_key("Escape")
        self.assert_exits_with(0)

    def press_until(self, condition, key, what):
        """Presses the key and looks a few times; again and again until the
        screen shows what is waited for."""
        deadline = Deadline()
        while not deadline.passed():
            for _ in range(LOOKS_PER_PRESS):
                if not self.game.running():
                    self.fail("the game ended while waiting for %s; stderr:\n%s"
                              % (what, self.game.stderr()))
                if condition(self.view()):
                    return
            self.press_key(key)
        self.fail("the screen never showed " + what)

    def leave_shop(self, slot, colour, up, fire):
        """Moves the player's cursor to "Done!" and chooses it. From the first
        item one GunUp reaches "Done!"; a press lost in a wait is made again,
        and one too many is taken back, by watching the marker."""
        deadline = Deadline()
        while not deadline.passed():
            row = look.shop_cursor_row(self.view(), slot, colour)
            if row is None:
                return  # the column is gone: the player is done
            if row == look.SHOP_DONE_ROW:
                self.press_and_watch(fire, slot, colour, row)
            elif row + 1 <= look.SHOP_DONE_ROW - row:
                self.press_and_watch(up, slot, colour, row)
            else:
                self.press_and_watch("Down" if up == "Up" else "s", slot, colour, row)
        self.fail("player %d never left the shop" % (slot + 1))

    def press_and_watch(self, key, slot, colour, row):
        self.press_key(key)
        for _ in range(LOOKS_PER_PRESS):
            if look.shop_cursor_row(self.view(), slot, colour) != row:
                return


if __name__ == "__main__":
    unittest.main()
