#include "menus/mainmenu.h"

#include "core/gamemode.h"
#include "platform/textwriter.h"

namespace {
constexpr float kButtonSize = 0.7f;
constexpr const char* kVersionText = "v" TALLOWMERE_VERSION;
constexpr const char* kAddressLine = "Settings live in conf/options.ini";
constexpr const char* kCreditLines[] = {
    "Tallowmere, an artillery game for two to eight players",
    "Built on GLFW, OpenGL, OpenAL Soft, freealut and stb",
};
}  // namespace

cMainMenu::cMainMenu(cGameCore* game)
    : cMenu(game),
      startButton(this, 0.0f, -4.0f, kButtonSize, "Start Game"),
      optionsButton(this, 0.0f, -5.0f, kButtonSize, "Options"),
      quitButton(this, 0.0f, -6.0f, kButtonSize, "Quit") {}

int cMainMenu::update(double dt) {
    scrollBackground(dt);
    if (startButton.update()) {
        return GameMode::PlayerSelect;
    }
    if (optionsButton.update()) {
        return GameMode::Options;
    }
    if (quitButton.update()) {
        return GameMode::QuitMenu;
    }
    return GameMode::kStayInMode;
}

void cMainMenu::draw() {
    drawBackground();
    drawLogo();
    // The panel reaches from -6.6 to -3.4 to hold the bars at -4, -5 and -6; moving a button means
    // moving its bar as well.
    drawPanel(-7.0f, -6.6f, 7.0f, -3.4f);
    drawButtonBar(-4.0f);
    drawButtonBar(-5.0f);
    drawButtonBar(-6.0f);

    writer->colour = {1.0f, 1.0f, 1.0f};
    setWriterSize(0.4f, 0.35f);
    writer->shadow = true;
    // Passed through "%s", so a percent sign in the text is not read as a format.
    writer->printCentred(0.0f, 0.0f, "%s", kVersionText);
    writer->printCentred(0.0f, -0.5f, "%s", kAddressLine);
    writer->printCentred(0.0f, -2.5f, "%s", kCreditLines[0]);
    writer->printCentred(0.0f, -2.9f, "%s", kCreditLines[1]);
    writer->shadow = false;

    startButton.draw();
    optionsButton.draw();
    quitButton.draw();
}
