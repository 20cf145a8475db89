/*
 * Polls two buttons and turns a press into the next mode, with "Yes" looked at first; until then
 * the screen stays.
 */
#include "menus/quitmenu.h"

#include "core/gamemode.h"
#include "platform/textwriter.h"

namespace {
constexpr float kButtonSize = 0.7f;
}

cQuitMenu::cQuitMenu(cGameCore* game)
    : cMenu(game),
      yesButton(this, 0.0f, -5.0f, kButtonSize, "Yes"),
      noButton(this, 0.0f, -6.0f, kButtonSize, "No") {}

int cQuitMenu::update(double dt) {
    scrollBackground(dt);
    if (yesButton.update()) {
        return GameMode::Exit;
    }
    if (noButton.update()) {
        return GameMode::MainMenu;
    }
    return GameMode::kStayInMode;
}

void cQuitMenu::draw() {
    drawBackground();
    drawLogo();
    drawPanel(-7.0f, -6.6f, 7.0f, -3.4f);
    drawButtonBar(-5.0f);
    drawButtonBar(-6.0f);
    // No printTitle runs here, so colour and size are set explicitly instead of being left over
    // from earlier text.
    writer->colour = {1.0f, 1.0f, 1.0f};
    setWriterSize(0.7f, 0.6f);
    writer->printCentred(0.0f, -4.35f, "Are you sure?");
    yesButton.draw();
    noButton.draw();
}
