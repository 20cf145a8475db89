// The shop between rounds on a real game: every player moves a cursor of its
// own with its gun controls, buys with Fire while the money lasts and leaves
// with "Done!"; the next round begins once nobody is left shopping.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/gamemode.h"
#include "gamefixture.h"
#include "menus/menu.h"
#include "menus/scoremenu.h"
#include "menus/shopmenu.h"
#include "platform/inputlayouts.h"
#include "platform/keycodes.h"
#include "platform/textwriter.h"
#include "players/player.h"
#include "roundsupport.h"
#include "support/boundedwait.h"

namespace {

// The first argument to addPlayer: -1 gives a slot to the computer, 0 to a human on the keyboard.
constexpr int kComputer = -1;
constexpr int kKeyboard1 = 0;
constexpr int kKeyboard1Fire = kKeySpace;

// A sixteenth of a second is exact in binary, so the waits run out on
// predictable frames: the 0.4 seconds at the start are over after 7 frames,
// the 0.2 seconds after an action after 4.
constexpr double kStep = 0.0625;
// The seventh frame still belongs to the wait: 6 x 0.0625 = 0.375 is short of 0.4 and 7 x 0.0625 =
// 0.4375 is past it. Input is first taken in the eighth frame, so tests run these frames and then
// one more with a control held.
constexpr int kStartWaitFrames = 7;
constexpr int kFramesWithinRepeatTime = 3;  // 0.1875 seconds
constexpr int kRepeatWaitFrames = 4;
constexpr int kTwoSecondsFrames = 32;

// A row the cursor can stand on but where Fire buys nothing.
constexpr int kRollingMinesItem = 5;

// Prices that tell the items apart, so that each purchase shows what it cost.
constexpr int kMachineGunPrice = 40;
constexpr int kMirvPrice = 60;
constexpr int kMissilePrice = 70;
constexpr int kNukePrice = 80;
constexpr int kJumpJetPrice = 30;
// The price here has to equal kJumpJetPrice; the purchase test hands a player exactly that much
// money and expects none left.
const std::string kOptions = "[Price]\nJumpjets = 30\n";

using tPixel = std::array<int, 3>;

// Draws just a title over the background, the way every titled screen does.
class cTitleOnly : public cMenu {
public:
    // Inside the initialiser, the title being moved from is the parameter, which hides the member
    // of the same name.
    cTitleOnly(cGameCore* game, std::string title) : cMenu(game), title(std::move(title)) {}
    int update(double) override { return GameMode::kStayInMode; }
    void draw() override {
        drawBackground();
        // The shadow is a setting kept on the writer, so it is switched off again after the title
        // or later text would be drawn with it too.
        writer->shadow = true;
        printTitle(title.c_str());
        writer->shadow = false;
    }
    std::string title;
};

// Fixture that puts a shop straight into the game without playing a round. Tests add their
// shoppers, call openShop, place a cursor by writing to cursor[slot], let the start wait run out
// and then drive the controls frame by frame. Counting frames exactly matters, since a control
// held during a wait is not acted on until the wait is over.
class ShopTest : public GameTest {
protected:
    explicit ShopTest(eScreenMode screenMode = eScreenMode::Headless) : GameTest(screenMode) {}
    // Tests that need another jump-jet price stop this game and start a second one with their own
    // options text.
    void SetUp() override { startGame(kOptions); }

