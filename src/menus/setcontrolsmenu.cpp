#include "menus/setcontrolsmenu.h"

#include <algorithm>
#include <cstdio>

#include "core/gamecore.h"
#include "core/gamemode.h"
#include "platform/joystickstate.h"
#include "platform/keycodes.h"
#include "platform/screen.h"
#include "platform/textwriter.h"

namespace {

constexpr float kRowStep = 0.8f;
constexpr tColour kCyan = {0.0f, 1.0f, 1.0f};
constexpr tColour kGrey = {0.5f, 0.5f, 0.5f};
constexpr int kSpaceCode = 32;
constexpr int kLastCharacterCode = 255;  // 256 is the first special code, and no key has it
constexpr int kLastCapturedKey = 317;    // Keypad Enter cannot be captured

// clang-format off
constexpr std::array<const char*, kLastSpecialKey + 1 - kKeyEscape> kSpecialKeyNames = {
    "Escape", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13",
    "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24", "F25", "Up",
    "Down", "Left", "Right", "Left Shift", "Right Shift", "Left Control", "Right Control",
    "Left Alt", "Right Alt", "Tab", "Enter", "Backspace", "Insert", "Delete", "Page Up",
    "Page Down", "Home", "End", "Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4",
    "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9", "Keypad /", "Keypad *",
    "Keypad -", "Keypad +", "Keypad .", "Keypad =", "Keypad Enter"};
// clang-format on

constexpr std::array<const char*, 2 * kJoystickAxes> kDirectionNames = {
    "Joystick/Pad Right", "Joystick/Pad Left", "Joystick/Pad Up", "Joystick/Pad Down",
    "Axis 3 (-)",         "Axis 3 (+)",        "Axis 4 (-)",      "Axis 4 (+)",
};

// The standard pad's positions by the names printed on an Xbox-style pad.
// clang-format off
constexpr std::array<const char*, kGamepadButtons> kGamepadButtonNames = {
    "A", "B", "X", "Y", "LB", "RB", "Back", "Start", "Guide", "Left Stick Button",
    "Right Stick Button", "D-pad Up", "D-pad Right", "D-pad Down", "D-pad Left"};
// clang-format on
constexpr std::array<const char*, 2 * kGamepadSticksAxes> kGamepadStickNames = {
    "Left Stick Right",  "Left Stick Left",  "Left Stick Up",  "Left Stick Down",
    "Right Stick Right", "Right Stick Left", "Right Stick Up", "Right Stick Down"};

// A stick direction given to one of a pair gives the other direction to its partner.
constexpr std::array<int, kControlCount> kOpposite = {-1,       kWeaponDown, kWeaponUp, -1,
                                                      -1,       kTankRight,  kTankLeft, kGunRight,
                                                      kGunLeft, kGunDown,    kGunUp};

std::string keyName(int code) {
    if (code >= kKeyEscape && code <= kLastSpecialKey) {
        return kSpecialKeyNames[code - kKeyEscape];
    }
    if (code == kSpaceCode) {
        return "Space";
    }
    if (code > kSpaceCode && code <= kLastCharacterCode) {
        char text[4] = {};
        std::snprintf(text, sizeof text, "'%c'", code);
        return text;
    }
    if (isScancodeKey(code)) {
        return "Key " + std::to_string(scancodeOf(code));
    }
    return "";
}

// What the window system calls a key (an accented letter, say) if the font
// can draw it; the font holds the printable ASCII characters only.
bool isDrawable(const std::string& name) {
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return c > kSpaceCode && c <= '~'; });
}

std::string joystickInputName(int code) {
    if (code == kNoInput) {
        return "<Undefined>";
    }
    if (code >= 0 && code < kJoystickButtons) {
        return "Joy Button " + std::to_string(code + 1);
    }
    if (code >= kFirstAxisCode && code <= kLastAxisCode) {
        return kDirectionNames[code - kFirstAxisCode];
    }
    if (code >= kFirstGamepadButtonCode && code <= kLastGamepadButtonCode) {
        return kGamepadButtonNames[code - kFirstGamepadButtonCode];
    }
    if (code >= kFirstGamepadStickCode && code <= kLastGamepadStickCode) {
        return kGamepadStickNames[code - kFirstGamepadStickCode];
    }
    if (code == kLeftTriggerCode || code == kRightTriggerCode) {
        return code == kLeftTriggerCode ? "LT" : "RT";
    }
    return "";
}

// The d-pad direction across from one.
int oppositeDpadButton(int button) {
    switch (button) {
        case kPadDpadUp:
            return kPadDpadDown;
        case kPadDpadDown:
            return kPadDpadUp;
        case kPadDpadLeft:
            return kPadDpadRight;
        default:
            return kPadDpadLeft;
    }
}

bool isDpadButton(int button) {
    return button >= kPadDpadUp && button <= kPadDpadLeft;
}

}  // namespace

