// Each named texture slot holds the picture the game draws by that name: the
// game object's file table and the slot names agree file by file.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "gamefixture.h"
#include "platform/assetslots.h"
#include "platform/picture.h"

namespace {

std::vector<unsigned char> textureContents(const cScreen& screen, int slot) {
    glBindTexture(GL_TEXTURE_2D, screen.textureIds.at(slot));
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return pixels;
}

// Every picture of the game is stored with an alpha channel, so its decoded
// bytes are the texture's bytes as OpenGL hands them back.
std::vector<unsigned char> pictureContents(const std::string& name) {
    cPicture picture;
    const std::string path = std::string(TALLOWMERE_DATA_DIR) + "/" + name;
    if (!picture.load(path, cPicture::kLargestSide) || picture.channels != 4) {
        ADD_FAILURE() << name << " is no picture with an alpha channel";
        return {};
    }
    const std::size_t size = static_cast<std::size_t>(picture.width) * picture.height * 4;
    return std::vector<unsigned char>(picture.pixels(), picture.pixels() + size);
}

TEST_F(WindowedGameTest, EveryTextureSlotHoldsThePictureOfItsName) {
    startGame();
    struct Case {
        int slot;
        const char* file;
    };
    const Case cases[] = {
        {kTextureBlast, "blast.tga"},         {kTextureTrail, "trail.tga"},
        {kTextureExhaust, "exhaust.tga"},     {kTextureFont, "fonts.tga"},
        {kTextureDamage, "damage.tga"},       {kTextureSmoke, "smoke.tga"},
        {kTextureMenuBack, "menuback.tga"},   {kTextureWeaponIcons, "weaponicons.tga"},
        {kTextureArrow, "arrow.tga"},         {kTextureLogo, "logo.tga"},
        {kTextureAddButton, "addbutton.tga"}, {kTextureRemoveButton, "removebutton.tga"},
    };
    static_assert(std::size(cases) == kTextureSlotCount, "a case for every texture slot");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(textureContents(game->screen, c.slot), pictureContents(c.file));
    }
}

}  // namespace
