// The game's pictures as OpenGL textures, one slot each. The screen makes the
// table once, with a fixed number of slots, loads pictures into slots by path,
// and loads every slot again into the same texture name when it rebuilds its
// window, so that the names the drawers hold stay valid. Needs a current
// OpenGL context for everything but its queries.
#pragma once

#include <string>
#include <vector>

// The rows of a picture that hold any texel with opacity, as fractions of its
// height from the bottom, widened by a texel each way for the linear filter.
// Outside it a blended draw of the picture changes no pixel.
struct SeenRows {
    float bottom = 0.0f;
    float top = 1.0f;
};

class cTextureTable {
public:
    // Makes the slots' texture names; the table is made once, with slots.
    void allocate(int count);
    // Loads a picture into a slot, keeping its path for a reload; shows a
    // message and returns false when the picture cannot be had.
    bool load(const char* path, int slot);
    // Lets go of the textures in the current context, keeping their names and
    // paths, before the context goes.
    void deleteTextures();
    // Uploads every loaded slot again into its name, in a new context.
    void reload();

    int count() const { return slotCount; }
    // The OpenGL texture name of each slot.
    const std::vector<unsigned int>& names() const { return textureNames; }
    // Of a loaded slot; the whole height for a picture without opacity and
    // for a slot the table does not have.
    SeenRows seenRows(int slot) const {
        return slot >= 0 && slot < slotCount ? rows[slot] : SeenRows{};
    }

private:
    std::vector<unsigned int> textureNames;
    std::vector<std::string> paths;  // empty text: nothing loaded yet
    std::vector<SeenRows> rows;
    int slotCount = 0;
};