    // Adds a scripted player with the given money and with the test prices on its weapons. Prices
    // sit on each player's own weapon objects, so they have to be set for every shopper; the
    // jump-jet price is the shop's and comes from the options instead.
    cScriptedPlayer& addShopper(int money = 0, tColour colour = {0.2f, 0.4f, 0.9f}) {
        cScriptedPlayer& player = addScriptedPlayer(*game, colour);
        player.money = money;
        std::array<cWeapon*, cTank::kWeaponSlots> weapons{};
        for (int slot = 0; slot < cTank::kWeaponSlots; ++slot) {
            weapons[slot] = player.tank.weapons[slot].get();
        }
        weapons[cTank::kMachineGunSlot]->price = kMachineGunPrice;
        weapons[cTank::kMirvSlot]->price = kMirvPrice;
        weapons[cTank::kMissileSlot]->price = kMissilePrice;
        weapons[cTank::kNukeSlot]->price = kNukePrice;
        return player;
    }
    // The game leaves the score screen of this round for the shop.
    cShopMenu& openShop(int round = 1, int roundCount = 5) {
        // The round set here is the one just finished: with 1, the shop leads to round 2. Storing
        // the new menu destroys the one before it, so a reference returned by an earlier call must
        // not be used after this.
        game->round = round;
        game->roundCount = roundCount;
        game->mode = GameMode::Shop;
        game->menu = std::make_unique<cShopMenu>(game.get());
        return shop();
    }
    cShopMenu& shop() {
        auto* menu = dynamic_cast<cShopMenu*>(game->menu.get());
        EXPECT_NE(menu, nullptr) << "the shop is no longer on screen";
        return *menu;
    }
    void frames(int count, double dt = kStep) {
        for (int i = 0; i < count; ++i) {
            frame(dt);
        }
    }
    // One frame with exactly this control held, then nothing held.
    void press(cScriptedPlayer& player, int control) {
        // Clearing first drops whatever a test was still holding. The release at the end is only
        // seen by the game in the next frame, which is why a second press of Fire needs at least
        // one frame in between to count as new.
        player.held.fill(false);
        player.held[control] = true;
        frame(kStep);
        player.held.fill(false);
    }
    void waitOutStart() { frames(kStartWaitFrames); }
    // Covers the wait only. The frame after these four is the first in which the next control is
    // accepted.
    void waitOutRepeat() { frames(kRepeatWaitFrames); }

