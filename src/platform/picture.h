// A picture read from its file into memory, ready for the graphics driver:
// the screen loads every texture through it, and tests and the fuzz target
// load pictures with it without a window. Damaged files are refused before
// any pixels are allocated.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class cPicture {
public:
    // No picture of the game comes near this; a larger one is refused before
    // its pixels take memory, whatever the graphics driver would allow.
    static constexpr int kLargestSide = 4096;

    // Reads and decodes the TGA file, bottom row first; false (holding
    // nothing) when it is not a plain file or cannot be read, is no TGA
    // picture, its header promises more pixels than the file holds, either
    // side is longer than largestSide or kLargestSide, or it does not decode.
    bool load(const std::string& path, int largestSide);
    // The same for a file already in memory.
    bool decode(const unsigned char* bytes, std::size_t size, int largestSide);

    // Whether a TGA file's pixel data holds every pixel its header promises;
    // true for any other kind of file, which its decoder checks itself.
    static bool holdsAllPixels(const unsigned char* bytes, std::size_t size);

    int width = 0;
    int height = 0;
    int channels = 0;  // 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
    const unsigned char* pixels() const { return data.get(); }

private:
    struct FreePixels {
        void operator()(unsigned char* pixels) const;
    };
    std::unique_ptr<unsigned char, FreePixels> data;
};
