/*
 * Turns formatted text into textured quads with immediate-mode OpenGL. Both print calls format
 * into a fixed buffer, and the centred one moves x left by half the measured width before one or
 * two drawing passes. Measuring and drawing share the same advance rule, so proportional text is
 * centred by the distance its pen really travels. Size, colour, angle and variant are read from
 * the members at each call.
 */
#include "platform/textwriter.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/failures.h"
#include "platform/filelocations.h"
#include "platform/glyphwidths.h"
#include "platform/screen.h"

namespace {

constexpr int kTextSize = 256;  // 255 characters and the closing zero
constexpr float kTextDepth = -7.0f;
constexpr float kShadowAlpha = 0.4f;
constexpr float kCellSize = 0.0625f;  // one of 16 cells across and down the picture
constexpr const char* kFontName = "fonts.tga";

bool isDrawable(unsigned char code) {
    return code >= cTextWriter::kFirstCode &&
           code < cTextWriter::kFirstCode + cTextWriter::kCodeCount;
}

}  // namespace

cTextWriter::cTextWriter(cScreen* screen, int textureSlot)
    : screen(screen), textureSlot(textureSlot) {
    if (!screen->isHeadless()) {
        loadFont();
    }
    static_assert(kFirstGlyphCode == kFirstCode && kGlyphWidths.size() <= kCodeCount,
                  "the glyph table starts at the writer's first code and fits its widths");
    // Codes past the end of the table keep the zero width their array was initialised with.
    std::copy(kGlyphWidths.begin(), kGlyphWidths.end(), glyphWidths.begin());
}

void cTextWriter::loadFont() {
    const std::string fontPath = cFileLocations::ofThisProgram().dataFile(kFontName);
    if (!screen->loadTexture(fontPath.c_str(), textureSlot)) {
        throw eFont{};
    }
}

void cTextWriter::print(float x, float y, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    printFormatted(x, y, false, format, arguments);
    va_end(arguments);
}

void cTextWriter::printCentred(float x, float y, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    printFormatted(x, y, true, format, arguments);
    va_end(arguments);
}

void cTextWriter::printFormatted(float x, float y, bool centred, const char* format,
                                 va_list arguments) {
    char text[kTextSize] = {};
    std::vsnprintf(text, sizeof text, format, arguments);
    if (centred) {
        x -= textWidth(text) / 2.0f;
    }
    if (shadow) {
        // The shadow goes first because depth testing is off while drawing, so the later pass
        // covers it. A charWidth of 0.8 shifts it 0.1 to the left, whatever the text's angle.
        drawString(x - charWidth / 8.0f, y - charHeight / 8.0f, text, true);
    }
    drawString(x, y, text, false);
}

float cTextWriter::characterAdvance(unsigned char code) const {
    if (!proportional) {
        return advance;
    }
    // The range check must come before the lookup, since a code below 32 would give a negative
    // index. A width of 12 moves the pen half an advance.
    return isDrawable(code) ? advance * glyphWidths[code - kFirstCode] / kGlyphWidthUnits : 0.0f;
}

float cTextWriter::textWidth(const char* text) const {
    const size_t length = std::strlen(text);
    if (!proportional) {
        // The last character counts with its full quad, so three characters take two advances plus
        // charWidth. Zero is handled apart because the unsigned length - 1 would wrap.
        return length == 0 ? 0.0f : (length - 1) * advance + charWidth;
    }
    float width = 0.0f;
    for (size_t i = 0; i < length; ++i) {
        width += characterAdvance(static_cast<unsigned char>(text[i]));
    }
    return width;
}

void cTextWriter::drawString(float x, float y, const char* text, bool asShadow) {
    glLoadIdentity();
    glTranslatef(x, y, kTextDepth);
    // Rotating after the translation turns the text about its own lower left corner.
    glRotatef(angle, 0.0f, 0.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBindTexture(GL_TEXTURE_2D, screen->textureIds.at(textureSlot));
    if (asShadow) {
        glColor4f(0.0f, 0.0f, 0.0f, kShadowAlpha);
    } else {
        glColor4f(colour[0], colour[1], colour[2], 1.0f);
    }

    // The half a pixel or so below each row edge keeps the linear filter off
    // the bottom pixels of the row above.
    const float rowOffset = proportional ? 0.501f : 0.001f;
    // Drawing 0.05 of a 0.0625 cell is four fifths of it, matching the 0.8 in quadWidth, so glyphs
    // are not stretched.
    const float cellDrawn = proportional ? 0.05f : kCellSize;
    const float quadWidth = proportional ? 0.8f * charWidth : charWidth;
    float pen = 0.0f;
    glBegin(GL_QUADS);
    for (const char* c = text; *c != '\0'; ++c) {
        const unsigned char code = static_cast<unsigned char>(*c);
        if (!isDrawable(code)) {
            continue;
        }
        const float u = (code % 16) * kCellSize;
        const int row = (code - kFirstCode) / 16;
        // Rows count down from the picture's top while the texture coordinate grows upwards.
        // Proportional 'A', code 65, has column 1 and row 2, so u is 0.0625 and top is 1 - 0.125 -
        // 0.501 = 0.374.
        const float top = 1.0f - row * kCellSize - rowOffset;
        const float bottom = top - kCellSize;
        glTexCoord2f(u, bottom);
        glVertex2f(pen, 0.0f);
        glTexCoord2f(u + cellDrawn, bottom);
        glVertex2f(pen + quadWidth, 0.0f);
        glTexCoord2f(u + cellDrawn, top);
        glVertex2f(pen + quadWidth, charHeight);
        glTexCoord2f(u, top);
        glVertex2f(pen, charHeight);
        pen += characterAdvance(code);
    }
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}