    // The pixels of a world rectangle of the frame just drawn, row by row.
    std::vector<tPixel> pixelsIn(float left, float bottom, float right, float top) const {
        std::vector<tPixel> found;
        // The world is 20 units wide, so one pixel of a 640-pixel window is 20 / 640 = 0.03125
        // units. The same step serves for the height.
        const float pixel = 20.0f / static_cast<float>(game->screen.width);
        // The right and top limits are left out. Two calls with the same rectangle sample the same
        // points in the same order, so their results can be compared as whole vectors.
        for (float y = bottom; y < top; y += pixel) {
            for (float x = left; x < right; x += pixel) {
                found.push_back(pixelAt(x, y));
            }
        }
        return found;
    }
};

using WindowedShopTest = Windowed<ShopTest>;

// Leaves a margin of 15 below full intensity in each channel, so slight rounding or blending still
// counts as white.
bool isWhite(const tPixel& pixel) {
    return pixel[0] >= 240 && pixel[1] >= 240 && pixel[2] >= 240;
}

int brightness(const tPixel& pixel) {
    return pixel[0] + pixel[1] + pixel[2];
}

TEST_F(ShopTest, NothingIsReadInTheFirstFourTenthsOfASecond) {
    cScriptedPlayer& player = addShopper(1000);
    openShop();
    player.held[kGunUp] = true;  // still held from the score screen
    frames(6);                   // 0.375 seconds
    EXPECT_EQ(shop().cursorOf(0), 0);
    EXPECT_EQ(player.thoughts, 0) << "the player is not even asked to think";
    // The first of these frames ends the wait and the second reads the held control, hence exactly
    // one thought and one move, from item 0 up to "Done!".
    frames(2);
    EXPECT_EQ(shop().cursorOf(0), cShopMenu::kDoneItem);
    EXPECT_EQ(player.thoughts, 1);
}

TEST_F(ShopTest, TheCursorWrapsFromTheFirstItemToDoneAndBack) {
    cScriptedPlayer& player = addShopper();
    openShop();
    waitOutStart();
    press(player, kGunUp);
    EXPECT_EQ(shop().cursorOf(0), cShopMenu::kDoneItem) << "GunUp on \"Machine Gun\"";
    waitOutRepeat();
    press(player, kGunDown);
    EXPECT_EQ(shop().cursorOf(0), 0) << "GunDown on \"Done!\"";
    waitOutRepeat();
    press(player, kGunDown);
    EXPECT_EQ(shop().cursorOf(0), 1);
    EXPECT_EQ(game->mode, GameMode::Shop) << "moving never leaves the shop";
}

// A refused purchase must start the same 0.2-second wait as a successful one. Each case tries Fire
// on an item that cannot be bought, checks that nothing changed hands, then holds GunDown to
// measure when the next input gets through.
TEST_F(ShopTest, APressThatBuysNothingStillMakesTheNextOneWait) {
    struct Case {
        const char* rule;
        int item;
        int money;
    };
    const Case cases[] = {
        {"money one short of the machine gun's price", cShopMenu::kMachineGunItem,
         kMachineGunPrice - 1},
        {"the jump jets with no money at all", cShopMenu::kJumpJetItem, 0},
        {"\"Rolling Mines\" are not for sale", kRollingMinesItem, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Empties the slots so that the next shopper is player 0 again, the one cursor[0] and
        // cursorOf(0) speak of.
        game->removePlayers();
        cScriptedPlayer& player = addShopper(c.money);
        cShopMenu& menu = openShop();
        menu.cursor[0] = c.item;
        waitOutStart();
        press(player, kFire);
        EXPECT_EQ(player.money, c.money);
        for (int slot = 0; slot < cTank::kWeaponSlots; ++slot) {
            EXPECT_EQ(player.tank.weapons[slot]->ammo, 0) << "slot " << slot;
        }
        EXPECT_EQ(player.tank.fuelOwned, 0.0f);

        player.held[kGunDown] = true;
        frames(kFramesWithinRepeatTime);
        EXPECT_EQ(menu.cursorOf(0), c.item) << "no press is taken within 0.2 seconds";
        // Three frames of the wait have passed. The fourth ends it at 0.25 seconds and the fifth
        // moves the cursor, once.
        frames(2);
        EXPECT_EQ(menu.cursorOf(0), c.item + 1) << "the press after the wait is taken";
    }
}

TEST_F(ShopTest, EachPurchaseAddsItsAmountAndExactMoneyBuysOnceLeavingNothing) {
    struct Case {
        const char* item;
        int index;
        int price;
        int slot;  // the weapon that gains, or -1 for fuel
        int rounds;
    };
    const Case cases[] = {
        {"Machine Gun", cShopMenu::kMachineGunItem, kMachineGunPrice, cTank::kMachineGunSlot, 50},
        {"Jump Jet", cShopMenu::kJumpJetItem, kJumpJetPrice, -1, 0},
        {"Mirvs", cShopMenu::kMirvItem, kMirvPrice, cTank::kMirvSlot, 1},
        {"Missiles", cShopMenu::kMissileItem, kMissilePrice, cTank::kMissileSlot, 5},
        {"Nukes", cShopMenu::kNukeItem, kNukePrice, cTank::kNukeSlot, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        game->removePlayers();
        // Exactly the price, so the comparison of money with price has to accept equality.
        cScriptedPlayer& player = addShopper(c.price);
        cShopMenu& menu = openShop();
        menu.cursor[0] = c.index;
        waitOutStart();
        player.held[kFire] = true;
        frame(kStep);
        EXPECT_EQ(player.money, 0);
        if (c.slot < 0) {
            EXPECT_EQ(player.tank.fuelOwned, 1.0f);
        } else {
            EXPECT_EQ(player.tank.weapons[c.slot]->ammo, c.rounds);
        }

        // Pressed again and again, but nothing is left to pay with.
        for (int again = 0; again < 4; ++again) {
            // Fire has to be seen released before it can buy again; the four frames also outlast
            // the repeat wait, so each round of this loop is a genuine new attempt.
            player.held[kFire] = false;
            frames(kRepeatWaitFrames);
            player.held[kFire] = true;
            frame(kStep);
        }
        // Shows that the player really was asked during the attempts. Without it, unchanged
        // ammunition could also mean that the shop had stopped listening.
        EXPECT_GE(player.thoughts, 4);
        EXPECT_EQ(player.money, 0);
        if (c.slot < 0) {
            EXPECT_EQ(player.tank.fuelOwned, 1.0f);
        } else {
            EXPECT_EQ(player.tank.weapons[c.slot]->ammo, c.rounds);
        }
    }
}

TEST_F(ShopTest, EachNewPressOfFireBuysOnceWhileTheMoneyLasts) {
    // 3 x 70 + 10 = 220: three presses pay 70 each, and the fourth finds only 10 left and is
    // refused.
    cScriptedPlayer& player = addShopper(3 * kMissilePrice + 10);
    cShopMenu& menu = openShop();
    menu.cursor[0] = cShopMenu::kMissileItem;
    player.tank.weapons[cTank::kMissileSlot]->ammo = 2;  // left from earlier rounds
    waitOutStart();
    for (int presses = 0; presses < 4; ++presses) {
        press(player, kFire);
        waitOutRepeat();
    }
    // Rounds are added to those already owned: 2 + 3 x 5 = 17. A purchase that set the count
    // instead would end at 5.
    EXPECT_EQ(player.tank.weapons[cTank::kMissileSlot]->ammo, 2 + 3 * 5);
    EXPECT_EQ(player.money, 10);
}

TEST_F(ShopTest, FireHeldDownBuysOnlyOnceAndGunControlsStillRepeat) {
    cScriptedPlayer& player = addShopper(1000);
    cShopMenu& menu = openShop();
    menu.cursor[0] = cShopMenu::kMirvItem;
    waitOutStart();
    player.held[kFire] = true;
    frames(kTwoSecondsFrames);  // two seconds, ten times the wait between repeats
    EXPECT_EQ(player.tank.weapons[cTank::kMirvSlot]->ammo, 1);
    EXPECT_EQ(player.money, 1000 - kMirvPrice);

    player.held[kFire] = false;
    player.held[kGunDown] = true;
    // Eleven frames: the cursor moves in the 1st, then after four frames of waiting in the 6th,
    // and again in the 11th, three rows in all. The wait from the purchase ran out long before.
    frames(1 + 2 * (kRepeatWaitFrames + 1));
    EXPECT_EQ(menu.cursorOf(0), cShopMenu::kMirvItem + 3) << "GunDown held moves on every 0.2 s";
}

// Uses a real keyboard player and the real change from score screen to shop, because the key that
// closes one screen is still down when the next one opens.
TEST_F(ShopTest, FireHeldFromTheScoreScreenBuysNothingUntilLetGoAndPressedAgain) {
    game->addPlayer(kKeyboard1, "Player 1", {0.2f, 0.4f, 0.9f});
    game->addPlayer(kComputer, "Player 2", {0.9f, 0.4f, 0.2f});
    cPlayer& human = *game->players[0];
    human.money = 1000;
    // Read from the weapon, since players added this way do not get the test prices.
    const int price = human.tank.weapons[cTank::kMachineGunSlot]->price;
    game->round = 1;
    game->roundCount = 5;
    game->mode = GameMode::Score;
    game->menu = std::make_unique<cScoreMenu>(game.get());
    script.keys[kKeyboard1Fire] = true;  // leaves the score screen, and is kept down
    ASSERT_TRUE(runUntil([&] { return game->mode != GameMode::Score; }, 2 * kTwoSecondsFrames,
                         "Fire to leave the score screen", kStep));
    ASSERT_EQ(game->mode, GameMode::Shop);
    // Long enough for the start wait to end many frames before; Fire is still down from the other
    // screen, so it does not count as a press.
    frames(kTwoSecondsFrames);
    EXPECT_EQ(human.tank.weapons[cTank::kMachineGunSlot]->ammo, 0);
    EXPECT_EQ(human.money, 1000);

    // A key change reaches the game one frame later.
    script.keys[kKeyboard1Fire] = false;
    // The first frame carries the key change into the game and the second lets the shop see Fire
    // up. With too few frames here, the shop would take the key as held throughout.
    frames(2);
    script.keys[kKeyboard1Fire] = true;
    // Held for two seconds again, yet it buys a single batch of 50 rounds, from the machine gun
    // row where the cursor starts.
    frames(kTwoSecondsFrames);
    EXPECT_EQ(human.tank.weapons[cTank::kMachineGunSlot]->ammo, 50);
    EXPECT_EQ(human.money, 1000 - price);
}

// A release counts whenever it comes: within the wait at the start, within the
// wait after an action, or at a frame the player is asked.
TEST_F(ShopTest, FireLetGoWithinAWaitIsANewPressWhenItComesBack) {
    struct Case {
        const char* rule;
        bool boughtFirst;  // one purchase before Fire is let go
        // Frames with Fire still down before it is let go for one frame; -1 means it stays down to
        // the end.
        int framesBeforeRelease;
        int expectedMirvs;
    };
    const Case cases[] = {
        {"held from the score screen, let go in the start wait", false, 2, 1},
        {"let go in the wait after a purchase", true, 1, 2},
        {"held from the score screen and never let go", false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        game->removePlayers();
        cScriptedPlayer& player = addShopper(1000);
        cShopMenu& menu = openShop();
        menu.cursor[0] = cShopMenu::kMirvItem;
        player.held[kFire] = true;
        if (c.boughtFirst) {
            // No frame has run since Fire was set, so the shop sees it up during the start wait
            // and takes the next frame's Fire as a new press.
            player.held[kFire] = false;
            waitOutStart();
            player.held[kFire] = true;
            frame(kStep);
            ASSERT_EQ(player.tank.weapons[cTank::kMirvSlot]->ammo, 1);
        }
        if (c.framesBeforeRelease >= 0) {
            // In the first case the release falls in frame 3 of the 7-frame start wait, in the
            // second in frame 2 of the 4-frame repeat wait. Both times the shop must notice it
            // although it accepts no input then.
            frames(c.framesBeforeRelease);
            player.held[kFire] = false;
            frame(kStep);  // still within the wait
            player.held[kFire] = true;
        }
        frames(kTwoSecondsFrames);
        EXPECT_EQ(player.tank.weapons[cTank::kMirvSlot]->ammo, c.expectedMirvs);
    }
}

TEST_F(ShopTest, ANegativeJumpJetPriceTakesTheDefault) {
    stopGame();
    startGame("[Price]\nJumpjets = -30\n");
    cScriptedPlayer& player = addShopper(50);
    cShopMenu& menu = openShop();
    EXPECT_EQ(menu.jumpJetPrice, 50);
    menu.cursor[0] = cShopMenu::kJumpJetItem;
    waitOutStart();
    press(player, kFire);
    // 50 - 50 = 0. Taken as written, a price of -30 would have left the player with 80.
    EXPECT_EQ(player.money, 0) << "the fuel costs the default, it does not pay";
    EXPECT_EQ(player.tank.fuelOwned, 1.0f);
}

TEST_F(ShopTest, AJumpJetPriceOfNothingMakesTheFuelFree) {
    stopGame();
    startGame("[Price]\nJumpjets = 0\n");
    cScriptedPlayer& player = addShopper(0);
    cShopMenu& menu = openShop();
    // Zero is a valid price and is kept; only a negative one falls back to 50.
    EXPECT_EQ(menu.jumpJetPrice, 0);
    menu.cursor[0] = cShopMenu::kJumpJetItem;
    waitOutStart();
    press(player, kFire);
    EXPECT_EQ(player.money, 0);
    EXPECT_EQ(player.tank.fuelOwned, 1.0f);
}

TEST_F(ShopTest, TheDefaultJumpJetPriceIsFifty) {
    stopGame();
    startGame();
    addShopper();
    EXPECT_EQ(openShop().jumpJetPrice, 50);
}

TEST_F(ShopTest, DoneIsFinalAndTheShopEndsInTheFrameAfterTheLastPlayerLeaves) {
    cScriptedPlayer& first = addShopper(1000);
    cScriptedPlayer& second = addShopper(1000);
    cShopMenu& menu = openShop();
    menu.cursor[0] = cShopMenu::kDoneItem;
    waitOutStart();
    press(first, kFire);
    EXPECT_TRUE(menu.done[0]);
    // Taken after the press, as the baseline for showing that the shop stops asking a player who
    // is done.
    const int thoughtsWhenDone = first.thoughts;

    // The one who left is asked nothing more, whatever it holds.
    first.held[kGunDown] = true;
    frames(3 * kRepeatWaitFrames);
    EXPECT_EQ(first.thoughts, thoughtsWhenDone);
    EXPECT_EQ(menu.cursorOf(0), cShopMenu::kDoneItem);
    EXPECT_EQ(game->mode, GameMode::Shop) << "the other player still shops";

    // From item 0, one step up wraps straight to "Done!", so the second player needs just two
    // inputs to leave.
    press(second, kGunUp);
    waitOutRepeat();
    press(second, kFire);
    EXPECT_TRUE(menu.done[1]);
    EXPECT_EQ(game->mode, GameMode::Shop) << "the last Done! is still drawn";
    // The checks on menu come before this frame, because the game owns that object and moves on to
    // the next round here.
    frame(kStep);
    EXPECT_EQ(game->mode, GameMode::RoundStart);
    EXPECT_EQ(game->round, 2);
    EXPECT_EQ(first.money, 1000);
    EXPECT_EQ(second.money, 1000);
}

TEST_F(WindowedShopTest, EmptyPlayerSlotsAreSkipped) {
    addShopper();
    cScriptedPlayer& shopper = addShopper();
    addShopper();
    // Slots 0 and 2 are left empty, as a game object that lost those players would.
    for (int gone : {0, 2}) {
        // The entity list holds plain pointers, and the tank is part of the player. It has to
        // leave the list before the player is destroyed, or the list would keep a pointer to freed
        // memory.
        game->entities.remove(&game->players[gone]->tank);
        game->players[gone].reset();
    }
    game->round = 1;
    game->roundCount = 5;
    cShopMenu menu(game.get());  // driven here: a round cannot start with gaps
    for (int i = 0; i < kStartWaitFrames; ++i) {
        EXPECT_EQ(menu.update(kStep), GameMode::kStayInMode);
        menu.draw();
    }
    shopper.held[kGunUp] = true;
    EXPECT_EQ(menu.update(kStep), GameMode::kStayInMode);
    menu.draw();
    shopper.held = {};
    // Goes down during the repeat wait and stays down, so it is accepted as soon as the wait is
    // over: four frames of waiting, one for the press, one more for the answer, within the limit
    // of eight.
    shopper.held[kFire] = true;
    int answer = GameMode::kStayInMode;
    const auto updateAndDraw = [&] {
        answer = menu.update(kStep);
        menu.draw();
    };
    EXPECT_TRUE(stepUntil([&] { return answer != GameMode::kStayInMode; }, updateAndDraw,
                          2 * kRepeatWaitFrames, "the shop to end"));
    EXPECT_EQ(answer, GameMode::RoundStart);
    EXPECT_TRUE(menu.done[1]);
    // Empty slots are not marked as done, so the shop must pass over them when it decides whether
    // anybody is still shopping.
    EXPECT_FALSE(menu.done[0]);
    EXPECT_FALSE(menu.done[2]);
}

TEST_F(ShopTest, AComputerOnlyShopEndsByItselfInTheFrameAfterTheLastDone) {
    game->addPlayer(kComputer, "Player 1", {1.0f, 0.0f, 0.0f});
    game->addPlayer(kComputer, "Player 2", {0.0f, 0.0f, 1.0f});
    for (int i = 0; i < 2; ++i) {
        game->players[i]->money = 500;
    }
    openShop(2, 5);
    const auto bothDone = [&] {
        // The mode is tested first so that shop() is only called while the shop is still the menu
        // on screen.
        return game->mode != GameMode::Shop || (shop().done[0] && shop().done[1]);
    };
    ASSERT_TRUE(runUntil(bothDone, 100, "both computers to leave", kStep));
    ASSERT_EQ(game->mode, GameMode::Shop) << "the shop ended in the frame of the last Done";
    // Saved now because the next runUntil counts its own frames in framesWaited.
    const int frameOfLastDone = framesWaited;
    ASSERT_TRUE(runUntil([&] { return game->mode != GameMode::Shop; }, 1,
                         "the shop to end in the frame after the last Done", kStep));
    EXPECT_EQ(game->mode, GameMode::RoundStart);
    const int framesRun = frameOfLastDone + framesWaited;
    // Up from the first item lands on "Done!"; the wait, two accepted inputs
    // with a repeat wait between them, and the frame after.
    EXPECT_EQ(framesRun, kStartWaitFrames + 1 + kRepeatWaitFrames + 1 + 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(game->players[i]->money, 500) << "player " << i << " bought nothing";
    }
}

TEST_F(WindowedShopTest, SeventyFiveRoundsShowAFullAndAHalfBarAndSoDoesOneAndAHalfOfFuel) {
    struct Case {
        const char* holding;
        int item;
    };
    const Case cases[] = {{"75 machine-gun rounds", cShopMenu::kMachineGunItem},
                          {"1.5 of jump-jet fuel", cShopMenu::kJumpJetItem}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holding);
        game->removePlayers();
        cScriptedPlayer& player = addShopper();
        player.tank.weapons[cTank::kMachineGunSlot]->ammo = 75;
        player.tank.fuelOwned = 1.5f;
        cShopMenu& menu = openShop();
        menu.cursor[0] = c.item;
        frame(kStep);
        // Player 0's bars hang from (-9.4, 3.7 - 0.8 c), 1.3 long, 0.2 apart.
        const float top = 3.7f - 0.8f * static_cast<float>(c.item);
        // One bar stands for 50 rounds or 1.0 of fuel, so both holdings come to 1.5 bars. A whole
        // bar runs from -9.4 to -8.1, and half of one stops at -8.75. The points at -8.85 and -8.6
        // lie on either side of that end.
        EXPECT_TRUE(isWhite(pixelAt(-9.3f, top + 0.075f)));
        EXPECT_TRUE(isWhite(pixelAt(-8.2f, top + 0.075f))) << "the first bar is whole";
        EXPECT_TRUE(isWhite(pixelAt(-9.3f, top - 0.125f)));
        EXPECT_TRUE(isWhite(pixelAt(-8.85f, top - 0.125f)));
        EXPECT_FALSE(isWhite(pixelAt(-8.6f, top - 0.125f))) << "the second bar is half";
        EXPECT_FALSE(isWhite(pixelAt(-9.3f, top - 0.325f))) << "there is no third bar";
    }
}

TEST_F(WindowedShopTest, MirvsMissilesAndNukesShowHowManyAreOwned) {
    cScriptedPlayer& player = addShopper();
    player.tank.weapons[cTank::kNukeSlot]->ammo = 3;
    cShopMenu& menu = openShop();
    menu.cursor[0] = cShopMenu::kNukeItem;
    // No time passes, so the background stays as it is in a menu that was never updated, which is
    // what the comparison below draws.
    frame(0.0);
    // Below the marker, inside player 0's column, where only the count is written.
    const float y = 3.5f - 0.8f * static_cast<float>(cShopMenu::kNukeItem);
    const auto countArea = [&] { return pixelsIn(-9.35f, y - 0.05f, -8.15f, y + 0.28f); };
    // Copied out before drawnAs clears the screen and draws over it.
    const std::vector<tPixel> shown = countArea();

    // The same count written by hand on the column's dark red at half opacity.
    const auto drawnAs = [&](int count) {
        game->screen.clear();
        // A throwaway menu, made only to reach the background that the shop also draws.
        cTitleOnly(game.get(), "").drawBackground();
        glLoadIdentity();
        glEnable(GL_BLEND);
        glColor4f(0.3f, 0.1f, 0.1f, 0.5f);
        glBegin(GL_QUADS);
        glVertex3f(-9.4f, -5.3f, 0.0f);
        glVertex3f(-8.1f, -5.3f, 0.0f);
        glVertex3f(-8.1f, 4.9f, 0.0f);
        glVertex3f(-9.4f, 4.9f, 0.0f);
        glEnd();
        glDisable(GL_BLEND);
        cTextWriter& writer = *game->writer;
        // The writer is shared with the rest of the game and keeps its last settings, so size,
        // spacing and colour are all set here to match the shop's.
        writer.charWidth = 0.3f;
        writer.charHeight = 0.3f;
        writer.advance = 0.25f;
        writer.colour = {1.0f, 1.0f, 1.0f};
        writer.printCentred(-8.75f, y, "x%d", count);
        return countArea();
    };
    EXPECT_EQ(shown, drawnAs(3));
    // Guards the test itself: if the area missed the digits, any count would compare equal.
    EXPECT_NE(shown, drawnAs(2));
}

TEST_F(WindowedShopTest, TwoPlayersOnOneRowLightItOnce) {
    addShopper();
    addShopper();
    cShopMenu& menu = openShop();
    // Frames of no time keep the background still, so the same point can be
    // compared from one frame to the next; the row's middle has no text.
    const auto rowMiddle = [&](int first, int second) {
        menu.cursor[0] = first;
        menu.cursor[1] = second;
        frame(0.0);
        return pixelAt(-2.0f, 4.2f);
    };
    // Both cursors are on row 1, which leaves row 0, the one sampled, without a highlight.
    const tPixel unlit = rowMiddle(1, 1);
    const tPixel once = rowMiddle(0, 1);
    const tPixel twice = rowMiddle(0, 0);
    // A highlight blended once per player would make the shared row brighter than the row with a
    // single cursor.
    EXPECT_EQ(twice, once);
    // Brightness adds up three channels, so this asks for more than 10 per channel on average.
    EXPECT_GT(brightness(once), brightness(unlit) + 3 * 10) << "a lit row is brighter";
    EXPECT_FALSE(menu.rowMarked[0]) << "drawing clears the mark";
}

TEST_F(WindowedShopTest, TheTitleNamesTheRoundAboutToBePlayed) {
    addShopper();
    openShop(2, 5);
    frame(0.0);
    // The title band holds nothing but the background and the title.
    const auto titleBand = [&] { return pixelsIn(-3.0f, 6.4f, 3.0f, 7.2f); };
    const std::vector<tPixel> shown = titleBand();

    const auto drawnAs = [&](const char* title) {
        game->screen.clear();
        cTitleOnly(game.get(), title).draw();
        return titleBand();
    };
    // Round 2 has been played, so the title must count one further. The second comparison proves
    // that the band really contains the digit that differs.
    EXPECT_EQ(shown, drawnAs("Round 3 of 5"));
    EXPECT_NE(shown, drawnAs("Round 2 of 5"));
}

}  // namespace
