#include "menus/shopmenu.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/gamecore.h"
#include "core/gamemode.h"
#include "entities/tank.h"
#include "platform/inputlayouts.h"
#include "platform/textwriter.h"
#include "players/player.h"
#include "weapons/weapon.h"

namespace {

constexpr int kDefaultJumpJetPrice = 50;
constexpr float kFuelPerPurchase = 1.0f;

constexpr std::array<const char*, cShopMenu::kItemCount> kItemNames = {
    "Machine Gun", "Jump Jet",     "Mirvs",      "Missiles",  "Nukes", "Rolling Mines",
    "Airstrike",   "Death's Head", "Hover Coil", "Corbomite", "Done!"};

// The weapons on sale: which slot of the tank each item fills, and how much
// one purchase adds to it. The jump jets sell fuel, not a weapon.
constexpr int kNoWeapon = -1;
constexpr std::array<int, 5> kWeaponSlotOfItem = {
    cTank::kMachineGunSlot, kNoWeapon, cTank::kMirvSlot, cTank::kMissileSlot, cTank::kNukeSlot};
constexpr std::array<int, 5> kAmmoPerPurchase = {50, 0, 1, 5, 1};
constexpr int kFirstGreyedItem = 5;

// Things the shop shows but does not sell yet, with the prices they will have.
constexpr std::array<const char*, 5> kGreyedPrices = {"$50", "$100", "$200", "$150", "$20"};

// Rows of the list, from the top down.
constexpr float kFirstRowY = 4.0f;
constexpr float kRowStep = 0.8f;
constexpr float kListHalfWidth = 9.4f;
constexpr float kCostX = 4.0f;
constexpr float kNameX = 7.0f;
constexpr float kHeadingY = 5.0f;
constexpr float kDoneY = -4.0f;

// Every player has a column of its own, 1.5 to the right of the one before.
// Neighbours alternate their money box between the top and the bottom, so
// the boxes, wider than a column, never overlap.
constexpr float kColumnStep = 1.5f;
constexpr tColour kColumnColour = {0.3f, 0.1f, 0.1f};
constexpr float kColumnAlpha = 0.5f;
constexpr float kMarkedRowAlpha = 0.1f;

// Bars of owned machine-gun rounds (one per fifty) and fuel (one per unit).
constexpr float kRoundsPerBar = 0.02f;
constexpr float kBarLength = 1.3f;
constexpr float kBarStep = 0.2f;
constexpr float kBarHeight = 0.15f;
constexpr float kScreenBottom = -7.5f;

constexpr tColour kWhite = {1.0f, 1.0f, 1.0f};
constexpr tColour kListColour = {0.9f, 0.9f, 0.9f};
constexpr tColour kGreyedColour = {0.3f, 0.3f, 0.3f};

float rowY(int item) {
    return kFirstRowY - kRowStep * static_cast<float>(item);
}

float columnX(int i) {
    return kColumnStep * static_cast<float>(i);
}

bool moneyBoxOnTop(int i) {
    return i % 2 == 0;
}

bool sellsWeapon(int item) {
    return item >= 0 && item < kFirstGreyedItem && kWeaponSlotOfItem[item] != kNoWeapon;
}

void fillRectangle(float left, float bottom, float right, float top) {
    glBegin(GL_QUADS);
    glVertex3f(left, bottom, 0.0f);
    glVertex3f(right, bottom, 0.0f);
    glVertex3f(right, top, 0.0f);
    glVertex3f(left, top, 0.0f);
    glEnd();
}

// The player's column, and its money box above or below it.
void drawColumn(int i) {
    const float x = columnX(i);
    glColor4f(kColumnColour[0], kColumnColour[1], kColumnColour[2], kColumnAlpha);
    if (moneyBoxOnTop(i)) {
        fillRectangle(x - 9.4f, -5.3f, x - 8.1f, 4.9f);
        fillRectangle(x - 9.4f, 4.9f, x - 6.6f, 5.6f);
    } else {
        fillRectangle(x - 9.4f, -5.5f, x - 8.1f, 4.7f);
        fillRectangle(x - 10.9f, -6.2f, x - 8.1f, -5.5f);
    }
}

void drawMarkedRow(int item) {
    const float offset = kRowStep * static_cast<float>(item);
    glColor4f(kWhite[0], kWhite[1], kWhite[2], kMarkedRowAlpha);
    fillRectangle(-kListHalfWidth, 3.8f - offset, kListHalfWidth, 4.6f - offset);
}

// A small tank in the player's colour on the row its cursor points at.
void drawMarker(float x, int item, const tColour& colour) {
    const float offset = kRowStep * static_cast<float>(item);
    glColor3f(colour[0], colour[1], colour[2]);
    glBegin(GL_QUADS);
    glVertex3f(x - 9.35f, 3.9f - offset, 0.0f);
    glVertex3f(x - 9.05f, 4.5f - offset, 0.0f);
    glVertex3f(x - 8.45f, 4.5f - offset, 0.0f);
    glVertex3f(x - 8.15f, 3.9f - offset, 0.0f);
    glEnd();
}

// One whole bar for each unit of the amount and a shorter one for what is
// left over, stacked downwards from (x, y). Bars below the screen are not
// drawn: a large stock would only cost time there.
void drawBars(float amount, float x, float y) {
    glColor3f(kWhite[0], kWhite[1], kWhite[2]);
    for (int n = 0; amount - static_cast<float>(n) > 0.0f; ++n) {
        const float bottom = y - kBarStep * static_cast<float>(n);
        if (bottom + kBarHeight < kScreenBottom) {
            break;
        }
        const float width = kBarLength * std::min(1.0f, amount - static_cast<float>(n));
        fillRectangle(x, bottom, x + width, bottom + kBarHeight);
    }
}

}  // namespace

