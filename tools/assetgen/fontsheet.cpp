#include "fontsheet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "font.h"
#include "platform/glyphwidths.h"

namespace assetgen {

namespace {

constexpr int kSheetSize = 512;
constexpr int kCellSize = 32;
constexpr int kCellsPerRow = 16;
constexpr int kFirstCode = kFirstGlyphCode;
constexpr int kLastPrintedCode = kLastGlyphCode;
constexpr int kProportionalFirstRow = 8;

// Both variants share one em size and one baseline (pixels from a cell's top),
// chosen so that the highest mark of either font (the backquote) and the
// lowest (the underscore) stay between the cell's clear top and bottom rows.
constexpr float kEmPixels = 28.0f;
constexpr float kBaseline = 24.0f;

// The writer draws a proportional glyph from the left 0.8 of its cell.
constexpr float kProportionalWidth = kCellSize * 0.8f;
// Ink stops this far short of that edge, so linear filtering never reaches
// the unused part of the cell.
constexpr float kProportionalInkLimit = kProportionalWidth - 1.0f;
// Every proportional glyph's ink starts this far into its cell.
constexpr float kLeftBearing = 1.0f;
// The writer moves its pen by advance x width / 24 while the quad it draws is
// 0.8 x charWidth wide for 25.6 pixels, so one pixel of the cell is
// charWidth / 32 in the world, the same as vertically. Most captions use an
// advance of about 0.8 of the character width, which makes one 24th of the
// advance this many pixels of the cell.
constexpr float kTypicalAdvanceRatio = 0.8f;
constexpr float kPixelsPerWidthUnit =
    kCellSize / static_cast<float>(kGlyphWidthUnits) * kTypicalAdvanceRatio;
// Glyphs are narrowed or widened to their table width, within these limits so
// that no letter looks squashed or bloated.
constexpr float kNarrowest = 0.75f;
constexpr float kWidest = 1.3f;

struct CellOrigin {
    int x = 0;
    int y = 0;
};

CellOrigin cellOf(int code, int firstRow) {
    return {(code % kCellsPerRow) * kCellSize,
            (firstRow + (code - kFirstCode) / kCellsPerRow) * kCellSize};
}

void drawFixedGlyph(Mask& sheet, const TrueTypeFont& font, int code) {
    const GlyphMetrics m = font.metrics(code);
    if (m.empty) {
        return;
    }
    const float scale = font.scaleForEm(kEmPixels);
    const CellOrigin cell = cellOf(code, 0);
    // Centring the ink (not the advance box) keeps single letters, printed
    // one by one around the winner's circle, evenly placed.
    const float inkCentre = (m.inkLeft + m.inkRight) * 0.5f * scale;
    font.drawGlyph(sheet, code, cell.x + kCellSize * 0.5f - inkCentre, cell.y + kBaseline, scale,
                   scale);
}

// The width a letter takes in a line, in font units: its advance, and where
// its ink hangs back past the pen (the hooks of J and j), that part too, since
// every glyph's ink starts at the same column of its cell.
int spacedWidth(const GlyphMetrics& m) {
    return m.advance - std::min(m.inkLeft, 0);
}

// Horizontal scale that makes the glyph's spaced width as wide as its table
// width, without letting its ink pass the drawn part of the cell.
float proportionalScale(const GlyphMetrics& m, float scale, float targetAdvance) {
    float horizontal = std::clamp(targetAdvance / (spacedWidth(m) * scale), kNarrowest, kWidest);
    const float inkWidth = (m.inkRight - m.inkLeft) * scale;
    if (kLeftBearing + inkWidth * horizontal > kProportionalInkLimit) {
        horizontal = (kProportionalInkLimit - kLeftBearing) / inkWidth;
    }
    return horizontal;
}

void drawProportionalGlyph(Mask& sheet, const TrueTypeFont& font, int code) {
    const GlyphMetrics m = font.metrics(code);
    if (m.empty) {
        return;
    }
    const float scale = font.scaleForEm(kEmPixels);
    const float targetAdvance = kGlyphWidths[code - kFirstCode] * kPixelsPerWidthUnit;
    const float horizontal = proportionalScale(m, scale, targetAdvance);
    // A glyph that could not be widened enough sits in the middle of its
    // space, so the gaps on either side of it stay alike; never past the
    // drawn part of the cell.
    const float inkRight = kLeftBearing + (m.inkRight - m.inkLeft) * scale * horizontal;
    const float spare = targetAdvance - spacedWidth(m) * scale * horizontal;
    const float inkStart =
        kLeftBearing + std::clamp(spare * 0.5f, 0.0f, kProportionalInkLimit - inkRight);
    const CellOrigin cell = cellOf(code, kProportionalFirstRow);
    const float originX = cell.x + inkStart - m.inkLeft * scale * horizontal;
    font.drawGlyph(sheet, code, originX, cell.y + kBaseline, scale * horizontal, scale);
}

}  // namespace

Canvas makeFontSheet(const std::string& fontFolder) {
    const TrueTypeFont fixedFont(fontFolder + "/DejaVuSansMono-Bold.ttf");
    const TrueTypeFont proportionalFont(fontFolder + "/DejaVuSans-Bold.ttf");
    Mask ink(kSheetSize, kSheetSize);
    for (int code = kFirstCode + 1; code <= kLastPrintedCode; ++code) {
        drawFixedGlyph(ink, fixedFont, code);
        drawProportionalGlyph(ink, proportionalFont, code);
    }
    // White everywhere, so the writer's colour comes through unchanged and the
    // filtered edges of glyphs are not darkened.
    Canvas sheet(kSheetSize, kSheetSize);
    for (int y = 0; y < kSheetSize; ++y) {
        for (int x = 0; x < kSheetSize; ++x) {
            sheet.setPixel(x, y, {1.0f, 1.0f, 1.0f, ink.at(x, y)});
        }
    }
    return sheet;
}

}  // namespace assetgen
