// Shows the two keyboards and the eight joystick places; each connected
// joystick picks one of the eight joystick layouts, and every layout in use can
// be opened in the layout editor. "Back" puts the choices in force and saves
// every layout to the controls file.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "menus/choicebox.h"
#include "menus/menu.h"
#include "menus/textbutton.h"

class cInputLayouts;

class cControllerMenu : public cMenu {
public:
    explicit cControllerMenu(cGameCore* game);
    // The joystick choices count also when the screen is left for the editor.
    ~cControllerMenu() override;

    int update(double dt) override;
    void draw() override;

    cInputLayouts* inputLayouts = nullptr;
    std::array<cTextButton, 2> keyboardButtons;
    // One per joystick number given out, whether its pad is plugged in now or not.
    std::vector<std::unique_ptr<cChoiceBox>> joystickBoxes;
    std::vector<std::unique_ptr<cTextButton>> joystickButtons;
    cTextButton backButton;

private:
    int numberedJoysticks() const;
    void addNewJoystickRows();
    bool isRowConnected(size_t row) const;
    void applyJoystickChoices();
    void drawPanelsAndBars();
    void drawLabels();
    void drawJoystickRows();
};
