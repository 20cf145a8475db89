// The world list and the round around it: how entities are walked, what a
// round's start and end do to them, the get-ready countdown and the
// earthquakes, all on a real game with a stepped clock.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battlefield/terrain.h"
#include "core/gamemode.h"
#include "entities/entity.h"
#include "entities/quake.h"
#include "gamefixture.h"
#include "menus/menu.h"
#include "platform/audio.h"
#include "roundsupport.h"

namespace {

// Frames of 1/8 s keep every timer exact, so each boundary is where the rules put it.
constexpr double kExactFrame = 0.125;

// Writes what happens to it into a shared diary, so a test can see the order.
class cProbe : public cEntity {
public:
    cProbe(cWorld* world, std::vector<std::string>& diary, std::string name)
        : cEntity(world), diary(diary), name(std::move(name)) {}

    void draw() override { diary.push_back(name + " draw"); }
    bool update(float) override {
        diary.push_back(name + " update");
        if (spawnOnUpdate) {
            spawnOnUpdate = false;
            world->append(new cProbe(world, diary, name + "'s child"));
        }
        if (finishOnUpdate) {
            delete this;
            return false;
        }
        return true;
    }
    void newRound() override { diary.push_back(name + " newRound"); }
    bool endRound() override {
        diary.push_back(name + " endRound");
        if (outlivesRounds) {
            return true;
        }
        return cEntity::endRound();
    }

    std::vector<std::string>& diary;
    std::string name;
    bool spawnOnUpdate = false;
    bool finishOnUpdate = false;
    bool outlivesRounds = false;
};

class RoundTest : public GameTest {
protected:
    explicit RoundTest(eScreenMode screenMode = eScreenMode::Headless) : GameTest(screenMode) {}
    // The probes write into the diary until the game has ended its round.
    ~RoundTest() override { stopGame(); }

    // Two players who touch nothing, so that the round is not decided at once.
    void enterRound(const std::string& options = "") {
        startGame(options);
        addScriptedPlayer(*game);
        addScriptedPlayer(*game);
        game->menu = std::make_unique<cRoundStarter>(game.get());
        frame();
        ASSERT_EQ(game->mode, GameMode::RoundStart);
    }

    cQuake* quake() const {
        for (cEntity* entity : game->entities) {
            if (auto* q = dynamic_cast<cQuake*>(entity)) {
                return q;
            }
        }
        return nullptr;
    }

    // The sideways shift the projection carries, read back from OpenGL.
    static float viewShift() {
        float matrix[16] = {};
        glGetFloatv(GL_PROJECTION_MATRIX, matrix);
        return -matrix[12] * 10.0f;
    }

    // Frames until the first quake of kQuickQuakes shakes the view, with room.
    [[nodiscard]] testing::AssertionResult runUntilAQuakeShakes() {
        return runUntil([&] { return quake()->shaking; }, 16, "the first quake", kExactFrame);
    }

