// The click rules of buttons and choice boxes, with the pointer and the left
// button scripted frame by frame.
#include <gtest/gtest.h>

#include "gamefixture.h"
#include "menus/choicebox.h"
#include "menus/gfxbutton.h"
#include "menus/menu.h"
#include "menus/textbutton.h"

namespace {

class WidgetTest : public GameTest {
protected:
    // Starting the game also creates its menu, which the widgets below are given as their owner.
    void SetUp() override { startGame(); }

    // The devices as the next update reads them.
    void devices(float worldX, float worldY, bool buttonDown) {
        pointAt(worldX, worldY);
        script.leftButton = buttonDown;
        // Ending the frame is what makes the scripted pointer and button current, so both are set
        // before it and a widget's update() comes after.
        game->screen.endFrame();
    }
    cMenu* menu() { return dynamic_cast<cMenu*>(game->menu.get()); }
};

// A caption of height 1 at (0, 0): "Wide" is a little over 2 units wide.
TEST_F(WidgetTest, ButtonClickNeedsPressAndReleaseOverIt) {
    cTextButton button(menu(), 0.0f, 0.0f, 1.0f, "Wide");
    struct Step {
        float x, y;
        bool down;
        bool clicks;
        const char* what;
    };
    const Step steps[] = {
        {5.0f, 0.0f, true, false, "pressed beside the button"},
        {0.0f, 0.0f, true, false, "moved onto it while held"},
        {0.0f, 0.0f, false, true, "released over it: a click"},
        {0.0f, 0.0f, false, false, "staying over it reports nothing more"},
        {0.0f, 0.0f, true, false, "pressed on it"},
        {0.0f, 3.0f, true, false, "moved off while held"},
        {0.0f, 3.0f, false, false, "released away"},
        {0.0f, 0.0f, false, false, "coming back gives no late click"},
        {0.0f, 0.5f, true, false, "pressed exactly on the top edge: outside"},
        {0.0f, 0.0f, false, false, "so no click on release"},
    };
    // One button lives through all the steps, and each result depends on the presses before it, so
    // the order of the table matters. The caption reaches from -0.5 to 0.5 in height, with the
    // edge itself outside.
    for (const Step& step : steps) {
        devices(step.x, step.y, step.down);
        EXPECT_EQ(button.update(), step.clicks) << step.what;
    }
}

TEST_F(WidgetTest, ButtonHighlightFollowsThePointer) {
    cTextButton button(menu(), 0.0f, 0.0f, 1.0f, "Wide");
    devices(0.0f, 0.0f, false);
    button.update();
    EXPECT_TRUE(button.highlighted);
    devices(4.0f, 0.0f, false);  // level with it but beyond the caption's width
    button.update();
    EXPECT_FALSE(button.highlighted);
}

TEST_F(WidgetTest, DisabledWidgetsNeverClick) {
    cTextButton caption(menu(), 0.0f, 0.0f, 1.0f, "Wide");
    cGfxButton picture(menu(), 0.0f, 0.0f, 1.0f, 10);
    cChoiceBox box(menu(), 0.0f, 0.0f, 4.0f, 1.0f);
    box.addChoice("one");
    caption.disabled = picture.disabled = box.disabled = true;
    // Down and then up makes a complete click for each widget. The box is updated only with the
    // pointer at -2.5, over its left arrow, so it sees both halves there.
    for (const bool down : {true, false}) {
        devices(0.0f, 0.0f, down);
        EXPECT_FALSE(caption.update());
        EXPECT_FALSE(picture.update());
        devices(-2.5f, 0.0f, down);
        EXPECT_EQ(box.update(), 0);
    }
    EXPECT_EQ(box.selected, 0);
}

TEST_F(WidgetTest, PictureButtonHitAreaIsAnOpenSquare) {
    // Side 1 around (2, 2) reaches from 1.5 to 2.5 each way: 2.4 is inside, while 2.5 lies on the
    // border and does not count.
    cGfxButton picture(menu(), 2.0f, 2.0f, 1.0f, 10);
    devices(2.4f, 2.4f, true);
    picture.update();
    devices(2.4f, 2.4f, false);
    EXPECT_TRUE(picture.update());
    devices(2.5f, 2.0f, true);  // on the right edge
    picture.update();
    devices(2.5f, 2.0f, false);
    EXPECT_FALSE(picture.update());
}

TEST_F(WidgetTest, ChoiceBoxArrowsStepAndWrap) {
    cChoiceBox box(menu(), 0.0f, 0.0f, 4.0f, 1.0f);
    for (const char* choice : {"first", "second", "last"}) {
        box.addChoice(choice);
    }
    // A full click takes two updates, one that sees the press and one that sees the release. The
    // second returns the step taken: -1, +1, or 0 for none.
    auto clickArrow = [&](float x) {
        devices(x, 0.0f, true);
        box.update();
        devices(x, 0.0f, false);
        return box.update();
    };
    // The text area is 4 wide, from -2 to 2, and the arrows stand just outside it, so 2.5 either
    // way hits the middle of one.
    const float leftArrow = -2.5f;
    const float rightArrow = 2.5f;
    EXPECT_EQ(clickArrow(leftArrow), -1);
    EXPECT_EQ(box.selected, 2) << "from the first back to the last";
    EXPECT_EQ(clickArrow(rightArrow), +1);
    EXPECT_EQ(box.selected, 0) << "from the last on to the first";
    EXPECT_EQ(clickArrow(rightArrow), +1);
    EXPECT_EQ(box.selected, 1);
}

TEST_F(WidgetTest, ChoiceBoxTextCancelsAPressAndHighlightsNoArrow) {
    cChoiceBox box(menu(), 0.0f, 0.0f, 4.0f, 1.0f);
    box.addChoice("a");
    // The second choice matters: if the click went through, selected would move from 0 to 1.
    box.addChoice("b");
    devices(2.5f, 0.0f, true);
    box.update();
    EXPECT_EQ(box.hoverArrow, cChoiceBox::kRightArrow);
    devices(0.0f, 0.0f, true);  // over the text while held
    // The box learns that the pointer has left the arrow only through this update; without it, the
    // press and the release would look like one click.
    box.update();
    EXPECT_EQ(box.hoverArrow, cChoiceBox::kNoArrow);
    devices(2.5f, 0.0f, false);  // released back over the arrow: the press was cancelled
    EXPECT_EQ(box.update(), 0);
    EXPECT_EQ(box.selected, 0);
}

TEST_F(WidgetTest, BackgroundOffsetStaysWithinOne) {
    // The offset is static, shared by all menus and kept between games, so the test sets its own
    // start. 0.95 + 0.1 = 1.05 wraps to 0.05, and half a second more gives 0.1.
    cMenu::backgroundOffset = 0.95f;
    cMenu::scrollBackground(1.0);  // 0.1 per second
    EXPECT_NEAR(cMenu::backgroundOffset, 0.05f, 1e-5f);
    cMenu::scrollBackground(0.5);
    EXPECT_NEAR(cMenu::backgroundOffset, 0.1f, 1e-5f);
}

}  // namespace
