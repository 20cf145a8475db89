/*
 * Lets the player assign layouts to joysticks and pick a layout to edit. Rows are added as
 * joysticks get numbers and are not removed while the menu lives, so a row's index stays tied to
 * its joystick. The choices live in the boxes until they are copied into the shared layouts, on
 * "Back" or when the menu is destroyed. Each update returns the mode to go to next, or the value
 * for staying.
 */
#include "menus/controllermenu.h"

#include <algorithm>
#include <string>

#include "core/gamecore.h"
#include "core/gamemode.h"
#include "platform/controlsfile.h"
#include "platform/inputlayouts.h"
#include "platform/screen.h"
#include "platform/textwriter.h"

namespace {

constexpr int kJoystickRows = 8;
constexpr float kRowSize = 0.5f;
constexpr float kRowStep = 0.8f;
constexpr float kFirstJoystickRowY = 1.1f;
constexpr float kBoxWidth = 3.3f;
constexpr float kEditButtonX = 4.5f;
constexpr tColour kCyan = {0.0f, 1.0f, 1.0f};
constexpr tColour kGrey = {0.5f, 0.5f, 0.5f};

float joystickRowY(int row) {
    return kFirstJoystickRowY - kRowStep * static_cast<float>(row);
}

}  // namespace

cControllerMenu::cControllerMenu(cGameCore* game)
    : cMenu(game),
      inputLayouts(game->inputLayouts.get()),
      keyboardButtons{{{this, 2.0f, 4.6f, kRowSize, "Edit Layout"},
                       {this, 2.0f, 3.8f, kRowSize, "Edit Layout"}}},
      backButton(this, 0.0f, -6.0f, 0.7f, "Back") {
    // The rows take their starting choice from inputLayouts, so this has to run after that pointer
    // is set.
    addNewJoystickRows();
}

cControllerMenu::~cControllerMenu() {
    // An "Edit Layout" click leaves update without storing the choices, so they are stored here.
    // The layouts must therefore still exist when the menu is destroyed.
    applyJoystickChoices();
}

// Every joystick that has had a number this run; at most eight.
int cControllerMenu::numberedJoysticks() const {
    return std::min(screen->controllerCount - kFirstJoystickController, kJoystickRows);
}

// A pad plugged in while the screen is shown gets its row at once.
void cControllerMenu::addNewJoystickRows() {
    // Starts after the rows already there, so their choices stay untouched and a call with nothing
    // new does nothing. With 2 rows and 3 numbered joysticks, only j = 2 is added.
    for (int j = static_cast<int>(joystickBoxes.size()); j < numberedJoysticks(); ++j) {
        auto box = std::make_unique<cChoiceBox>(this, 0.0f, joystickRowY(j), kBoxWidth, kRowSize);
        for (int layout = 1; layout <= kJoystickRows; ++layout) {
            const std::string caption = "Layout " + std::to_string(layout);
            box->addChoice(caption.c_str());
        }
        // The box counts from 0, while layoutOf holds an index into all layouts;
        // applyJoystickChoices adds the same offset back. The result must lie in 0..7, since
        // drawing the box looks its text up with a range check.
        box->selected = inputLayouts->layoutOf[kFirstJoystickController + j] - kFirstJoystickLayout;
        // Both vectors grow together, because update and draw use one index for a row's box and
        // its button.
        joystickBoxes.push_back(std::move(box));
        joystickButtons.push_back(std::make_unique<cTextButton>(this, kEditButtonX, joystickRowY(j),
                                                                kRowSize, "Edit Layout"));
    }
}

// A pad pulled out keeps its row's choice but offers nothing until it is back.
bool cControllerMenu::isRowConnected(size_t row) const {
    return screen->isJoystickConnected(static_cast<int>(row));
}

void cControllerMenu::applyJoystickChoices() {
    for (size_t j = 0; j < joystickBoxes.size(); ++j) {
        inputLayouts->layoutOf[kFirstJoystickController + j] =
            joystickBoxes[j]->selected + kFirstJoystickLayout;
    }
}

