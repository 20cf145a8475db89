// A real game object in a folder of its own, with the person at the controls
// replaced by a device script: the clock moves only when a test steps it.
// GameTest's game is headless: no window, nothing drawn, and sounds that last
// as long as their recordings on the stepped clock. A Windowed fixture opens
// the real window with its drawing and the real sound device.
// The class-wide settings the game reads at start-up are put back at the end.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "classsettings.h"
#include "core/gamecore.h"
#include "platform/devicescript.h"

class GameTest : public ::testing::Test {
protected:
    explicit GameTest(eScreenMode screenMode = eScreenMode::Headless) : screenMode(screenMode) {}
    ~GameTest() override;

    // Writes conf/options.ini with this text (none when empty) and each other
    // file of conf/ given by its name and text, and builds the game.
    void startGame(const std::string& options = "",
                   const std::map<std::string, std::string>& otherConfFiles = {});
    // Ends the game and removes its folder, so that another can start.
    void stopGame();
    // Steps the clock by dt and runs one frame; returns what the frame answered.
    bool frame(double dt = kFrameTime);
    // Runs frames of dt until the condition holds, at most maxFrames of them
    // (framesWaited says how many ran). Fails, naming what was awaited, when
    // the frames run out or the game ends first. Use it in ASSERT_TRUE.
    [[nodiscard]] testing::AssertionResult runUntil(const std::function<bool()>& condition,
                                                    int maxFrames, std::string_view awaited,
                                                    double dt = kFrameTime);
    // Puts the mouse over a point of the world, in window pixels.
    void pointAt(float worldX, float worldY);
    // The left button held over the point and released there, frame by frame.
    void clickAt(float worldX, float worldY);
    // One pixel of the frame just shown, as 0..255 RGB; only a windowed game draws.
    std::array<int, 3> pixelAt(float worldX, float worldY) const;
    // What a texture slot holds, as RGBA bytes row by row; only a windowed game loads pictures.
    std::vector<unsigned char> textureContents(int slot) const;

    static constexpr double kFrameTime = 0.02;

    // Outlives the game, so that what its start-up read is undone after it has gone.
    ScopedClassSettings classSettings;
    cDeviceScript script;
    std::unique_ptr<cGameCore> game;
    std::filesystem::path folder;
    int framesWaited = 0;  // the frames the last runUntil ran

private:
    // The one place a test's game object is built.
    std::unique_ptr<cGameCore> makeGame() const;

    const eScreenMode screenMode;
};

// Any of the game fixtures on a window, for the tests that read pixels,
// OpenGL state or textures, or ask the sound device about its sources. The
// fixture takes the screen mode in its constructor, as GameTest does.
template <class Fixture>
class Windowed : public Fixture {
protected:
    Windowed() : Fixture(eScreenMode::Window) {}
};

using WindowedGameTest = Windowed<GameTest>;
