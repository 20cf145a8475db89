// The end of a game: the player or players with the highest total, each with
// the word Winner! turning around its tank. Leaving it removes the players.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "menus/menu.h"

class cPlayer;

class cWinnerMenu : public cMenu {
public:
    explicit cWinnerMenu(cGameCore* game);
    // Removes every player: the game is over.
    ~cWinnerMenu() override;

    // 1 for the main menu once the wait is over (and a human pressed Fire).
    int update(double dt) override;
    void draw() override;

    bool tie = false;
    std::array<std::unique_ptr<cPlayer>, 8>* players = nullptr;  // the game object's
    std::vector<cPlayer*> winners;                               // the best totals, in player order
    float spin = 0.0f;  // radians, the rings turn clockwise
    float waitTime = 0.0f;
    // As on the score screen: Fire is waited for only while a human player's
    // controller has stayed plugged in since the screen was built.
    bool humanAtControls = false;
    float shownFor = 0.0f;  // seconds since the screen was built

private:
    void noticeHumansGone();
    bool anyoneFires() const;
    void drawWinner(const cPlayer& winner, float x, float y);
};
