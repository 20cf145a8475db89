#include "platform/texturetable.h"

#include <GL/gl.h>

#include <cassert>

#include "platform/messages.h"
#include "platform/picture.h"

namespace {

GLenum formatOf(int channels) {
    switch (channels) {
        case 1:
            return GL_LUMINANCE;
        case 2:
            return GL_LUMINANCE_ALPHA;
        case 3:
            return GL_RGB;
        default:
            return GL_RGBA;
    }
}

// Uploads a picture into the bound texture, bottom row first so that texture
// coordinate (0, 0) is the picture's bottom left as viewed. No mipmaps. A
// picture larger than the driver's textures can be is refused before it is
// decoded, as is one whose file ends early.
bool uploadPicture(const char* path) {
    GLint largestSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestSide);
    cPicture picture;
    if (!picture.load(path, largestSide)) {
        return false;
    }
    const GLenum format = formatOf(picture.channels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), picture.width, picture.height, 0,
                 format, GL_UNSIGNED_BYTE, picture.pixels());
    return true;
}

void bindWithLinearFilters(unsigned int texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

}  // namespace

void cTextureTable::allocate(int count) {
    assert(count > 0 && slotCount == 0 && "the texture table is made once, with slots");
    slotCount = count;
    textureNames.assign(count, 0);
    paths.assign(count, std::string{});
    glGenTextures(count, textureNames.data());
}

bool cTextureTable::load(const char* path, int slot) {
    assert(slot >= 0 && slot < slotCount && "a picture goes into a slot of the table");
    bindWithLinearFilters(textureNames[slot]);
    const bool loaded = uploadPicture(path);
    if (!loaded) {
        showError("ERROR: Failed to load file '%s'", path);
    }
    paths[slot] = path;
    return loaded;
}

void cTextureTable::deleteTextures() {
    glDeleteTextures(slotCount, textureNames.data());
}

// A new context starts empty; binding a name it has never seen makes that
// texture there.
void cTextureTable::reload() {
    for (int slot = 0; slot < slotCount; ++slot) {
        bindWithLinearFilters(textureNames[slot]);
        if (!paths[slot].empty()) {
            uploadPicture(paths[slot].c_str());
        }
    }
}