cSetControlsMenu::cSetControlsMenu(cGameCore* game, int layout)
    : cMenu(game),
      inputLayouts(game->inputLayouts.get()),
      layout(layout),
      codes(inputLayouts->layouts.at(layout).codes),
      resetButton(this, 0.0f, -5.0f, 0.7f, "Reset To Defaults"),
      doneButton(this, 0.0f, -6.0f, 0.7f, "Done") {
    for (int control = 0; control < kControlCount; ++control) {
        actionButtons.push_back(std::make_unique<cTextButton>(
            this, -3.0f, 5.0f - kRowStep * static_cast<float>(control), 0.5f,
            controlLabels[control]));
    }
}

cSetControlsMenu::~cSetControlsMenu() {
    inputLayouts->layouts[layout].codes = codes;
}

std::string cSetControlsMenu::codeName(int layoutKind, int code) {
    return layoutKind == kKeyboardLayout ? keyName(code) : joystickInputName(code);
}

std::string cSetControlsMenu::shownName(int layoutKind, int code) const {
    if (layoutKind == kKeyboardLayout && isScancodeKey(code)) {
        const std::string& name = screen->keyName(code);
        if (isDrawable(name)) {
            return "'" + name + "'";
        }
    }
    return codeName(layoutKind, code);
}

bool cSetControlsMenu::isKeyboardLayout() const {
    return inputLayouts->layouts[layout].kind == kKeyboardLayout;
}

int cSetControlsMenu::update(double dt) {
    scrollBackground(dt);
    for (int control = 0; control < kControlCount; ++control) {
        // Once one is clicked the rest are disabled and report nothing.
        if (actionButtons[control]->update()) {
            startWaiting(control);
        }
    }
    if (waiting != kNotWaiting) {
        const bool captured = isKeyboardLayout() ? captureKey() : captureJoystick();
        if (captured) {
            waiting = kNotWaiting;
            enableActions(true);
        }
    }
    if (doneButton.update()) {
        return GameMode::Controllers;
    }
    if (resetButton.update()) {
        // A pending capture goes on waiting.
        inputLayouts->resetLayout(layout);
        codes = inputLayouts->layouts[layout].codes;
    }
    return GameMode::kStayInMode;
}

void cSetControlsMenu::startWaiting(int control) {
    waiting = control;
    enableActions(false);
}

void cSetControlsMenu::enableActions(bool enabled) {
    for (auto& button : actionButtons) {
        button->disabled = !enabled;
        button->pressed = false;
    }
}

// A key held while the action was clicked is taken in the same frame. Keys
// known by their scancode come after all the others.
bool cSetControlsMenu::captureKey() {
    for (int code = 0; code <= kLastCapturedKey; ++code) {
        if (screen->isKeyDown(code)) {
            codes[waiting] = code;
            return true;
        }
    }
    for (int code = kFirstScancodeKey; code < kFirstScancodeKey + kScancodeCount; ++code) {
        if (screen->isKeyDown(code)) {
            codes[waiting] = code;
            return true;
        }
    }
    return false;
}

// Any connected joystick may set a joystick layout, not only those using it.
bool cSetControlsMenu::captureJoystick() {
    const int connected =
        std::min(screen->controllerCount - kFirstJoystickController, kMaxJoysticks);
    for (int joystick = 0; joystick < connected; ++joystick) {
        if (captureFromJoystick(joystick)) {
            return true;
        }
    }
    return false;
}

bool cSetControlsMenu::captureFromJoystick(int joystick) {
    if (screen->isGamepad(joystick)) {
        return captureFromGamepad(joystick);
    }
    for (int button = 0; button < kJoystickButtons; ++button) {
        if (screen->joystickButton(joystick, button)) {
            assignSingle(button, false);
            return true;
        }
    }
    for (int axis = 0; axis < kJoystickAxes; ++axis) {
        const float value = screen->joystickAxis(joystick, axis);
        if (value > kAxisThreshold || value < -kAxisThreshold) {
            const int positiveCode = kFirstAxisCode + 2 * axis;
            const bool positive = value > kAxisThreshold;
            assignPair(positive ? positiveCode : positiveCode + 1,
                       positive ? positiveCode + 1 : positiveCode);
            return true;
        }
    }
    return false;
}

