// The check every added gamepad mapping passes before the window system sees
// it, on lines in the form of the community's gamecontrollerdb.txt, and what
// a file or the variable with one damaged line adds: nothing, with one warning.
// Each pad keeps the last mapping read for it, no more pads are kept than the
// game hands on, and a real window (under the test display) takes what is kept.
#include "platform/gamepadmappings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/messages.h"
#include "platform/printabletext.h"
#include "platform/screen.h"
#include "support/scratchfolder.h"

namespace {

constexpr const char* kVariable = "TALLOWMERE_TEST_GAMEPAD_MAPPINGS";

// The compiler joins the pieces into a single line without a break. It begins with an identity of
// 32 hexadecimal digits and ends in a comma, and the tests below expect it to come back unchanged,
// comma included.
constexpr const char* kPad =
    "030000005e0400008e02000010010000,Xbox 360 Controller,a:b0,b:b1,back:b6,dpdown:h0.4,"
    "dpleft:h0.8,dpright:h0.2,dpup:h0.1,guide:b8,leftshoulder:b4,leftstick:b9,lefttrigger:a2,"
    "leftx:a0,lefty:a1,rightshoulder:b5,rightstick:b10,righttrigger:a5,rightx:a3,righty:a4,"
    "start:b7,x:b2,y:b3,platform:Linux,";

// A line and how the check judges it.
struct JudgedLine {
    const char* rule;
    std::string line;
    eMappingLine judged;
};
const std::string kGuid = "030000005e0400008e02000010010000";

TEST(GamepadMappings, EachLineIsJudgedByTheFormOfAMapping) {
    const JudgedLine cases[] = {
        {"a whole mapping for this system", kPad, eMappingLine::Mapping},
        {"a mapping for every system", kGuid + ",Pad,a:b0,b:b1,", eMappingLine::Mapping},
        {"a Windows line ending and spaces around", "  " + kGuid + ",Pad,a:b0,\r",
         eMappingLine::Mapping},
        {"half axes and an axis turned round",
         kGuid + ",Pad,lefttrigger:+a2,righttrigger:-a5~,leftx:a0~,platform:Linux",
         eMappingLine::Mapping},
        {"parts newer than the window system are let through",
         kGuid + ",Pad,a:b0,misc1:b15,paddle1:b16,touchpad:b17,crc:ab12,"
                 "hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,platform:Linux,",
         eMappingLine::Mapping},
        {"an empty line", "", eMappingLine::Passed},
        {"blanks only", " \t\r", eMappingLine::Passed},
        {"a comment", "# Game controller mappings, Linux", eMappingLine::Passed},
        {"another system's line, whatever it holds",
         "xinput,XInput Controller,a:banana,platform:Windows,", eMappingLine::Passed},
        {"a Mac line", kGuid + ",Pad,a:b0,platform:Mac OS X,", eMappingLine::Passed},
        {"plain words", "not a mapping", eMappingLine::Damaged},
        {"an identity too short", "030000005e0400008e0200001001000,Pad,a:b0,platform:Linux,",
         eMappingLine::Damaged},
        {"an identity that is not hexadecimal", "030000005e0400008e0200001001000g,Pad,a:b0,",
         eMappingLine::Damaged},
        {"no name", kGuid + ",,a:b0,", eMappingLine::Damaged},
        {"no element", kGuid + ",Pad", eMappingLine::Damaged},
        {"nothing after the name but its comma", kGuid + ",Pad,", eMappingLine::Damaged},
        {"an element without its colon", kGuid + ",Pad,a:b0,b1,", eMappingLine::Damaged},
        {"a button that is no input", kGuid + ",Pad,a:banana,", eMappingLine::Damaged},
        {"an input index beyond a byte", kGuid + ",Pad,a:b256,", eMappingLine::Damaged},
        {"a button with halves", kGuid + ",Pad,a:+b0,", eMappingLine::Damaged},
        {"a hat without its direction", kGuid + ",Pad,dpup:h0,", eMappingLine::Damaged},
        {"an empty value", kGuid + ",Pad,a:,", eMappingLine::Damaged},
        {"an empty platform", kGuid + ",Pad,a:b0,platform:,", eMappingLine::Damaged},
        {"a control character inside", kGuid + ",Pad\x01,a:b0,", eMappingLine::Damaged},
    };
    for (const JudgedLine& c : cases) {
        EXPECT_EQ(cGamepadMappings::judgeLine(c.line), c.judged) << c.rule;
    }
}

// A line of exactly this many bytes for this system, a well-formed mapping
// but for its length.
std::string mappingOfLength(std::size_t length) {
    std::string line = "030000005e0400008e02000010010000,Pad,a:b0,crc:";
    line.resize(length, 'q');
    return line;
}

// GLFW 3.3.8 stores none of these lines and says nothing of most (tried on
// the real library: its table of mappings does not grow by them). The check
// judges them damaged, so that the player hears of them; the lines beside
// each are the longest or nearest that GLFW does take.
TEST(GamepadMappings, LinesTheWindowSystemLeavesOutAreDamaged) {
    const JudgedLine cases[] = {
        {"a line of 1023 bytes", mappingOfLength(1023), eMappingLine::Mapping},
        {"a line of 1023 bytes with a Windows line ending", mappingOfLength(1023) + "\r",
         eMappingLine::Mapping},
        {"a line of 1024 bytes", mappingOfLength(1024), eMappingLine::Damaged},
        {"a line far longer", mappingOfLength(70000), eMappingLine::Damaged},
        {"a name of 127 bytes", kGuid + "," + std::string(127, 'n') + ",a:b0,",
         eMappingLine::Mapping},
        {"a name of 128 bytes", kGuid + "," + std::string(128, 'n') + ",a:b0,",
         eMappingLine::Damaged},
        {"a stick's output half given a button", kGuid + ",Pad,a:b0,+leftx:b3,",
         eMappingLine::Damaged},
        {"a stick's other output half", kGuid + ",Pad,a:b0,-lefty:a1~,", eMappingLine::Damaged},
        {"an output half of a button", kGuid + ",Pad,+a:b0,", eMappingLine::Damaged},
        {"an output half of a part newer than the window system", kGuid + ",Pad,a:b0,-misc1:b15,",
         eMappingLine::Damaged},
        {"an output half of nothing", kGuid + ",Pad,a:b0,+:b1,", eMappingLine::Damaged},
        {"a sign inside a key is only a part it does not know", kGuid + ",Pad,a:b0,le+ftx:a1,",
         eMappingLine::Mapping},
        {"this system and another", kGuid + ",Pad,a:b0,platform:Linux,platform:Windows,",
         eMappingLine::Passed},
        {"another system and this one", kGuid + ",Pad,a:b0,platform:Windows,platform:Linux,",
         eMappingLine::Passed},
        {"this system twice", kGuid + ",Pad,a:b0,platform:Linux,platform:Linux,",
         eMappingLine::Mapping},
        {"this system, and an empty platform", kGuid + ",Pad,a:b0,platform:Linux,platform:,",
         eMappingLine::Damaged},
    };
    for (const JudgedLine& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(cGamepadMappings::judgeLine(c.line), c.judged);
    }
}

TEST(GamepadMappings, AFileKeepsItsMappingsForThisSystemAndLeavesTheRestOut) {
    const ScratchFolder scratch("tallowmere-mappings");
    const std::string path = (scratch.path / "gamecontrollerdb.txt").string();
    // The lines cover what a real file mixes: a comment, a blank line, a Windows line ending, a
    // line for another system, and one with neither platform nor final comma.
    std::ofstream(path) << "# Linux\n\n"
                        << kPad << "\r\n"
                        << "xinput,XInput Controller,a:b0,platform:Windows,\n"
                        << "03000000c82d00000031000011010000,8BitDo Receiver,a:b0,b:b1\n";
    cGamepadMappings mappings;
    testing::internal::CaptureStderr();
    mappings.addFile(path);
    // A file that does not exist and a folder in place of a file are no damage: they add nothing
    // and give no warning, and the mappings taken before stay.
    mappings.addFile((scratch.path / "missing.txt").string());
    mappings.addFile(scratch.path.string());  // a folder
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The kept lines come in the order of the file, each ended by a plain line break. The carriage
    // return after the first one is gone.
    EXPECT_EQ(mappings.text(),
              std::string(kPad) + "\n03000000c82d00000031000011010000,8BitDo Receiver,a:b0,b:b1\n");
}

TEST(GamepadMappings, OneDamagedLineLeavesItsWholeSourceOutWithOneWarning) {
    const ScratchFolder scratch("tallowmere-mappings");
    const std::string path = (scratch.path / "gamecontrollerdb.txt").string();
    std::ofstream(path) << kPad << "\nnot a mapping\n" << kPad << "\nnor this\n";
    cGamepadMappings mappings;
    mappings.addText(kPad, "the first source", "file");
    testing::internal::CaptureStderr();
    mappings.addFile(path);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "WARNING: " + printableText(path) +
                  " line 2 is not a gamepad mapping; the file is ignored\n");
    EXPECT_EQ(mappings.text(), std::string(kPad) + "\n") << "what came before stays";
}

