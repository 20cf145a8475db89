// Reading the files the game loads: only plain files, and only up to the
// size their kind can have; anything else is read as no file, so the settings
// keep every default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/inifile.h"
#include "platform/regularfile.h"
#include "support/notplainfiles.h"
#include "support/scratchfolder.h"

namespace {

constexpr std::size_t kLongestSettingsFile = 1 << 20;

class ReadFiles : public ::testing::Test {
protected:
    std::filesystem::path writeText(const char* name, const std::string& text) const {
        const std::filesystem::path file = folder / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    ScratchFolder scratch{"tallowmere-readfiles"};
    std::filesystem::path folder = scratch.path;
};

TEST_F(ReadFiles, APlainFileIsReadWholeUpToItsLargestSize) {
    const std::filesystem::path text = writeText("text", "twelve bytes");
    std::filesystem::create_symlink(text, folder / "link");
    struct Case {
        const char* what;
        std::filesystem::path path;
        std::size_t largest;
        bool read;
        const char* bytes;  // what the reader holds afterwards
    };
    const Case cases[] = {
        {"a file shorter than the limit", text, 100, true, "twelve bytes"},
        {"a file of exactly the limit", text, 12, true, "twelve bytes"},
        {"a file one byte over the limit", text, 11, false, ""},
        {"an empty file", writeText("empty", ""), 0, true, ""},
        {"a link to a plain file", folder / "link", 100, true, "twelve bytes"},
        {"a missing file", folder / "missing", 100, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = "left over";
        EXPECT_EQ(readRegularFile(c.path.string(), c.largest, bytes), c.read);
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST_F(ReadFiles, WhatIsNotAPlainFileIsRefusedAtOnce) {
    const Watchdog watchdog;
    for (const NotPlainFile& notPlain : kNotPlainFiles) {
        SCOPED_TRACE(notPlain.what);
        const std::filesystem::path path = folder / "options.ini";
        makeNotPlainFile(notPlain.kind, path);
        std::string bytes;
        EXPECT_FALSE(readRegularFile(path.string(), kLongestSettingsFile, bytes));
        EXPECT_TRUE(bytes.empty());
    }
}

// Anything in place of the settings file that is not a plain file of at most
// a megabyte is read as no file at all.
TEST_F(ReadFiles, ASettingsFileThatIsNotAPlainFileOrTooLongLeavesEveryDefault) {
    const Watchdog watchdog;
    const std::string setting = "[Graphics]\nScreenWidth = 800\n";
    const std::string padding(kLongestSettingsFile - setting.size(), '\n');
    const std::filesystem::path path = folder / "options.ini";
    std::ofstream(path, std::ios::binary) << padding << setting;
    EXPECT_EQ(cIniFile(path.string()).getInt("Graphics", "ScreenWidth", 640), 800)
        << "a file of exactly a megabyte is read";
    std::ofstream(path, std::ios::binary) << padding << "\n" << setting;
    EXPECT_EQ(cIniFile(path.string()).getInt("Graphics", "ScreenWidth", 640), 640)
        << "a file one byte longer is not";
    for (const NotPlainFile& notPlain : kNotPlainFiles) {
        SCOPED_TRACE(notPlain.what);
        makeNotPlainFile(notPlain.kind, path);
        EXPECT_EQ(cIniFile(path.string()).getInt("Graphics", "ScreenWidth", 640), 640);
    }
}

}  // namespace
