// The settings reader's line rules, each shown on a small file.
#include "platform/inifile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Each test writes its own small settings file and parses it with a fresh cIniFile, so no setting
// carries over from one case to the next.
class IniFileTest : public ::testing::Test {
protected:
    // The unnamed stream is destroyed at the end of its statement, which flushes and closes the
    // file before cIniFile opens it; a named stream would still hold the text in its buffer.
    // Opening truncates, so a loop may call this again and again. Binary mode writes the "\r\n" of
    // the line-end case as it stands.
    cIniFile readText(const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        return cIniFile(path.string());
    }
    // Runs after a failed ASSERT as well. Removing a file that was never written is no error.
    void TearDown() override { std::filesystem::remove(path); }

    // The process id keeps test programs running side by side from overwriting each other's file.
    // Tests within one process share the name, which works because they run one after another.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("inifile_test_" + std::to_string(::getpid()) + ".ini");
};

// With -1 as the default, a case expecting -1 says the key was not found in that section, while
// one expecting 0 says it was found with a value that is no number.
struct IntCase {
    const char* name;
    const char* file;
    const char* section;
    const char* key;
    int expected;  // the default passed is always -1
};

// Some files appear twice, to show both where a setting is missing and where it went. With a
// byte-order mark the first line does not begin with '[', so it opens no section: ScreenWidth is
// missing from "Graphics" (-1) and turns up among the entries before any section (800).
const IntCase kIntCases[] = {
    {"plain assignment", "[Graphics]\nScreenWidth = 800\n", "Graphics", "ScreenWidth", 800},
    {"no blanks round the equals", "[Graphics]\nScreenWidth=800\n", "Graphics", "ScreenWidth", 800},
    {"leading blanks and tabs", "[Graphics]\n \t ScreenWidth\t= 800 \t\n", "Graphics",
     "ScreenWidth", 800},
    {"blank-padded section name is another section", "[ Graphics ]\nScreenWidth = 800\n",
     "Graphics", "ScreenWidth", -1},
    {"blank-padded section found by its exact name", "[ Graphics ]\nScreenWidth = 800\n",
     " Graphics ", "ScreenWidth", 800},
    {"keys are case-sensitive", "[Graphics]\nscreenwidth = 800\n", "Graphics", "ScreenWidth", -1},
    {"empty value gives 0, not the default", "[Graphics]\nScreenWidth =\n", "Graphics",
     "ScreenWidth", 0},
    {"later line wins", "[Graphics]\nScreenWidth = 800\nScreenWidth = 1024\n", "Graphics",
     "ScreenWidth", 1024},
    {"repeated section adds to the same one",
     "[Graphics]\nScreenWidth = 800\n[Tank]\nSpeed = 2\n[Graphics]\nScreenHeight = 600\n",
     "Graphics", "ScreenWidth", 800},
    {"CR LF line ends", "[Graphics]\r\nScreenWidth = 800\r\n", "Graphics", "ScreenWidth", 800},
    {"last line needs no line end", "[Graphics]\nScreenWidth = 800", "Graphics", "ScreenWidth",
     800},
    {"comment only in the first column", "[Graphics]\n#ScreenWidth = 800\n", "Graphics",
     "ScreenWidth", -1},
    {"indented semicolon is no comment", "[Graphics]\n  ;ScreenWidth = 800\n", "Graphics",
     ";ScreenWidth", 800},
    {"text after a value is part of it, numbers stop early", "[Shell]\nDamage = 40 ; strong\n",
     "Shell", "Damage", 40},
    {"integer read of a fraction", "[Graphics]\nScreenWidth = 5.7\n", "Graphics", "ScreenWidth", 5},
    {"text after the closing bracket is ignored", "[Graphics] trailing\nScreenWidth = 800\n",
     "Graphics", "ScreenWidth", 800},
    {"section without closing bracket takes the rest", "[Graphics\nScreenWidth = 800\n", "Graphics",
     "ScreenWidth", 800},
    {"further equals signs belong to the value", "[A]\nKey = 7 = 8\n", "A", "Key", 7},
    {"assignments before any section belong to the empty one", "ScreenWidth = 800\n", "",
     "ScreenWidth", 800},
    {"byte-order mark turns the first section line into an entry",
     "\xEF\xBB\xBF[Graphics]\nScreenWidth = 800\n", "Graphics", "ScreenWidth", -1},
    {"after a byte-order mark the keys land in the empty section",
     "\xEF\xBB\xBF[Graphics]\nScreenWidth = 800\n", "", "ScreenWidth", 800},
};

