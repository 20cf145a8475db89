// Pictures whose files are damaged: a file that ends before the pixels its
// header promises, or a picture larger than the graphics driver's textures
// can be, is refused before its pixels take memory, and the screen reports
// the file by name. Built from the game's own generated pictures.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "gamefixture.h"
#include "platform/picture.h"
#include "support/notplainfiles.h"
#include "support/scratchfolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kAnySize = 1 << 16;

Bytes readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

Bytes shippedPicture(const char* name) {
    return readBytes(std::filesystem::path(TALLOWMERE_DATA_DIR) / name);
}

void setLittle16(Bytes& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<unsigned char>(value & 0xff);
    bytes[at + 1] = static_cast<unsigned char>(value >> 8);
}

// A 2 x 2 true-colour picture of 24 bits packed in runs: one run of four red
// pixels, held in one packet byte and three of colour.
Bytes runLengthPicture() {
    return Bytes{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0, 0x83, 0x00, 0x00, 0xff};
}

// A true-colour picture of 24 bits in as few runs as cover it: a packet byte
// and one colour for every 128 pixels, so even a long side stays a small file.
Bytes runLengthPicture(unsigned width, unsigned height) {
    constexpr unsigned kLongestRun = 128;
    Bytes bytes{0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24, 0};
    setLittle16(bytes, 12, width);
    setLittle16(bytes, 14, height);
    for (unsigned long left = static_cast<unsigned long>(width) * height; left > 0;) {
        const unsigned run = left < kLongestRun ? static_cast<unsigned>(left) : kLongestRun;
        bytes.insert(bytes.end(), {static_cast<unsigned char>(0x80 | (run - 1)), 0x00, 0x00, 0xff});
        left -= run;
    }
    return bytes;
}

struct Damage {
    const char* name;
    std::function<Bytes()> make;
    bool loads;
};

TEST(DamagedPicture, APictureIsRefusedWhenItsFileHoldsFewerPixelsThanItsHeaderPromises) {
    const Damage cases[] = {
        {"the whole picture", [] { return shippedPicture("blast.tga"); }, true},
        {"one byte short",
         [] {
             Bytes b = shippedPicture("blast.tga");
             b.pop_back();
             return b;
         },
         false},
        {"the header alone",
         [] {
             Bytes b = shippedPicture("blast.tga");
             b.resize(18);
             return b;
         },
         false},
        {"twice as tall as its pixels",
         [] {
             Bytes b = shippedPicture("blast.tga");
             setLittle16(b, 14, 2 * (b[14] | b[15] << 8));
             return b;
         },
         false},
        {"23170 x 23170 over a few pixels",
         [] {
             Bytes b = shippedPicture("blast.tga");
             setLittle16(b, 12, 23170);
             setLittle16(b, 14, 23170);
             return b;
         },
         false},
        {"an id field running past the end",
         [] {
             Bytes b = shippedPicture("arrow.tga");
             b[0] = 255;
             b.resize(18 + 100);
             return b;
         },
         false},
        {"a colour map running past the end",
         [] {
             Bytes b(18, 0);
             b[1] = 1;
             b[2] = 1;
             setLittle16(b, 5, 256);
             b[7] = 24;
             setLittle16(b, 12, 1);
             setLittle16(b, 14, 1);
             b[16] = 8;
             b.resize(18 + 100);
             return b;
         },
         false},
        {"runs covering every pixel", [] { return runLengthPicture(); }, true},
        {"runs cut off in their last colour",
         [] {
             Bytes b = runLengthPicture();
             b.pop_back();
             return b;
         },
         false},
        {"runs covering too few pixels",
         [] {
             Bytes b = runLengthPicture();
             b[18] = 0x82;
             return b;
         },
         false},
        {"nothing at all", [] { return Bytes{}; }, false},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        const Bytes bytes = damage.make();
        cPicture picture;
        EXPECT_EQ(picture.decode(bytes.data(), bytes.size(), kAnySize), damage.loads);
        EXPECT_EQ(picture.pixels() != nullptr, damage.loads);
    }
}

TEST(DamagedPicture, ARunLengthPictureDecodesBottomRowFirst) {
    const Bytes bytes = runLengthPicture();
    cPicture picture;
    ASSERT_TRUE(picture.decode(bytes.data(), bytes.size(), kAnySize));
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 2);
    EXPECT_EQ(picture.channels, 3);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picture.pixels()[3 * i], 0xff);
        EXPECT_EQ(picture.pixels()[3 * i + 1], 0x00);
    }
}

TEST(DamagedPicture, APictureLargerThanTheLargestTextureIsRefused) {
    const Bytes bytes = shippedPicture("blast.tga");
    const int side = bytes[12] | bytes[13] << 8;
    struct Limit {
        int largestSide;
        bool loads;
    };
    const Limit limits[] = {{side, true}, {side + 1, true}, {side - 1, false}, {0, false}};
    for (const Limit& limit : limits) {
        SCOPED_TRACE(limit.largestSide);
        cPicture picture;
        EXPECT_EQ(picture.decode(bytes.data(), bytes.size(), limit.largestSide), limit.loads);
    }
}

