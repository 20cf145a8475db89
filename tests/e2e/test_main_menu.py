"""The main menu as a player sees it: background, logo, panel, bars, captions
and the pointer, read back from real screenshots of the real game."""

import unittest

import menulook as look
from harness import GameTestCase

# Where the pointer waits while a test looks at the menu: over the right-hand
# background band, clear of every probe.
PARK_X, PARK_Y = 9.0, -1.0


class MainMenuTestCase(GameTestCase):
    def setUp(self):
        super().setUp()
        self.start_game()
        self.wait_for_game_window()
        self.move_mouse(PARK_X, PARK_Y)
        self.menu = self.poll_view(look.main_menu_drawn, "the main menu's three orange bars")

    def leave_with_escape(self):
        self.press_key("Escape")
        self.assert_exits_with(0)


class MainMenuLook(MainMenuTestCase):
    def test_window_is_640_by_480_by_default(self):
        _, _, width, height = self.window_geometry()
        self.assertEqual((width, height), (640, 480))
        self.leave_with_escape()

    def test_background_is_the_blue_tinted_picture(self):
        parked = look.pointer_area(PARK_X, PARK_Y)
        for region in look.BACKGROUND_REGIONS:
            pixels = [pixel for point, pixel in self.menu.region(*region)
                      if not look.inside(point, parked)]
            strays = [pixel for pixel in pixels if not look.is_background(pixel)]
            self.assertEqual(strays[:5], [], "pixels in %s that the tinted background "
                             "cannot produce" % (region,))
            # The black the screen is cleared to would pass the bounds too.
            mean_blue = sum(pixel[2] for pixel in pixels) / len(pixels)
            self.assertGreater(mean_blue, 40, "the background picture is not there in %s"
                               % (region,))
        self.leave_with_escape()

    def test_panel_and_orange_bars_stand_behind_the_buttons(self):
        for point in look.PANEL_PROBES:
            self.assertTrue(look.is_panel(self.menu.at(*point)),
                            "no half-black panel at %s: %s" % (point, self.menu.at(*point)))
        for bar_y in (look.START_GAME_Y, look.OPTIONS_Y, look.QUIT_Y):
            for point in look.bar_points(bar_y):
                self.assertTrue(look.is_bar(self.menu.at(*point)),
                                "no orange bar at %s: %s" % (point, self.menu.at(*point)))
            # The bar is 0.8 high: just above and below it the panel shows.
            for edge_y in (bar_y + look.BAR_HALF_HEIGHT + 0.06, bar_y - look.BAR_HALF_HEIGHT - 0.06):
                self.assertTrue(look.is_panel(self.menu.at(-3.5, edge_y)),
                                "the bar at y %s reaches %s" % (bar_y, edge_y))
            # And it ends at x = +-4, where the panel goes on to +-7.
            self.assertTrue(look.is_panel(self.menu.at(-4.15, bar_y)))
            self.assertTrue(look.is_panel(self.menu.at(4.15, bar_y)))
        self.leave_with_escape()

    def test_logo_shows_its_own_colours_on_its_quad(self):
        whole_window = (-10.0, -7.5, 10.0, 7.5)
        orange = [point for point, pixel in self.menu.region(*whole_window)
                  if look.is_logo_orange(pixel)]
        quad_pixels = self.menu.region(*look.LOGO_QUAD)
        self.assertGreater(len(orange), len(quad_pixels) // 50,
                           "hardly any of the logo's untinted colours on screen")
        margin = 0.05
        left, bottom, right, top = look.LOGO_QUAD
        outside = [point for point in orange
                   if not look.inside(point, (left - margin, bottom - margin,
                                              right + margin, top + margin))]
        self.assertEqual(outside[:5], [], "logo colours outside (-8, 0)..(8, 4)")
        xs = [x for x, _ in orange]
        self.assertLess(min(xs), -6.0, "the logo does not stretch across its quad")
        self.assertGreater(max(xs), 6.0, "the logo does not stretch across its quad")
        # The logo is blended: where its picture is clear the background shows.
        seen_through = sum(1 for _, pixel in quad_pixels if look.is_background(pixel))
        self.assertGreater(seen_through, len(quad_pixels) // 20,
                           "the logo's clear parts cover the background")
        self.leave_with_escape()

    def test_captions_are_white_and_the_one_under_the_pointer_yellow(self):
        for y in (look.START_GAME_Y, look.OPTIONS_Y, look.QUIT_Y):
            band = look.caption_band(y)
            self.assertGreater(look.count(self.menu, band, look.is_white_text), 30,
                               "no white caption at y %s" % y)
            self.assertEqual(look.count(self.menu, band, look.is_yellow_text), 0,
                             "a caption at y %s is highlighted with the pointer away" % y)

        # The pointer's hot spot on the right part of "Start Game"; its own
        # picture is white, so the band is read only left of it.
        hot_x, hot_y = 1.5, look.START_GAME_Y
        self.move_mouse(hot_x, hot_y)
        start_band = look.caption_band(look.START_GAME_Y, right=hot_x - 0.2)

        def start_game_highlighted(view):
            return (look.count(view, start_band, look.is_yellow_text) > 30
                    and look.count(view, start_band, look.is_white_text) == 0)

        view = self.poll_view(start_game_highlighted, 'a yellow "Start Game"')
        for y in (look.OPTIONS_Y, look.QUIT_Y):
            band = look.caption_band(y)
            self.assertGreater(look.count(view, band, look.is_white_text), 30)
            self.assertEqual(look.count(view, band, look.is_yellow_text), 0)

        # Moving on to "Quit" hands the highlight over.
        self.move_mouse(hot_x - 2.2, look.QUIT_Y)
        quit_band = look.caption_band(look.QUIT_Y, left=hot_x - 2.0)

        def quit_highlighted(view):
            return (look.count(view, quit_band, look.is_yellow_text) > 10
                    and look.count(view, look.caption_band(look.START_GAME_Y),
                                   look.is_yellow_text) == 0)

        self.poll_view(quit_highlighted, 'a yellow "Quit" and a white "Start Game"')
        self.leave_with_escape()

    def test_pointer_picture_hangs_below_right_of_the_mouse(self):
        spots = [(-6.0, -4.9), (5.2, -4.2)]
        for index, (x, y) in enumerate(spots):
            self.move_mouse(x, y)
            drawn = (x, y - 0.6, x + 0.4, y)

            def pointer_here(view):
                return look.count(view, drawn, look.is_white_text) >= 10

            view = self.poll_view(pointer_here, "the pointer at (%s, %s)" % (x, y))
            # Nothing of the pointer above or left of its hot spot.
            above = (x - 0.4, y + 0.04, x + 0.5, y + 0.4)
            left = (x - 0.4, y - 0.7, x - 0.04, y + 0.4)
            self.assertEqual(look.count(view, above, look.is_white_text), 0)
            self.assertEqual(look.count(view, left, look.is_white_text), 0)
            # The quad is 0.6 high and the arrow fills most of its picture.
            lowest = min(point[1] for point, pixel in view.region(*drawn)
                         if look.is_white_text(pixel))
            self.assertLess(lowest, y - 0.3, "the pointer is squashed")
            # The other spot is plain panel again.
            other_x, other_y = spots[1 - index]
            other = (other_x, other_y - 0.6, other_x + 0.4, other_y)
            self.assertEqual(look.count(view, other, look.is_white_text), 0,
                             "the pointer is still drawn where the mouse was")
            self.assertEqual(look.count(view, other, lambda p: not look.is_panel(p)), 0)
        self.leave_with_escape()

    def test_background_drifts_towards_the_bottom_left(self):
        band = (-9.8, 4.5, 9.8, 7.2)
        first = self.menu

        # The picture drifts a few pixels a second, so two screenshots a frame
        # or two apart differ by a fraction of a pixel, which "not moved" fits
        # better than any whole-pixel shift. The later picture is the first one
        # in which the pattern has gone several whole pixels along the
        # diagonal, whichever way; only then is its direction judged.
        def moved_far_enough(view):
            return abs(nearest_diagonal_shift(first, view, band)) >= MEASURED_DRIFT

        later = self.poll_view(moved_far_enough, "the background moved by %d pixels or more"
                               % MEASURED_DRIFT)
        # Find how far the pattern has moved: it shifts equally left and down.
        towards_bottom_left = best_diagonal_error(first, later, band, 1)
        towards_top_right = best_diagonal_error(first, later, band, -1)
        unmoved = diagonal_error(first, later, band, 0)
        self.assertLess(towards_bottom_left, unmoved)
        self.assertLess(towards_bottom_left, towards_top_right)
        self.leave_with_escape()


