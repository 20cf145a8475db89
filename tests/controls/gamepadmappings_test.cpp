// The check every added gamepad mapping passes before the window system sees
// it, on lines in the form of the community's gamecontrollerdb.txt, and what
// a file or the variable with one damaged line adds: nothing, with one warning.
#include "platform/gamepadmappings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/scratchfolder.h"

namespace {

constexpr const char* kPad =
    "030000005e0400008e02000010010000,Xbox 360 Controller,a:b0,b:b1,back:b6,dpdown:h0.4,"
    "dpleft:h0.8,dpright:h0.2,dpup:h0.1,guide:b8,leftshoulder:b4,leftstick:b9,lefttrigger:a2,"
    "leftx:a0,lefty:a1,rightshoulder:b5,rightstick:b10,righttrigger:a5,rightx:a3,righty:a4,"
    "start:b7,x:b2,y:b3,platform:Linux,";

TEST(GamepadMappings, EachLineIsJudgedByTheFormOfAMapping) {
    struct Case {
        const char* rule;
        std::string line;
        eMappingLine judged;
    };
    const std::string guid = "030000005e0400008e02000010010000";
    const Case cases[] = {
        {"a whole mapping for this system", kPad, eMappingLine::Mapping},
        {"a mapping for every system", guid + ",Pad,a:b0,b:b1,", eMappingLine::Mapping},
        {"a Windows line ending and spaces around", "  " + guid + ",Pad,a:b0,\r",
         eMappingLine::Mapping},
        {"half axes and an axis turned round",
         guid + ",Pad,lefttrigger:+a2,righttrigger:-a5~,leftx:a0~,platform:Linux",
         eMappingLine::Mapping},
        {"parts newer than the window system are let through",
         guid + ",Pad,a:b0,misc1:b15,paddle1:b16,touchpad:b17,crc:ab12,"
                "hint:!SDL_GAMECONTROLLER_USE_BUTTON_LABELS:=1,platform:Linux,",
         eMappingLine::Mapping},
        {"an empty line", "", eMappingLine::Passed},
        {"blanks only", " \t\r", eMappingLine::Passed},
        {"a comment", "# Game controller mappings, Linux", eMappingLine::Passed},
        {"another system's line, whatever it holds",
         "xinput,XInput Controller,a:banana,platform:Windows,", eMappingLine::Passed},
        {"a Mac line", guid + ",Pad,a:b0,platform:Mac OS X,", eMappingLine::Passed},
        {"plain words", "not a mapping", eMappingLine::Damaged},
        {"an identity too short", "030000005e0400008e0200001001000,Pad,a:b0,platform:Linux,",
         eMappingLine::Damaged},
        {"an identity that is not hexadecimal", "030000005e0400008e0200001001000g,Pad,a:b0,",
         eMappingLine::Damaged},
        {"no name", guid + ",,a:b0,", eMappingLine::Damaged},
        {"no element", guid + ",Pad", eMappingLine::Damaged},
        {"nothing after the name but its comma", guid + ",Pad,", eMappingLine::Damaged},
        {"an element without its colon", guid + ",Pad,a:b0,b1,", eMappingLine::Damaged},
        {"a button that is no input", guid + ",Pad,a:banana,", eMappingLine::Damaged},
        {"an input index beyond a byte", guid + ",Pad,a:b256,", eMappingLine::Damaged},
        {"a button with halves", guid + ",Pad,a:+b0,", eMappingLine::Damaged},
        {"a hat without its direction", guid + ",Pad,dpup:h0,", eMappingLine::Damaged},
        {"an empty value", guid + ",Pad,a:,", eMappingLine::Damaged},
        {"an empty platform", guid + ",Pad,a:b0,platform:,", eMappingLine::Damaged},
        {"a control character inside", guid + ",Pad\x01,a:b0,", eMappingLine::Damaged},
    };
    for (const Case& c : cases) {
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
    struct Case {
        const char* rule;
        std::string line;
        eMappingLine judged;
    };
    const std::string guid = "030000005e0400008e02000010010000";
    const Case cases[] = {
        {"a line of 1023 bytes", mappingOfLength(1023), eMappingLine::Mapping},
        {"a line of 1023 bytes with a Windows line ending", mappingOfLength(1023) + "\r",
         eMappingLine::Mapping},
        {"a line of 1024 bytes", mappingOfLength(1024), eMappingLine::Damaged},
        {"a line far longer", mappingOfLength(70000), eMappingLine::Damaged},
        {"a name of 127 bytes", guid + "," + std::string(127, 'n') + ",a:b0,",
         eMappingLine::Mapping},
        {"a name of 128 bytes", guid + "," + std::string(128, 'n') + ",a:b0,",
         eMappingLine::Damaged},
        {"a stick's output half given a button", guid + ",Pad,a:b0,+leftx:b3,",
         eMappingLine::Damaged},
        {"a stick's other output half", guid + ",Pad,a:b0,-lefty:a1~,", eMappingLine::Damaged},
        {"an output half of a button", guid + ",Pad,+a:b0,", eMappingLine::Damaged},
        {"an output half of a part newer than the window system", guid + ",Pad,a:b0,-misc1:b15,",
         eMappingLine::Damaged},
        {"an output half of nothing", guid + ",Pad,a:b0,+:b1,", eMappingLine::Damaged},
        {"a sign inside a key is only a part it does not know", guid + ",Pad,a:b0,le+ftx:a1,",
         eMappingLine::Mapping},
        {"this system and another", guid + ",Pad,a:b0,platform:Linux,platform:Windows,",
         eMappingLine::Passed},
        {"another system and this one", guid + ",Pad,a:b0,platform:Windows,platform:Linux,",
         eMappingLine::Passed},
        {"this system twice", guid + ",Pad,a:b0,platform:Linux,platform:Linux,",
         eMappingLine::Mapping},
        {"this system, and an empty platform", guid + ",Pad,a:b0,platform:Linux,platform:,",
         eMappingLine::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(cGamepadMappings::judgeLine(c.line), c.judged);
    }
}

TEST(GamepadMappings, AFileKeepsItsMappingsForThisSystemAndLeavesTheRestOut) {
    const ScratchFolder scratch("tallowmere-mappings");
    const std::string path = (scratch.path / "gamecontrollerdb.txt").string();
    std::ofstream(path) << "# Linux\n\n"
                        << kPad << "\r\n"
                        << "xinput,XInput Controller,a:b0,platform:Windows,\n"
                        << "03000000c82d00000031000011010000,8BitDo Receiver,a:b0,b:b1\n";
    cGamepadMappings mappings;
    testing::internal::CaptureStderr();
    mappings.addFile(path);
    mappings.addFile((scratch.path / "missing.txt").string());
    mappings.addFile(scratch.path.string());  // a folder
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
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
              "WARNING: " + path + " line 2 is not a gamepad mapping; the file is ignored\n");
    EXPECT_EQ(mappings.text(), std::string(kPad) + "\n") << "what came before stays";
}

// The variable is outside input like the file: read as mappings and nothing
// else, so a path or a command in it is only a damaged mapping.
TEST(GamepadMappings, TheVariableIsCheckedAsMappingsAndNothingElse) {
    constexpr const char* kVariable = "TALLOWMERE_TEST_GAMEPAD_MAPPINGS";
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

}  // namespace
