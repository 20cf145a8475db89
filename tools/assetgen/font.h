// A TrueType font file read into memory, able to measure glyphs and to
// rasterise them into a mask. The font sheet and the logo use it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

// Horizontal extent of a glyph's ink and its advance, in font units.
struct GlyphMetrics {
    int advance = 0;
    int inkLeft = 0;
    int inkRight = 0;
    int inkTop = 0;     // above the baseline, positive up
    int inkBottom = 0;  // below the baseline is negative
    bool empty = true;
};

class TrueTypeFont {
public:
    // Throws std::runtime_error naming the file when it cannot be read or parsed.
    explicit TrueTypeFont(const std::string& path);
    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // Font units per pixel height so that the em square is `pixels` tall.
    float scaleForEm(float pixels) const;
    GlyphMetrics metrics(int codepoint) const;

    // Blends the glyph's ink into the mask with its origin (pen position on the
    // baseline) at (originX, baselineY); scaleX and scaleY turn font units into
    // pixels, so a glyph can be narrowed or widened.
    void drawGlyph(Mask& mask, int codepoint, float originX, float baselineY, float scaleX,
                   float scaleY) const;

private:
    struct Face;
    std::vector<unsigned char> data_;
    std::unique_ptr<Face> face_;
};

}  // namespace assetgen