// The variable is outside input like the file: read as mappings and nothing
// else, so a path or a command in it is only a damaged mapping.
TEST(GamepadMappings, TheVariableIsCheckedAsMappingsAndNothingElse) {
    struct Case {
        const char* value;
        std::string kept;
        std::string warning;
    };
    const std::string warning =
        "WARNING: TALLOWMERE_TEST_GAMEPAD_MAPPINGS line 1 is not a gamepad mapping; the variable "
        "is ignored\n";
    const Case cases[] = {
        {kPad, std::string(kPad) + "\n", ""},
        {"/etc/passwd", "", warning},
    };
    for (const Case& c : cases) {
        setenv(kVariable, c.value, 1);
        cGamepadMappings mappings;
        testing::internal::CaptureStderr();
        mappings.addVariable(kVariable);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning) << c.value;
        EXPECT_EQ(mappings.text(), c.kept) << c.value;
    }
    unsetenv(kVariable);
    cGamepadMappings unset;
    unset.addVariable(kVariable);
    EXPECT_EQ(unset.text(), "");
}

// The mapping line of pad number pad, every number its own GUID.
std::string padLine(int pad, const char* name = "Pad") {
    char kGuid[40];
    std::snprintf(kGuid, sizeof kGuid, "%032x", pad);
    return std::string(kGuid) + "," + name + ",a:b0,";
}

