// The generated pictures: sizes and alpha for every texture slot, and the
// layouts the game's drawing depends on (the pointer's tip and unused third,
// the font grid, the icon grid, the tiling background).
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/glyphwidths.h"

namespace {

constexpr unsigned char kOpaque = 255;

struct Picture {
    int width = 0;
    int height = 0;
    int fileChannels = 0;
    std::vector<unsigned char> rgba;

    bool loaded() const { return !rgba.empty(); }
    const unsigned char* pixel(int x, int y) const {
        return &rgba[static_cast<std::size_t>((y * width + x) * 4)];
    }
    unsigned char alpha(int x, int y) const { return pixel(x, y)[3]; }
    float luminance(int x, int y) const {
        const unsigned char* p = pixel(x, y);
        return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f;
    }
};

// Rows come out top first, as the picture is viewed.
Picture loadPicture(const std::string& name) {
    const std::string path = std::string(TALLOWMERE_ASSET_DIR) + "/" + name;
    Picture picture;
    unsigned char* pixels =
        stbi_load(path.c_str(), &picture.width, &picture.height, &picture.fileChannels, 4);
    if (pixels != nullptr) {
        picture.rgba.assign(pixels, pixels + picture.width * picture.height * 4);
        stbi_image_free(pixels);
    }
    return picture;
}

struct PictureSize {
    const char* name;
    int width;
    int height;
};

// Every texture slot of the game, with the size the generator paints it at.
const std::array<PictureSize, 12> kPictures = {{
    {"blast.tga", 128, 128},
    {"trail.tga", 32, 64},
    {"exhaust.tga", 64, 64},
    {"fonts.tga", 512, 512},
    {"damage.tga", 128, 64},
    {"smoke.tga", 64, 64},
    {"menuback.tga", 128, 128},
    {"weaponicons.tga", 256, 256},
    {"arrow.tga", 64, 64},
    {"logo.tga", 512, 128},
    {"addbutton.tga", 64, 64},
    {"removebutton.tga", 64, 64},
}};

bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

bool columnIsClear(const Picture& p, int x, int top, int bottom) {
    for (int y = top; y < bottom; ++y) {
        if (p.alpha(x, y) != 0) {
            return false;
        }
    }
    return true;
}

bool rowIsClear(const Picture& p, int y, int left, int right) {
    for (int x = left; x < right; ++x) {
        if (p.alpha(x, y) != 0) {
            return false;
        }
    }
    return true;
}

bool borderIsClear(const Picture& p) {
    return rowIsClear(p, 0, 0, p.width) && rowIsClear(p, p.height - 1, 0, p.width) &&
           columnIsClear(p, 0, 0, p.height) && columnIsClear(p, p.width - 1, 0, p.height);
}

TEST(Pictures, EveryTextureSlotLoadsAtItsSizeWithAnAlphaChannel) {
    for (const PictureSize& expected : kPictures) {
        SCOPED_TRACE(expected.name);
        const Picture picture = loadPicture(expected.name);
        ASSERT_TRUE(picture.loaded()) << stbi_failure_reason();
        EXPECT_EQ(picture.width, expected.width);
        EXPECT_EQ(picture.height, expected.height);
        EXPECT_TRUE(isPowerOfTwo(picture.width) && isPowerOfTwo(picture.height));
        EXPECT_EQ(picture.fileChannels, 4);
    }
}

// ---- The mouse pointer ----

TEST(Pointer, TipIsTheOpaqueTopLeftPixel) {
    const Picture arrow = loadPicture("arrow.tga");
    ASSERT_TRUE(arrow.loaded());
    EXPECT_EQ(arrow.alpha(0, 0), kOpaque);
}

TEST(Pointer, RightThirdThatTheGameNeverDrawsIsTransparent) {
    const Picture arrow = loadPicture("arrow.tga");
    ASSERT_TRUE(arrow.loaded());
    const int firstUnused = static_cast<int>(std::floor(arrow.width * 0.6666f));
    for (int x = firstUnused; x < arrow.width; ++x) {
        EXPECT_TRUE(columnIsClear(arrow, x, 0, arrow.height)) << "column " << x;
    }
}

TEST(Pointer, ArrowHasALightFaceAndADarkOutline) {
    const Picture arrow = loadPicture("arrow.tga");
    ASSERT_TRUE(arrow.loaded());
    int light = 0;
    int dark = 0;
    for (int y = 0; y < arrow.height; ++y) {
        for (int x = 0; x < arrow.width; ++x) {
            if (arrow.alpha(x, y) == kOpaque) {
                (arrow.luminance(x, y) > 0.8f ? light : dark) += 1;
            }
        }
    }
    EXPECT_GT(light, 300);
    EXPECT_GT(dark, 100);
}

// ---- The font grid ----

constexpr int kCell = 32;
constexpr int kFirstCode = 32;
constexpr int kLastCode = 126;
constexpr int kProportionalFirstRow = 8;

struct Cell {
    int left = 0;
    int top = 0;
};

Cell fixedCell(int code) {
    return {(code % 16) * kCell, ((code - kFirstCode) / 16) * kCell};
}
Cell proportionalCell(int code) {
    return {(code % 16) * kCell, (kProportionalFirstRow + (code - kFirstCode) / 16) * kCell};
}

bool cellHasInk(const Picture& font, Cell cell) {
    for (int y = 0; y < kCell; ++y) {
        if (!rowIsClear(font, cell.top + y, cell.left, cell.left + kCell)) {
            return true;
        }
    }
    return false;
}

// Leftmost and rightmost columns of the cell with clearly visible ink.
std::pair<int, int> inkColumns(const Picture& font, Cell cell) {
    constexpr unsigned char kVisible = 128;
    int first = kCell;
    int last = -1;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            if (font.alpha(cell.left + x, cell.top + y) >= kVisible) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST(Font, EveryPrintedCharacterHasInkInBothVariantsAndTheBlankHasNone) {
    const Picture font = loadPicture("fonts.tga");
    ASSERT_TRUE(font.loaded());
    EXPECT_FALSE(cellHasInk(font, fixedCell(' ')));
    EXPECT_FALSE(cellHasInk(font, proportionalCell(' ')));
    for (int code = kFirstCode + 1; code <= kLastCode; ++code) {
        EXPECT_TRUE(cellHasInk(font, fixedCell(code)))
            << "fixed '" << static_cast<char>(code) << "'";
        EXPECT_TRUE(cellHasInk(font, proportionalCell(code)))
            << "proportional '" << static_cast<char>(code) << "'";
    }
}

TEST(Font, InkNeverTouchesACellsTopOrBottomRow) {
    // The writer samples right from the top row's edge and down to the next
    // cell's top row, so both stay clear everywhere in the sheet.
    const Picture font = loadPicture("fonts.tga");
    ASSERT_TRUE(font.loaded());
    for (int row = 0; row < 16; ++row) {
        EXPECT_TRUE(rowIsClear(font, row * kCell, 0, font.width)) << "cell row " << row;
        EXPECT_TRUE(rowIsClear(font, row * kCell + kCell - 1, 0, font.width)) << "cell row " << row;
    }
}

TEST(Font, ProportionalGlyphsStayInTheLeftFourFifthsOfTheirCells) {
    const Picture font = loadPicture("fonts.tga");
    ASSERT_TRUE(font.loaded());
    // The writer draws 0.8 of the cell, 25.6 pixels; column 25 would already
    // be blended into the edge of the quad.
    constexpr int kFirstUnusedColumn = 25;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        const Cell cell = proportionalCell(code);
        for (int x = kFirstUnusedColumn; x < kCell; ++x) {
            EXPECT_TRUE(columnIsClear(font, cell.left + x, cell.top, cell.top + kCell))
                << "'" << static_cast<char>(code) << "' column " << x;
        }
    }
}

TEST(Font, ProportionalTextIsEvenlySpacedAtTheUsualAdvance) {
    // Captions are mostly printed with an advance of about 0.8 of the
    // character width; one pixel of the cell is then 1/32 of the character
    // width and one 24th of a glyph width 32 / 24 x 0.8 pixels. At that
    // spacing no glyph's ink runs into the next one's by more than a pixel,
    // and the gap after it is never wider than a blank.
    const Picture font = loadPicture("fonts.tga");
    ASSERT_TRUE(font.loaded());
    constexpr float kPixelsPerUnit = 32.0f / 24.0f * 0.8f;
    const float blank = kGlyphWidths[0] * kPixelsPerUnit;
    int latestStart = 0;
    for (int code = kFirstCode + 1; code <= kLastCode; ++code) {
        latestStart = std::max(latestStart, inkColumns(font, proportionalCell(code)).first);
    }
    for (int code = kFirstCode + 1; code <= kLastCode; ++code) {
        SCOPED_TRACE(std::string("glyph '") + static_cast<char>(code) + "'");
        const auto [first, last] = inkColumns(font, proportionalCell(code));
        const float penStep = kGlyphWidths[code - kFirstCode] * kPixelsPerUnit;
        // Ink starts at the cell's left edge after a small bearing.
        EXPECT_LE(first, 8);
        EXPECT_LE(static_cast<float>(last + 1), penStep + 1.0f + 1.0f);
        EXPECT_LE(penStep - static_cast<float>(last + 1), blank + static_cast<float>(latestStart));
    }
}

// The letters of the proportional variant as their font draws them: how far
// each moves the pen for how wide its ink is, in the font's own units.
class ProportionalLetters {
public:
    ProportionalLetters() {
        std::ifstream in(std::string(TALLOWMERE_FONT_DIR) + "/DejaVuSans-Bold.ttf",
                         std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const int offset = bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes.data(), 0);
        readable = offset >= 0 && stbtt_InitFont(&info, bytes.data(), offset) != 0;
    }
    bool loaded() const { return readable; }
    // The letter's advance over the width of its ink; where the ink hangs
    // back past the pen (the hooks of J and j), the advance counts from the
    // ink's left edge, as the sheet starts every glyph's ink at one column.
    float advancePerInk(int code) const {
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&info, code, &advance, &bearing);
        int left = 0;
        int bottom = 0;
        int right = 0;
        int top = 0;
        if (!stbtt_GetCodepointBox(&info, code, &left, &bottom, &right, &top) || right <= left) {
            return 0.0f;
        }
        return static_cast<float>(advance - std::min(left, 0)) / static_cast<float>(right - left);
    }

private:
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    bool readable = false;
};