// The decoder could read these whole pictures, but the game's pictures are
// all TGA files and nothing else is given to it.
TEST(DamagedPicture, APictureOfAnotherKindThanTgaIsRefusedEvenWhenWhole) {
    // 1 x 1, one red pixel each: a bitmap's two headers and its padded row,
    // and a portable pixmap's text header and its three bytes.
    Bytes bitmap(58, 0);
    const unsigned char bitmapHeader[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40,
                                          0,   0,   0,  1, 0, 0, 0, 1, 0, 0, 0,  1, 0, 24};
    std::copy(std::begin(bitmapHeader), std::end(bitmapHeader), bitmap.begin());
    bitmap[56] = 0xff;
    const char pixmap[] = "P6\n1 1\n255\n\xff\x00\x00";
    const Damage cases[] = {
        {"a bitmap", [&] { return bitmap; }, false},
        {"a portable pixmap", [&] { return Bytes(pixmap, pixmap + sizeof pixmap - 1); }, false},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        const Bytes bytes = damage.make();
        cPicture picture;
        EXPECT_EQ(picture.decode(bytes.data(), bytes.size(), kAnySize), damage.loads);
        EXPECT_EQ(picture.pixels(), nullptr);
    }
}

// No picture of the game needs a side longer than 4096 pixels, whatever the
// driver allows: a longer one is refused before its pixels take memory, even
// when its runs cover them all (16384 x 16384 in 8 MB of runs would take a
// gigabyte once unpacked).
TEST(DamagedPicture, APictureWithASideLongerThan4096IsRefused) {
    struct Size {
        unsigned width;
        unsigned height;
        bool loads;
    };
    const Size sizes[] = {{4096, 1, true},
                          {1, 4096, true},
                          {4097, 1, false},
                          {1, 4097, false},
                          {16384, 16384, false}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height));
        const Bytes bytes = runLengthPicture(size.width, size.height);
        cPicture picture;
        EXPECT_EQ(picture.decode(bytes.data(), bytes.size(), kAnySize), size.loads);
    }
}

TEST(DamagedPicture, AFileThatIsNotThereOrNotAPlainFileIsRefused) {
    const Watchdog watchdog;
    cPicture picture;
    EXPECT_FALSE(picture.load("no-such-folder/no-such-picture.tga", kAnySize));
    const ScratchFolder scratch("tallowmere-pictures");
    for (const NotPlainFile& notPlain : kNotPlainFiles) {
        SCOPED_TRACE(notPlain.what);
        const std::filesystem::path path = scratch.path / "blast.tga";
        makeNotPlainFile(notPlain.kind, path);
        EXPECT_FALSE(picture.load(path.string(), kAnySize));
        EXPECT_EQ(picture.pixels(), nullptr);
    }
}

// The driver's own limit: one pixel wider than it allows is refused by name,
// as is a file cut short.
TEST_F(WindowedGameTest, TheScreenRefusesADamagedOrTooLargePictureByName) {
    startGame();
    GLint largestSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestSide);
    ASSERT_GT(largestSide, 0);
    ASSERT_LT(largestSide, 0xffff);

    Bytes tooWide = shippedPicture("blast.tga");
    setLittle16(tooWide, 12, static_cast<unsigned>(largestSide) + 1);
    Bytes cutShort = shippedPicture("blast.tga");
    cutShort.resize(cutShort.size() / 2);
    struct File {
        const char* name;
        const Bytes& bytes;
    };
    const File files[] = {{"toowide.tga", tooWide}, {"cutshort.tga", cutShort}};
    for (const File& file : files) {
        SCOPED_TRACE(file.name);
        const std::string path = (folder / file.name).string();
        {
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(file.bytes.data()),
                      static_cast<std::streamsize>(file.bytes.size()));
        }
        testing::internal::CaptureStderr();
        EXPECT_FALSE(game->screen.loadTexture(path.c_str(), 0));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "ERROR: Failed to load file '" + path + "'\n");
    }
}

// A folder or a FIFO in a picture's place is named like any damaged picture,
// never left to end the game without a word.
TEST_F(WindowedGameTest, TheScreenRefusesWhatIsNotAPlainFileByName) {
    startGame();
    const Watchdog watchdog;
    for (const NotPlainFile& notPlain : kNotPlainFiles) {
        SCOPED_TRACE(notPlain.what);
        const std::string path = (folder / "notplain.tga").string();
        makeNotPlainFile(notPlain.kind, path);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(game->screen.loadTexture(path.c_str(), 0));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "ERROR: Failed to load file '" + path + "'\n");
    }
}

}  // namespace
