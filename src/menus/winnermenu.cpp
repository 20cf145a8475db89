#include "menus/winnermenu.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "core/gamecore.h"
#include "core/gamemode.h"
#include "entities/worldconstants.h"
#include "platform/angles.h"
#include "platform/inputlayouts.h"
#include "platform/textwriter.h"
#include "players/player.h"
#include "players/ranking.h"

namespace {

constexpr float kHumanWait = 2.0f;
constexpr float kComputerWait = 4.0f;
constexpr float kSpinSpeed = 4.0f;  // radians per second, clockwise

constexpr int kWinnersPerRow = 4;
constexpr float kWinnerSpacing = 4.0f;

// The ring of letters around a winner's tank.
constexpr char kRingLetters[] = "Winner!";
constexpr int kRingLetterCount = sizeof kRingLetters - 1;
constexpr float kRingRadius = 1.8f;
constexpr float kRingDrop = 0.4f;       // the ring's centre lies this far below the tank's
constexpr float kLetterSpacing = 0.2f;  // radians between neighbouring letters

constexpr tColour kWhite = {1.0f, 1.0f, 1.0f};

struct Spot {
    float x = 0.0f;
    float y = 0.0f;
};

// Rows of four, each row centred; five to eight winners stand in two rows.
Spot winnerSpot(int winner, int winnerCount) {
    const int lastRow = (winnerCount - 1) / kWinnersPerRow;
    const int row = winner / kWinnersPerRow;
    const int column = winner % kWinnersPerRow;
    const int inRow = std::min(winnerCount - kWinnersPerRow * row, kWinnersPerRow);
    return {kWinnerSpacing / 2.0f * static_cast<float>(1 - inRow) +
                kWinnerSpacing * static_cast<float>(column),
            kWinnerSpacing / 2.0f * static_cast<float>(lastRow) -
                kWinnerSpacing * static_cast<float>(row)};
}

}  // namespace

cWinnerMenu::cWinnerMenu(cGameCore* game) : cMenu(game), players(&game->players) {
    const int playerCount = std::clamp(game->playerCount, 0, kMaxPlayers);
    winners = findWinners(std::span(game->players).first(playerCount));
    tie = winners.size() > 1;
    humanAtControls = game->humanAtControls();
    waitTime = humanAtControls ? kHumanWait : kComputerWait;
}

// The game is over: its players and their tanks go.
cWinnerMenu::~cWinnerMenu() {
    game->removePlayers();
}

int cWinnerMenu::update(double dt) {
    scrollBackground(dt);
    noticeHumansGone();
    shownFor += static_cast<float>(dt);
    if (waitTime > 0.0f) {
        waitTime -= static_cast<float>(dt);
    } else if (!humanAtControls || anyoneFires()) {
        return GameMode::MainMenu;
    }
    spin -= kSpinSpeed * static_cast<float>(dt);
    return GameMode::kStayInMode;
}

// With no human player's controller left plugged in, the screen ends as it
// would for computers alone: after their longer wait, counted from its start.
void cWinnerMenu::noticeHumansGone() {
    if (humanAtControls && !game->humanAtControls()) {
        humanAtControls = false;
        waitTime = kComputerWait - shownFor;
    }
}

bool cWinnerMenu::anyoneFires() const {
    const auto first = players->begin();
    const auto last = first + std::clamp(game->playerCount, 0, kMaxPlayers);
    return std::any_of(first, last, [](const std::unique_ptr<cPlayer>& player) {
        return player != nullptr && player->isControlDown(kFire);
    });
}

void cWinnerMenu::draw() {
    drawBackground();
    setWriterSize(0.6f, 0.5f);
    writer->colour = kWhite;
    writer->shadow = true;
    writer->printCentred(0.0f, 6.5f, "Final Result");
    writer->printCentred(0.0f, 5.5f, "%s", tie ? "It's a tie!" : "We have a winner!");
    const int winnerCount = static_cast<int>(winners.size());
    for (int i = 0; i < winnerCount; ++i) {
        const Spot spot = winnerSpot(i, winnerCount);
        drawWinner(*winners[i], spot.x, spot.y);
    }
    writer->shadow = false;
}

void cWinnerMenu::drawWinner(const cPlayer& winner, float x, float y) {
    glLoadIdentity();
    glTranslatef(x, y, kTankDepth);
    const tColour& colour = winner.tank.colour;
    glColor3f(colour[0], colour[1], colour[2]);
    glBegin(GL_QUADS);
    glVertex3f(-1.5f, -0.75f, 0.0f);
    glVertex3f(-0.75f, 0.75f, 0.0f);
    glVertex3f(0.75f, 0.75f, 0.0f);
    glVertex3f(1.5f, -0.75f, 0.0f);
    glEnd();

    writer->colour = kWhite;
    setWriterSize(0.4f, 0.35f);
    writer->printCentred(x, y - 1.2f, "%s", winner.name.c_str());

    // Each letter stands upright to the circle, the word running clockwise.
    setWriterSize(0.6f, 0.5f);
    writer->proportional = false;
    for (int k = 0; k < kRingLetterCount; ++k) {
        const float theta = spin - kLetterSpacing * static_cast<float>(k);
        writer->angle = degrees(theta) - 90.0f;
        writer->print(x + kRingRadius * std::cos(theta),
                      y - kRingDrop + kRingRadius * std::sin(theta), "%c", kRingLetters[k]);
    }
    writer->angle = 0.0f;
    writer->proportional = true;
}
