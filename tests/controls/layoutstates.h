// Two sets of layouts unlike the defaults and unlike each other, which the
// tests write and read back, and an account of how two sets differ.
#pragma once

#include <string>

#include "platform/inputlayouts.h"

// Every joystick on another layout, every code changed, among them -1,
// codes no key or button has, and the highest and lowest codes of each kind.
void applyFirstState(cInputLayouts& layouts);
void applySecondState(cInputLayouts& layouts);

// One line for each joystick assignment, code or kind that differs; empty
// when the two sets are the same.
std::string differences(const cInputLayouts& expected, const cInputLayouts& actual);
