// How a tank shows itself: its body (with the damage picture once it is badly
// hit), the aiming arrow and its player's status panel along the top edge.
// The game object draws every entity of the world list; movement lives in tank.cpp.
#include <GL/gl.h>

#include <array>

#include "entities/tank.h"
#include "entities/world.h"
#include "entities/worldconstants.h"
#include "platform/assetslots.h"

namespace {

// Health below this share of the full amount shows the damage picture.
constexpr float kDamagedShare = 0.5f;
constexpr float kArrowAlpha = 0.5f;
constexpr float kArrowHalfWidth = 0.1f;
constexpr float kArrowHeadHalfWidth = 0.2f;
constexpr float kArrowPowerScale = 0.125f;  // arrow length per unit of gun power

// The status panels sit side by side along the top edge.
constexpr float kPanelSpacing = 2.5f;
constexpr float kPanelWidth = 2.3f;
constexpr float kPanelTop = 7.4f;
constexpr float kPanelBottom = 6.6f;
constexpr float kPanelAlpha = 0.3f;
constexpr float kPanelInset = 0.1f;
constexpr float kBarLength = 2.1f;                         // a full bar
constexpr float kHealthBarPerPoint = kBarLength / 100.0f;  // full health fills the bar
constexpr float kWeaponIconOffset = 0.7f;

// A bar from (left, bottom) growing to the right, shaded from one colour at
// its start to another at its end.
void drawBar(float left, float bottom, float top, float length, const std::array<float, 3>& from,
             const std::array<float, 3>& to) {
    glBegin(GL_QUADS);
    glColor3f(from[0], from[1], from[2]);
    glVertex3f(left, top, 0.0f);
    glVertex3f(left, bottom, 0.0f);
    glColor3f(to[0], to[1], to[2]);
    glVertex3f(left + length, bottom, 0.0f);
    glVertex3f(left + length, top, 0.0f);
    glEnd();
}

}  // namespace

void cTank::draw() {
    drawBody();
    // A wreck shows neither its gun nor its player's panel.
    if (destroyed) {
        return;
    }
    drawAimingArrow();
    drawStatusPanel();
}

void cTank::drawBody() const {
    glLoadIdentity();
    glTranslatef(x, y, kTankDepth);
    glRotatef(tilt, 0.0f, 0.0f, 1.0f);
    const bool damaged = health < kDamagedShare * maxHealth;
    if (damaged) {
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBindTexture(GL_TEXTURE_2D, world->textureId(kTextureDamage));
    }
    const float s = size;
    glColor3f(colour[0], colour[1], colour[2]);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-s, 0.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-s / 2.0f, s, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(s / 2.0f, s, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(s, 0.0f, 0.0f);
    glEnd();
    if (damaged) {
        glDisable(GL_TEXTURE_2D);
    }
}

// Red while the weapon cools down, green when it is ready; its length shows the power.
void cTank::drawAimingArrow() const {
    float turretX = 0.0f;
    float turretY = 0.0f;
    bodyCentre(turretX, turretY);
    glLoadIdentity();
    glTranslatef(turretX, turretY, kTankDepth);
    glRotatef(gunAngle, 0.0f, 0.0f, 1.0f);
    glEnable(GL_BLEND);
    if (weaponReady()) {
        glColor4f(0.0f, 1.0f, 0.0f, kArrowAlpha);
    } else {
        glColor4f(1.0f, 0.0f, 0.0f, kArrowAlpha);
    }
    const float start = 1.5f * size;
    const float end = gunPower * kArrowPowerScale + 2.0f * size;
    const float w = kArrowHalfWidth;
    glBegin(GL_TRIANGLES);
    glVertex3f(-w, start, 0.0f);
    glVertex3f(w, start, 0.0f);
    glVertex3f(w, end, 0.0f);
    glVertex3f(-w, start, 0.0f);
    glVertex3f(w, end, 0.0f);
    glVertex3f(-w, end, 0.0f);
    glVertex3f(-kArrowHeadHalfWidth, end, 0.0f);
    glVertex3f(0.0f, 1.25f * end, 0.0f);
    glVertex3f(kArrowHeadHalfWidth, end, 0.0f);
    glEnd();
    glDisable(GL_BLEND);
}

// The health bar turns from pink to green as it fills, the fuel bar from grey
// to blue; the current weapon's icon follows the small tank.
void cTank::drawStatusPanel() {
    const float m = static_cast<float>(playerIndex) * kPanelSpacing - kFieldHalfWidth + kPanelInset;
    const float u = m + kPanelInset;
    glLoadIdentity();
    glEnable(GL_BLEND);
    glColor4f(0.5f, 0.9f, 0.6f, kPanelAlpha);
    glBegin(GL_QUADS);
    glVertex3f(m, kPanelTop, 0.0f);
    glVertex3f(m + kPanelWidth, kPanelTop, 0.0f);
    glVertex3f(m + kPanelWidth, kPanelBottom, 0.0f);
    glVertex3f(m, kPanelBottom, 0.0f);
    glEnd();
    glDisable(GL_BLEND);

    const float h = health;
    drawBar(u, 7.3f, 7.4f, kHealthBarPerPoint * h, {1.0f, 0.5f, 0.5f},
            {1.0f - 0.005f * h, 0.5f + 0.005f * h, 0.5f});
    const float f = fuel;
    drawBar(u, 7.1f, 7.2f, kBarLength * f, {0.5f, 0.5f, 0.5f},
            {0.5f - 0.5f * f, 0.5f, 0.5f + 0.5f * f});

    glColor3f(colour[0], colour[1], colour[2]);
    glBegin(GL_QUADS);
    glVertex3f(u + 0.15f, 7.0f, 0.0f);
    glVertex3f(u, 6.7f, 0.0f);
    glVertex3f(u + 0.6f, 6.7f, 0.0f);
    glVertex3f(u + 0.45f, 7.0f, 0.0f);
    glEnd();

    currentWeapon().draw(u + kWeaponIconOffset);
}
