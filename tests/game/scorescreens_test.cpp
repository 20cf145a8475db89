// The screens after the rounds: the score table with its places, waits and
// leader mark, and the winner screen that ends the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/gamemode.h"
#include "gamefixture.h"
#include "menus/scoremenu.h"
#include "menus/winnermenu.h"
#include "platform/keycodes.h"
#include "players/player.h"

namespace {

// Puts players with chosen totals into a started game, shows the score or winner screen directly
// without playing a round, and steps the clock until the mode changes. The fixture's helpers are
// called in a fixed order: players first, because the score screen ranks them as it is built, then
// the screen, then the frames. Headless tests read the ranking, the modes and the leader marks
// from the game's objects, while the windowed ones read pixels back from drawn frames. Keys held
// in the script stay down until a test releases them, so tests that loop over cases let go of Fire
// before the next one.
constexpr int kComputer = -1;
constexpr int kKeyboard1 = 0;
constexpr int kKeyboard2 = 1;
constexpr int kKeyboard1Fire = kKeySpace;
constexpr int kKeyboard2Fire = kKeyKeypad0;
// Quarter seconds add up to the waits without rounding.
constexpr double kQuarter = 0.25;
// Eight quarters make 2 s and sixteen make 4 s. The screen is still up when the timer has just
// reached that time and goes on the following frame, so these count the frames it stayed, not the
// one that left it.
constexpr int kHumanWaitFrames = 8;
constexpr int kComputerWaitFrames = 16;

class ScoreScreenTest : public GameTest {
protected:
    // The screen mode is a parameter so that the same fixture can also run on a window, where
    // pixels can be read.
    explicit ScoreScreenTest(eScreenMode screenMode = eScreenMode::Headless)
        : GameTest(screenMode) {}
    void SetUp() override { startGame(); }

