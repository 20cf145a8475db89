#include "platform/texturetable.h"

#include <GL/gl.h>

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "platform/messages.h"
#include "platform/picture.h"
#include "platform/printabletext.h"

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

bool rowHasOpacity(const cPicture& picture, int row) {
    const int alpha = picture.channels - 1;
    const unsigned char* texel = picture.pixels() + static_cast<size_t>(row) * picture.width *
                                                        static_cast<size_t>(picture.channels);
    for (int x = 0; x < picture.width; ++x, texel += picture.channels) {
        if (texel[alpha] != 0) {
            return true;
        }
    }
    return false;
}

SeenRows seenRowsOf(const cPicture& picture) {
    if (picture.channels != 2 && picture.channels != 4) {
        return SeenRows{};
    }
    int first = 0;
    while (first < picture.height && !rowHasOpacity(picture, first)) {
        ++first;
    }
    int last = picture.height - 1;
    while (last > first && !rowHasOpacity(picture, last)) {
        --last;
    }
    if (first == 0 || last == picture.height - 1) {
        return SeenRows{};  // the repeating filter reaches round the edge
    }
    const float height = static_cast<float>(picture.height);
    return SeenRows{static_cast<float>(std::max(first - 1, 0)) / height,
                    static_cast<float>(std::min(last + 2, picture.height)) / height};
}

// Uploads a picture into the bound texture, bottom row first so that texture
// coordinate (0, 0) is the picture's bottom left as viewed. No mipmaps. A
// picture larger than the driver's textures can be is refused before it is
// decoded, as is one whose file ends early.
bool uploadPicture(const char* path, SeenRows& seen) {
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
    seen = seenRowsOf(picture);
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
    rows.assign(count, SeenRows{});
    glGenTextures(count, textureNames.data());
}

bool cTextureTable::load(const char* path, int slot) {
    assert(slot >= 0 && slot < slotCount && "a picture goes into a slot of the table");
    bindWithLinearFilters(textureNames[slot]);
    const bool loaded = uploadPicture(path, rows[slot]);
    if (!loaded) {
        showError("ERROR: Failed to load file '%s'", printableText(path).c_str());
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
            uploadPicture(paths[slot].c_str(), rows[slot]);
        }
    }
}
