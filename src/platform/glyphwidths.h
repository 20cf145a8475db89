// How wide each glyph of the proportional font is, in 24ths of the text
// writer's advance, for the codes 32 (the blank) to 126 (the tilde). The
// writer moves its pen by these widths and the picture generator draws every
// glyph to fill its own, so the two always agree; the font picture's tests
// hold them to the glyphs as drawn.
#pragma once

#include <array>

inline constexpr int kFirstGlyphCode = 32;
inline constexpr int kLastGlyphCode = 126;
// A width of this many moves the pen by exactly one advance.
inline constexpr int kGlyphWidthUnits = 24;

// Each width is what the glyph takes as drawn, to the nearest 24th. A glyph
// may be drawn a little narrower or wider than its letter's own shape to
// reach a round width, but no further than still looks like the letter (J
// stays narrow, the braces and the backquote wide) and never past the drawn
// part of its cell (W, %, m and w).
// clang-format off
inline constexpr std::array<signed char, kLastGlyphCode - kFirstGlyphCode + 1> kGlyphWidths = {
    9,  9,  14, 18, 18, 24, 24, 8,  11, 11, 15, 18, 9,  9,  9,  8,   // blank ! " # $ % & ' ( ) * + , - . /
    18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 9,  9,  18, 18, 18, 17,  // 0-9 : ; < = > ?
    20, 21, 21, 21, 21, 20, 18, 22, 22, 11, 15, 22, 18, 25, 22, 22,  // @ A-O
    20, 22, 21, 20, 20, 22, 21, 23, 21, 21, 20, 11, 8,  11, 18, 14,  // P-Z [ \ ] ^ _
    10, 18, 18, 18, 18, 18, 11, 18, 18, 9,  9,  18, 9,  26, 18, 18,  // ` a-o
    18, 18, 14, 17, 13, 18, 17, 24, 18, 17, 15, 14, 8,  14, 18,      // p-z { | } ~
};
// clang-format on