# The drift that the direction is judged on, in pixels: a whole-pixel shift
# then fits the picture far better than none. The background goes about six
# pixels a second in a 640 x 480 window, so the screenshots taken while
# waiting are a small part of a second apart and the pattern is still well
# within the largest shift looked for when the wait ends.
MEASURED_DRIFT = 4
# The largest shift looked for, either way; the 20 pixels left out at each
# side of the band keep every shifted sample inside it.
LARGEST_SHIFT = 20


def diagonal_error(first, later, band, shift, step=2):
    """Mean difference between the later picture and the first one moved by
    shift pixels left and down, on every step-th row and column."""
    left, bottom, right, top = band
    first_column, last_row = first.to_pixel(left, bottom)
    last_column, first_row = first.to_pixel(right, top)
    total = 0
    samples = 0
    for row in range(first_row + 20, last_row - 20, step):
        for column in range(first_column + 20, last_column - 20, step):
            moved_from = first.shot.pixel(first.left + column + shift, first.top + row - shift)
            now = later.shot.pixel(later.left + column, later.top + row)
            total += sum(abs(a - b) for a, b in zip(moved_from, now))
            samples += 1
    return total / samples


def best_diagonal_error(first, later, band, direction):
    return min(diagonal_error(first, later, band, direction * shift)
               for shift in range(1, LARGEST_SHIFT + 1))


def nearest_diagonal_shift(first, later, band):
    """The whole-pixel shift along the diagonal (positive towards the bottom
    left) that best fits the later picture, from sparse samples: it is worked
    out for every screenshot while waiting, so it has to be quick."""
    shifts = range(-LARGEST_SHIFT, LARGEST_SHIFT + 1)
    return min(shifts, key=lambda shift: diagonal_error(first, later, band, shift, step=6))


class MainMenuWindowSize(GameTestCase):
    def test_menu_fills_a_window_sized_by_the_settings_file(self):
        self.write_options("[Graphics]\nScreenWidth = 800\nScreenHeight = 600\n")
        self.start_game()
        self.wait_for_game_window()
        _, _, width, height = self.window_geometry()
        self.assertEqual((width, height), (800, 600))
        self.move_mouse(PARK_X, PARK_Y)
        view = self.poll_view(look.main_menu_drawn, "the main menu's bars in 800 x 600")
        for point in look.PANEL_PROBES:
            self.assertTrue(look.is_panel(view.at(*point)))
        self.press_key("Escape")
        self.assert_exits_with(0)


if __name__ == "__main__":
    unittest.main()
