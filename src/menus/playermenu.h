// The screen between the main menu and the first round: eight player rows
// switched on with '+' (or by pressing Fire on any controller), each human or
// computer and, for a human, on a controller no other human row holds; and
// the number of rounds. "Start!" hands the rows to the game object as players.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "menus/choicebox.h"
#include "menus/gfxbutton.h"
#include "menus/menu.h"
#include "menus/textbutton.h"

struct PlayerRow {
    PlayerRow(cMenu* menu, int index);

    bool active = false;
    std::string name;  // "Player 1" .. "Player 8"
    tColour colour{};
    cGfxButton addButton;
    cGfxButton removeButton;
    cChoiceBox typeBox;        // 0 "Human", 1 "Computer"
    cChoiceBox controllerBox;  // the controller 0..9

    bool isHuman() const { return typeBox.selected == kHuman; }
    static constexpr int kHuman = 0;
    static constexpr int kComputer = 1;
};

class cPlayerMenu : public cMenu {
public:
    static constexpr int kRows = 8;

    // Reads the rows' tank colours from the "Colours" settings.
    explicit cPlayerMenu(cGameCore* game);

    // 7 after "Start!" (the players have been added), 1 after "Back", else 0.
    int update(double dt) override;
    void draw() override;

    // Moves the row's controller on in the direction (-1 or +1), wrapping,
    // until no other active human row uses it.
    void resolveController(int row, int direction);
    // One player for each active row, in row order.
    void createPlayers();

    std::array<std::unique_ptr<PlayerRow>, kRows> rows;
    cChoiceBox roundsBox;
    cTextButton startButton;
    cTextButton backButton;
    int activeRows = 0;

private:
    void activateRow(int row);
    void deactivateRow(int row);
    void updateRow(int row);
    void joinByFire();
    void showAbsentControllers();
    bool controllerTakenByHuman(int controller, int exceptRow) const;
    void drawPanels();
    void drawRows();
    void drawHeadings();
    void drawWidgets();
};
