// The joystick numbers the screen hands out as pads are plugged in and pulled
// out: each scenario is a run of frames, each frame changing which pad ids
// have a pad of which identity, and then checking which pad every number
// given out so far reads (-1 while that number's pad is away).
#include "platform/joysticknumbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kAway = nullptr;  // the pad on this id is pulled out

// Pads not mentioned in a frame stay as the earlier frames left them.
struct PadChange {
    int pad;
    const char* identity;
};

struct Frame {
    std::vector<PadChange> changes;
    // The index is the joystick number, the value the pad id it reads: {-1, 1, 2} says number 0
    // has lost its pad while numbers 1 and 2 read pads 1 and 2.
    std::vector<int> padOfNumber;  // one entry for each number given out
};

struct Scenario {
    const char* rule;
    std::vector<Frame> frames;
};

// Number 3 has passed from pad 3 to the waiting pad 8. Two frames expect this: the one where p3
// leaves, and the next, where p3 is back on its old id but finds all eight numbers in use.
std::vector<int> eightPadsAfterPad3Left() {
    return {0, 1, 2, 8, 4, 5, 6, 7};
}

// A new kind of pad takes a fresh number while there is one, even if an older number is idle: "pad
// C" gets 2, not the 0 of the absent "pad A", which can therefore return on id 9 as number 0. Once
// eight are given out, an idle number is handed to a waiting pad instead, which is how p8 comes by
// number 3 and p3 gets it back when p8 leaves.
const Scenario kScenarios[] = {
    {"pads seen in one frame are numbered in the order of their ids",
     {{{{9, "pad A"}, {0, "pad B"}, {3, "pad C"}}, {0, 3, 9}}, {{{1, "pad D"}}, {0, 3, 9, 1}}}},
    {"a pad pulled out keeps its number, and gets it back on any id",
     {{{{0, "pad A"}, {1, "pad B"}}, {0, 1}},
      {{{0, kAway}}, {-1, 1}},
      {{{2, "pad C"}}, {-1, 1, 2}},
      {{{9, "pad A"}}, {9, 1, 2}}}},
    {"another kind of pad on the same id is a new pad",
     {{{{0, "pad A"}}, {0}}, {{{0, "pad B"}}, {-1, 0}}, {{{0, "pad A"}}, {0, -1}}}},
    {"pads of one identity are interchangeable",
     {{{{0, "pad A"}, {1, "pad A"}}, {0, 1}},
      {{{0, kAway}, {1, kAway}}, {-1, -1}},
      {{{5, "pad A"}}, {5, -1}}}},
    {"with eight numbers given out a new pad waits for one whose pad is away",
     {{{{0, "p0"}, {1, "p1"}, {2, "p2"}, {3, "p3"}, {4, "p4"}, {5, "p5"}, {6, "p6"}, {7, "p7"}},
       {0, 1, 2, 3, 4, 5, 6, 7}},
      {{{8, "p8"}}, {0, 1, 2, 3, 4, 5, 6, 7}},
      {{{3, kAway}}, eightPadsAfterPad3Left()},
      {{{3, "p3"}}, eightPadsAfterPad3Left()},
      {{{8, kAway}}, {0, 1, 2, 3, 4, 5, 6, 7}}}},
    {"a frame without changes changes no number",
     {{{{4, "pad A"}}, {4}}, {{}, {4}}, {{{4, kAway}}, {-1}}, {{}, {-1}}}},
};

TEST(JoystickNumbers, FollowThePadsAsTheyComeAndGo) {
    for (const Scenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.rule);
        // Numbers and pads live for a whole scenario, since each frame is checked against what the
        // earlier ones left behind.
        cJoystickNumbers numbers;
        PadsPresent pads{};
        for (size_t frame = 0; frame < scenario.frames.size(); ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            for (const PadChange& change : scenario.frames[frame].changes) {
                pads.at(change.pad) = change.identity;
            }
            // Called once, after all of the frame's changes, so that pads arriving together are
            // seen together: 9, 0 and 3 are listed in that order but numbered 0, 3, 9.
            numbers.update(pads);
            const std::vector<int>& expected = scenario.frames[frame].padOfNumber;
            // Must stop the test on a mismatch, because the loop below indexes expected by every
            // number given out.
            ASSERT_EQ(numbers.numbered(), static_cast<int>(expected.size()));
            for (int number = 0; number < numbers.numbered(); ++number) {
                EXPECT_EQ(numbers.padOf(number), expected[number]) << "number " << number;
                EXPECT_EQ(numbers.isConnected(number), expected[number] >= 0) << number;
            }
        }
    }
}

// One pad is present, so only number 0 exists. The numbers tried are one below it, the next and
// the last that could still be given out, and two beyond the limit; each must answer "no pad"
// rather than read past the table.
TEST(JoystickNumbers, NumbersNotGivenOutReadNoPad) {
    cJoystickNumbers numbers;
    PadsPresent pads{};
    pads[2] = "pad A";
    numbers.update(pads);
    for (int number : {-1, 1, kMaxJoysticks - 1, kMaxJoysticks, 100}) {
        EXPECT_EQ(numbers.padOf(number), -1) << number;
        EXPECT_FALSE(numbers.isConnected(number)) << number;
    }
}

TEST(JoystickNumbers, ClearingForgetsEveryNumberAndIdentity) {
    cJoystickNumbers numbers;
    PadsPresent pads{};
    pads[5] = "pad A";
    pads[7] = "pad B";
    numbers.update(pads);
    pads[5] = kAway;
    numbers.update(pads);
    // The number of a pad that was pulled out still counts as given out.
    ASSERT_EQ(numbers.numbered(), 2);

    // Clearing touches the numbers, not the caller's list of pads: pad B is still on id 7, so the
    // next update numbers it again, after pad A on the lower id 6.
    numbers.clear();
    EXPECT_EQ(numbers.numbered(), 0);
    EXPECT_FALSE(numbers.isConnected(1));
    pads[6] = "pad A";
    numbers.update(pads);
    EXPECT_EQ(numbers.numbered(), 2);
    EXPECT_EQ(numbers.padOf(0), 6) << "pad A's old number is forgotten";
    EXPECT_EQ(numbers.padOf(1), 7);
}

}  // namespace
