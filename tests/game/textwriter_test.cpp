// Text widths in both font variants, measured by the game's own writer.
#include "platform/textwriter.h"

#include <gtest/gtest.h>

#include "gamefixture.h"

namespace {

TEST_F(GameTest, ProportionalWidthsFollowTheGlyphTable) {
    startGame();
    cTextWriter& writer = *game->writer;
    writer.proportional = true;
    writer.charWidth = writer.charHeight = 0.6f;
    writer.advance = 0.5f;
    EXPECT_FLOAT_EQ(writer.textWidth("A"), 0.4375f);
    // W is as wide as the most its cell can draw of it, 23 24ths.
    EXPECT_FLOAT_EQ(writer.textWidth("W"), 0.47916667f);
    EXPECT_FLOAT_EQ(writer.textWidth("i"), 0.1875f);
    EXPECT_FLOAT_EQ(writer.textWidth("AW"), 0.9166667f);
    // J takes its own narrow width: no gap is left before or after it.
    EXPECT_FLOAT_EQ(writer.textWidth("J"), 0.3125f);
    EXPECT_FLOAT_EQ(writer.textWidth(""), 0.0f);
}

TEST_F(GameTest, FixedWidthIsAdvancesPlusOneCharacter) {
    startGame();
    cTextWriter& writer = *game->writer;
    writer.proportional = false;
    writer.charWidth = writer.charHeight = 0.4f;
    writer.advance = 0.35f;
    EXPECT_FLOAT_EQ(writer.textWidth("Tanks"), 1.8f);
    EXPECT_FLOAT_EQ(writer.textWidth("T"), 0.4f);
    writer.proportional = true;
}

TEST_F(GameTest, CharactersOutsideTheFontTakeNoRoom) {
    startGame();
    cTextWriter& writer = *game->writer;
    writer.advance = 0.5f;
    EXPECT_FLOAT_EQ(writer.textWidth("A\x01\xff"), 0.4375f);
}

}  // namespace
