// The see-through textured quads the world's effects are made of (trail
// pieces, smoke and exhaust puffs): the drawing state they need, one quad
// with the whole picture on it, and the standard state put back afterwards.
#pragma once

#include <vector>

// Texturing with the modulate mode and blending on, the depth test off, and
// the picture bound; the caller sets the transform and the colour.
void beginTranslucentSprites(unsigned int textureId);
// The whole picture on the quad from (left, bottom) to (right, top).
void drawSpriteQuad(float left, float bottom, float right, float top);
// Many quads with the whole picture on each, each in a colour of its own,
// gathered and then drawn with one call, with no transform change between
// them. The batch keeps its memory from one frame to the next.
class cSpriteBatch {
public:
    void clear();
    // The quad from (left, bottom) to (right, top) turned by angle degrees
    // about its origin and moved to (x, y, z), in white with this opacity.
    void addTurnedQuad(float x, float y, float z, float angle, float left, float bottom,
                       float right, float top, float alpha);
    // Draws every quad added, in the order added, with the state and the
    // transform in force. The current colour and texture coordinate are left
    // as the last quad's last corner had them, as drawing them one vertex at
    // a time would.
    void draw() const;

private:
    std::vector<float> texCoords;  // two a corner
    std::vector<float> colours;    // four a corner
    std::vector<float> corners;    // three a corner
};
// Depth test on, blending and texturing off.
void endTranslucentSprites();