// How wide a glyph's ink is drawn in its cell, known only to within its soft
// edges: at least its inner columns and the coverage of its two edge columns,
// at most every column it touches.
struct DrawnInk {
    int firstColumn = -1;
    float narrowest = 0.0f;
    float widest = 0.0f;
};

DrawnInk drawnInk(const Picture& font, Cell cell) {
    std::array<float, kCell> coverage{};
    int first = -1;
    int last = -1;
    for (int x = 0; x < kCell; ++x) {
        for (int y = 0; y < kCell; ++y) {
            coverage[x] = std::max(coverage[x], font.alpha(cell.left + x, cell.top + y) / 255.0f);
        }
        if (coverage[x] > 0.0f) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    if (first < 0) {
        return {};
    }
    const float inner = static_cast<float>(std::max(last - first - 1, 0));
    const float edges = last > first ? coverage[first] + coverage[last] : coverage[first];
    return {first, inner + edges, static_cast<float>(last - first + 1)};
}

TEST(Font, EveryProportionalGlyphMovesThePenAsFarAsItIsDrawnWide) {
    // The generator stretches or squeezes each letter across to the width the
    // writer spaces it by, within what still looks like the letter and what
    // fits in the cell. Where it could not, the pen would leave a gap after
    // the glyph or run into it. So each glyph's pen step, at the usual
    // advance of 0.8 of the character width, is its drawn ink scaled by the
    // letter's own ratio of advance to ink, the font's own spacing; a width
    // in whole 24ths (1.07 pixels each) is off by at most half of one. And
    // every glyph's ink starts at the same column, so that the space before
    // a letter is the same for all.
    const Picture font = loadPicture("fonts.tga");
    ASSERT_TRUE(font.loaded());
    const ProportionalLetters letters;
    ASSERT_TRUE(letters.loaded()) << "the font the generator drew with, in " << TALLOWMERE_FONT_DIR;
    constexpr float kPixelsPerUnit = 32.0f / 24.0f * 0.8f;
    constexpr float kRounding = kPixelsPerUnit / 2.0f;
    constexpr int kInkStart = 1;
    for (int code = kFirstCode + 1; code <= kLastCode; ++code) {
        SCOPED_TRACE(std::string("glyph '") + static_cast<char>(code) + "'");
        const DrawnInk ink = drawnInk(font, proportionalCell(code));
        EXPECT_EQ(ink.firstColumn, kInkStart);
        const float ratio = letters.advancePerInk(code);
        ASSERT_GT(ratio, 0.0f);
        const float penStep = kGlyphWidths[code - kFirstCode] * kPixelsPerUnit;
        EXPECT_GE(penStep, ink.narrowest * ratio - kRounding) << "the next glyph crowds this one";
        EXPECT_LE(penStep, ink.widest * ratio + kRounding) << "the pen leaves a gap after it";
    }
}

TEST(Font, GlyphsAreWhiteSoTheWritersColourComesThrough) {
    const Picture font = loadPicture("fonts.tga");
    ASSERT_TRUE(font.loaded());
    for (int y = 0; y < font.height; ++y) {
        for (int x = 0; x < font.width; ++x) {
            if (font.alpha(x, y) > 0) {
                const unsigned char* p = font.pixel(x, y);
                ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << x << ", " << y;
            }
        }
    }
}

TEST(Font, LettersOfBothVariantsStandOnOneBaseline) {
    // The lowest ink of letters without descenders is on the same pixel row
    // in every cell, so a line of text does not wobble.
    const Picture font = loadPicture("fonts.tga");
    ASSERT_TRUE(font.loaded());
    auto bottomInkRow = [&](Cell cell) {
        for (int y = kCell - 1; y >= 0; --y) {
            if (!rowIsClear(font, cell.top + y, cell.left, cell.left + kCell)) {
                return y;
            }
        }
        return -1;
    };
    const int baseline = bottomInkRow(proportionalCell('H'));
    for (char letter : std::string("ABEFHIKLMNRTVWXYZ1247hiklmnrvwxz")) {
        EXPECT_EQ(bottomInkRow(fixedCell(letter)), baseline) << "fixed '" << letter << "'";
        EXPECT_EQ(bottomInkRow(proportionalCell(letter)), baseline)
            << "proportional '" << letter << "'";
    }
}

// ---- The weapon icons ----

TEST(WeaponIcons, OnlyTheFiveWeaponCellsHoldIconsEachClearOfItsCellEdge) {
    const Picture icons = loadPicture("weaponicons.tga");
    ASSERT_TRUE(icons.loaded());
    constexpr int kIconCell = 64;
    const std::array<int, 5> kUsedCells = {0, 1, 2, 4,
                                           10};  // shell, nuke, machine gun, MIRV, missile
    for (int cell = 0; cell < 16; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        const int left = (cell % 4) * kIconCell;
        const int top = (cell / 4) * kIconCell;
        int inked = 0;
        for (int y = top; y < top + kIconCell; ++y) {
            for (int x = left; x < left + kIconCell; ++x) {
                inked += icons.alpha(x, y) > 0 ? 1 : 0;
            }
        }
        const bool used = std::find(kUsedCells.begin(), kUsedCells.end(), cell) != kUsedCells.end();
        if (!used) {
            EXPECT_EQ(inked, 0);
            continue;
        }
        // A bold icon that covers a good part of its cell, with a clear rim so
        // that filtering never pulls in a neighbour.
        EXPECT_GT(inked, kIconCell * kIconCell / 8);
        EXPECT_TRUE(rowIsClear(icons, top, left, left + kIconCell));
        EXPECT_TRUE(rowIsClear(icons, top + kIconCell - 1, left, left + kIconCell));
        EXPECT_TRUE(columnIsClear(icons, left, top, top + kIconCell));
        EXPECT_TRUE(columnIsClear(icons, left + kIconCell - 1, top, top + kIconCell));
    }
}

// ---- The menu background ----

float meanEdgeStep(const Picture& p, bool acrossColumns, int from, int to) {
    float sum = 0.0f;
    const int count = acrossColumns ? p.height : p.width;
    for (int i = 0; i < count; ++i) {
        sum += acrossColumns ? std::fabs(p.luminance(from, i) - p.luminance(to, i))
                             : std::fabs(p.luminance(i, from) - p.luminance(i, to));
    }
    return sum / static_cast<float>(count);
}

float meanInnerStep(const Picture& p, bool acrossColumns) {
    const int count = acrossColumns ? p.width : p.height;
    float sum = 0.0f;
    for (int i = 0; i + 1 < count; ++i) {
        sum += meanEdgeStep(p, acrossColumns, i, i + 1);
    }
    return sum / static_cast<float>(count - 1);
}

TEST(MenuBackground, TileContinuesAcrossItsEdgesWithoutASeam) {
    const Picture tile = loadPicture("menuback.tga");
    ASSERT_TRUE(tile.loaded());
    // Stepping from the last column back to the first is no bigger a change
    // than stepping between two neighbouring columns inside the tile.
    EXPECT_LE(meanEdgeStep(tile, true, tile.width - 1, 0), 2.0f * meanInnerStep(tile, true));
    EXPECT_LE(meanEdgeStep(tile, false, tile.height - 1, 0), 2.0f * meanInnerStep(tile, false));
}

TEST(MenuBackground, IsAnOpaqueMidToLightGreyPattern) {
    const Picture tile = loadPicture("menuback.tga");
    ASSERT_TRUE(tile.loaded());
    float sum = 0.0f;
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int y = 0; y < tile.height; ++y) {
        for (int x = 0; x < tile.width; ++x) {
            ASSERT_EQ(tile.alpha(x, y), kOpaque);
            const unsigned char* p = tile.pixel(x, y);
            // Neutral, so the menus' blue tint decides the colour.
            EXPECT_LE(std::abs(p[0] - p[2]), 12);
            const float l = tile.luminance(x, y);
            sum += l;
            lowest = std::min(lowest, l);
            highest = std::max(highest, l);
        }
    }
    const float mean = sum / static_cast<float>(tile.width * tile.height);
    EXPECT_GT(mean, 0.45f);
    EXPECT_LT(mean, 0.8f);
    EXPECT_GT(highest - lowest, 0.1f);  // a pattern, not a flat fill
}

