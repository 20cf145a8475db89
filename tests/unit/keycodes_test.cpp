// The game's key numbers, which the controls file stores, against the window
// system's keys.
#include <gtest/gtest.h>

#include <GLFW/glfw3.h>

#include "platform/keycodes.h"

namespace {

struct KeyCase {
    int keyCode;
    int glfwKey;
};

const KeyCase kKeys[] = {
    {32, GLFW_KEY_SPACE},         {65, GLFW_KEY_A},
    {81, GLFW_KEY_Q},             {48, GLFW_KEY_0},
    {257, GLFW_KEY_ESCAPE},       {258, GLFW_KEY_F1},
    {282, GLFW_KEY_F25},          {283, GLFW_KEY_UP},
    {286, GLFW_KEY_RIGHT},        {288, GLFW_KEY_RIGHT_SHIFT},
    {292, GLFW_KEY_RIGHT_ALT},    {294, GLFW_KEY_ENTER},
    {301, GLFW_KEY_END},          {302, GLFW_KEY_KP_0},
    {311, GLFW_KEY_KP_9},         {312, GLFW_KEY_KP_DIVIDE},
    {315, GLFW_KEY_KP_ADD},       {318, GLFW_KEY_KP_ENTER},
};

TEST(KeyCodes, MapBothWays) {
    for (const KeyCase& key : kKeys) {
        EXPECT_EQ(keyCodeFromGlfw(key.glfwKey), key.keyCode) << key.keyCode;
        EXPECT_EQ(glfwKeyFromKeyCode(key.keyCode), key.glfwKey) << key.keyCode;
    }
}

TEST(KeyCodes, EverySpecialCodeRoundTrips) {
    for (int code = kKeyEscape; code < kKeyCodeCount; ++code) {
        const int glfwKey = glfwKeyFromKeyCode(code);
        ASSERT_NE(glfwKey, -1) << code;
        EXPECT_EQ(keyCodeFromGlfw(glfwKey), code);
    }
}

TEST(KeyCodes, KeysWithoutANumberAreRefused) {
    EXPECT_EQ(keyCodeFromGlfw(GLFW_KEY_LEFT_SUPER), -1);
    EXPECT_EQ(keyCodeFromGlfw(GLFW_KEY_UNKNOWN), -1);
    EXPECT_EQ(glfwKeyFromKeyCode(319), -1);
    EXPECT_EQ(glfwKeyFromKeyCode(-1), -1);
}

}  // namespace
