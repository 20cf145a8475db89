#include "menus/playermenu.h"

#include <GL/gl.h>

#include <algorithm>

#include "core/gamecore.h"
#include "core/gamemode.h"
#include "entities/worldconstants.h"
#include "platform/assetslots.h"
#include "platform/inputlayouts.h"
#include "platform/screen.h"
#include "platform/textwriter.h"

namespace {

// The rows run from y = 3.5 downwards, one every 0.8.
constexpr float kFirstRowY = 3.5f;
constexpr float kRowStep = 0.8f;
constexpr float kPictureSize = 0.6f;
constexpr float kRowBoxSize = 0.5f;
constexpr float kBottomSize = 0.7f;

constexpr int kRoundChoices = 10;
constexpr int kRoundsPerStep = 5;  // the choices are 5, 10, .. 50 rounds

constexpr std::array<const char*, kControllerCount> kControllerNames = {
    "Keyboard1", "Keyboard2", "Joystick1", "Joystick2", "Joystick3",
    "Joystick4", "Joystick5", "Joystick6", "Joystick7", "Joystick8"};
constexpr const char* kColourKeys[] = {"red", "green", "blue"};

// A switched-off row shows its swatch dark.
constexpr float kInactiveSwatchShade = 0.25f;
constexpr tColour kWhite = {1.0f, 1.0f, 1.0f};
constexpr tColour kCyan = {0.0f, 1.0f, 1.0f};
// The controller of a human row that no pad is plugged in for: its player
// could not press anything.
constexpr tColour kAbsentControllerColour = {0.4f, 0.4f, 0.4f};

float rowY(int index) {
    return kFirstRowY - kRowStep * static_cast<float>(index);
}

int wrappedController(int controller) {
    return (controller + kControllerCount) % kControllerCount;
}

// "Tank1red", "Tank1green", "Tank1blue" for row 0, and so on.
tColour readRowColour(const cIniFile& settings, int index) {
    tColour colour{};
    for (size_t channel = 0; channel < colour.size(); ++channel) {
        const std::string key = "Tank" + std::to_string(index + 1) + kColourKeys[channel];
        colour[channel] = settings.getFloatWithin("Colours", key, 0.0f, 0.0f, 1.0f);
    }
    return colour;
}

// Narrow at the top, wide at the bottom, like the tanks on the field.
void drawSwatch(const tColour& colour, float d) {
    glLoadIdentity();
    glColor3f(colour[0], colour[1], colour[2]);
    glBegin(GL_QUADS);
    glVertex3f(-7.0f, 3.7f - d, 0.0f);
    glVertex3f(-6.6f, 3.7f - d, 0.0f);
    glVertex3f(-6.4f, 3.3f - d, 0.0f);
    glVertex3f(-7.2f, 3.3f - d, 0.0f);
    glEnd();
}

}  // namespace

PlayerRow::PlayerRow(cMenu* menu, int index)
    : name("Player " + std::to_string(index + 1)),
      addButton(menu, -8.5f, rowY(index), kPictureSize, kTextureAddButton),
      removeButton(menu, -7.8f, rowY(index), kPictureSize, kTextureRemoveButton),
      typeBox(menu, 1.6f, rowY(index), 3.0f, kRowBoxSize),
      controllerBox(menu, 6.4f, rowY(index), 3.2f, kRowBoxSize) {
    typeBox.addChoice("Human");
    typeBox.addChoice("Computer");
    for (const char* controllerName : kControllerNames) {
        controllerBox.addChoice(controllerName);
    }
    removeButton.disabled = true;
    typeBox.disabled = true;
    controllerBox.disabled = true;
}

