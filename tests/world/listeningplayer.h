// A player for the stand-in round: it holds no control and keeps every
// landing its shots report.
#pragma once

#include <vector>

#include "players/player.h"

class cListeningPlayer : public cPlayer {
public:
    using cPlayer::cPlayer;
    bool isControlDown(int) override { return false; }
    void shotLanded(float x, float y, int hitPlayer) override {
        landings.push_back({x, y, hitPlayer});
    }

    struct Landing {
        float x = 0.0f;
        float y = 0.0f;
        int hitPlayer = 0;
    };
    std::vector<Landing> landings;
};
