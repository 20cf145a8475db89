// Draws every text of the game from the one bitmap font picture, which holds a
// fixed-width and a proportional variant. Callers set the size, colour and
// switches before they print, and put shadow, variant and angle back after.
#pragma once

#include <array>
#include <cstdarg>

class cScreen;

class cTextWriter {
public:
    // Loads the font picture into the slot; throws eFont when it cannot. On a
    // headless screen nothing is loaded: the widths still measure texts, but
    // nothing may be printed.
    cTextWriter(cScreen* screen, int textureSlot);

    // Text with its left end at x and its bottom at y.
    void print(float x, float y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    // Text centred on x, bottom at y.
    void printCentred(float x, float y, const char* format, ...)
        __attribute__((format(printf, 4, 5)));
    // The width the text takes with the current settings.
    float textWidth(const char* text) const;
    void drawString(float x, float y, const char* text, bool asShadow);

    // How far the pen moves for one character in the current variant.
    float characterAdvance(unsigned char code) const;

    cScreen* screen = nullptr;
    int textureSlot = 0;
    float charWidth = 0.0f;
    float charHeight = 0.0f;
    float advance = 0.0f;
    bool proportional = true;
    bool shadow = false;
    float angle = 0.0f;
    std::array<float, 3> colour{1.0f, 1.0f, 1.0f};

    // Proportional widths of the codes 32..159, in 24ths of the advance.
    static constexpr int kFirstCode = 32;
    static constexpr int kCodeCount = 128;
    std::array<signed char, kCodeCount> glyphWidths{};

private:
    void loadFont();
    // Formats into at most 255 characters, cutting longer texts.
    void printFormatted(float x, float y, bool centred, const char* format, va_list arguments);
};
