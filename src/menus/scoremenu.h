// After every round: the players ranked by their total score, each with the
// tanks it destroyed this round. It leads to the shop, or after the last
// round to the winner screen, and marks the leader for the next round.
#pragma once

#include <array>
#include <string>

#include "menus/menu.h"

class cPlayer;

class cScoreMenu : public cMenu {
public:
    // Ranks the players, highest total first; equal totals keep player order.
    explicit cScoreMenu(cGameCore* game);

    // 12 for the shop, 13 after the last round, 0 while it waits.
    int update(double dt) override;
    void draw() override;

    // The place shown for a row of the ranking: " = " when its total equals
    // the row above, else "1st", "2nd", "3rd", "4th" and so on.
    std::string placeLabel(int row) const;

    std::array<cPlayer*, 8> ranking{};
    int rankCount = 0;
    float waitTime = 0.0f;  // until input is taken
    // A human player's controller was plugged in when the table was shown,
    // and has stayed so: Fire is waited for. Otherwise the table moves on by
    // itself, as in a game of computers alone.
    bool humanAtControls = false;
    float shownFor = 0.0f;  // seconds since the screen was built

private:
    void markLeader();
    void noticeHumansGone();
    void drawPanels();
    void drawHeadings();
    void drawRow(const cPlayer& player, float top);
    void drawKills(const cPlayer& player, float top);
    void drawPlaceLabels();
};
