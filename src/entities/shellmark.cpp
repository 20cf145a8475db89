/*
 * Resets the current matrix, moves it to the given point and draws one triangle around the origin
 * there.
 */
#include "entities/shellmark.h"

#include <GL/gl.h>

#include "entities/worldconstants.h"

namespace {

constexpr float kNoseHeight = 0.018f;  // the triangle's tip above the shell's point
// Tip and base lie equally far from the point: 0.036 high, 0.06 wide.
constexpr float kHalfBase = 0.03f;

}  // namespace

void drawShellMark(float x, float y) {
    glLoadIdentity();
    glTranslatef(x, y, kProjectileDepth);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBegin(GL_TRIANGLES);
    glVertex3f(0.0f, kNoseHeight, 0.0f);
    glVertex3f(kHalfBase, -kNoseHeight, 0.0f);
    glVertex3f(-kHalfBase, -kNoseHeight, 0.0f);
    glEnd();
}
