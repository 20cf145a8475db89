// A real game object in a folder of its own, with the person at the controls
// replaced by a device script: the clock moves only when a test steps it.
// The class-wide settings the game reads at start-up are put back at the end.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "classsettings.h"
#include "core/gamecore.h"
#include "platform/devicescript.h"

class GameTest : public ::testing::Test {
protected:
    ~GameTest() override;

    // Writes conf/options.ini with this text (none when empty) and builds the game.
    void startGame(const std::string& options = "");
    // Ends the game and removes its folder, so that another can start.
    void stopGame();
    // Steps the clock by dt and runs one frame; returns what the frame answered.
    bool frame(double dt = kFrameTime);
    // Puts the mouse over a point of the world, in window pixels.
    void pointAt(float worldX, float worldY);
    // The left button held over the point and released there, frame by frame.
    void clickAt(float worldX, float worldY);
    // One pixel of the frame just shown, as 0..255 RGB.
    std::array<int, 3> pixelAt(float worldX, float worldY) const;

    static constexpr double kFrameTime = 0.02;

    // Outlives the game, so that what its start-up read is undone after it has gone.
    ScopedClassSettings classSettings;
    cDeviceScript script;
    std::unique_ptr<cGameCore> game;
    std::filesystem::path folder;
};