cPlayerMenu::cPlayerMenu(cGameCore* game)
    : cMenu(game),
      roundsBox(this, 2.0f, -4.0f, 2.0f, kBottomSize),
      startButton(this, 0.0f, -5.0f, kBottomSize, "Start!"),
      backButton(this, 0.0f, -6.0f, kBottomSize, "Back") {
    // Row by row, so the colour keys are read in row order.
    for (int i = 0; i < kRows; ++i) {
        rows[i] = std::make_unique<PlayerRow>(this, i);
        rows[i]->colour = readRowColour(game->settings, i);
    }
    for (int choice = 1; choice <= kRoundChoices; ++choice) {
        roundsBox.addChoice(std::to_string(choice * kRoundsPerStep).c_str());
    }
    startButton.disabled = true;
}

int cPlayerMenu::update(double dt) {
    scrollBackground(dt);
    // Only the selection counts, not the step.
    roundsBox.update();
    if (startButton.update()) {
        createPlayers();
        game->roundCount = kRoundsPerStep * roundsBox.selected + kRoundsPerStep;
        game->seedGame(game->screen.newGameSeed());
        return GameMode::RoundStart;
    }
    if (backButton.update()) {
        return GameMode::MainMenu;
    }
    for (int i = 0; i < kRows; ++i) {
        updateRow(i);
    }
    joinByFire();
    showAbsentControllers();
    return GameMode::kStayInMode;
}

// Every controller can be chosen, but one whose pad is not plugged in is
// written in grey, so the players see it before "Start!".
void cPlayerMenu::showAbsentControllers() {
    for (const auto& row : rows) {
        const bool present = game->inputLayouts->isControllerPresent(row->controllerBox.selected);
        row->controllerBox.textColour = present ? kWhite : kAbsentControllerColour;
    }
}

void cPlayerMenu::updateRow(int row) {
    PlayerRow& playerRow = *rows[row];
    if (playerRow.addButton.update()) {
        activateRow(row);
        if (playerRow.isHuman()) {
            resolveController(row, +1);
        }
    }
    if (playerRow.removeButton.update()) {
        deactivateRow(row);
    }
    if (playerRow.typeBox.update() != 0) {
        playerRow.controllerBox.disabled = !playerRow.isHuman();
        if (playerRow.isHuman()) {
            resolveController(row, +1);
        }
    }
    const int step = playerRow.controllerBox.update();
    if (step != 0) {
        resolveController(row, step);
    }
}

// A row that comes back keeps the type and controller it had.
void cPlayerMenu::activateRow(int row) {
    PlayerRow& playerRow = *rows[row];
    playerRow.active = true;
    playerRow.addButton.disabled = true;
    playerRow.addButton.pressed = false;
    playerRow.removeButton.disabled = false;
    playerRow.removeButton.pressed = false;
    playerRow.typeBox.disabled = false;
    playerRow.controllerBox.disabled = !playerRow.isHuman();
    activeRows += 1;
    if (activeRows > 1) {
        startButton.disabled = false;
        startButton.pressed = false;
    }
}

void cPlayerMenu::deactivateRow(int row) {
    PlayerRow& playerRow = *rows[row];
    playerRow.active = false;
    playerRow.addButton.disabled = false;
    playerRow.addButton.pressed = false;
    playerRow.removeButton.disabled = true;
    playerRow.removeButton.pressed = false;
    playerRow.typeBox.disabled = true;
    playerRow.controllerBox.disabled = true;
    activeRows -= 1;
    if (activeRows < 2) {
        startButton.disabled = true;
        startButton.pressed = false;
    }
}

// Fire on a controller no human row holds yet brings the first free row in
// for it; from the next frame on the controller is taken, so holding Fire
// adds one row only.
void cPlayerMenu::joinByFire() {
    const int controllers = std::min(screen->controllerCount, kControllerCount);
    for (int c = 0; c < controllers; ++c) {
        if (!game->inputLayouts->isPressed(c, kFire) || controllerTakenByHuman(c, -1)) {
            continue;
        }
        if (activeRows >= kRows) {
            return;
        }
        const auto freeRow =
            std::find_if(rows.begin(), rows.end(), [](const auto& row) { return !row->active; });
        const int row = static_cast<int>(freeRow - rows.begin());
        (*freeRow)->typeBox.selected = PlayerRow::kHuman;
        (*freeRow)->controllerBox.selected = c;
        activateRow(row);
    }
}

