// Building a terrain from its settings, and drawing the sky and the ground.
// The game object builds one each round and draws it every frame; tests and
// the benchmark build theirs from plain TerrainSettings.
#include "battlefield/terrain.h"

#include <GL/gl.h>

#include <cmath>

#include "battlefield/random.h"
#include "platform/inifile.h"
#include "platform/view.h"

namespace {

// Far more slices than any screen has pixels across is a mistake in the settings.
constexpr int kMostSlices = 100000;

constexpr float kSkyDepth = -20.0f;
constexpr float kGroundDepth = -10.0f;

// The slice geometry divides by the width: a narrower field would put more
// slices into one unit than a float can count. Ground that falls upwards, or
// not at all, would never settle.
constexpr int kFewestSlices = 2;
constexpr float kNarrowestWidth = 0.01f;
constexpr float kWidestWidth = 1.0e6f;
// The settings file asks for more: tanks are placed across the whole screen,
// and on ground narrower than the screen those near its sides would stand
// over nothing.
constexpr float kNarrowestSettingWidth = kViewHalfWidth;

bool isWithin(float value, float least, float most) {
    return std::isfinite(value) && value >= least && value <= most;
}

TerrainSettings withinBounds(TerrainSettings settings) {
    if (settings.slices < kFewestSlices || settings.slices > kMostSlices) {
        settings.slices = TerrainSettings::kDefaultSlices;
    }
    if (!isWithin(settings.width, kNarrowestWidth, kWidestWidth)) {
        settings.width = TerrainSettings::kDefaultWidth;
    }
    if (!isWithin(settings.fallPause, 0.0f, cIniFile::kLargestAmount)) {
        settings.fallPause = TerrainSettings::kDefaultFallPause;
    }
    if (!isWithin(settings.fallAcceleration, cIniFile::kLeastPositive, cIniFile::kLargestAmount)) {
        settings.fallAcceleration = TerrainSettings::kDefaultFallAcceleration;
    }
    return settings;
}

void glColour(const TerrainColour& colour) {
    glColor3f(colour.red, colour.green, colour.blue);
}

}  // namespace

cTerrain::cTerrain(const cIniFile& settings, cRandom& random)
    : cTerrain(readSettings(settings), random) {}

cTerrain::cTerrain(const TerrainSettings& settings, cRandom& random) : cTerrain(settings) {
    generate(random);
}

cTerrain::cTerrain(const TerrainSettings& settings, double seed) : cTerrain(settings) {
    cRandom random(roundSeedFromClock(seed));
    generate(random);
}

cTerrain::cTerrain(const TerrainSettings& given) {
    const TerrainSettings settings = withinBounds(given);
    sliceCount = settings.slices;
    width = settings.width;
    fallPause = settings.fallPause;
    fallAcceleration = settings.fallAcceleration;
    slicesPerUnit = static_cast<float>(sliceCount / 2) / width;
    slices.resize(sliceCount);
}

TerrainSettings cTerrain::readSettings(const cIniFile& settings) {
    TerrainSettings read;
    read.slices = settings.getIntWithin("Terrain", "Slices", TerrainSettings::kDefaultSlices,
                                        kFewestSlices, kMostSlices);
    read.width = settings.getFloatWithin("Terrain", "Width", TerrainSettings::kDefaultWidth,
                                         kNarrowestSettingWidth, kWidestWidth);
    read.fallPause =
        settings.getNonNegativeFloat("Terrain", "FallPause", TerrainSettings::kDefaultFallPause);
    read.fallAcceleration = settings.getPositiveFloat("Terrain", "FallAcceleration",
                                                      TerrainSettings::kDefaultFallAcceleration);
    return withinBounds(read);
}

void cTerrain::draw() const {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glBegin(GL_QUADS);
    // The ground goes first: the sky behind it then fails the depth test
    // there, and only its visible part is filled.
    for (int i = 0; i < sliceCount; ++i) {
        const float xL = sliceLeft(i);
        const float xR = sliceRight(i);
        for (const TerrainSegment& segment : slices[i]) {
            glColour(segment.colourBottomLeft);
            glVertex3f(xL, segment.bottomLeft, kGroundDepth);
            glColour(segment.colourTopLeft);
            glVertex3f(xL, segment.topLeft, kGroundDepth);
            glColour(segment.colourTopRight);
            glVertex3f(xR, segment.topRight, kGroundDepth);
            glColour(segment.colourBottomRight);
            glVertex3f(xR, segment.bottomRight, kGroundDepth);
        }
    }
    glColour(cTerrain::kSkyTopColour);
    glVertex3f(-kViewHalfWidth, kViewHalfHeight, kSkyDepth);
    glVertex3f(kViewHalfWidth, kViewHalfHeight, kSkyDepth);
    glColour(cTerrain::kSkyBottomColour);
    glVertex3f(kViewHalfWidth, -kViewHalfHeight, kSkyDepth);
    glVertex3f(-kViewHalfWidth, -kViewHalfHeight, kSkyDepth);
    glEnd();
}
