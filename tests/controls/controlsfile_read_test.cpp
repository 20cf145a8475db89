// Reading the controls file: small files, each showing one rule of the reader,
// read into layouts that start from their defaults.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "layoutstates.h"
#include "platform/controlsfile.h"
#include "platform/inputlayouts.h"
#include "support/notplainfiles.h"
#include "support/scratchfolder.h"

namespace {

// Index into layoutOf, so joystick n stands at kJoystick1 + n - 1: Joystick3 is entry 4.
constexpr int kJoystick1 = 2;  // controller of joystick 1
// Index into layouts, where Keyboard1 and Keyboard2 hold 0 and 1. The file counts joystick layouts
// from 1, so a value of 5 is stored as kJoyLayout1 + 4 = 6.
constexpr int kJoyLayout1 = 2;

// Gives each test a scratch folder and a path in it where no file exists until the test makes one.
// The members are initialised in the order they are declared, and folder and path are each built
// from the one before, so scratch has to stay first.
class ControlsFileReading : public ::testing::Test {
protected:
    // Binary mode keeps tabs, carriage returns and line breaks exactly as the case spells them.
    // Opening truncates the file, so each call replaces the previous text, and the temporary
    // stream closes at the end of the statement, before the reader opens the path.
    void writeText(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }

    ScratchFolder scratch{"tallowmere-controls"};
    std::filesystem::path folder = scratch.path;
    std::string path = (folder / "controls.ini").string();
};

// One file text and what must come of it. The answer of read() and the changes are separate
// expectations: a file whose reading stops early answers false and may still have changed layouts
// through the entries before that point.
struct ReadCase {
    const char* rule;
    const char* text;
    bool readToTheEnd;
    // What the file changes in the defaults.
    std::function<void(cInputLayouts&)> changes;
};

const auto kNothing = [](cInputLayouts&) {};

// What every joystick layout held before pads were read by their standard
// positions, as files of that time hold it.
#define OLD_JOYSTICK_DEFAULTS                                                          \
    "Fire = 0\nWeaponUp = 2\nWeaponDown = 1\nJumpJets = 3\nShield = 4\nTankLeft = 6\n" \
    "TankRight = 7\nGunLeft = 101\nGunRight = 100\nGunUp = 102\nGunDown = 103\n"
// The same codes in the same order as the text above. The row that loads them as written compares
// the two, so a change to one needs the same change in the other.
constexpr std::array<int, kControlCount> kOldJoystickDefaults = {0, 2,   1,   3,   4,  6,
                                                                 7, 101, 100, 102, 103};

// Each row is read into fresh layouts, so the order of the rows carries no meaning. Rows about
// keyboard or joystick layouts still open with a Joysticks header, because without it the whole
// file would be ignored and the rule under test never reached.
const ReadCase kReadCases[] = {
    {"a joystick entry names the joystick layout by its number", "[ Joysticks ]\n\nJoystick3 = 5\n",
     true, [](cInputLayouts& l) { l.layoutOf[kJoystick1 + 2] = kJoyLayout1 + 4; }},
    {"the lowest and highest layout numbers are taken",
     "[ Joysticks ]\nJoystick1 = 1\nJoystick8 = 8\n", true,
     [](cInputLayouts& l) { l.layoutOf[kJoystick1 + 7] = kJoyLayout1 + 7; }},
    {"a file without entries changes nothing and is read to its end", "[ Joysticks ]\n", true,
     kNothing},
    {"a first header naming a layout makes the file ignored",
     "[ Keyboard1 ]\nFire = 1\n[ Joysticks ]\nJoystick1 = 2\n", false, kNothing},
    {"a first item that is an entry makes the file ignored",
     "Fire = 1\n[ Joysticks ]\nJoystick1 = 2\n[ Keyboard1 ]\nFire = 2\n", false, kNothing},
    {"an empty file has no first header", "", false, kNothing},
    {"white space only has no first header", " \n\t\n", false, kNothing},
    {"section names are compared with their case", "[ joysticks ]\nJoystick1 = 2\n", false,
     kNothing},
    {"the brackets of a header are tokens of their own", "[Joysticks]\nJoystick1 = 2\n", false,
     kNothing},
    {"a first header without its closing bracket", "[ Joysticks\nJoystick1 = 2\n", false, kNothing},
    {"an unknown key in a layout stops the reading; the entries before it stay",
     "[ Joysticks ]\nJoystick1 = 2\n[ Keyboard1 ]\nFire = 1\nJump = 3\nShield = 9\n"
     "[ Keyboard2 ]\nFire = 5\n",
     false,
     [](cInputLayouts& l) {
         // Joystick1 = 2 gives 2 + 1 = 3. The unknown key Jump then ends the reading, so neither
         // Shield = 9 in the same section nor the Fire = 5 of Keyboard2 is expected.
         l.layoutOf[kJoystick1] = kJoyLayout1 + 1;
         l.layouts[0].codes[kFire] = 1;
     }},
    {"keys are compared with their case", "[ Joysticks ]\n[ Keyboard1 ]\nFire = 1\nfire = 2\n",
     false, [](cInputLayouts& l) { l.layouts[0].codes[kFire] = 1; }},
    {"an unknown key among the joysticks stops the reading",
     "[ Joysticks ]\nJoystick2 = 3\nJoystick9 = 4\nJoystick3 = 4\n[ Keyboard1 ]\nFire = 1\n", false,
     [](cInputLayouts& l) { l.layoutOf[kJoystick1 + 1] = kJoyLayout1 + 2; }},
    {"a control key among the joysticks stops the reading",
     "[ Joysticks ]\nFire = 1\n[ Keyboard1 ]\nFire = 1\n", false, kNothing},
    {"a joystick key in a layout stops the reading",
     "[ Joysticks ]\n[ JoyLayout2 ]\nGunUp = 7\nJoystick1 = 3\n", false,
     [](cInputLayouts& l) { l.layouts[kJoyLayout1 + 1].codes[kGunUp] = 7; }},
    {"sections come in any order and again; the last value wins",
     "[ Joysticks ]\nJoystick4 = 2\nJoystick4 = 6\n[ JoyLayout3 ]\nGunUp = 5\n"
     "[ Keyboard2 ]\nFire = 1\n[ Keyboard1 ]\nShield = 81\n[ Keyboard2 ]\nFire = 2\nFire = 3\n",
     true,
     [](cInputLayouts& l) {
         // Joystick4 is given 2 and then 6, so 2 + 5 = 7 remains. Keyboard2 is opened twice and
         // its Fire goes through 1, 2 and 3; reopening a section carries on with the same layout.
         l.layoutOf[kJoystick1 + 3] = kJoyLayout1 + 5;
         l.layouts[kJoyLayout1 + 2].codes[kGunUp] = 5;
         l.layouts[1].codes[kFire] = 3;
         l.layouts[0].codes[kShield] = 81;
     }},
    {"an unknown section is passed over up to the next layout's name",
     "[ Joysticks ]\n[ Sounds ]\nVolume = 3\nFire = 8\n[ Keyboard1 ]\nFire = 7\n", true,
     [](cInputLayouts& l) { l.layouts[0].codes[kFire] = 7; }},
    {"a later Joysticks section is no layout's and is passed over with its entries",
     "[ Joysticks ]\n[ Keyboard1 ]\nFire = 1\n[ Joysticks ]\nJoystick1 = 4\n"
     "[ Keyboard2 ]\nFire = 2\n",
     true,
     [](cInputLayouts& l) {
         // No change to layoutOf is listed: Joystick1 = 4 stands in the second Joysticks section,
         // so joystick 1 must keep its default layout.
         l.layouts[0].codes[kFire] = 1;
         l.layouts[1].codes[kFire] = 2;
     }},
    {"an unknown section at the end of the file is read to the end",
     "[ Joysticks ]\n[ Keyboard1 ]\nFire = 1\n[ Future ]\nThing = 2\n", true,
     [](cInputLayouts& l) { l.layouts[0].codes[kFire] = 1; }},
    {"joystick entries outside 1..8 leave their joystick's layout",
     "[ Joysticks ]\nJoystick1 = 0\nJoystick2 = 9\nJoystick3 = -3\nJoystick4 = 7\n", true,
     [](cInputLayouts& l) { l.layoutOf[kJoystick1 + 3] = kJoyLayout1 + 6; }},
    {"codes are stored as written, even those no key or button has",
     "[ Joysticks ]\n[ Keyboard1 ]\nFire = 500\n[ JoyLayout1 ]\nFire = 12\nShield = -1\n"
     "[ JoyLayout8 ]\nGunDown = -2147483648\n",
     true,
     [](cInputLayouts& l) {
         l.layouts[0].codes[kFire] = 500;
         l.layouts[kJoyLayout1].codes[kFire] = 12;
         l.layouts[kJoyLayout1].codes[kShield] = -1;
         // The lowest int, written as a subtraction because 2147483648 does not fit a 32-bit int
         // and a plain negated literal would have a wider type.
         l.layouts[kJoyLayout1 + 7].codes[kGunDown] = -2147483647 - 1;
     }},
    {"tabs, carriage returns and any line breaks separate tokens",
     "[\tJoysticks\t]\r\nJoystick2\t=\t4\r\n[ Keyboard2 ] Fire = 9 GunUp\n=\n65", true,
     [](cInputLayouts& l) {
         // Only the tokens count, not the lines: a header and an entry may share a line, and
         // GunUp, its equals sign and 65 stand on three.
         l.layoutOf[kJoystick1 + 1] = kJoyLayout1 + 3;
         l.layouts[1].codes[kFire] = 9;
         l.layouts[1].codes[kGunUp] = 65;
     }},
    {"a joystick layout saved with the old raw defaults takes today's defaults",
     "[ Joysticks ]\n[ JoyLayout1 ]\n" OLD_JOYSTICK_DEFAULTS
     "[ JoyLayout8 ]\n" OLD_JOYSTICK_DEFAULTS,
     true, kNothing},
    {"a joystick layout of raw codes the player chose loads as written",
     "[ Joysticks ]\n[ JoyLayout2 ]\n" OLD_JOYSTICK_DEFAULTS "Fire = 5\n", true,
     [](cInputLayouts& l) {
         // Fire appears twice, first as 0 and then as 5. That one different code is enough for the
         // layout to count as the player's own, so the ten other old codes stay raw instead of
         // turning into today's defaults.
         l.layouts[kJoyLayout1 + 1].codes = kOldJoystickDefaults;
         l.layouts[kJoyLayout1 + 1].codes[kFire] = 5;
     }},
    {"gamepad positions load as written",
     "[ Joysticks ]\n[ JoyLayout3 ]\nFire = 213\nShield = 309\nGunUp = 303\n", true,
     [](cInputLayouts& l) {
         // The three named controls change; the others keep their defaults, as the section does
         // not mention them.
         l.layouts[kJoyLayout1 + 2].codes[kFire] = 213;
         l.layouts[kJoyLayout1 + 2].codes[kShield] = 309;
         l.layouts[kJoyLayout1 + 2].codes[kGunUp] = 303;
     }},
    // Malformed entries and headers stop the reading where they stand.
    {"a value that is not a number", "[ Joysticks ]\n[ Keyboard1 ]\nFire = 1\nShield = K\n", false,
     [](cInputLayouts& l) { l.layouts[0].codes[kFire] = 1; }},
    {"a value with more than digits", "[ Joysticks ]\n[ Keyboard1 ]\nFire = 1\nShield = 7x\n",
     false, [](cInputLayouts& l) { l.layouts[0].codes[kFire] = 1; }},
    {"a value too large for an int", "[ Joysticks ]\nJoystick1 = 2147483648\n", false, kNothing},
    {"an entry without its equals sign",
     "[ Joysticks ]\n[ Keyboard1 ]\nFire = 1\nShield 9\nGunUp = 3\n", false,
     [](cInputLayouts& l) { l.layouts[0].codes[kFire] = 1; }},
    {"an equals sign joined to its key", "[ Joysticks ]\nJoystick1= 3\n", false, kNothing},
    {"an equals sign joined to its value", "[ Joysticks ]\nJoystick1 =3\n", false, kNothing},
    {"a file that ends after the equals sign", "[ Joysticks ]\nJoystick1 = 3\nJoystick2 =", false,
     [](cInputLayouts& l) { l.layoutOf[kJoystick1] = kJoyLayout1 + 2; }},
    {"a file that ends after a key", "[ Joysticks ]\n[ Keyboard1 ]\nFire", false, kNothing},
    {"a layout header without its closing bracket", "[ Joysticks ]\n[ Keyboard1\nFire = 3\n", false,
     kNothing},
    {"a file that ends inside a layout header", "[ Joysticks ]\n[ Keyboard1", false, kNothing},
};

// Builds the expected layouts by applying the row's changes to a second set of defaults, then
// compares whole states, so a stray change to a layout the row never mentions fails too. EXPECT
// lets later rows run after a failure, and the rule's text tells which row it was.
TEST_F(ControlsFileReading, FollowsTheRulesOfTheControlsFile) {
    for (const ReadCase& c : kReadCases) {
        writeText(c.text);
        cInputLayouts layouts(nullptr);
        cControlsFile file(&layouts, path);
        EXPECT_EQ(file.read(), c.readToTheEnd) << c.rule;
        cInputLayouts expected(nullptr);
        c.changes(expected);
        EXPECT_EQ(differences(expected, layouts), "") << c.rule;
    }
}

// Starts from a changed state, since layouts at their defaults could not show whether a failed
// read had reset them.
TEST_F(ControlsFileReading, AMissingFileKeepsTheLayoutsAsTheyWere) {
    cInputLayouts layouts(nullptr);
    applyFirstState(layouts);
    cControlsFile file(&layouts, path);
    EXPECT_FALSE(file.read());
    cInputLayouts expected(nullptr);
    applyFirstState(expected);
    EXPECT_EQ(differences(expected, layouts), "");

    // The same with the folder missing as well, this time from the defaults.
    cInputLayouts defaults(nullptr);
    cControlsFile inMissingFolder(&defaults, (folder / "none" / "controls.ini").string());
    EXPECT_FALSE(inMissingFolder.read());
    EXPECT_EQ(differences(cInputLayouts(nullptr), defaults), "");
}

// On Linux a folder can be opened for reading and only the read itself fails, so a successful open
// does not yet mean there is a file to read.
TEST_F(ControlsFileReading, AFolderInPlaceOfTheFileChangesNothing) {
    std::filesystem::create_directory(path);
    cInputLayouts layouts(nullptr);
    cControlsFile file(&layouts, path);
    EXPECT_FALSE(file.read());
    EXPECT_EQ(differences(cInputLayouts(nullptr), layouts), "");
}

// A file is read only when it is a plain file of at most a megabyte; anything
// else changes nothing and answers at once.
TEST_F(ControlsFileReading, WhatIsNotAPlainFileOrIsTooLongChangesNothing) {
    const Watchdog watchdog;
    constexpr std::size_t kLongestFile = 1 << 20;
    const std::string entry = "[ Joysticks ]\nJoystick3 = 5\n";
    // The entry takes 28 bytes, so 1048548 spaces bring the file to exactly 1048576. The spaces
    // come first, which makes the entry the very end of the file: joystick 3 can get layout 5 only
    // if the last bytes are read. White space before the first header is no item, so it does not
    // make the file ignored.
    const std::string padding(kLongestFile - entry.size(), ' ');
    writeText(padding + entry);
    cInputLayouts whole(nullptr);
    EXPECT_TRUE(cControlsFile(&whole, path).read()) << "a file of exactly a megabyte is read";
    EXPECT_EQ(whole.layoutOf[kJoystick1 + 2], kJoyLayout1 + 4);

    // One more space gives 1048577 bytes with the same entry, so the length alone decides the
    // different answer.
    writeText(padding + " " + entry);
    cInputLayouts tooLong(nullptr);
    EXPECT_FALSE(cControlsFile(&tooLong, path).read()) << "a file one byte longer is not";
    EXPECT_EQ(differences(cInputLayouts(nullptr), tooLong), "");
    for (const NotPlainFile& notPlain : kNotPlainFiles) {
        // Names the kind of file in each failure message, as all kinds share the checks below.
        SCOPED_TRACE(notPlain.what);
        makeNotPlainFile(notPlain.kind, path);
        cInputLayouts layouts(nullptr);
        EXPECT_FALSE(cControlsFile(&layouts, path).read());
        EXPECT_EQ(differences(cInputLayouts(nullptr), layouts), "");
    }
}

// The second state is written over the file of the first, so the round trip also covers replacing
// an existing file. The write is an ASSERT because after a failed one the read would meet no file,
// or the one from the previous state.
TEST_F(ControlsFileReading, AWrittenFileReadsBackToTheSameLayouts) {
    for (const auto& apply : {applyFirstState, applySecondState}) {
        cInputLayouts written(nullptr);
        apply(written);
        ASSERT_TRUE(cControlsFile(&written, path).write());
        cInputLayouts read(nullptr);
        EXPECT_TRUE(cControlsFile(&read, path).read());
        EXPECT_EQ(differences(written, read), "");
    }
}

// The reader owns no layouts: a file read over a changed state overwrites
// only what the file names.
TEST_F(ControlsFileReading, EntriesMissingFromTheFileKeepWhatTheLayoutsHeld) {
    // Two entries laid over the second state. The expectation is that same state with just these
    // two values set, so a reader that went back to defaults before reading would fail here.
    writeText("[ Joysticks ]\nJoystick1 = 1\n[ Keyboard1 ]\nFire = 32\n");
    cInputLayouts layouts(nullptr);
    applySecondState(layouts);
    EXPECT_TRUE(cControlsFile(&layouts, path).read());
    cInputLayouts expected(nullptr);
    applySecondState(expected);
    // Joystick1 = 1 is the first joystick layout, index 2 + 0.
    expected.layoutOf[kJoystick1] = kJoyLayout1;
    expected.layouts[0].codes[kFire] = 32;
    EXPECT_EQ(differences(expected, layouts), "");
}

}  // namespace