// ---- The other pictures ----

TEST(Damage, IsAnOpaqueLightPlateThatTheTankColourTints) {
    const Picture damage = loadPicture("damage.tga");
    ASSERT_TRUE(damage.loaded());
    float sum = 0.0f;
    float darkest = 1.0f;
    for (int y = 0; y < damage.height; ++y) {
        for (int x = 0; x < damage.width; ++x) {
            ASSERT_EQ(damage.alpha(x, y), kOpaque);
            sum += damage.luminance(x, y);
            darkest = std::min(darkest, damage.luminance(x, y));
        }
    }
    EXPECT_GT(sum / static_cast<float>(damage.width * damage.height), 0.65f);
    EXPECT_LT(darkest, 0.2f);  // scorch marks and holes
}

TEST(Effects, FadeToFullTransparencyBeforeTheirEdges) {
    // The game draws them as plain quads; any ink on the border would show
    // the quad's outline.
    for (const char* name : {"blast.tga", "trail.tga", "exhaust.tga", "smoke.tga", "addbutton.tga",
                             "removebutton.tga"}) {
        SCOPED_TRACE(name);
        const Picture picture = loadPicture(name);
        ASSERT_TRUE(picture.loaded());
        EXPECT_TRUE(borderIsClear(picture));
        EXPECT_GT(picture.alpha(picture.width / 2, picture.height / 2), 100);
    }
}

TEST(Buttons, AddIsGreenAndRemoveIsRed) {
    const Picture add = loadPicture("addbutton.tga");
    const Picture remove = loadPicture("removebutton.tga");
    ASSERT_TRUE(add.loaded() && remove.loaded());
    // Sample the badge beside its symbol.
    const unsigned char* green = add.pixel(16, 16);
    const unsigned char* red = remove.pixel(32, 12);
    EXPECT_GT(green[1], green[0] + 60);
    EXPECT_GT(red[0], red[1] + 60);
}

TEST(Logo, TitleStandsOnATransparentBackground) {
    const Picture logo = loadPicture("logo.tga");
    ASSERT_TRUE(logo.loaded());
    EXPECT_TRUE(borderIsClear(logo));
    int opaque = 0;
    for (int y = 0; y < logo.height; ++y) {
        for (int x = 0; x < logo.width; ++x) {
            opaque += logo.alpha(x, y) == kOpaque ? 1 : 0;
        }
    }
    EXPECT_GT(opaque, logo.width * logo.height / 5);
}

}  // namespace