// Pads 0 .. count - 1, one line each.
std::string padLines(int count) {
    std::string text;
    for (int pad = 0; pad < count; ++pad) {
        text += padLine(pad) + "\n";
    }
    return text;
}

constexpr int kMost = static_cast<int>(cGamepadMappings::kMostMappings);

TEST(GamepadMappings, EachPadKeepsTheLastMappingReadForIt) {
    const std::string upperCase = "030000005E0400008E02000010010000,Pad from the variable,a:b1,";
    struct Case {
        const char* rule;
        std::string file;
        std::string variable;
        std::string kept;
    };
    const Case cases[] = {
        {"within the file, in the place the pad first had",
         padLine(1, "old") + "\n" + padLine(2) + "\n" + padLine(1, "new") + "\n", "",
         padLine(1, "new") + "\n" + padLine(2) + "\n"},
        {"the variable's over the file's", padLine(1, "file") + "\n" + padLine(2) + "\n",
         padLine(3) + "\n" + padLine(1, "variable"),
         padLine(1, "variable") + "\n" + padLine(2) + "\n" + padLine(3) + "\n"},
        {"the GUID told apart without regard to case", std::string(kPad) + "\n", upperCase,
         upperCase + "\n"},
    };
    const ScratchFolder scratch("tallowmere-mappings");
    const std::string path = (scratch.path / "gamecontrollerdb.txt").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        std::ofstream(path) << c.file;
        setenv(kVariable, c.variable.c_str(), 1);
        cGamepadMappings mappings;
        mappings.addFile(path);
        mappings.addVariable(kVariable);
        EXPECT_EQ(mappings.text(), c.kept);
    }
    unsetenv(kVariable);
}