bool cPlayerMenu::controllerTakenByHuman(int controller, int exceptRow) const {
    for (int i = 0; i < kRows; ++i) {
        const PlayerRow& playerRow = *rows[i];
        if (i != exceptRow && playerRow.active && playerRow.isHuman() &&
            playerRow.controllerBox.selected == controller) {
            return true;
        }
    }
    return false;
}

// Every controller counts, connected or not. With at most seven other rows
// and ten controllers a free one is always found; the bound only guards a
// direction that is neither -1 nor +1.
void cPlayerMenu::resolveController(int row, int direction) {
    if (row < 0 || row >= kRows) {
        return;
    }
    int c = rows[row]->controllerBox.selected;
    for (int tries = 0; tries < kControllerCount && controllerTakenByHuman(c, row); ++tries) {
        c = wrappedController(c + direction);
    }
    rows[row]->controllerBox.selected = c;
}

// The players take the next free slots, so they are numbered in row order
// without gaps whatever rows were left out.
void cPlayerMenu::createPlayers() {
    for (const auto& row : rows) {
        if (!row->active || game->playerCount >= kMaxPlayers) {
            continue;
        }
        const int controller = row->isHuman() ? row->controllerBox.selected : kComputerController;
        game->addPlayer(controller, row->name, row->colour);
    }
}

void cPlayerMenu::draw() {
    drawBackground();
    writer->shadow = true;
    printTitle("Select Players");
    setWriterSize(0.4f, 0.35f);
    writer->printCentred(
        0.0f, 5.5f,
        "Add a player by clicking on a '+' icon or press the 'Fire' Button on any Controller");
    drawPanels();
    drawRows();
    drawHeadings();
    writer->shadow = false;
    drawWidgets();
}

void cPlayerMenu::drawPanels() {
    drawPanel(-7.0f, -6.6f, 7.0f, -3.4f);
    drawButtonBar(-4.0f);
    drawButtonBar(-5.0f);
    drawButtonBar(-6.0f);
    drawPanel(-9.0f, -2.6f, 9.0f, 4.7f);
}

void cPlayerMenu::drawRows() {
    for (int i = 0; i < kRows; ++i) {
        const PlayerRow& playerRow = *rows[i];
        const float d = kRowStep * static_cast<float>(i);
        tColour swatch = playerRow.colour;
        if (playerRow.active) {
            drawBar(-8.8f, 3.2f - d, 8.8f, 3.8f - d);
        } else {
            for (float& channel : swatch) {
                channel *= kInactiveSwatchShade;
            }
        }
        drawSwatch(swatch, d);
    }
    writer->colour = kWhite;
    setWriterSize(0.5f, 0.4f);
    for (int i = 0; i < kRows; ++i) {
        if (rows[i]->active) {
            writer->print(-6.0f, 3.3f - kRowStep * static_cast<float>(i), "%s",
                          rows[i]->name.c_str());
        }
    }
}

void cPlayerMenu::drawHeadings() {
    writer->colour = kCyan;
    setWriterSize(0.3f, 0.25f);
    writer->printCentred(-8.0f, 4.3f, "Add/Remove");
    writer->printCentred(-8.0f, 4.0f, "Player");
    writer->printCentred(-4.0f, 4.1f, "Name");
    writer->printCentred(1.6f, 4.1f, "Controlled by");
    writer->printCentred(6.3f, 4.1f, "Controller");
    writer->colour = kWhite;
    setWriterSize(0.7f, 0.6f);
    writer->printCentred(-2.0f, -4.35f, "Rounds :");
}

void cPlayerMenu::drawWidgets() {
    for (const auto& row : rows) {
        row->addButton.draw();
        row->removeButton.draw();
        row->typeBox.draw();
        row->controllerBox.draw();
    }
    roundsBox.draw();
    startButton.draw();
    backButton.draw();
}
