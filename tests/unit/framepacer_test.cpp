// The frame pacer's answers: how long to wait after each frame shown, for a
// highest frame rate, on a clock given by hand.
#include "platform/framepacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PacingCase {
    const char* name;
    int maxFps;
    std::vector<double> shownAt;  // when each frame's swap returned
    std::vector<double> waits;    // what the pacer answered after each
    double swapTime = 0.0;        // how long each swap took
};

// At 50 frames a second every frame has 0.02 s.
const PacingCase kCases[] = {
    {"no limit never waits", 0, {0.0, 0.001, 0.002}, {0.0, 0.0, 0.0}},
    {"the first frame waits for nothing", 50, {3.0}, {0.0}},
    {"fast frames wait out the rest of their share", 50, {1.0, 1.005, 1.025}, {0.0, 0.015, 0.015}},
    {"a frame as long as its share waits for nothing", 50, {1.0, 1.02, 1.04}, {0.0, 0.0, 0.0}},
    {"a frame a little late is made up by the next", 50, {1.0, 1.03, 1.031}, {0.0, 0.0, 0.009}},
    {"a frame more than a share late starts the beat afresh",
     50,
     {1.0, 1.5, 1.501},
     {0.0, 0.0, 0.019}},
    // Swaps held 0.015 s by a display a little faster than the limit: were
    // the beat kept, the waits would grow by 0.0005 s a frame until a
    // refresh was missed.
    {"a display that holds its swaps keeps the time itself",
     50,
     {1.0, 1.0195, 1.039, 1.0585},
     {0.0, 0.0, 0.0, 0.0},
     0.015},
};

TEST(FramePacer, WaitsForWhatIsLeftOfEachFramesShareOfASecond) {
    for (const PacingCase& c : kCases) {
        SCOPED_TRACE(c.name);
        cFramePacer pacer;
        pacer.setMaxFps(c.maxFps);
        for (std::size_t frame = 0; frame < c.shownAt.size(); ++frame) {
            const double shown = c.shownAt[frame];
            EXPECT_NEAR(pacer.waitAfterFrame(shown - c.swapTime, shown), c.waits[frame], 1e-9)
                << "after frame " << frame;
        }
    }
}

TEST(FramePacer, AfterASwapHeldByTheDisplayTheBeatCountsFromTheSwapsEnd) {
    cFramePacer pacer;
    pacer.setMaxFps(50);
    EXPECT_EQ(pacer.waitAfterFrame(1.0, 1.01), 0.0);
    EXPECT_NEAR(pacer.waitAfterFrame(1.011, 1.011), 0.019, 1e-9);
}

TEST(FramePacer, ANewLimitStartsAFreshBeatAndANegativeOneIsNone) {
    cFramePacer pacer;
    pacer.setMaxFps(50);
    pacer.waitAfterFrame(1.0, 1.0);
    pacer.setMaxFps(25);
    EXPECT_EQ(pacer.waitAfterFrame(1.001, 1.001), 0.0);
    EXPECT_NEAR(pacer.waitAfterFrame(1.002, 1.002), 0.039, 1e-9);
    pacer.setMaxFps(-5);
    EXPECT_EQ(pacer.maxFps(), 0);
    EXPECT_EQ(pacer.waitAfterFrame(1.003, 1.003), 0.0);
}

}  // namespace
