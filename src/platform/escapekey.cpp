#include "platform/escapekey.h"

#include <GLFW/glfw3.h>

bool escapePressedOnKeyboard() {
    GLFWwindow* window = glfwGetCurrentContext();
    if (window == nullptr) {
        return false;
    }
    // Sticky keys keep a press until it has been asked for, so a press and
    // release that both arrive within one frame are not lost.
    glfwSetInputMode(window, GLFW_STICKY_KEYS, GLFW_TRUE);
    return glfwGetKey(window, GLFW_KEY_ESCAPE) == GLFW_PRESS;
}
