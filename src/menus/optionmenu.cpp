/*
 * Offers the resolution and screen mode as two choice boxes and passes both to the screen together
 * when "Apply" is pressed. The constructor presets the boxes from the screen's current state, and
 * update only moves the selections until then. The boxes hold bare indices, so the order in which
 * choices are added must match the table and constants that give them meaning.
 */
#include "menus/optionmenu.h"

#include <array>

#include "core/gamemode.h"
#include "platform/screen.h"
#include "platform/textwriter.h"

namespace {

struct Resolution {
    const char* caption;
    int width;
    int height;
};

// A position here is also the choice's index in resolutionBox. Each height must stay unique, since
// resolutionForHeight searches by it: 1280 x 960 and 1280 x 1024 differ in nothing else.
constexpr std::array kResolutions = {
    Resolution{"640 x 480", 640, 480},     Resolution{"800 x 600", 800, 600},
    Resolution{"1024 x 768", 1024, 768},   Resolution{"1280 x 960", 1280, 960},
    Resolution{"1280 x 1024", 1280, 1024}, Resolution{"1600 x 1200", 1600, 1200},
};

constexpr float kButtonSize = 0.7f;
constexpr float kRowSize = 0.6f;
constexpr tColour kLabelColour = {0.0f, 1.0f, 1.0f};

// The height alone picks the resolution shown; an unlisted one shows the first.
int resolutionForHeight(int height) {
    // A height of 1024 gives index 4. A height of 720 is not listed and gives 0, so "Apply" would
    // then switch to 640 x 480 unless another choice is made.
    for (size_t i = 0; i < kResolutions.size(); ++i) {
        if (kResolutions[i].height == height) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace

cOptionMenu::cOptionMenu(cGameCore* game)
    : cMenu(game),
      resolutionBox(this, 3.0f, 1.0f, 4.0f, kRowSize),
      screenModeBox(this, 3.0f, 0.0f, 4.0f, kRowSize),
      setControlsButton(this, 0.0f, -1.0f, kRowSize, "Set Controls"),
      applyButton(this, 0.0f, -5.0f, kButtonSize, "Apply"),
      backButton(this, 0.0f, -6.0f, kButtonSize, "Back") {
    for (const Resolution& resolution : kResolutions) {
        resolutionBox.addChoice(resolution.caption);
    }
    // "Fullscreen" has to be added first, to be choice 0 as kFullscreenChoice says.
    screenModeBox.addChoice("Fullscreen");
    screenModeBox.addChoice("Windowed");
    screenModeBox.selected = screen->fullscreen ? kFullscreenChoice : kWindowedChoice;
    resolutionBox.selected = resolutionForHeight(screen->height);
}

int cOptionMenu::update(double dt) {
    scrollBackground(dt);
    // Only the selections count, not the steps.
    resolutionBox.update();
    screenModeBox.update();
    // Leaving here skips "Apply", so selections not yet applied are dropped with this screen.
    if (setControlsButton.update()) {
        return GameMode::Controllers;
    }
    // The screen stays after "Apply"; "Back" is still looked at in this update.
    if (applyButton.update()) {
        applySelection();
    }
    if (backButton.update()) {
        return GameMode::MainMenu;
    }
    return GameMode::kStayInMode;
}

void cOptionMenu::applySelection() {
    const Resolution& resolution = kResolutions.at(resolutionBox.selected);
    screen->changeMode(resolution.width, resolution.height,
                       screenModeBox.selected == kFullscreenChoice);
}

void cOptionMenu::draw() {
    drawBackground();
    drawPanel(-7.0f, -3.0f, 7.0f, 3.0f);
    drawPanel(-7.0f, -6.6f, 7.0f, -4.4f);
    drawButtonBar(-5.0f);
    drawButtonBar(-6.0f);
    // These bars lie behind the rows at y = 1, 0 and -1, each reaching 0.4 up and down. A row
    // moved in the constructor needs its bar moved here too.
    drawBar(-6.0f, 0.6f, 6.0f, 1.4f);
    drawBar(-6.0f, -0.4f, 6.0f, 0.4f);
    drawBar(-6.0f, -1.4f, 6.0f, -0.6f);

    printTitle("Options");
    // Comes after printTitle, which sets white; the labels keep the title's letter size.
    writer->colour = kLabelColour;
    writer->printCentred(-3.0f, 0.7f, "Resolution:");
    writer->printCentred(-3.0f, -0.3f, "Screen Mode:");

    resolutionBox.draw();
    screenModeBox.draw();
    setControlsButton.draw();
    applyButton.draw();
    backButton.draw();
}