cShopMenu::cShopMenu(cGameCore* game) : cMenu(game) {
    repeatTimer.fill(kStartWait);
    // A negative price would pay the buyer for the fuel; it takes the default.
    jumpJetPrice = game->settings.getIntWithin("Price", "Jumpjets", kDefaultJumpJetPrice, 0,
                                               cIniFile::kLargestPrice);
}

bool cShopMenu::shopping(int i) const {
    return i >= 0 && i < kMaxPlayers && game->players[i] != nullptr && !done[i];
}

int cShopMenu::update(double dt) {
    scrollBackground(dt);
    bool anyoneShopping = false;
    for (int i = 0; i < kMaxPlayers; ++i) {
        if (!shopping(i)) {
            continue;
        }
        cPlayer& player = *game->players[i];
        // Nobody can press for a player whose pad is pulled out: it is done,
        // and takes part again in the next shop if the pad is back by then.
        if (!player.isControllerPresent()) {
            done[i] = true;
            continue;
        }
        anyoneShopping = true;
        // The wait at the start keeps a control still held from the score
        // screen from acting here; after each action it spaces out the
        // repeats. A Fire let go within either wait is a release all the same.
        if (repeatTimer[i] >= 0.0f) {
            repeatTimer[i] -= static_cast<float>(dt);
            noticeFireReleased(i, player);
        } else {
            readControls(i, player);
        }
        rowMarked[cursor[i]] = true;
    }
    return anyoneShopping ? GameMode::kStayInMode : GameMode::RoundStart;
}

void cShopMenu::noticeFireReleased(int i, cPlayer& player) {
    if (!player.isControlDown(kFire)) {
        fireReleased[i] = true;
    }
}

// Up and down wrap around the list and repeat while held; Fire acts once per
// press, and a press that buys nothing still waits for the next one.
void cShopMenu::readControls(int i, cPlayer& player) {
    // A computer player steers by where its own cursor stands.
    player.shopCursor = cursor[i];
    player.think();
    const bool firePressed = player.isControlDown(kFire) && fireReleased[i];
    noticeFireReleased(i, player);
    if (player.isControlDown(kGunUp)) {
        cursor[i] = cursor[i] == 0 ? kDoneItem : cursor[i] - 1;
    } else if (player.isControlDown(kGunDown)) {
        cursor[i] = cursor[i] == kDoneItem ? 0 : cursor[i] + 1;
    } else if (firePressed) {
        fireReleased[i] = false;
        if (cursor[i] == kDoneItem) {
            done[i] = true;
        } else {
            buy(player, cursor[i]);
        }
    } else {
        return;
    }
    repeatTimer[i] = kRepeatTime;
}

// Only what the player can pay for is bought, so money never goes below 0.
void cShopMenu::buy(cPlayer& player, int item) {
    if (sellsWeapon(item)) {
        cWeapon& weapon = *player.tank.weapons[kWeaponSlotOfItem[item]];
        if (player.money >= weapon.price) {
            player.money -= weapon.price;
            weapon.ammo += kAmmoPerPurchase[item];
        }
    } else if (item == kJumpJetItem && player.money >= jumpJetPrice) {
        player.money -= jumpJetPrice;
        // Bought fuel is kept; each round starts with up to a full tank of it.
        player.tank.fuelOwned += kFuelPerPurchase;
    }
}

