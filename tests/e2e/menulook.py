"""What the menu screens look like, as rules on screenshot pixels.

Every bound follows from how the menus are painted, not from the artwork:
the background picture is multiplied by the tint (0.4, 0.7, 0.9), so no
background pixel can be redder than 0.4 of full scale; a black panel at half
opacity halves what is under it; an orange bar (0.6, 0.3, 0) at half opacity
over the panel gives half the bar's colour plus a quarter of the background.
Only things drawn untinted (the logo, captions, the pointer) can be bright.
The one fact taken from the art is that the background picture is grey, so
that the tint alone decides its hue: blue over green over red.
"""

FULL = 255

# Centres of the buttons of the main and quit screens, and their caption size.
START_GAME_Y = -4.0
OPTIONS_Y = -5.0
QUIT_Y = -6.0
YES_Y = -5.0
NO_Y = -6.0
CAPTION_SIZE = 0.7
BAR_HALF_HEIGHT = 0.4

# Points on a bar that no caption reaches: the bars are 8 wide, the longest
# caption ("Start Game") a little over 4.
BAR_PROBE_XS = (-3.6, -3.0, 3.0, 3.6)

# Points on the panel (-7, -6.6)..(7, -3.4) beside the bars (x -4..4).
PANEL_PROBES = ((-6.5, -3.6), (-5.5, -4.5), (-4.5, -6.4), (5.0, -5.5), (6.5, -6.4), (4.5, -3.6))

# Background-only bands: above the logo, beside it, and below the panel.
BACKGROUND_REGIONS = (
    (-9.8, 4.3, 9.8, 7.3),
    (-9.8, -7.3, -8.3, 7.3),
    (8.3, -7.3, 9.8, 7.3),
    (-6.8, -7.3, 6.8, -6.8),
)

LOGO_QUAD = (-8.0, 0.0, 8.0, 4.0)


def is_background(pixel):
    red, green, blue = pixel
    return (red <= 0.4 * FULL + 1 and green <= 0.7 * FULL + 1 and blue <= 0.9 * FULL + 1
            and blue >= green >= red)


def is_panel(pixel):
    """The background seen through black at half opacity."""
    red, green, blue = pixel
    return (red <= 0.2 * FULL + 1 and green <= 0.35 * FULL + 1 and blue <= 0.45 * FULL + 1
            and blue >= green >= red)


def is_bar(pixel):
    """Orange over the dark panel: red > green > blue, red at least 0.3 of full scale."""
    red, green, blue = pixel
    return (0.3 * FULL - 2 <= red <= 0.4 * FULL + 2
            and 0.15 * FULL - 2 <= green <= 0.15 * FULL + 0.25 * 0.7 * FULL + 2
            and blue <= 0.25 * 0.9 * FULL + 2
            and red > green > blue)


def is_white_text(pixel):
    return min(pixel) >= 200


def is_yellow_text(pixel):
    red, green, blue = pixel
    return red >= 200 and green >= 200 and blue <= 80


def is_logo_orange(pixel):
    """Far redder than any tinted background pixel can be, and not white."""
    red, green, blue = pixel
    return red >= 180 and red - blue >= 100


def is_black(pixel):
    return pixel == (0, 0, 0)


def bar_points(y):
    return [(x, y) for x in BAR_PROBE_XS]


def bars_at(view, ys):
    return all(is_bar(view.at(x, y)) for bar_y in ys for x, y in bar_points(bar_y))


def main_menu_drawn(view):
    return bars_at(view, (START_GAME_Y, OPTIONS_Y, QUIT_Y))


def quit_screen_drawn(view):
    # The quit screen has no bar behind the top row, only the panel.
    return (bars_at(view, (YES_Y, NO_Y))
            and all(is_panel(view.at(x, START_GAME_Y)) for x in BAR_PROBE_XS))


# The titles of the screens that have one, size 0.6 centred at (0, 6.5).
TITLE_BAND = (-3.0, 6.5, 3.0, 7.1)


# The player selection's "Start!" button, and the '+' of its first row.
START_BUTTON_Y = -5.0
FIRST_ADD_BUTTON = (-8.5, 3.5)


# Rows of the player selection that are switched on have an orange bar
# behind them; these points of it lie between the name and the type box.
ROW_BAR_XS = (-2.5, -1.5)


