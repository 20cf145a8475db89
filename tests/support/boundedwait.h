// The one way a test waits for a state: a step taken again and again until a
// condition holds, for at most so many steps. A wait that runs out fails with
// what it waited for instead of hanging until the test's timeout. What comes
// in real time (a sound device's mixing) is waited for with a time limit.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <thread>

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

// For what another thread does at the pace of real time: the condition is
// polled, yielding in between, until it holds or the time limit has passed.
// The limit only stops a wait that would never end; no test asserts on speed.
template <class Condition>
[[nodiscard]] testing::AssertionResult waitInRealTime(Condition&& condition,
                                                      std::chrono::seconds limit,
                                                      std::string_view awaited) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return testing::AssertionFailure()
                   << "waited " << limit.count() << " s in vain for " << awaited;
        }
        std::this_thread::yield();
    }
    return testing::AssertionSuccess();
}