void cShopMenu::draw() {
    drawBackground();
    drawColumns();
    drawMarkersAndHoldings();
    writer->shadow = true;
    char title[64] = {};
    std::snprintf(title, sizeof title, "Round %d of %d", game->round + 1, game->roundCount);
    printTitle(title);
    drawList();
    drawMoney();
    writer->shadow = false;
}

// A row that several players point at is lit once: the first of them clears its mark.
void cShopMenu::drawColumns() {
    glLoadIdentity();
    glEnable(GL_BLEND);
    for (int i = 0; i < kMaxPlayers; ++i) {
        if (!shopping(i)) {
            continue;
        }
        drawColumn(i);
        if (rowMarked[cursor[i]]) {
            drawMarkedRow(cursor[i]);
            rowMarked[cursor[i]] = false;
        }
    }
    glDisable(GL_BLEND);
}

void cShopMenu::drawMarkersAndHoldings() {
    setWriterSize(0.3f, 0.25f);
    writer->colour = kWhite;
    for (int i = 0; i < kMaxPlayers; ++i) {
        if (!shopping(i)) {
            continue;
        }
        const cPlayer& player = *game->players[i];
        const float x = columnX(i);
        glLoadIdentity();
        drawMarker(x, cursor[i], player.tank.colour);
        drawHolding(i, player, x);
    }
}

// What the player owns of the item its cursor points at.
void cShopMenu::drawHolding(int i, const cPlayer& player, float x) {
    const int item = cursor[i];
    const float y = rowY(item);
    const cTank& tank = player.tank;
    glLoadIdentity();
    switch (item) {
        case kMachineGunItem:
            drawBars(static_cast<float>(tank.weapons[cTank::kMachineGunSlot]->ammo) * kRoundsPerBar,
                     x - 9.4f, y - 0.3f);
            break;
        case kJumpJetItem:
            drawBars(tank.fuelOwned, x - 9.4f, y - 0.3f);
            break;
        case kMirvItem:
        case kMissileItem:
        case kNukeItem:
            writer->printCentred(x - 8.75f, y - 0.5f, "x%d",
                                 tank.weapons[kWeaponSlotOfItem[item]]->ammo);
            break;
        default:
            break;
    }
}

// The shown prices are those of the first player's weapons: every tank's are
// the same.
void cShopMenu::drawList() {
    setWriterSize(0.4f, 0.3f);
    writer->colour = kListColour;
    writer->printCentred(kCostX, kHeadingY, "Cost");
    writer->printCentred(kNameX, kHeadingY, "Item");
    const cPlayer* pricer = nullptr;
    for (const std::unique_ptr<cPlayer>& entry : game->players) {
        if (entry != nullptr) {
            pricer = entry.get();
            break;
        }
    }
    for (int item = 0; item < kFirstGreyedItem; ++item) {
        writer->printCentred(kNameX, rowY(item), "%s", kItemNames[item]);
        if (item == kJumpJetItem) {
            writer->printCentred(kCostX, rowY(item), "$%d", jumpJetPrice);
        } else if (pricer != nullptr) {
            writer->printCentred(kCostX, rowY(item), "$%d",
                                 pricer->tank.weapons[kWeaponSlotOfItem[item]]->price);
        }
    }
    writer->colour = kGreyedColour;
    for (int item = kFirstGreyedItem; item < kDoneItem; ++item) {
        writer->printCentred(kNameX, rowY(item), "%s", kItemNames[item]);
        writer->printCentred(kCostX, rowY(item), "%s", kGreyedPrices[item - kFirstGreyedItem]);
    }
    writer->colour = kListColour;
    writer->printCentred(kNameX, kDoneY, "%s", kItemNames[kDoneItem]);
}

void cShopMenu::drawMoney() {
    setWriterSize(0.35f, 0.275f);
    for (int i = 0; i < kMaxPlayers; ++i) {
        if (!shopping(i)) {
            continue;
        }
        const float x = columnX(i);
        const int money = game->players[i]->money;
        if (moneyBoxOnTop(i)) {
            writer->printCentred(x - 8.0f, 5.1f, "$%d", money);
        } else {
            writer->printCentred(x - 9.5f, -6.0f, "$%d", money);
        }
    }
}