def row_active(view, row):
    y = 3.5 - 0.8 * row
    return all(is_bar(view.at(x, y + dy)) for x in ROW_BAR_XS for dy in (-0.2, 0.2))


def join_two_and_start(case):
    """In a game just started by the test case: from the main menu to the
    player selection, one row added with '+' (keyboard 1) and one by Fire on
    keyboard 2, then "Start!". Each row is seen on the screen before the next
    step: read in one frame with the click on '+', Fire would take the first
    row itself, and "Start!" could be read before either."""
    case.wait_for_game_window()
    case.poll_view(main_menu_drawn, "the main menu")
    case.click(0.0, START_GAME_Y)
    case.poll_view(player_selection_drawn, "the player selection")
    case.click(*FIRST_ADD_BUTTON)
    case.poll_view(lambda view: row_active(view, 0), "the first row added with '+'")
    case.press_key("KP_0")  # Fire on keyboard 2 adds the next row
    case.poll_view(lambda view: row_active(view, 1), "the second row added by Fire")
    case.click(0.0, START_BUTTON_Y)
# "Get Ready" under the round's title while the round counts down.
GET_READY_BAND = (-2.0, -0.5, 2.0, 0.1)

# Tank colours no sky or ground pixel has, so a tank is found by its colour
# alone; TWO_TANK_COLOURS gives them to keyboard 1's and keyboard 2's rows.
MAGENTA = (255, 0, 255)
CYAN = (0, 255, 255)
TWO_TANK_COLOURS = """
[Colours]
Tank1red = 1.0
Tank1green = 0.0
Tank1blue = 1.0
Tank2red = 0.0
Tank2green = 1.0
Tank2blue = 1.0
"""


def player_selection_drawn(view):
    """The bars behind "Start!" and "Back" under the title "Select Players"; the
    main menu has the same bars but no title."""
    return (bars_at(view, (OPTIONS_Y, QUIT_Y))
            and count(view, TITLE_BAND, is_white_text) > 30)


def caption_band(y, left=-2.1, right=2.1):
    """The world rectangle that a caption centred at (0, y) fills."""
    half = CAPTION_SIZE / 2
    return (left, y - half, right, y + half)


def count(view, rectangle, rule, exclude=None):
    pixels = view.region(*rectangle)
    if exclude is not None:
        pixels = [(point, pixel) for point, pixel in pixels if not inside(point, exclude)]
    return sum(1 for _, pixel in pixels if rule(pixel))


def inside(point, rectangle):
    left, bottom, right, top = rectangle
    x, y = point
    return left <= x <= right and bottom <= y <= top


def pointer_area(x, y, margin=0.1):
    """Where the pointer picture and its shadow may be drawn for a hot spot at (x, y)."""
    return (x - 0.06 - margin, y - 0.66 - margin, x + 0.4 + margin, y + margin)


# The shop: the items not for sale are written in a dark neutral grey at
# x = 7 on the rows 5 to 9 (y = 0 down to -3.2), a colour that no tinted
# background pixel has; the title "Round %d of %d" stands above.
SHOP_GREYED_ITEMS = (5.0, -3.2, 9.0, 0.4)
SHOP_DONE_ROW = 10


def is_greyed_text(pixel):
    red, green, blue = pixel
    return 60 <= red <= 92 and max(pixel) - min(pixel) <= 6


def shop_drawn(view):
    return (count(view, SHOP_GREYED_ITEMS, is_greyed_text) > 30
            and count(view, TITLE_BAND, is_white_text) > 30)


def shop_marker_point(slot, row):
    """The middle of the small tank that shows where a player's shop cursor is."""
    return 1.5 * slot - 8.75, 4.2 - 0.8 * row


def shop_cursor_row(view, slot, colour):
    """The row the marker of the player in this slot stands on, or None while
    the player's column is not shown (it has left with "Done!")."""
    for row in range(SHOP_DONE_ROW + 1):
        if view.at(*shop_marker_point(slot, row)) == colour:
            return row
    return None


# The score screen: the headings "Player" and "Total Score" at y = 6.5, where
# neither the shop nor a round writes anything.
SCORE_PLAYER_HEADING = (-7.2, 6.5, -5.4, 7.0)
SCORE_TOTAL_HEADING = (5.8, 6.5, 8.0, 7.0)


def score_drawn(view):
    return (count(view, SCORE_PLAYER_HEADING, is_white_text) > 15
            and count(view, SCORE_TOTAL_HEADING, is_white_text) > 15)
