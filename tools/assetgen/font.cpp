/*
 * Loads a font file into memory, hands it to stb_truetype, and answers glyph measurements in font
 * units or adds glyph coverage to a caller's mask. The constructor does all the reading and
 * parsing, so a constructed object is ready to use. Measuring and drawing then work from the same
 * parsed face, which reads its tables out of the loaded bytes.
 */
#include "font.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace assetgen {

struct TrueTypeFont::Face {
    stbtt_fontinfo info{};
};

namespace {

std::vector<unsigned char> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read font file '" + path + "'");
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::vector<unsigned char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        throw std::runtime_error("cannot read font file '" + path + "'");
    }
    if (bytes.empty()) {
        throw std::runtime_error("font file '" + path + "' is empty");
    }
    return bytes;
}

}  // namespace

// stbtt_fontinfo keeps a pointer into data_ instead of a copy, so the bytes must stay unmoved and
// unchanged for as long as face_ is used.
TrueTypeFont::TrueTypeFont(const std::string& path)
    : data_(readWholeFile(path)), face_(std::make_unique<Face>()) {
    const int offset = stbtt_GetFontOffsetForIndex(data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face_->info, data_.data(), offset)) {
        throw std::runtime_error("font file '" + path + "' is not a TrueType font");
    }
}

// Defined here because unique_ptr needs the complete Face to delete it.
TrueTypeFont::~TrueTypeFont() = default;

float TrueTypeFont::scaleForEm(float pixels) const {
    return stbtt_ScaleForMappingEmToPixels(&face_->info, pixels);
}

GlyphMetrics TrueTypeFont::metrics(int codepoint) const {
    GlyphMetrics m;
    int leftBearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, codepoint, &m.advance, &leftBearing);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // A glyph without an outline, such as the space, skips this block: it keeps its advance but
    // stays marked empty.
    if (stbtt_GetCodepointBox(&face_->info, codepoint, &x0, &y0, &x1, &y1)) {
        m.inkLeft = x0;
        m.inkRight = x1;
        m.inkBottom = y0;
        m.inkTop = y1;
        m.empty = false;
    }
    return m;
}

void TrueTypeFont::drawGlyph(Mask& mask, int codepoint, float originX, float baselineY,
                             float scaleX, float scaleY) const {
    // The rasteriser places glyphs on whole pixels; the fraction is passed as
    // a sub-pixel shift so spacing stays exact.
    const float wholeX = std::floor(originX);
    // floor keeps the shift within 0..1 for negative positions too: -0.25 becomes pixel -1 plus
    // 0.75.
    const float wholeY = std::floor(baselineY);
    const float shiftX = originX - wholeX;
    const float shiftY = baselineY - wholeY;
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    unsigned char* bitmap =
        stbtt_GetCodepointBitmapSubpixel(&face_->info, scaleX, scaleY, shiftX, shiftY, codepoint,
                                         &width, &height, &offsetX, &offsetY);
    if (bitmap == nullptr) {
        return;
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float ink = bitmap[y * width + x] / 255.0f;
            if (ink > 0.0f) {
                const int px = static_cast<int>(wholeX) + offsetX + x;
                // offsetY counts downwards from the baseline, so it is usually negative: baseline
                // 24 with offset -20 starts at row 4.
                const int py = static_cast<int>(wholeY) + offsetY + y;
                // Ink adds up where glyphs overlap and stops at full coverage: 0.7 and 0.6 give 1.
                mask.set(px, py, clamp01(mask.at(px, py) + ink));
            }
        }
    }
    stbtt_FreeBitmap(bitmap, nullptr);
}

}  // namespace assetgen
