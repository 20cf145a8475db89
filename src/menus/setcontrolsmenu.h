// Edits the eleven input codes of one layout: click an action, then press the
// key, joystick button or stick direction it is to answer to. The edits take
// effect when the screen is left; the controller screen saves them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "menus/menu.h"
#include "menus/textbutton.h"
#include "platform/inputlayouts.h"

class cSetControlsMenu : public cMenu {
public:
    // layout: 0 and 1 the keyboard layouts, 2..9 the joystick layouts.
    cSetControlsMenu(cGameCore* game, int layout);
    // Writes the working codes into the layout.
    ~cSetControlsMenu() override;

    int update(double dt) override;
    void draw() override;

    // The name the editor shows for a code of a keyboard or joystick layout;
    // empty for a code that no key, button or axis has.
    // A key known by its scancode is "Key" and that number here.
    static std::string codeName(int layoutKind, int code);

    static constexpr int kNotWaiting = -1;

    cInputLayouts* inputLayouts = nullptr;
    int layout = 0;
    std::vector<std::unique_ptr<cTextButton>> actionButtons;  // one per control, in control order
    std::array<int, kControlCount> codes{};                   // the working copy
    int waiting = kNotWaiting;  // the control whose new code is awaited
    cTextButton resetButton;
    cTextButton doneButton;

    // Whether the codes are shown as a pad the window system maps reads them.
    bool showsMappedPad() const;
    // What the screen shows beside the control's button now.
    std::string shownCodeName(int control) const;

private:
    // codeName, but with the window system's name for a scancode key when
    // the font can draw it.
    std::string shownName(int layoutKind, int code) const;
    bool isKeyboardLayout() const;
    void startWaiting(int control);
    void enableActions(bool enabled);
    bool captureKey();
    bool captureJoystick();
    bool captureFromJoystick(int joystick);
    bool captureFromGamepad(int joystick);
    void assignSingle(int code, bool padMapped);
    void assignPair(int code, int oppositeCode);
    void drawPanelsAndBars();
    void drawTitle();
    void drawCodes();
};
