"""A round from the menus on the real binary: two players join, one with the
mouse and one with keyboard 2's Fire key, the round starts, keyboard 1 drives
its tank and fires a shell that leaves a crater."""

import unittest

import menulook as look
from harness import FIELD_LEFT, FIELD_RIGHT, GameTestCase

# A tank at its usual driving speed, slow enough that on a busy machine, where
# the key stays down for several screenshots, it stays well clear of the other
# tank; a gun that is ready at once; a large crater; and effects that fade in a
# frame or two, never hiding the ground.
OPTIONS = look.TWO_TANK_COLOURS + """
[Tank]
MoveSpeed = 0.2
[Shell]
CooldownTime = 0.5
BlastSize = 1.0
[Effects]
BlastFadeRate = 20.0
TrailFadeRate = 20.0
"""

# No crater reaches below y = -7, so a crater only shows under a tank standing
# well above that; a landscape that leaves the tank lower is played again.
DEEP_ENOUGH_FOR_A_CRATER = -5.5
MOST_LANDSCAPES = 6
BELOW_STATUS_PANELS = 6.5
# How far from its start the driving tank is looked for while the key is down.
DRIVE_SEARCH = 3.0


def tank_place(view, colour, left, right):
    """The middle of the pixels of the colour between left and right, or None."""
    points = [point for point, pixel in view.region(left, -7.5, right, BELOW_STATUS_PANELS)
              if pixel == colour]
    if len(points) < 20:
        return None
    xs = sorted(x for x, _ in points)
    ys = sorted(y for _, y in points)
    return xs[len(xs) // 2], ys[0]


def changed_pixels(before, after, rectangle):
    old = dict(before.region(*rectangle))
    return sum(1 for point, pixel in after.region(*rectangle)
               if sum(abs(a - b) for a, b in zip(pixel, old[point])) > 60)


class ARound(GameTestCase):
    def setUp(self):
        super().setUp()
        self.write_options(OPTIONS)

    def test_two_players_join_drive_and_fire(self):
        for _ in range(MOST_LANDSCAPES):
            x, y = self.join_start_and_drive()
            if y > DEEP_ENOUGH_FOR_A_CRATER:
                break
            # This landscape left the tank too near the crater floor for a
            # crater to show; the next start brings a new landscape.
            self.press_key("Escape")
            self.assert_exits_with(0)
        else:
            self.fail("no landscape left keyboard 1's tank above y = %s"
                      % DEEP_ENOUGH_FOR_A_CRATER)

        # The gun points straight up: the shell comes down where it left.
        before = self.view()
        self.press_key("space")
        around = (x - 1.2, y - 1.2, x + 1.2, y - 0.15)
        self.poll_view(lambda v: changed_pixels(before, v, around) > 300,
                       "a crater where the shell came down")
        self.assertTrue(self.game.running())
        self.press_key("Escape")
        self.assert_exits_with(0)

    def join_start_and_drive(self):
        """From the start of the program: one row added with '+', one by Fire on
        keyboard 2, "Start!", both tanks in place during "Get Ready", then
        keyboard 1's tank driven towards the middle; where that tank comes to rest."""
        self.start_game()
        look.join_two_and_start(self)

        def get_ready_with_both_tanks(view):
            return (look.count(view, look.GET_READY_BAND, look.is_white_text) > 30
                    and self.both_tanks(view) is not None)

        view = self.poll_view(get_ready_with_both_tanks, '"Get Ready" and both tanks')
        first, _ = self.both_tanks(view)

        self.poll_view(lambda v: look.count(v, look.GET_READY_BAND, look.is_white_text) == 0,
                       "the round under way")
        # The tank drives towards the middle, where all of it stays on the
        # screen; at a wall a tilted tank can all but leave it.
        key, direction = ("l", 1.0) if first[0] < 0.0 else ("j", -1.0)
        self.xdotool("windowfocus", "--sync", self.window)
        self.xdotool("keydown", key)
        try:
            moved = self.poll_view(
                lambda v: self.driven(v, first, direction) is not None,
                "keyboard 1's tank driving towards the middle")
        finally:
            self.xdotool("keyup", key)
        return self.settled_place(moved, first)

    def driven(self, view, start, direction):
        """The tank's place once it has driven 0.3 from start, or None. Only the
        strip around the start is searched, so that the key comes up soon."""
        place = tank_place(view, look.MAGENTA, start[0] - DRIVE_SEARCH, start[0] + DRIVE_SEARCH)
        if place is None or (place[0] - start[0]) * direction <= 0.3:
            return None
        return place

    def both_tanks(self, view):
        """Keyboard 1's (magenta) and keyboard 2's (cyan) tank places, one near
        x = -5 and the other near x = 5 in either order, or None."""
        for first_x, second_x in ((-5.0, 5.0), (5.0, -5.0)):
            first = tank_place(view, look.MAGENTA, first_x - 0.7, first_x + 0.7)
            second = tank_place(view, look.CYAN, second_x - 0.7, second_x + 0.7)
            if first is not None and second is not None:
                return first, second
        return None

    def place_of(self, view, colour, near):
        # The colour is the tank's alone, so the whole field is searched: a
        # slow screenshot lets the tank drive on for a while before the key is up.
        return tank_place(view, colour, FIELD_LEFT, FIELD_RIGHT)

    def settled_place(self, view, near):
        """Where the tank stands once two screenshots running agree."""
        place = self.place_of(view, look.MAGENTA, near)

        def still(v):
            nonlocal place
            now = self.place_of(v, look.MAGENTA, near)
            # A screenshot that misses the tank says nothing about where it is.
            agreed = now is not None and now == place
            place = now
            return agreed

        self.poll_view(still, "the tank at rest")
        return place


if __name__ == "__main__":
    unittest.main()
