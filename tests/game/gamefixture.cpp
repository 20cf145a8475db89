/*
 * Builds a game in a temporary folder, drives it by a device script and reads back what it drew.
 * Starting writes the settings files, enters the folder and installs the script before the game is
 * constructed, since the game reads them from there on. Every wait and click then goes through
 * frame, which moves the scripted clock and runs one frame. Stopping destroys the game before its
 * folder.
 */
#include "gamefixture.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "menus/menufactory.h"
#include "support/boundedwait.h"

namespace {

// mkdtemp writes the unique name over the X's in the string itself, so the path is taken from it
// only afterwards. The data folder is a link, so removing the run folder leaves the real data
// alone.
std::filesystem::path makeRunFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tallowmere-game-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a folder to run the game in";
    }
    const std::filesystem::path folder = pattern;
    std::filesystem::create_directory(folder / "conf");
    std::filesystem::create_directory_symlink(TALLOWMERE_DATA_DIR, folder / "data");
    return folder;
}

}  // namespace

// The script is a member and dies after this body, so the screen has to let go of its pointer
// here, once the game is gone.
GameTest::~GameTest() {
    stopGame();
    cScreen::useScript(nullptr);
}

// Can be called twice: an empty folder path means there is nothing to remove. Removal errors go
// into a code instead of being thrown, as the destructor calls this too.
void GameTest::stopGame() {
    game.reset();
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        folder.clear();
    }
}

void GameTest::startGame(const std::string& options,
                         const std::map<std::string, std::string>& otherConfFiles) {
    folder = makeRunFolder();
    if (!options.empty()) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the game reads it.
        std::ofstream(folder / "conf" / "options.ini") << options;
    }
    for (const auto& [name, text] : otherConfFiles) {
        std::ofstream(folder / "conf" / name) << text;
    }
    std::filesystem::current_path(folder);
    cScreen::useScript(&script);
    game = makeGame();
}

std::unique_ptr<cGameCore> GameTest::makeGame() const {
    return std::make_unique<cGameCore>(makeMenu, screenMode);
}

bool GameTest::frame(double dt) {
    script.advance(dt);
    return game->runFrame();
}

testing::AssertionResult GameTest::runUntil(const std::function<bool()>& condition, int maxFrames,
                                            std::string_view awaited, double dt) {
    framesWaited = 0;
    bool ended = false;
    const auto runOneFrame = [&] {
        ended = !frame(dt);
        ++framesWaited;
    };
    testing::AssertionResult waited =
        stepUntil([&] { return ended || condition(); }, runOneFrame, maxFrames, awaited);
    // The stepping also stops when the game ends, so the condition is asked again to tell the two
    // apart; if it came true in the very last frame, the wait succeeds.
    if (waited && !condition()) {
        return testing::AssertionFailure()
               << "the game ended after " << framesWaited << " frames, waiting for " << awaited;
    }
    return waited;
}

// The world spans -10 to 10 across and -7.5 to 7.5 upwards, while window rows count down from the
// top: at 640 x 480 the point (0, -6) becomes (320, 432).
void GameTest::pointAt(float worldX, float worldY) {
    script.moveMouse((worldX + 10.0) / 20.0 * game->screen.width,
                     (7.5 - worldY) / 15.0 * game->screen.height);
}

// A frame reads the devices as they were at the end of the frame before, so
// the press and the release each take one frame to arrive.
void GameTest::clickAt(float worldX, float worldY) {
    pointAt(worldX, worldY);
    script.leftButton = true;
    frame();
    script.leftButton = false;
    frame();
    frame();
}

std::array<int, 3> GameTest::pixelAt(float worldX, float worldY) const {
    if (screenMode == eScreenMode::Headless) {
        ADD_FAILURE() << "a headless game draws nothing: a test that reads pixels wants a window";
        return {};
    }
    const int px = static_cast<int>((worldX + 10.0f) / 20.0f * game->screen.width);
    // OpenGL counts rows from the bottom, so y is not turned over as in pointAt: -6 gives row 48
    // of 480.
    const int py = static_cast<int>((worldY + 7.5f) / 15.0f * game->screen.height);
    unsigned char rgb[3] = {};
    // The software renderer copies the back buffer to the window and keeps it,
    // so the frame just shown can be read there.
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(px, py, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

std::vector<unsigned char> GameTest::textureContents(int slot) const {
    glBindTexture(GL_TEXTURE_2D, game->screen.textureIds.at(slot));
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // Widened before multiplying, so the byte count is not computed in int; a 2 x 2 texture takes
    // 16 bytes.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
}
