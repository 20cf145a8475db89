// The shop between two rounds. Every player, person or computer, moves a
// cursor of their own through one list with their own gun controls, buys
// with fire while their money lasts and leaves with "Done!". When nobody is
// left shopping the next round begins.
#pragma once

#include <array>

#include "entities/worldconstants.h"
#include "menus/menu.h"

class cPlayer;

class cShopMenu : public cMenu {
public:
    static constexpr int kItemCount = 11;
    static constexpr int kDoneItem = kShopDoneItem;

    // Reads the jump-jet price; every cursor starts on the first item.
    explicit cShopMenu(cGameCore* game);

    // 7 (the next round) once every player is done, else 0.
    int update(double dt) override;
    void draw() override;

    // The item player slot i points at.
    int cursorOf(int i) const { return cursor.at(i); }

    // What a player in the shop can own of each item, one purchase at a time.
    static constexpr int kMachineGunItem = 0;
    static constexpr int kJumpJetItem = 1;
    static constexpr int kMirvItem = 2;
    static constexpr int kMissileItem = 3;
    static constexpr int kNukeItem = 4;
    static constexpr float kRepeatTime = 0.2f;  // seconds between two actions of a held control
    static constexpr float kStartWait = 0.4f;   // seconds before any input is read

    std::array<int, kMaxPlayers> cursor{};
    std::array<float, kMaxPlayers> repeatTimer{};
    std::array<bool, kMaxPlayers> done{};
    // Fire was up at some frame since the shop opened or since it last acted:
    // only a new press buys, so a Fire held on from the score screen or kept
    // down after a purchase spends nothing.
    std::array<bool, kMaxPlayers> fireReleased{};
    std::array<bool, kItemCount> rowMarked{};
    int jumpJetPrice = 0;

private:
    bool shopping(int i) const;
    void noticeFireReleased(int i, cPlayer& player);
    void readControls(int i, cPlayer& player);
    void buy(cPlayer& player, int item);
    void drawColumns();
    void drawMarkersAndHoldings();
    void drawHolding(int i, const cPlayer& player, float x);
    void drawList();
    void drawMoney();
};