int cControllerMenu::update(double dt) {
    scrollBackground(dt);
    // Each keyboard controller uses the layout of its own number.
    for (size_t keyboard = 0; keyboard < keyboardButtons.size(); ++keyboard) {
        if (keyboardButtons[keyboard].update()) {
            game->layoutToEdit = static_cast<int>(keyboard);
            return GameMode::SetControls;
        }
    }
    // Done before the loop, so a joystick numbered since the last frame can already react in this
    // one.
    addNewJoystickRows();
    for (size_t j = 0; j < joystickBoxes.size(); ++j) {
        if (!isRowConnected(j)) {
            continue;
        }
        // Only the selection counts, not the step.
        joystickBoxes[j]->update();
        if (joystickButtons[j]->update()) {
            // Uses the choice on screen, which layoutOf may not hold yet. A box showing "Layout 4"
            // has selected = 3 and opens kFirstJoystickLayout + 3.
            game->layoutToEdit = joystickBoxes[j]->selected + kFirstJoystickLayout;
            return GameMode::SetControls;
        }
    }
    if (backButton.update()) {
        // Comes before the write, so that the saved file holds the choices just made.
        applyJoystickChoices();
        // A file that cannot be written is not worth a word: the layouts stay
        // in force until the program ends.
        game->controlsFile->write();
        return GameMode::Options;
    }
    return GameMode::kStayInMode;
}

void cControllerMenu::draw() {
    drawBackground();
    drawPanelsAndBars();
    writer->shadow = true;
    printTitle("Set Controls");
    writer->shadow = false;
    drawLabels();
    keyboardButtons[0].draw();
    keyboardButtons[1].draw();
    drawJoystickRows();
    backButton.draw();
}

void cControllerMenu::drawPanelsAndBars() {
    drawPanel(-7.0f, 3.2f, 7.0f, 6.0f);
    drawPanel(-7.0f, -5.2f, 7.0f, 2.8f);
    drawPanel(-7.0f, -6.6f, 7.0f, -5.4f);
    drawButtonBar(-6.0f);
    drawBar(-6.4f, 4.2f, 6.4f, 4.9f);
    drawBar(-6.4f, 3.4f, 6.4f, 4.1f);
    for (int row = 0; row < kJoystickRows; ++row) {
        // Each bar is 0.7 high in a step of 0.8, which leaves a gap of 0.1. Row 0 runs from 0.75
        // to 1.45, centred on the 1.1 that joystickRowY gives its widgets; a change to one needs
        // the other changed too.
        const float top = 1.45f - kRowStep * static_cast<float>(row);
        drawBar(-6.4f, top - 0.7f, 6.4f, top);
    }
}

void cControllerMenu::drawLabels() {
    setWriterSize(0.4f, 0.3f);
    writer->colour = kGrey;
    writer->printCentred(2.0f, 5.4f, "Change");
    writer->printCentred(2.0f, 5.0f, "keyboard layout");
    writer->printCentred(0.0f, 2.2f, "Joystick");
    writer->printCentred(0.0f, 1.8f, "layout number");
    writer->printCentred(kEditButtonX, 2.2f, "Change");
    writer->printCentred(kEditButtonX, 1.8f, "joystick layout");

    setWriterSize(0.6f, 0.5f);
    writer->colour = kCyan;
    writer->printCentred(-2.0f, 4.3f, "Keyboard 1");
    writer->printCentred(-2.0f, 3.5f, "Keyboard 2");
}

void cControllerMenu::drawJoystickRows() {
    setWriterSize(0.6f, 0.5f);
    writer->colour = kGrey;
    // This pass covers places with no row yet and rows whose pad is out; the next one covers the
    // connected rows. Between them each of the eight places is drawn once.
    for (int row = 0; row < kJoystickRows; ++row) {
        if (row < static_cast<int>(joystickBoxes.size()) && isRowConnected(row)) {
            continue;
        }
        const float y = 0.8f - kRowStep * static_cast<float>(row);
        writer->printCentred(-4.6f, y, "Joystick %d", row + 1);
        writer->printCentred(2.0f, y, "<<Not Connected>>");
    }
    for (size_t j = 0; j < joystickBoxes.size(); ++j) {
        if (!isRowConnected(j)) {
            continue;
        }
        // Set again for every row, because drawing a choice box changes the writer's size and
        // colour.
        setWriterSize(0.6f, 0.5f);
        writer->colour = kCyan;
        writer->printCentred(-4.6f, 0.8f - kRowStep * static_cast<float>(j), "Joystick %d",
                             static_cast<int>(j) + 1);
        joystickBoxes[j]->draw();
        joystickButtons[j]->draw();
    }
}
