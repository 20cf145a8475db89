// A game recorded while it is played comes out the same when its replay is
// played back headless, every time, and a replay that was changed is caught.
// The game: two humans at the keyboards, driven by a scripted person who
// turns, drives, fires and shops, and two computer players, with frames of
// uneven length as a window gives them.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/gamemode.h"
#include "gamefixture.h"
#include "modes/replaymode.h"
#include "modes/replayplayback.h"
#include "modes/replayrecorder.h"
#include "modes/simulation.h"
#include "platform/keycodes.h"
#include "platform/replayfile.h"

namespace {

constexpr double kRoundLimit = 40.0;
constexpr int kMostFrames = 200000;
constexpr int kKeyboard1 = 0;
constexpr int kKeyboard2 = 1;
constexpr int kComputer = -1;
constexpr std::uint32_t kGameSeed = 12345;

// The line without the machine's figures after " | ".
std::string gameFigures(const GameResult& result) {
    const std::string line = cSimulation::resultLine(result);
    return line.substr(0, line.find(" | "));
}

class ReplayTest : public GameTest {
protected:
    // The person at both keyboards: in a round the guns sweep, the tanks
    // drive and fire now and then; on the screens between rounds Fire is
    // tapped, and in the shop the cursor goes up to "Done!" first.
    void pressKeysFor(int frameNumber) {
        script.keys.fill(false);
        const int mode = game->mode;
        if (cGameCore::isRoundMode(mode)) {
            const int beat = frameNumber % 150;
            script.keys['A'] = beat < 40;
            script.keys['W'] = beat >= 40 && beat < 55;
            script.keys['L'] = beat >= 60 && beat < 75;
            script.keys[kKeySpace] = beat == 100 || beat == 101;
            script.keys[kKeyRight] = beat >= 20 && beat < 50;
            script.keys[kKeyDown] = beat >= 50 && beat < 60;
            script.keys[kKeyKeypad0 + 4] = beat >= 80 && beat < 90;
            script.keys[kKeyKeypad0] = beat == 120;
            return;
        }
        const int beat = frameNumber % 40;
        const bool shop = mode == GameMode::Shop;
        script.keys[shop ? 'W' : kKeySpace] = shop && beat < 2;
        script.keys[shop ? kKeyUp : kKeyKeypad0] = shop && beat < 2;
        script.keys[kKeySpace] = script.keys[kKeySpace] || beat == 20 || beat == 21;
        script.keys[kKeyKeypad0] = script.keys[kKeyKeypad0] || beat == 20 || beat == 21;
    }

    // Frames of 14 to 20 ms in a fixed pattern, as a window's come unevenly,
    // in whole ticks of the recorded clock (2^-20 s).
    static double frameTimeFor(int frameNumber) {
        constexpr double kTick = 1.0 / 1048576.0;
        return kTick * static_cast<double>(14680 + 1049 * (frameNumber * 5 % 7));
    }

    // Records one whole game from "Start!" to the winner screen's end, and
    // gives the simulation's line for it.
    void recordGame() {
        startGame();
        cReplayRecorder recorder([this](const cReplayFile& made, std::time_t) { replay = made; });
        recorder.roundLimit = kRoundLimit;
        game->feed = &recorder;
        game->addPlayer(kKeyboard1, "Player 1", {1.0f, 0.0f, 0.0f});
        game->addPlayer(kComputer, "Player 2", {0.0f, 1.0f, 0.0f});
        game->addPlayer(kKeyboard2, "Player 3", {0.0f, 0.0f, 1.0f});
        game->addPlayer(kComputer, "Player 4", {1.0f, 1.0f, 0.0f});
        game->roundCount = 2;
        game->round = 0;
        game->seedGame(kGameSeed);
        game->enterRoundStart();
        cSimulation::Watch watch;
        watch.kills.assign(game->playerCount, 0);
        GameResult result;
        result.seed = game->gameSeed;
        bool winnerShown = false;
        for (int f = 0; f < kMostFrames && recorder.isRecording(); ++f) {
            pressKeysFor(f);
            script.advance(frameTimeFor(f));
            // The frame's time as the game takes it from the clock.
            const double frameTime = script.clock - game->lastTime;
            game->runFrame();
            if (!winnerShown) {
                ++result.frames;
                result.simulatedSeconds += frameTime;
                cSimulation::watchFrame(*game, watch, result, kRoundLimit);
            }
            if (!winnerShown && game->mode == GameMode::Winner) {
                winnerShown = true;
                cSimulation::collectResults(*game, watch.kills, result);
            }
        }
        ASSERT_FALSE(recorder.isRecording()) << "the game came to its end";
        ASSERT_TRUE(replay.has_value());
        recordedFigures = gameFigures(result);
        game->feed = nullptr;
    }

