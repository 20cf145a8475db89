#include "fontsheet.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "font.h"

namespace assetgen {

namespace {

constexpr int kSheetSize = 512;
constexpr int kCellSize = 32;
constexpr int kCellsPerRow = 16;
constexpr int kFirstCode = 32;
constexpr int kLastPrintedCode = 126;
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
constexpr float kPixelsPerWidthUnit = kCellSize / 24.0f * kTypicalAdvanceRatio;
// Glyphs are narrowed or widened to their table width, within these limits so
// that no letter looks squashed or bloated.
constexpr float kNarrowest = 0.75f;
constexpr float kWidest = 1.3f;

// Widths of the proportional glyphs in 24ths of the writer's advance, codes 32
// to 126; the text writer spaces its pen with the same table.
constexpr std::array<int, kLastPrintedCode - kFirstCode + 1> kGlyphWidths = {
    9,  9,  14, 18, 18, 27, 24, 8,  11, 11, 15, 18, 9,  9,  9,  8,   // blank to /
    18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 9,  9,  18, 18, 18, 17,  // 0 to ?
    20, 21, 21, 21, 21, 20, 18, 22, 22, 11, 18, 22, 18, 25, 22, 22,  // @ to O
    20, 22, 21, 20, 20, 22, 21, 27, 21, 21, 20, 11, 8,  11, 18, 14,  // P to _
    9,  18, 18, 18, 18, 18, 11, 18, 18, 9,  9,  18, 9,  27, 18, 18,  // ` to o
    18, 18, 14, 17, 13, 18, 17, 25, 18, 17, 15, 11, 8,  11, 18,      // p to ~
};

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

// Horizontal scale that makes the glyph's advance box as wide as its table
// width, without letting its ink pass the drawn part of the cell.
float proportionalScale(const GlyphMetrics& m, float scale, float targetAdvance) {
    float horizontal = std::clamp(targetAdvance / (m.advance * scale), kNarrowest, kWidest);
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
    const float spare = targetAdvance - m.advance * scale * horizontal;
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