TEST_F(IniFileTest, LineRules) {
    for (const IntCase& c : kIntCases) {
        const cIniFile settings = readText(c.file);
        EXPECT_EQ(settings.getInt(c.section, c.key, -1), c.expected) << c.name;
    }
}

// Blanks are stripped at both ends but kept inside: "  stray words " is stored under the key
// "stray words", with the same text as its value.
TEST_F(IniFileTest, LineWithoutEqualsIsKeyAndValue) {
    const cIniFile settings = readText("[A]\n  stray words \n");
    const std::string* value = settings.find("A", "stray words");
    // find answers with a pointer, null when there is no such key, so the test has to stop here
    // before the value is read through it.
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(*value, "stray words");
}

// As with integers, a value that is present but no number gives 0 ("strong"), and the default is
// used just for a key that is absent: "Missing" gives the 1.5 passed in.
TEST_F(IniFileTest, FloatsFollowTheLibraryConversion) {
    const cIniFile settings = readText("[Tank]\nSmall = 3e-1\nWhole = 2\nWord = strong\n");
    EXPECT_FLOAT_EQ(settings.getFloat("Tank", "Small", -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(settings.getFloat("Tank", "Whole", -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(settings.getFloat("Tank", "Word", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(settings.getFloat("Tank", "Missing", 1.5f), 1.5f);
}

// A count read within 0..1000 with the default -1: the whole numbers in
// every decimal form, 0 for a value that begins with no number, the default
// for anything else.
struct CountCase {
    // Everything written after "Fragments = ", including any blanks and trailing comment.
    const char* value;
    int expected;
};

// What counts is the value, not the spelling: 500e-2 is 5 and passes, 1.5 is not whole and gives
// -1. After the number only a comment may follow, so "7 ; seven" is 7 but "7 seven" is refused.
// 1e-999 is not taken for 0 although it is too small for a double. Both ends of the range belong
// to it: -0 and 1e3 pass, -3 and 1001 do not.
const CountCase kCountCases[] = {
    {"300", 300},      {"3e2", 300},   {"3.0e2", 300}, {"3E+2", 300}, {"+7", 7},
    {"-0", 0},         {".5e1", 5},    {"5.", 5},      {"500e-2", 5}, {"7 ; seven", 7},
    {"7\t# seven", 7}, {"7;seven", 7}, {"", 0},        {"seven", 0},  {"-", 0},
    {"+-5", 0},        {"e5", 0},      {"1.5", -1},    {"1xxxx", -1}, {"0x10", -1},
    {"7 seven", -1},   {"1e-999", -1}, {"1e999", -1},  {"-3", -1},    {"1001", -1},
    {"inf", -1},       {"-inf", -1},   {"nan", -1},    {"1e3", 1000},
};

TEST_F(IniFileTest, CountsTakeWholeNumbersInEveryDecimalForm) {
    for (const CountCase& c : kCountCases) {
        SCOPED_TRACE(c.value);
        const cIniFile settings = readText(std::string("[Mirv]\nFragments = ") + c.value + "\n");
        // The arguments after the key are the default, the lowest and the highest value. The
        // default -1 lies outside 0..1000, so a refused value cannot be mistaken for an accepted
        // one.
        EXPECT_EQ(settings.getIntWithin("Mirv", "Fragments", -1, 0, 1000), c.expected);
    }
}

// getInt stops at the first character that is no digit, so 3e2 is 3 here where getIntWithin reads
// 300. The two must stay apart, or existing settings files would change their meaning.
TEST_F(IniFileTest, PlainIntegerReadsStayAsAtoiReadsThem) {
    const cIniFile settings = readText("[Graphics]\nFullscreen = 3e2\nVSync = 0.5\nShowFPS = 1x\n");
    EXPECT_EQ(settings.getInt("Graphics", "Fullscreen", -1), 3);
    EXPECT_EQ(settings.getInt("Graphics", "VSync", -1), 0);
    EXPECT_EQ(settings.getInt("Graphics", "ShowFPS", -1), 1);
}

// A file that cannot be opened is no failure to the caller: the constructor returns normally and
// each read falls back to the default given with it.
TEST(IniFile, MissingFileGivesEveryDefault) {
    const cIniFile settings("/nonexistent/folder/options.ini");
    EXPECT_EQ(settings.getInt("Graphics", "ScreenWidth", 640), 640);
    EXPECT_FLOAT_EQ(settings.getFloat("Terrain", "Width", 11.0f), 11.0f);
}

}  // namespace