    // One player for each total, on these controllers (computers when none are given).
    void addPlayers(const std::vector<int>& totals, const std::vector<int>& controllers = {}) {
        // Totals are written by position from slot 0, so the game must hold no players beforehand;
        // otherwise the scores would land on the earlier ones. A controller list shorter than the
        // totals leaves the rest to the computer: three totals with one keyboard give one human
        // and two computers.
        for (size_t i = 0; i < totals.size(); ++i) {
            const int controller = i < controllers.size() ? controllers[i] : kComputer;
            game->addPlayer(controller, "Player " + std::to_string(i + 1), {0.3f, 0.6f, 0.9f});
            game->players[i]->score = totals[i];
        }
    }
    // The round against the round count decides what follows the table: 1 of 5 leads to the shop,
    // 5 of 5 to the winner screen.
    void showScore(int round, int roundCount) {
        game->round = round;
        game->roundCount = roundCount;
        game->mode = GameMode::Score;
        game->menu = std::make_unique<cScoreMenu>(game.get());
    }
    // Quarter-second frames for as long as the mode stays; how many it stayed.
    int framesInMode(int limit = 40) {
        // The mode is taken at the call, so a second call straight after a change measures the
        // next screen.
        const int shown = game->mode;
        for (int i = 0; i < limit; ++i) {
            frame(kQuarter);
            if (game->mode != shown) {
                // The frame that changed the mode is not counted: a change on the ninth frame
                // gives 8.
                return i;
            }
        }
        // Getting the limit back means the mode never changed; the default of 40 frames is 10 s,
        // well past the longest wait of 4 s.
        return limit;
    }
    std::vector<bool> leaders() const {
        std::vector<bool> marks;
        for (int i = 0; i < game->playerCount; ++i) {
            marks.push_back(game->players[i]->leader);
        }
        return marks;
    }
};

using WindowedScoreScreenTest = Windowed<ScoreScreenTest>;

TEST_F(ScoreScreenTest, TheRankingRunsFromTheBestTotalDownAndSharedPlacesReadEquals) {
    struct Case {
        std::vector<int> totals;
        std::vector<int> order;  // player indices, best first
        std::vector<std::string> places;
    };
    // A shared place still uses up the places behind it. With -50, 0, 0, 0 the three zeros take
    // the first three rows, only the top one reading "1st", and the last player is "4th", not
    // "2nd".
    const Case cases[] = {
        {{100, 300, 300}, {1, 2, 0}, {"1st", " = ", "3rd"}},
        {{10, 50, 20, 40, 30}, {1, 3, 4, 2, 0}, {"1st", "2nd", "3rd", "4th", "5th"}},
        {{-50, 0, 0, 0}, {1, 2, 3, 0}, {"1st", " = ", " = ", "4th"}},
        {{0, 0, 0, 0, 0, 0, 0, 5},
         {7, 0, 1, 2, 3, 4, 5, 6},
         {"1st", "2nd", " = ", " = ", " = ", " = ", " = ", " = "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.totals));
        game->removePlayers();
        addPlayers(c.totals);
        const cScoreMenu score(game.get());
        // Stops here on a wrong count, because the loop below indexes the expected rows by it.
        ASSERT_EQ(score.rankCount, static_cast<int>(c.order.size()));
        for (int row = 0; row < score.rankCount; ++row) {
            EXPECT_EQ(score.ranking[row]->index, c.order[row]) << "row " << row;
            EXPECT_EQ(score.placeLabel(row), c.places[row]) << "row " << row;
        }
    }
}

TEST_F(ScoreScreenTest, AHumanWaitsTwoSecondsAComputerOnlyGameFour) {
    struct Case {
        const char* rule;
        std::vector<int> controllers;
        int waitFrames;
    };
    const Case cases[] = {
        {"Fire held through the wait moves on at the first frame after it",
         {kKeyboard1, kComputer},
         kHumanWaitFrames},
        {"computers alone move on by themselves", {kComputer, kComputer}, kComputerWaitFrames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        game->removePlayers();
        addPlayers({100, 200}, c.controllers);
        // Fire is down from the first frame, so the human case shows that an early press cannot
        // cut the wait short. In the computer case nobody is on that keyboard, and the wait stays
        // at sixteen frames.
        script.keys[kKeyboard1Fire] = true;
        showScore(1, 5);
        EXPECT_EQ(framesInMode(), c.waitFrames);
        EXPECT_EQ(game->mode, GameMode::Shop);
        script.keys[kKeyboard1Fire] = false;
    }
}

TEST_F(ScoreScreenTest, WithHumansTheTableStaysUntilOneOfThemFires) {
    addPlayers({300, 100}, {kKeyboard1, kKeyboard2});
    showScore(1, 5);
    // Thirty frames are 7.5 s, beyond both the human and the computer wait, so time alone does not
    // move the table on while humans play.
    EXPECT_EQ(framesInMode(30), 30);
    script.keys[kKeyboard2Fire] = true;  // the second in the ranking
    // A result of 0 or 1 means the table went on the first or second frame after the press; 2
    // would mean it never left.
    EXPECT_LE(framesInMode(2), 1);
    EXPECT_EQ(game->mode, GameMode::Shop);
}

TEST_F(ScoreScreenTest, AfterTheLastRoundAComputerOnlyGameGoesOnToTheWinnerAndTheMainMenu) {
    addPlayers({100, 200});
    showScore(5, 5);
    EXPECT_EQ(framesInMode(), kComputerWaitFrames);
    ASSERT_EQ(game->mode, GameMode::Winner);
    EXPECT_NE(dynamic_cast<cWinnerMenu*>(game->menu.get()), nullptr);
    EXPECT_EQ(game->playerCount, 2);

    // The mode is now the winner screen's, so this times a second full wait of 4 s.
    EXPECT_EQ(framesInMode(), kComputerWaitFrames);
    EXPECT_EQ(game->mode, GameMode::MainMenu);
    EXPECT_EQ(game->playerCount, 0);
    EXPECT_EQ(game->players[0], nullptr);
    EXPECT_EQ(game->players[1], nullptr);
    EXPECT_TRUE(game->entities.empty());
}

// The mark set beforehand is what makes the cases tell: it must move from player 0 to player 1, be
// cleared by a shared top, or stay on player 0 although player 1 has the better total.
TEST_F(ScoreScreenTest, TheLeaderIsMarkedOnlyWhenAloneAtTheTopAndLeavingForTheShop) {
    struct Case {
        const char* rule;
        std::vector<int> totals;
        std::vector<int> controllers;
        int round;
        int lastLeader;  // player marked after the round before, or -1
        int next;
        std::vector<bool> leaders;
    };
    const Case cases[] = {
        {"alone at the top",
         {100, 300, 200},
         {kKeyboard1},
         1,
         0,
         GameMode::Shop,
         {false, true, false}},
        {"a shared top has no leader",
         {300, 100, 300},
         {kKeyboard1},
         1,
         0,
         GameMode::Shop,
         {false, false, false}},
        {"a single player leads", {50}, {kKeyboard1}, 1, -1, GameMode::Shop, {true}},
        {"the last round leaves the mark",
         {100, 300},
         {kKeyboard1},
         5,
         0,
         GameMode::Winner,
         {true, false}},
        {"computers alone leave the mark", {100, 300}, {}, 1, 0, GameMode::Shop, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        game->removePlayers();
        addPlayers(c.totals, c.controllers);
        if (c.lastLeader >= 0) {
            game->players[c.lastLeader]->leader = true;
        }
        script.keys[kKeyboard1Fire] = true;
        showScore(c.round, 5);
        // Only the mode reached matters here, so the number of frames is dropped.
        framesInMode();
        EXPECT_EQ(game->mode, c.next);
        EXPECT_EQ(leaders(), c.leaders);
        script.keys[kKeyboard1Fire] = false;
        game->menu.reset();  // a winner screen would end the game
    }
}

TEST_F(WindowedScoreScreenTest, AFallenLeadersFlagStandsAfterTheKillsOfItsKiller) {
    addPlayers({300, 100});
    cPlayer& killer = *game->players[0];
    cPlayer& victim = *game->players[1];
    victim.tank.colour = {1.0f, 0.0f, 0.0f};
    killer.kills[0] = &victim;
    killer.killCount = 1;
    // The killer's row is the first; its one kill puts the cloth at x -2.3 .. -1.6,
    // y 5.25 .. 5.7.
    constexpr float kClothX = -1.95f;
    constexpr float kClothY = 5.475f;
    for (bool leader : {true, false}) {
        SCOPED_TRACE(leader ? "the victim led" : "the victim did not lead");
        victim.leader = leader;
        showScore(1, 5);
        frame(kQuarter);
        const auto pixel = pixelAt(kClothX, kClothY);
        if (leader) {
            // The victim's tank is pure red, so a strong red channel at this spot is the cloth;
            // without a flag the dark panel shows there.
            EXPECT_GT(pixel[0], 200);
        } else {
            EXPECT_LT(pixel[0], 100);
        }
    }
}

// The flag's pole is the one grey thing in a row of red kill marks.
bool isPoleGrey(const std::array<int, 3>& pixel) {
    return std::all_of(pixel.begin(), pixel.end(),
                       [](int channel) { return channel >= 124 && channel <= 132; });
}

TEST_F(WindowedScoreScreenTest, KillMarksAndTheFlagStayWithinTheMiddlePanel) {
    struct Case {
        const char* rule;
        int kills;
        bool flag;
        float right;  // where the drawing ends, or kSpread to fill the panel
    };
    // A marker, not a position: it lies far outside the view and is compared only with itself, so
    // the exact float comparison below holds.
    constexpr float kSpread = -100.0f;  // no place: spread to fill the panel
    // Marks stand 1.3 apart and the flag ends 1.2 after the last mark. The first mark ends at
    // -2.8, so five kills end at 2.4 and their flag at 3.6. At that spacing six kills with a flag
    // would reach 4.9 and seven kills 5.0, both past the panel's edge at 4.5, so these rows must
    // be drawn closer together.
    const Case cases[] = {
        {"one kill and the flag, as ever", 1, true, -1.6f},
        {"five kills and the flag still fit", 5, true, 3.6f},
        {"six kills fit without a flag", 6, false, 3.7f},
        {"six kills and a flag are spread", 6, true, kSpread},
        {"seven kills are spread", 7, false, kSpread},
        {"eight kills and the flag are spread", 8, true, kSpread},
    };
    constexpr float kPanelLeft = -4.5f;
    constexpr float kPanelRight = 4.5f;
    constexpr float kFirstMarkLeft = -4.0f;
    constexpr float kSixMarksRight = 3.7f;
    // The first row's top is at 6; its marks stand from 5.1 to 5.7.
    constexpr float kBandBottom = 5.12f;
    constexpr float kBandTop = 5.68f;

    // The 800 puts the killer in the first row, the only one whose pixels are compared.
    addPlayers({800, 0, 0, 0, 0, 0, 0, 0});
    for (int i = 0; i < game->playerCount; ++i) {
        game->players[i]->tank.colour = {1.0f, 0.0f, 0.0f};
    }
    cPlayer& killer = *game->players[0];
    cPlayer& leader = *game->players[3];
    // Everybody, the killer's own tank last.
    const std::array<int, 8> victims = {3, 1, 2, 4, 5, 6, 7, 0};
    showScore(1, 5);

    // The band of the first row's marks in a real frame, row by row.
    struct BandPixel {
        float x = 0.0f;
        std::array<int, 3> rgb{};
    };
    // One pixel in the view's units, the view being 20 wide; on a screen 800 wide, for example, it
    // is 0.025, and the edge checks allow two of these.
    const float pixel = 20.0f / static_cast<float>(game->screen.width);
    const auto drawnBand = [&] {
        std::vector<BandPixel> band;
        // No time passes, so the 4 s wait cannot run out however many frames the cases draw.
        frame(0.0);  // the background stands still
        for (float y = kBandBottom; y < kBandTop; y += pixel) {
            // The scan runs from -5.5 to 9, past the panel on both sides, so marks that spill over
            // its edge are seen too.
            for (float x = kPanelLeft - 1.0f; x < 9.0f; x += pixel) {
                band.push_back({x, pixelAt(x, y)});
            }
        }
        return band;
    };
    killer.killCount = 0;
    // The same row without kills is the reference; both scans visit the same points in the same
    // order, so equal indices are the same place on the screen.
    const std::vector<BandPixel> withoutKills = drawnBand();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        leader.leader = c.flag;
        killer.kills.fill(nullptr);
        for (int k = 0; k < c.kills; ++k) {
            killer.kills[k] = game->players[victims[k]].get();
        }
        killer.killCount = c.kills;
        const std::vector<BandPixel> withKills = drawnBand();
        ASSERT_EQ(withKills.size(), withoutKills.size());

        // What the kills add to the frame: where it starts and ends, and whether a pole is in it.
        float left = 1e9f;
        float right = -1e9f;
        bool flagShown = false;
        for (size_t at = 0; at < withKills.size(); ++at) {
            const BandPixel& shown = withKills[at];
            if (shown.rgb != withoutKills[at].rgb) {
                left = std::min(left, shown.x);
                right = std::max(right, shown.x);
                // Only changed pixels are tested for the pole's grey, so grey that was already in
                // the row does not count as a flag.
                flagShown |= isPoleGrey(shown.rgb);
            }
        }
        EXPECT_NEAR(left, kFirstMarkLeft, 2 * pixel) << "the first mark keeps its place";
        if (c.right == kSpread) {
            // A row drawn closer together has no exact end to check: it must pass 3.7, where six
            // marks end at the normal spacing, yet stop short of 4.5.
            EXPECT_LT(right, kPanelRight) << "nothing crosses the panel's edge";
            EXPECT_GT(right, kSixMarksRight) << "the row uses the panel";
        } else {
            EXPECT_NEAR(right, c.right, 2 * pixel);
        }
        EXPECT_EQ(flagShown, c.flag);
    }
}

TEST_F(ScoreScreenTest, TheWinnersAreTheBestTotalsInPlayerOrder) {
    struct Case {
        std::vector<int> totals;
        std::vector<int> winners;
        bool tie;
    };
    const Case cases[] = {
        {{100, 300, 200}, {1}, false},
        {{300, 100, 300}, {0, 2}, true},
        {{-50, -20, -20, -70}, {1, 2}, true},
        {{-80, -50}, {1}, false},
        {{0, 0, 0, 0, 0}, {0, 1, 2, 3, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.totals));
        // No removal is needed before the next case, because the winner screen takes the players
        // out when it is destroyed.
        addPlayers(c.totals);
        {
            // The inner block ends the screen's life before the checks that the players and
            // entities are gone.
            const cWinnerMenu winner(game.get());
            EXPECT_EQ(winner.tie, c.tie);
            ASSERT_EQ(winner.winners.size(), c.winners.size());
            for (size_t i = 0; i < c.winners.size(); ++i) {
                EXPECT_EQ(winner.winners[i]->index, c.winners[i]);
            }
        }
        EXPECT_EQ(game->playerCount, 0) << "the winner screen's end removes the players";
        EXPECT_TRUE(game->entities.empty());
        EXPECT_FALSE(game->humanPresent);
    }
}

TEST_F(ScoreScreenTest, TheWinnerScreenWaitsTwoSecondsForAHumanThenFireEndsTheGame) {
    // The human has the lower total, so it is a loser's Fire that ends the game here.
    addPlayers({100, 300}, {kKeyboard1});
    game->mode = GameMode::Winner;
    game->menu = std::make_unique<cWinnerMenu>(game.get());
    script.keys[kKeyboard1Fire] = true;
    EXPECT_EQ(framesInMode(), kHumanWaitFrames);
    EXPECT_EQ(game->mode, GameMode::MainMenu);
    EXPECT_EQ(game->playerCount, 0);
}

}  // namespace