    std::vector<std::string> diary;
};

// The view's shift and the drawing order can only be seen on a window.
using WindowedRoundTest = Windowed<RoundTest>;

TEST_F(RoundTest, EnteringARoundBuildsTheGroundAQuakeAndHidesThePointer) {
    enterRound();
    EXPECT_NE(game->terrain, nullptr);
    EXPECT_EQ(game->round, 1);
    EXPECT_FALSE(game->screen.pointerVisible);
    EXPECT_EQ(game->menu, nullptr);
    ASSERT_EQ(game->entities.size(), 3u) << "the two tanks and the quake";
    EXPECT_NE(quake(), nullptr);
    EXPECT_EQ(game->lastTime, 0.0) << "the round's first frame must not see the generation time";
}

TEST_F(RoundTest, GetReadyLastsTwoSecondsThenTheRoundIsPlayed) {
    enterRound();
    for (int i = 0; i < 16; ++i) {
        frame(kExactFrame);
        ASSERT_EQ(game->mode, GameMode::RoundStart) << "after " << (i + 1) * kExactFrame << " s";
    }
    // At 2 s the countdown has only reached 0; it must fall below.
    frame(kExactFrame);
    EXPECT_EQ(game->mode, GameMode::RoundPlay);
}

TEST_F(WindowedRoundTest, AnEntityAddedDuringTheWalkIsUpdatedInTheSameFrameBeforeAnythingIsDrawn) {
    enterRound();
    auto* parent = new cProbe(game.get(), diary, "parent");
    parent->spawnOnUpdate = true;
    game->entities.push_back(parent);
    frame();
    const std::vector<std::string> expected = {"parent update", "parent's child update",
                                               "parent draw", "parent's child draw"};
    EXPECT_EQ(diary, expected);
}

TEST_F(WindowedRoundTest, AFinishedEntityIsUnlinkedAndNeverDrawnOrEndedAgain) {
    enterRound();
    auto* finished = new cProbe(game.get(), diary, "finished");
    finished->finishOnUpdate = true;
    game->entities.push_back(finished);
    game->entities.push_back(new cProbe(game.get(), diary, "stays"));
    frame();
    frame();
    game->endRound();
    const std::vector<std::string> expected = {"finished update", "stays update", "stays draw",
                                               "stays update",    "stays draw",   "stays endRound"};
    EXPECT_EQ(diary, expected);
}

TEST_F(RoundTest, TheRoundsEndKeepsOnlyWhatOutlivesRoundsAndDropsTheGround) {
    startGame();
    // A tank outlives rounds; it is in the list before the round starts.
    cProbe survivor(game.get(), diary, "survivor");
    survivor.outlivesRounds = true;
    game->entities.push_back(&survivor);
    game->menu = std::make_unique<cRoundStarter>(game.get());
    frame();
    game->entities.push_back(new cProbe(game.get(), diary, "effect"));
    frame();
    game->endRound();
    ASSERT_EQ(game->entities.size(), 1u);
    EXPECT_EQ(game->entities.front(), &survivor);
    EXPECT_EQ(game->terrain, nullptr);
    EXPECT_EQ(diary.front(), "survivor newRound");
    game->entities.clear();
    game->mode = GameMode::MainMenu;
}

TEST_F(RoundTest, TheRoundEndsFiveSecondsAfterItsEndBegins) {
    enterRound();
    game->mode = GameMode::RoundEnd;
    game->modeTimer = 5.0f;
    for (int i = 0; i < 40; ++i) {
        frame(kExactFrame);
        ASSERT_EQ(game->mode, GameMode::RoundEnd) << "after " << (i + 1) * kExactFrame << " s";
    }
    frame(kExactFrame);
    EXPECT_EQ(game->mode, GameMode::Score);
    EXPECT_EQ(game->terrain, nullptr);
    EXPECT_EQ(game->entities.size(), 2u) << "only the tanks";
    EXPECT_TRUE(game->screen.pointerVisible);
}

constexpr const char* kQuickQuakes =
    "[Quake]\nTimeTillFirstQuake = 1\nQuakeDuration = 0.5\nQuakeDropRate = 0.4\n"
    "TimeBetweenQuakes = 2\nShakeAmplitude = 0.05\nShakeFrequency = 10\n";

TEST_F(WindowedRoundTest, QuakesComeOnTimeAndSinkTheGroundWhileTheyShake) {
    enterRound(kQuickQuakes);
    const float before = game->terrain->surfaceBelow(0.0f, 100.0f);
    ASSERT_GT(before, -6.5f) << "the test wants ground well above the floor at x = 0";
    struct Moment {
        int frames;  // frames of 1/8 s into the round
        bool shaking;
    };
    // The timer must fall below 0: at exactly 1 s the first quake has not begun. It
    // starts at 1.125 s, sinks the ground from the next frame on for five frames (the
    // last one reaching -0.125) and ends at 1.75 s; the next starts 2 s later, once
    // its timer is below 0 again, at 3.875 s.
    const Moment moments[] = {{8, false},  {9, true},   {13, true},
                              {14, false}, {30, false}, {31, true}};
    int frames = 0;
    float minimumShift = 0.0f;
    float maximumShift = 0.0f;
    for (const Moment& moment : moments) {
        for (; frames < moment.frames; ++frames) {
            frame(kExactFrame);
            ASSERT_NE(quake(), nullptr);
            const float shift = viewShift();
            EXPECT_NEAR(shift, quake()->x, 1e-5f);
            if (!quake()->shaking) {
                EXPECT_EQ(quake()->x, 0.0f) << "between quakes, frame " << frames + 1;
                EXPECT_NEAR(shift, 0.0f, 1e-6f) << "between quakes, frame " << frames + 1;
            }
            minimumShift = std::min(minimumShift, shift);
            maximumShift = std::max(maximumShift, shift);
        }
        EXPECT_EQ(quake()->shaking, moment.shaking) << "after " << moment.frames << " frames";
        if (moment.frames == 14) {
            EXPECT_NEAR(game->terrain->surfaceBelow(0.0f, 100.0f), before - 5 * 0.125f * 0.4f,
                        1e-4f);
        }
    }
    EXPECT_GE(minimumShift, -0.05f);
    EXPECT_LE(maximumShift, 0.05f);
    EXPECT_LT(minimumShift, -0.001f) << "the view never shook left";
    EXPECT_GT(maximumShift, 0.001f) << "the view never shook right";
}

TEST_F(RoundTest, WithTheDefaultsTheFirstQuakeComesNinetySecondsIn) {
    enterRound();
    for (int i = 0; i < 720; ++i) {
        frame(kExactFrame);
    }
    EXPECT_FALSE(quake()->shaking) << "at 90 s the timer has only reached 0";
    frame(kExactFrame);
    EXPECT_TRUE(quake()->shaking) << "at 90.125 s";
}

TEST_F(WindowedRoundTest, ARoundEndingDuringAQuakeLeavesNoShiftAndNoRumble) {
    enterRound(kQuickQuakes);
    ASSERT_TRUE(runUntilAQuakeShakes());
    frame(kExactFrame);
    ASSERT_TRUE(quake()->rumble.has_value());
    const unsigned int rumble = *quake()->rumble;
    EXPECT_TRUE(game->audio->isPlaying(rumble));
    EXPECT_NE(viewShift(), 0.0f);
    game->endRound();
    EXPECT_EQ(viewShift(), 0.0f);
    EXPECT_FALSE(game->audio->isPlaying(rumble));
    EXPECT_EQ(game->entities.size(), 2u) << "only the tanks";
}

TEST_F(WindowedRoundTest, LeavingTheGameDuringAQuakeEndsTheRoundFirst) {
    enterRound(kQuickQuakes);
    ASSERT_TRUE(runUntilAQuakeShakes());
    frame(kExactFrame);
    ASSERT_TRUE(quake()->rumble.has_value());
    const unsigned int rumble = *quake()->rumble;
    ASSERT_NE(viewShift(), 0.0f);
    // The game object's end must stop the quake while sound and screen still exist;
    // the sanitizer build reports any use of what is already gone.
    bool roundEnded = false;
    game->entities.push_back(new cRoundEndWitness(game.get(), [&](cGameCore& ending) {
        roundEnded = true;
        EXPECT_FALSE(ending.audio->isPlaying(rumble)) << "the rumble stopped with the round";
        EXPECT_EQ(viewShift(), 0.0f) << "the view is back in place";
    }));
    stopGame();
    EXPECT_TRUE(roundEnded) << "the round was ended before the game went";
}

}  // namespace