    GameResult playBack(const cReplayFile& file, cReplayPlayback& playback) {
        return cReplayMode::playHeadless(file, playback);
    }

    std::optional<cReplayFile> replay;
    std::string recordedFigures;
};

TEST_F(ReplayTest, APlayedBackGameEndsAsTheRecordedOneWithEveryChecksumMatching) {
    ASSERT_NO_FATAL_FAILURE(recordGame());
    ASSERT_EQ(replay->humanCount(), 2);
    ASSERT_EQ(replay->roundSeeds.size(), 2u);
    ASSERT_GT(replay->checksums.size(), 10u) << "a checksum every second of game time";
    cReplayPlayback playback(*replay);
    const GameResult result = playBack(*replay, playback);
    EXPECT_FALSE(playback.outOfStep) << "at frame " << playback.stepFrame;
    EXPECT_TRUE(playback.finished());
    EXPECT_EQ(result.roundsPlayed, 2);
    EXPECT_EQ(gameFigures(result), recordedFigures);
}

TEST_F(ReplayTest, TheSameReplayGivesTheSameGameEveryTimeAndThroughItsFile) {
    ASSERT_NO_FATAL_FAILURE(recordGame());
    cReplayPlayback first(*replay);
    const std::string once = gameFigures(playBack(*replay, first));
    cReplayFile read;
    std::string problem;
    ASSERT_EQ(read.decode(replay->encode(), replay->programVersion, problem), eReplayFault::None)
        << problem;
    cReplayPlayback second(read);
    EXPECT_EQ(gameFigures(playBack(read, second)), once);
    EXPECT_FALSE(first.outOfStep);
    EXPECT_FALSE(second.outOfStep);
}

TEST_F(ReplayTest, OneChangedControlBitIsCaughtAsOutOfStep) {
    ASSERT_NO_FATAL_FAILURE(recordGame());
    // Three seconds in, the first player's tank is in play: turning its gun
    // for one frame more or less changes the game.
    const std::size_t frame = 3 * 60;
    constexpr std::uint16_t kGunLeftBit = 1u << 7;
    replay->controls[frame * 2] ^= kGunLeftBit;
    cReplayPlayback playback(*replay);
    playBack(*replay, playback);
    ASSERT_TRUE(playback.outOfStep);
    EXPECT_GT(playback.stepFrame, frame);
    EXPECT_EQ(playback.stepRound, 1);
}

// A replay holds at most so many frames: a game that runs past them loses
// its replay (said once), and a game left before its first frame has none.
TEST_F(ReplayTest, NoReplayIsKeptOfAGameTooLongForOneOrOfOneWithoutFrames) {
    startGame();
    int kept = 0;
    int tooLong = 0;
    cReplayRecorder recorder([&](const cReplayFile&, std::time_t) { ++kept; }, [&] { ++tooLong; });
    recorder.mostFrames = 50;
    game->feed = &recorder;
    game->addPlayer(kKeyboard1, "Player 1", {1.0f, 0.0f, 0.0f});
    game->addPlayer(kComputer, "Player 2", {0.0f, 1.0f, 0.0f});
    game->roundCount = 1;
    game->round = 0;
    game->seedGame(kGameSeed);
    game->enterRoundStart();
    for (int f = 0; f < 120; ++f) {
        script.advance(1.0 / 60.0);
        game->runFrame();
    }
    EXPECT_FALSE(recorder.isRecording());
    recorder.finish(*game);
    EXPECT_EQ(tooLong, 1);
    EXPECT_EQ(kept, 0);

    // The next game is left at once, before any of its frames.
    game->round = 0;
    game->enterRoundStart();
    EXPECT_TRUE(recorder.isRecording());
    recorder.finish(*game);
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(tooLong, 1);
    game->feed = nullptr;
}

}  // namespace
