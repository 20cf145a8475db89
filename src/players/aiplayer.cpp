#include "players/aiplayer.h"

// --- to be built ---
cAIPlayer::cAIPlayer(cGameCore* game, int index) : cPlayer(game, index), game(game) {}

bool cAIPlayer::isControlDown(int control) {
    return controls.at(control);
}

void cAIPlayer::shotLanded(float, float, int) {}
void cAIPlayer::shotFired() {}
void cAIPlayer::newRound() {
    cPlayer::newRound();
}
void cAIPlayer::think() {}
int cAIPlayer::shopCursor() const {
    return kNoShopCursor;
}
