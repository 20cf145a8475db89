// The one way a test waits for a state: a step taken again and again until a
// condition holds, for at most so many steps. A wait that runs out fails with
// what it waited for instead of hanging until the test's timeout.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

// The condition is checked before each step and after the last, so a state
// that already holds takes no step. Use it as ASSERT_TRUE(stepUntil(...)).
template <class Condition, class Step>
[[nodiscard]] testing::AssertionResult stepUntil(Condition&& condition, Step&& step, int maxSteps,
                                                 std::string_view awaited) {
    for (int steps = 0;; ++steps) {
        if (condition()) {
            return testing::AssertionSuccess();
        }
        if (steps == maxSteps) {
            return testing::AssertionFailure()
                   << "waited " << maxSteps << " steps in vain for " << awaited;
        }
        step();
    }
}
