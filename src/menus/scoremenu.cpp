#include "menus/scoremenu.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/gamecore.h"
#include "core/gamemode.h"
#include "platform/assetslots.h"
#include "platform/inputlayouts.h"
#include "platform/screen.h"
#include "platform/textwriter.h"
#include "players/player.h"
#include "players/ranking.h"

namespace {

// A human gets a moment to see the table before Fire counts; a game of
// computers alone is shown a little longer, then moves on by itself.
constexpr float kHumanWait = 2.0f;
constexpr float kComputerWait = 4.0f;

constexpr float kFirstRowTop = 6.0f;
constexpr float kRowStep = 1.6f;
// The kill marks of a row start 0.5 inside the middle panel, 1.3 apart. A
// mark at offset o ends at x = o - 2.8, a flag at offset o at x = o - 2.9.
// Marks and flag that would pass the panel's far edge are spread evenly
// instead, to end as far inside it as the first mark starts.
constexpr float kKillStep = 1.3f;
constexpr float kMarkEnd = -2.8f;
constexpr float kFlagEnd = -2.9f;
constexpr float kKillsEnd = 4.0f;  // the middle panel ends at 4.5
constexpr tColour kTextColour = {0.9f, 0.9f, 0.9f};
constexpr tColour kPoleColour = {0.5f, 0.5f, 0.5f};
constexpr tColour kWhite = {1.0f, 1.0f, 1.0f};

// The offset between two kill marks of a row with this many kills, with or
// without a flag after them.
float killStep(int killCount, bool flag) {
    const int lastOffset = flag ? killCount : killCount - 1;
    const float end = flag ? kFlagEnd : kMarkEnd;
    if (lastOffset <= 0 || kKillStep * static_cast<float>(lastOffset) + end <= kKillsEnd) {
        return kKillStep;
    }
    return (kKillsEnd - end) / static_cast<float>(lastOffset);
}

// The victim that led into this round, if the player destroyed it.
const cPlayer* fallenLeaderAmong(const cPlayer& player, int killCount) {
    const cPlayer* fallenLeader = nullptr;
    for (int k = 0; k < killCount; ++k) {
        const cPlayer* victim = player.kills[k];
        if (victim != nullptr && victim->leader) {
            fallenLeader = victim;
        }
    }
    return fallenLeader;
}

float rowTop(int row) {
    return kFirstRowTop - kRowStep * static_cast<float>(row);
}

void setColour(const tColour& colour) {
    glColor3f(colour[0], colour[1], colour[2]);
}

void drawTankOutline(const tColour& colour, float top) {
    glLoadIdentity();
    setColour(colour);
    glBegin(GL_QUADS);
    glVertex3f(-7.0f, top - 0.8f, 0.0f);
    glVertex3f(-6.7f, top - 0.2f, 0.0f);
    glVertex3f(-6.1f, top - 0.2f, 0.0f);
    glVertex3f(-5.8f, top - 0.8f, 0.0f);
    glEnd();
}

// A damaged tank in the colour of the player it belonged to.
void drawKillMark(unsigned int damagePicture, const tColour& victimColour, float o, float top) {
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, damagePicture);
    setColour(victimColour);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(o - 4.0f, top - 0.9f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(o - 3.7f, top - 0.3f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(o - 3.1f, top - 0.3f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(o - 2.8f, top - 0.9f, 0.0f);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// The flag of a fallen leader, its cloth shaded from the leader's colour to white.
void drawLeaderFlag(const tColour& leaderColour, float o, float top) {
    glLoadIdentity();
    setColour(kPoleColour);
    glBegin(GL_QUADS);
    glVertex3f(o - 3.7f, top - 0.9f, 0.0f);
    glVertex3f(o - 3.7f, top - 0.3f, 0.0f);
    glVertex3f(o - 3.6f, top - 0.3f, 0.0f);
    glVertex3f(o - 3.6f, top - 0.9f, 0.0f);
    glEnd();
    glBegin(GL_QUADS);
    setColour(leaderColour);
    glVertex3f(o - 3.6f, top - 0.75f, 0.0f);
    setColour(kWhite);
    glVertex3f(o - 3.6f, top - 0.3f, 0.0f);
    setColour(leaderColour);
    glVertex3f(o - 2.9f, top - 0.3f, 0.0f);
    setColour(kWhite);
    glVertex3f(o - 2.9f, top - 0.75f, 0.0f);
    glEnd();
}

}  // namespace

cScoreMenu::cScoreMenu(cGameCore* game) : cMenu(game) {
    const std::vector<cPlayer*> ranked = rankByTotal(game->players);
    std::copy(ranked.begin(), ranked.end(), ranking.begin());
    rankCount = static_cast<int>(ranked.size());
    humanAtControls = game->humanAtControls();
    waitTime = humanAtControls ? kHumanWait : kComputerWait;
}

int cScoreMenu::update(double dt) {
    scrollBackground(dt);
    noticeHumansGone();
    shownFor += static_cast<float>(dt);
    if (waitTime > 0.0f) {
        waitTime -= static_cast<float>(dt);
        return GameMode::kStayInMode;
    }
    const bool lastRound = game->round == game->roundCount;
    if (!humanAtControls) {
        return lastRound ? GameMode::Winner : GameMode::Shop;
    }
    const auto ranked = ranking.begin();
    if (std::none_of(ranked, ranked + rankCount,
                     [](cPlayer* player) { return player->isControlDown(kFire); })) {
        return GameMode::kStayInMode;
    }
    if (lastRound) {
        return GameMode::Winner;
    }
    markLeader();
    return GameMode::Shop;
}

// When the last pad of a human player is pulled out, nobody is left to press
// Fire: the table goes on as for computers alone, after their longer wait
// counted from its start. A pad plugged in again takes part from the next
// screen on.
void cScoreMenu::noticeHumansGone() {
    if (humanAtControls && !game->humanAtControls()) {
        humanAtControls = false;
        waitTime = kComputerWait - shownFor;
    }
}

// Only a player alone at the top leads into the next round.
void cScoreMenu::markLeader() {
    for (int i = 0; i < rankCount; ++i) {
        ranking[i]->leader = false;
    }
    if (rankCount > 0) {
        ranking[0]->leader = rankCount == 1 || ranking[0]->score > ranking[1]->score;
    }
}

std::string cScoreMenu::placeLabel(int row) const {
    if (row < 0 || row >= rankCount) {
        return "";
    }
    if (row > 0 && ranking[row]->score == ranking[row - 1]->score) {
        return " = ";
    }
    constexpr const char* kFirstPlaces[] = {"1st", "2nd", "3rd"};
    if (row < 3) {
        return kFirstPlaces[row];
    }
    char label[16] = {};
    std::snprintf(label, sizeof label, "%dth", row + 1);
    return label;
}

void cScoreMenu::draw() {
    drawBackground();
    drawPanels();
    writer->shadow = true;
    setWriterSize(0.5f, 0.4f);
    writer->colour = kTextColour;
    drawPlaceLabels();
    drawHeadings();
    for (int i = 0; i < rankCount; ++i) {
        drawRow(*ranking[i], rowTop(i));
    }
    writer->shadow = false;
}

void cScoreMenu::drawPanels() {
    for (int i = 0; i < rankCount; ++i) {
        const float top = rowTop(i);
        const float bottom = top - 1.3f;
        drawPanel(-8.0f, bottom, -4.8f, top);
        drawPanel(-4.5f, bottom, 4.5f, top);
        drawPanel(4.8f, bottom, 9.0f, top);
    }
}

void cScoreMenu::drawPlaceLabels() {
    for (int i = 0; i < rankCount; ++i) {
        writer->printCentred(-9.0f, rowTop(i) - 0.9f, "%s", placeLabel(i).c_str());
    }
}

void cScoreMenu::drawHeadings() {
    writer->printCentred(-6.3f, 6.5f, "Player");
    writer->printCentred(0.0f, 6.5f, "Scoring for Round");
    writer->printCentred(6.9f, 6.5f, "Total Score");
}

void cScoreMenu::drawRow(const cPlayer& player, float top) {
    drawTankOutline(player.tank.colour, top);
    drawKills(player, top);
    setWriterSize(0.3f, 0.2f);
    writer->printCentred(-6.4f, top - 1.15f, "%s", player.name.c_str());
    setWriterSize(0.5f, 0.4f);
    writer->printCentred(6.9f, top - 0.9f, "%d", player.score);
}

void cScoreMenu::drawKills(const cPlayer& player, float top) {
    const int killCount = std::clamp(player.killCount, 0, kMaxPlayers);
    const cPlayer* fallenLeader = fallenLeaderAmong(player, killCount);
    const float step = killStep(killCount, fallenLeader != nullptr);
    const unsigned int damagePicture = screen->textureIds.at(kTextureDamage);
    for (int k = 0; k < killCount; ++k) {
        const cPlayer* victim = player.kills[k];
        if (victim != nullptr) {
            drawKillMark(damagePicture, victim->tank.colour, step * static_cast<float>(k), top);
        }
    }
    if (fallenLeader != nullptr) {
        drawLeaderFlag(fallenLeader->tank.colour, step * static_cast<float>(killCount), top);
    }
}
