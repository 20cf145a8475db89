// One trapezoid of ground inside a slice of the terrain, and the colour of
// its corners. Plain records: the terrain stores them by value in its slices
// and tests build them by hand.
#pragma once

struct TerrainColour {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;

    // Exact, component by component: a tail of one colour is told from a
    // shaded one this way when it lands.
    friend bool operator==(const TerrainColour&, const TerrainColour&) = default;
};

struct TerrainSegment {
    // Heights of the top and bottom at the slice's left and right edges; in
    // between, the top and the bottom are straight lines.
    float topLeft = 0.0f;
    float topRight = 0.0f;
    float bottomLeft = 0.0f;
    float bottomRight = 0.0f;

    TerrainColour colourTopLeft;
    TerrainColour colourTopRight;
    TerrainColour colourBottomLeft;
    TerrainColour colourBottomRight;

    // Glued to the next segment of the slice (the one below) and moving with it.
    bool joinedBelow = false;

    // Only read on a chain's head: the whole chain is loose (waiting or
    // falling), how long it still hangs, and how fast it falls.
    bool falling = false;
    float fallDelay = 0.0f;
    float fallSpeed = 0.0f;
};
