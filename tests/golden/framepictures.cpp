// Draws a few fixed frames of the game in its real window and prints a
// checksum of every pixel of each: the main menu, the options screen, the
// heavy battle at two moments (trails, smoke, fireballs, tanks, the weapon
// panels and "Get Ready") and the shop. The clock is the device script's and
// the frames-per-second text is off, so every run draws the same pictures;
// the golden test compares the checksums with the ones kept beside it.
//
//   framepictures [FOLDER]
//
// runs in a folder holding conf/options.ini and data/; with FOLDER, each
// frame is also written there as a PPM picture, to look at a difference.
#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/gamecore.h"
#include "core/gamemode.h"
#include "menus/menu.h"
#include "menus/menufactory.h"
#include "menus/playermenu.h"
#include "modes/timedemo.h"
#include "players/player.h"

namespace {

constexpr int kMenuFrames = 30;
constexpr int kGetReadyFrames = 90;  // a second after the first wave, "Get Ready" still up
constexpr int kHeavyFrames = 330;    // smoke, fireballs and craters of the first wave
constexpr int kShopFrames = 30;
constexpr int kShoppers = 4;
constexpr int kShopperMoney = 750;

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;  // rows from the bottom up, as OpenGL reads them
};

// The software renderer copies the back buffer to the window and keeps it,
// so the frame just shown can be read there.
Frame readFrame(const cGameCore& game) {
    Frame frame;
    frame.width = game.screen.width;
    frame.height = game.screen.height;
    frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    return frame;
}

std::uint64_t checksumOf(const Frame& frame) {
    std::uint64_t sum = 0xcbf29ce484222325ull;  // FNV-1a
    for (const unsigned char byte : frame.rgb) {
        sum = (sum ^ byte) * 0x100000001b3ull;
    }
    return sum;
}

void writePicture(const Frame& frame, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "framepictures: cannot write %s\n", path.c_str());
        return;
    }
    std::fprintf(file, "P6\n%d %d\n255\n", frame.width, frame.height);
    const std::size_t row = static_cast<std::size_t>(frame.width) * 3;
    for (int y = frame.height - 1; y >= 0; --y) {
        std::fwrite(frame.rgb.data() + row * static_cast<std::size_t>(y), 1, row, file);
    }
    std::fclose(file);
}

// A scene is set up on a new game object, then drawn for its frames.
struct Scene {
    const char* name;
    eTimedemoScene demoScene;
    void (*setUp)(cGameCore& game);
    int frames;
};

void leaveAsItIs(cGameCore&) {}

void openScreen(cGameCore& game, int mode) {
    game.mode = mode;
    game.menu = makeMenu(&game, mode);
}

void openOptions(cGameCore& game) {
    openScreen(game, GameMode::Options);
}

// Two players at the keyboards, who stay shopping, and two computers, who
// leave at once, with the names and colours the player selection gives.
void openShop(cGameCore& game) {
    const cPlayerMenu selection(&game);
    for (int i = 0; i < kShoppers; ++i) {
        const auto& row = selection.rows.at(i);
        const int controller = i < 2 ? i : kComputerController;
        game.addPlayer(controller, row->name, row->colour);
        game.players[i]->money = kShopperMoney * (i + 1);
    }
    game.round = 1;
    game.roundCount = 5;
    openScreen(game, GameMode::Shop);
}

const Scene kScenes[] = {
    {"main-menu", eTimedemoScene::Menu, leaveAsItIs, kMenuFrames},
    {"options", eTimedemoScene::Menu, openOptions, kMenuFrames},
    {"battle-get-ready", eTimedemoScene::Battle, leaveAsItIs, kGetReadyFrames},
    {"battle-heavy", eTimedemoScene::Battle, leaveAsItIs, kHeavyFrames},
    {"shop", eTimedemoScene::Menu, openShop, kShopFrames},
};

bool drawScene(const Scene& scene, const char* pictureFolder) {
    TimedemoOptions options;
    options.scene = scene.demoScene;
    // The menus' background drifts on from wherever the last game left it.
    cMenu::backgroundOffset = 0.0f;
    cTimedemo demo(options);
    std::unique_ptr<cGameCore> game = demo.openGame();
    demo.setUpScene(*game);
    scene.setUp(*game);
    for (int frame = 0; frame < scene.frames; ++frame) {
        if (!demo.stepFrame(*game)) {
            std::fprintf(stderr, "framepictures: %s ended after %d frames\n", scene.name, frame);
            return false;
        }
    }
    const Frame frame = readFrame(*game);
    std::printf("%s %dx%d %016llx\n", scene.name, frame.width, frame.height,
                static_cast<unsigned long long>(checksumOf(frame)));
    if (pictureFolder != nullptr) {
        writePicture(frame, std::string(pictureFolder) + "/" + scene.name + ".ppm");
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* pictureFolder = argc > 1 ? argv[1] : nullptr;
    try {
        for (const Scene& scene : kScenes) {
            if (!drawScene(scene, pictureFolder)) {
                return 1;
            }
        }
    } catch (...) {
        // The game has already said what kept it from starting.
        return 1;
    }
    return 0;
}
