// The ground of one round: vertical slices across the field, each holding a
// short stack of segments, so that ground can lie above caves and loose
// lumps can hang, fall and settle. The game object builds one per round and
// lets it settle and draw every frame; tanks, projectiles, blasts, the
// earthquake and the computer player ask it about the ground and change it.
#pragma once

#include <list>
#include <vector>

#include "battlefield/terrainsegment.h"

class cIniFile;
class cRandom;

// The terrain's tunable values, as read from the settings file's "Terrain"
// section; also the plain way to build a terrain for a test or a benchmark.
struct TerrainSettings {
    static constexpr int kDefaultSlices = 10;
    static constexpr float kDefaultWidth = 11.0f;
    static constexpr float kDefaultFallPause = 0.1f;
    static constexpr float kDefaultFallAcceleration = 5.0f;

    int slices = kDefaultSlices;
    float width = kDefaultWidth;
    float fallPause = kDefaultFallPause;
    float fallAcceleration = kDefaultFallAcceleration;
};

class cTerrain {
public:
    // The sky behind the landscape runs from dark blue at the top to purple
    // at the bottom; the tank colours are chosen to stand out against both.
    static constexpr TerrainColour kSkyTopColour{0.0f, 0.0f, 0.4f};
    static constexpr TerrainColour kSkyBottomColour{0.6f, 0.0f, 0.4f};

    // Reads the "Terrain" settings and raises a new landscape from the
    // round's generator, which is left just after the landscape's last draw.
    cTerrain(const cIniFile& settings, cRandom& random);
    // The same landscape from settings given as plain values.
    cTerrain(const TerrainSettings& settings, cRandom& random);
    // The landscape of a generator seeded with the milliseconds of a clock
    // reading in seconds.
    cTerrain(const TerrainSettings& settings, double seed);
    // Slices with no ground in them at all, to be filled by hand; the caller
    // must give every slice a lowest segment reaching y = -7.5 or lower before
    // asking anything about the ground.
    explicit cTerrain(const TerrainSettings& settings);

    // The "Terrain" section with the defaults for missing entries; fewer than
    // 2 slices (or more than 100000) and a width that is not a positive number
    // fall back to their defaults.
    static TerrainSettings readSettings(const cIniFile& settings);

    // Loose ground waits, falls and lands; dt in seconds. A dt that is negative
    // or not a finite number changes nothing.
    void update(float dt);
    // The sky behind everything, then every segment.
    void draw() const;

    // The top of the segment holding the point, or else the highest top below
    // it; 0 when all ground lies above the point or the point is not finite.
    float surfaceBelow(float x, float y) const;
    // Whether the path from (x1, y1) to (x2, y2) touches ground; the first
    // point of contact goes to the out-parameters that are given. A path with
    // an end that is not finite touches nothing.
    bool lineHit(float x1, float y1, float x2, float y2, float* hitX = nullptr,
                 float* hitY = nullptr) const;
    // Removes a disc of ground and loosens what is left hanging over it; a
    // centre or radius that is not finite, or a radius of 0 or less, cuts nothing.
    void cutCircle(float x, float y, float radius);
    // Lowers all ground at once; tops stop at the crater floor. An amount that
    // is negative or not finite changes nothing.
    void sink(float amount);

    // The slice a world x belongs to, held within the terrain.
    int sliceAt(float x) const;
    // Where a world x lies across its slice: 0 at the left edge, 1 at the right.
    float fractionAt(float x) const;
    float sliceLeft(int slice) const;
    float sliceRight(int slice) const;

    // The lowest any crater floor or sunken top goes: above the screen's bottom band.
    static constexpr float kFloor = -7.0f;
    // Every slice's lowest segment reaches at least this far down.
    static constexpr float kScreenBottom = -7.5f;

    std::vector<std::list<TerrainSegment>> slices;  // each from the topmost segment down
    int sliceCount = TerrainSettings::kDefaultSlices;
    float slicesPerUnit = 0.0f;
    float width = TerrainSettings::kDefaultWidth;
    float fallPause = TerrainSettings::kDefaultFallPause;
    float fallAcceleration = TerrainSettings::kDefaultFallAcceleration;

private:
    void generate(cRandom& random);
    void buildSlices(const std::vector<float>& heights);

    int halfSlices() const { return sliceCount / 2; }
    float sliceX(int slice, float fraction) const;
    bool pieceHit(int slice, float fa, float ya, float fb, float yb, float* hitX,
                  float* hitY) const;
    void cutSlice(int slice, float x, float y, float radius);
};