// A mapped pad gives its standard positions: buttons first, then the sticks,
// then the triggers, which rest fully out and count only when pulled.
bool cSetControlsMenu::captureFromGamepad(int joystick) {
    for (int button = 0; button < kGamepadButtons; ++button) {
        if (!screen->gamepadButton(joystick, button)) {
            continue;
        }
        if (isDpadButton(button)) {
            assignPair(gamepadButtonCode(button), gamepadButtonCode(oppositeDpadButton(button)));
        } else {
            assignSingle(gamepadButtonCode(button), true);
        }
        return true;
    }
    for (int axis = 0; axis < kGamepadSticksAxes; ++axis) {
        const float value = screen->gamepadAxis(joystick, axis);
        if (value > kAxisThreshold || value < -kAxisThreshold) {
            const bool positive = value > kAxisThreshold;
            assignPair(gamepadStickCode(axis, positive), gamepadStickCode(axis, !positive));
            return true;
        }
    }
    for (int trigger : {kPadLeftTrigger, kPadRightTrigger}) {
        if (screen->gamepadAxis(joystick, trigger) >= kAxisThreshold) {
            assignSingle(trigger == kPadLeftTrigger ? kLeftTriggerCode : kRightTriggerCode, true);
            return true;
        }
    }
    return false;
}

// An input without a partner: the control's partner loses the other half of
// the direction the control answered to on this kind of pad, if it had one.
void cSetControlsMenu::assignSingle(int code, bool padMapped) {
    const int opposite = kOpposite[waiting];
    const int current = cInputLayouts::codeOnPad(waiting, codes[waiting], padMapped);
    if (isDirectionCode(current) && opposite != -1) {
        codes[opposite] = kNoInput;
    }
    codes[waiting] = code;
}

// A direction, whose partner (if the control has one) takes the direction across.
void cSetControlsMenu::assignPair(int code, int oppositeCode) {
    codes[waiting] = code;
    const int opposite = kOpposite[waiting];
    if (opposite != -1) {
        codes[opposite] = oppositeCode;
    }
}

// A layout shows what it means on the pads it serves: on a mapped pad its
// standard positions, on any other what they stand for there. With no pad
// of its own plugged in, the pads plugged in decide, and with none at all it
// shows the standard positions.
bool cSetControlsMenu::showsMappedPad() const {
    const int numbered =
        std::min(screen->controllerCount - kFirstJoystickController, kMaxJoysticks);
    bool anyOwn = false;
    bool mappedOwn = false;
    bool anyPad = false;
    bool mappedPad = false;
    for (int joystick = 0; joystick < numbered; ++joystick) {
        if (!screen->isJoystickConnected(joystick)) {
            continue;
        }
        const bool mapped = screen->isGamepad(joystick);
        anyPad = true;
        mappedPad = mappedPad || mapped;
        if (inputLayouts->layoutOf[kFirstJoystickController + joystick] == layout) {
            anyOwn = true;
            mappedOwn = mappedOwn || mapped;
        }
    }
    if (anyOwn) {
        return mappedOwn;
    }
    return anyPad ? mappedPad : true;
}

void cSetControlsMenu::draw() {
    drawBackground();
    drawPanelsAndBars();
    writer->shadow = false;
    drawTitle();
    if (waiting != kNotWaiting) {
        setWriterSize(0.6f, 0.5f);
        writer->colour = kGrey;
        writer->printCentred(0.0f, -4.0f, "Press Button for '%s'", controlLabels[waiting]);
    }
    drawCodes();
    for (auto& button : actionButtons) {
        button->draw();
    }
    doneButton.draw();
    resetButton.draw();
}

void cSetControlsMenu::drawPanelsAndBars() {
    drawPanel(-7.0f, -4.0f, 7.0f, 6.0f);
    drawPanel(-7.0f, -6.6f, 7.0f, -4.4f);
    for (int control = 0; control < kControlCount; ++control) {
        const float bottom = 4.6f - kRowStep * static_cast<float>(control);
        drawBar(-6.0f, bottom, 0.0f, bottom + 0.7f);
        drawBar(0.1f, bottom, 6.0f, bottom + 0.7f);
    }
    drawButtonBar(-5.0f);
    drawButtonBar(-6.0f);
}

void cSetControlsMenu::drawTitle() {
    setWriterSize(0.6f, 0.5f);
    writer->colour = {1.0f, 1.0f, 1.0f};
    if (isKeyboardLayout()) {
        writer->printCentred(0.0f, 6.5f, "Editing Keyboard Layout %i", layout + 1);
    } else {
        writer->printCentred(0.0f, 6.5f, "Editing Joystick Layout %i", layout - 1);
    }
}

std::string cSetControlsMenu::shownCodeName(int control) const {
    const int kind = inputLayouts->layouts[layout].kind;
    if (kind == kKeyboardLayout) {
        return shownName(kind, codes.at(control));
    }
    return shownName(kind, cInputLayouts::codeOnPad(control, codes.at(control), showsMappedPad()));
}

void cSetControlsMenu::drawCodes() {
    setWriterSize(0.5f, 0.4f);
    writer->colour = kCyan;
    for (int control = 0; control < kControlCount; ++control) {
        const std::string name = shownCodeName(control);
        writer->printCentred(3.0f, 4.7f - kRowStep * static_cast<float>(control), "%s",
                             name.c_str());
    }
}
