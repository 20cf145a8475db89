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
        EXPECT_EQ(textureContents(c.slot), pictureContents(c.file));
    }
}

}  // namespace
