// The players of a game as the game object keeps them: how a round is scored,
// how players are added and placed on the field, and how the round's end
// follows the tanks that are left.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "battlefield/terrain.h"
#include "core/gamecore.h"
#include "core/gamemode.h"
#include "gamefixture.h"
#include "menus/scoremenu.h"
#include "platform/audio.h"
#include "players/aiplayer.h"
#include "players/humanplayer.h"
#include "roundsupport.h"

namespace {

// An eighth of a second has an exact binary value, so adding it up brings no rounding error and a
// timer can be expected to hit zero exactly. With 0.1 the frame counts below could be off by one.
constexpr double kExactFrame = 0.125;
// Sixteen frames of 0.125 s bring the 2 s to exactly 0, which is not yet the end, so it takes a
// seventeenth.
constexpr int kGetReadyFrames = 17;  // "Get Ready" lasts 2 s and ends when below 0

class PlayersTest : public GameTest {
protected:
    // The players must be added before the frame that runs cRoundStarter, since the round counts
    // and places those it finds. On return the game is still in the "Get Ready" countdown.
    void enterRound(int players) {
        startGame();
        for (int i = 0; i < players; ++i) {
            addScriptedPlayer(*game);
        }
        game->menu = std::make_unique<cRoundStarter>(game.get());
        frame();
        ASSERT_EQ(game->mode, GameMode::RoundStart);
    }

    // The unchecked cast holds only for players made by addScriptedPlayer, as in enterRound.
    // Players from game->addPlayer are of other types and must not be read through it.
    cScriptedPlayer& player(int i) { return static_cast<cScriptedPlayer&>(*game->players[i]); }

