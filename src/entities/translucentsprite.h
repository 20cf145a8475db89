// The see-through textured quads the world's effects are made of (trail
// pieces, smoke and exhaust puffs): the drawing state they need, one quad
// with the whole picture on it, and the standard state put back afterwards.
#pragma once

// Texturing with the modulate mode and blending on, the depth test off, and
// the picture bound; the caller sets the transform and the colour.
void beginTranslucentSprites(unsigned int textureId);
// The whole picture on the quad from (left, bottom) to (right, top).
void drawSpriteQuad(float left, float bottom, float right, float top);
// Between the caller's glBegin(GL_QUADS) and glEnd: the quad from (left,
// bottom) to (right, top) turned by angle degrees about its origin and moved
// to (x, y, z), worked out here so that many quads make one batch with no
// transform change between them.
void emitTurnedSpriteQuad(float x, float y, float z, float angle, float left, float bottom,
                          float right, float top);
// Depth test on, blending and texturing off.
void endTranslucentSprites();
