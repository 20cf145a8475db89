// Scaled screens, where the window system draws into more pixels than the
// window's size counts: the picture fills the drawing area, the pointer stays
// under the mouse and lines keep their look. The X server of the tests never
// scales, so the scaled cases are checked on the mapping functions themselves.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "gamefixture.h"
#include "platform/screen.h"

namespace {

TEST(ScreenScale, MousePositionsMapByTheWindowsOwnSize) {
    // Window coordinates are the same whatever the screen's scale: a 640 x 480
    // window drawn into 1280 x 960 pixels still reports the mouse in 640 x 480.
    const struct {
        double px, py;
        int width, height;
        float x, y;
    } cases[] = {
        {0, 0, 640, 480, -10.0f, 7.5f},
        {320, 240, 640, 480, 0.0f, 0.0f},
        {639, 479, 640, 480, 9.96875f, -7.46875f},
        {320, 256, 1280, 1024, -5.0f, 3.75f},
        {1280, 960, 1280, 960, 10.0f, -7.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.px << ", " << c.py << " in " << c.width << " x " << c.height);
        const WorldPoint point = worldPointAt(c.px, c.py, c.width, c.height);
        EXPECT_FLOAT_EQ(point.x, c.x);
        EXPECT_FLOAT_EQ(point.y, c.y);
    }
}

TEST(ScreenScale, LinesGrowWithTheScaleSoTheyLookTheSame) {
    const struct {
        int windowWidth;
        float pixelRatio;
        float lineWidth;
    } cases[] = {
        {640, 1.0f, 1.0f},  {699, 1.0f, 1.0f},  {700, 1.0f, 2.0f},
        {1099, 1.0f, 2.0f}, {1100, 1.0f, 3.0f}, {640, 2.0f, 2.0f},
        {1024, 2.0f, 4.0f}, {1280, 2.0f, 6.0f}, {800, 1.5f, 3.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(lineWidthFor(c.windowWidth, c.pixelRatio), c.lineWidth)
            << c.windowWidth << " at " << c.pixelRatio;
    }
}

TEST_F(WindowedGameTest, TheViewportCoversTheDrawingArea) {
    startGame();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 480);

    game->screen.changeMode(800, 600, false);
    frame();  // the window system confirms the new size among the frame's events
    frame();
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 800);
    EXPECT_EQ(viewport[3], 600);
}

}  // namespace