    // One more than the health that is left, so a single hit destroys the tank however much it
    // had.
    void destroyTank(int i) { player(i).tank.takeDamage(player(i).tank.health + 1.0f); }
};

TEST_F(PlayersTest, ARoundIsScoredForKillsAndSurvival) {
    startGame();
    cScriptedPlayer& shooter = addScriptedPlayer(*game);
    cScriptedPlayer& leader = addScriptedPlayer(*game);
    cScriptedPlayer& other = addScriptedPlayer(*game);
    leader.leader = true;

    struct Case {
        const char* what;
        std::vector<cPlayer*> kills;
        bool survived;
        int points;
        int money;
    };
    // An ordinary kill brings 100 points, the leader 200, and survival 100, so the first case
    // gives 200 + 100 + 100 = 400. In money a kill brings 50 whoever it was, survival 25 and the
    // round itself 10: 100 + 25 + 10 = 135.
    const Case cases[] = {
        {"two kills, one of them the leader, and survived", {&leader, &other}, true, 400, 135},
        {"two ordinary kills, destroyed", {&other, &other}, false, 200, 110},
        {"its own shell destroyed its own tank", {&shooter}, false, -50, 10},
        {"survived without a kill", {}, true, 100, 35},
        {"destroyed without a kill", {}, false, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the kills of the case before, which scoreRound leaves in place, so that they are
        // not scored twice.
        shooter.newRound();
        shooter.tank.destroyed = !c.survived;
        for (cPlayer* victim : c.kills) {
            shooter.recordKill(victim);
        }
        // Starting at 1000 keeps the score positive in the case that loses 50 points, so the
        // difference shows the full loss.
        shooter.score = 1000;
        shooter.money = 0;
        shooter.scoreRound();
        EXPECT_EQ(shooter.score - 1000, c.points);
        EXPECT_EQ(shooter.money, c.money);
        EXPECT_EQ(shooter.killCount, static_cast<int>(c.kills.size()))
            << "the kill list stays for the score screen";
    }
}

TEST_F(PlayersTest, ANewRoundEmptiesTheKillList) {
    startGame();
    cScriptedPlayer& shooter = addScriptedPlayer(*game);
    shooter.recordKill(&shooter);
    shooter.newRound();
    EXPECT_EQ(shooter.killCount, 0);
    // The slots are cleared along with the count, so no pointer to a victim stays behind.
    EXPECT_EQ(shooter.kills[0], nullptr);
}

TEST_F(PlayersTest, AddedPlayersAreHumanOrComputerWithTheirNamesAndColours) {
    startGame();
    // The first argument is the controller, and -1 stands for none and makes a computer player.
    // Only a player with a controller sets humanPresent.
    game->addPlayer(-1, "Player 2", {0.1f, 0.2f, 0.3f});
    EXPECT_FALSE(game->humanPresent);
    game->addPlayer(1, "Player 5", {0.4f, 0.5f, 0.6f});
    EXPECT_TRUE(game->humanPresent);

    ASSERT_EQ(game->playerCount, 2);
    ASSERT_NE(dynamic_cast<cAIPlayer*>(game->players[0].get()), nullptr);
    auto* human = dynamic_cast<cHumanPlayer*>(game->players[1].get());
    ASSERT_NE(human, nullptr);
    EXPECT_EQ(human->controller(), 1);
    EXPECT_EQ(game->players[0]->controller(), -1);
    EXPECT_EQ(human->name, "Player 5");
    EXPECT_EQ(human->index, 1);
    EXPECT_EQ(human->tank.playerIndex, 1);
    EXPECT_EQ(human->tank.colour, (std::array<float, 3>{0.4f, 0.5f, 0.6f}));
    EXPECT_EQ(game->entities.back(), &human->tank) << "the tank joins the world list";

    // The world list points at tanks that are members of their players, so these entries must go
    // together with the players or they would dangle.
    game->removePlayers();
    EXPECT_EQ(game->playerCount, 0);
    EXPECT_EQ(game->players[0], nullptr);
    EXPECT_TRUE(game->entities.empty());
    EXPECT_FALSE(game->humanPresent);
}

TEST_F(PlayersTest, TanksStandAtTheMiddlesOfEqualStripsInShuffledOrder) {
    enterRound(8);
    std::set<float> places;
    for (int i = 0; i < 8; ++i) {
        const cTank& tank = player(i).tank;
        places.insert(tank.x);
        EXPECT_EQ(tank.y, game->terrain->surfaceBelow(tank.x, 100.0f)) << "dropped onto the ground";
    }
    // The field from -10 to 10 is cut into eight strips of 2.5, so the first middle is -10 + 1.25
    // = -8.75. A set ignores which tank got which place, but two tanks on one spot would leave it
    // an entry short.
    EXPECT_EQ(places,
              (std::set<float>{-8.75f, -6.25f, -3.75f, -1.25f, 1.25f, 3.75f, 6.25f, 8.75f}));
    EXPECT_EQ(game->tanksAlive, 8);

    // Twenty random swaps hardly ever leave eight tanks in player order; in
    // three rounds running they never do.
    bool shuffled = false;
    for (int roundsPlayed = 0; roundsPlayed < 3 && !shuffled; ++roundsPlayed) {
        for (int i = 0; i + 1 < 8; ++i) {
            // In player order x would rise from each tank to the next, so a single step down
            // proves that they were shuffled.
            shuffled = shuffled || player(i).tank.x > player(i + 1).tank.x;
        }
        game->endRound();
        game->startRound();
    }
    EXPECT_TRUE(shuffled);
}

TEST_F(PlayersTest, TwoTanksStandAtMinusFiveAndFive) {
    enterRound(2);
    const float a = player(0).tank.x;
    const float b = player(1).tank.x;
    // Two strips of 10 have their middles at -5 and 5. Which tank stands where is random, hence
    // the minimum and maximum.
    EXPECT_EQ(std::min(a, b), -5.0f);
    EXPECT_EQ(std::max(a, b), 5.0f);
    EXPECT_EQ(player(0).killCount, 0) << "each player's round started too";
}

TEST_F(PlayersTest, TheRoundEndsFiveSecondsAfterOnlyOneTankIsLeftThenTheScoreScreenRanks) {
    enterRound(3);
    ASSERT_TRUE(runUntil([&] { return game->mode != GameMode::RoundStart; }, kGetReadyFrames,
                         "the round to be played", kExactFrame));
    destroyTank(0);
    EXPECT_EQ(game->mode, GameMode::RoundPlay);
    destroyTank(1);
    // The mode changes within the call that destroys the second tank; no frame runs in between.
    ASSERT_EQ(game->mode, GameMode::RoundEnd);
    EXPECT_EQ(game->tanksAlive, 1);
    // Forty frames of 0.125 s use up exactly 5 s, and the round still has not ended at 0. The
    // frame after the loop takes the timer below it.
    for (int i = 0; i < 40; ++i) {
        frame(kExactFrame);
        ASSERT_EQ(game->mode, GameMode::RoundEnd) << "after " << (i + 1) * kExactFrame << " s";
    }
    frame(kExactFrame);
    EXPECT_EQ(game->mode, GameMode::Score);
    EXPECT_NE(dynamic_cast<cScoreMenu*>(game->menu.get()), nullptr);
    EXPECT_TRUE(game->screen.pointerVisible);
    EXPECT_EQ(player(2).score, 100) << "the survivor was scored as the round ended";
    EXPECT_EQ(game->entities.size(), 3u) << "only the tanks outlive the round";
}

TEST_F(PlayersTest, TanksDestroyedDuringGetReadyEndTheRoundAsSoonAsItIsPlayed) {
    enterRound(2);
    destroyTank(0);
    EXPECT_EQ(game->tanksAlive, 1);
    EXPECT_EQ(game->mode, GameMode::RoundStart) << "the countdown goes on";
    ASSERT_TRUE(runUntil([&] { return game->mode != GameMode::RoundStart; }, kGetReadyFrames,
                         "the countdown to end", kExactFrame));
    // The wait stops at the first mode after RoundStart, so this also shows that no frame ended in
    // RoundPlay. The closing five seconds start in full from here, not from the moment the tank
    // was destroyed.
    EXPECT_EQ(game->mode, GameMode::RoundEnd);
    EXPECT_FLOAT_EQ(game->modeTimer, 5.0f);
}

TEST_F(PlayersTest, EndingTheProgramInARoundEndsTheRoundAndDeletesThePlayers) {
    enterRound(2);
    ASSERT_TRUE(runUntil([&] { return game->mode == GameMode::RoundPlay; }, kGetReadyFrames,
                         "the round to be played", kExactFrame));
    player(0).tank.fuelOwned = 1.0f;
    player(0).tank.newRound();
    player(0).held[3] = true;  // jets roaring as the program ends
    frame();
    // The number is copied so that the witness below can still ask for this sound, whatever the
    // round's end does to the tank's own field.
    const unsigned int jets = player(0).tank.jetSound;
    ASSERT_TRUE(game->audio->isPlaying(jets));
    // The flags belong to the test and not to the players, so they can still be read once the
    // players are gone.
    std::array<bool, 2> deleted{};
    player(0).deleted = &deleted[0];
    player(1).deleted = &deleted[1];
    bool roundEnded = false;
    // The callback runs inside stopGame, when the round has been scored but the sound and the
    // players still exist. What it checks could not be asked afterwards, and roundEnded shows that
    // it ran at all.
    game->entities.push_back(new cRoundEndWitness(game.get(), [&](cGameCore& ending) {
        roundEnded = true;
        EXPECT_FALSE(ending.audio->isPlaying(jets)) << "the jets fell silent with the round";
        EXPECT_EQ(ending.players[0]->score, 100) << "the survivors were scored";
        EXPECT_EQ(ending.players[1]->score, 100);
    }));
    stopGame();
    EXPECT_TRUE(roundEnded);
    EXPECT_EQ(deleted, (std::array<bool, 2>{true, true}));
    // The sanitizer build also reports anything left behind.
}

}  // namespace