// The limit counts pads, over the file and the variable together; a line
// that only replaces a kept pad's mapping adds none.
TEST(GamepadMappings, ASourceThatGoesPastTheLimitKeepsWhatCameBeforeWithOneWarning) {
    struct Case {
        const char* rule;
        std::string file;
        std::string variable;
        std::string kept;
        std::string warning;
    };
    const std::string fileWarning = "WARNING: gamecontrollerdb.txt line " +
                                    std::to_string(kMost + 2) +
                                    " is past the 4096 gamepad mappings the game takes; the rest "
                                    "of the file is ignored\n";
    const Case cases[] = {
        {"the most the game takes", padLines(kMost), "", padLines(kMost), ""},
        {"a file past it, a replacement within it",
         padLines(kMost) + padLine(7, "again") + "\n" + padLine(kMost) + "\n" +
             padLine(8, "not read") + "\n",
         "", padLines(7) + padLine(7, "again") + "\n" + padLines(kMost).substr(padLines(8).size()),
         fileWarning},
        {"the file full and the variable past it", padLines(kMost),
         padLine(0, "variable") + "\n" + padLine(kMost) + "\n" + padLine(1, "not read"),
         padLine(0, "variable") + "\n" + padLines(kMost).substr(padLines(1).size()),
         "WARNING: TALLOWMERE_TEST_GAMEPAD_MAPPINGS line 2 is past the 4096 gamepad mappings the "
         "game takes; the rest of the variable is ignored\n"},
        {"a damaged line past it still leaves the whole file out",
         padLines(kMost + 1) + "not a mapping\n", "", "",
         "WARNING: gamecontrollerdb.txt line " + std::to_string(kMost + 2) +
             " is not a gamepad mapping; the file is ignored\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        setenv(kVariable, c.variable.c_str(), 1);
        cGamepadMappings mappings;
        testing::internal::CaptureStderr();
        mappings.addText(c.file, "gamecontrollerdb.txt", "file");
        mappings.addVariable(kVariable);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning);
        EXPECT_EQ(mappings.text(), c.kept);
        EXPECT_LE(mappings.count(), cGamepadMappings::kMostMappings);
    }
    unsetenv(kVariable);
}

// The real window system under the test display takes everything kept, up to
// the limit, without a complaint; the same window tells the complaint GLFW
// makes of a line the check would have judged damaged, so silence is its
// answer and not deafness.
TEST(GamepadMappings, ARealWindowTakesTheKeptMappingsWithoutAComplaint) {
    cGamepadMappings mappings;
    setDebugMessagesShown(false);
    mappings.addText(padLines(kMost + 10), "gamecontrollerdb.txt", "file");
    setDebugMessagesShown(true);
    setenv(kVariable, (std::string(kPad) + "\n" + padLine(3, "variable")).c_str(), 1);
    mappings.addVariable(kVariable);
    unsetenv(kVariable);
    ASSERT_EQ(mappings.count(), cGamepadMappings::kMostMappings);

    cScreen screen(640, 480, false);
    testing::internal::CaptureStderr();
    screen.addGamepadMappings(mappings.text());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    const std::string longName = padLine(1, std::string(128, 'n').c_str());
    ASSERT_EQ(cGamepadMappings::judgeLine(longName), eMappingLine::Damaged);
    testing::internal::CaptureStderr();
    screen.addGamepadMappings(longName + "\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("Window system: ", 0), 0u);
}

}  // namespace
