// Writing the controls file: its exact text, a second opinion from Python's
// INI reader, and a file that is always whole, whether the writing fails or
// the writer is killed in the middle.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "childprocess.h"
#include "layoutstates.h"
#include "platform/controlsfile.h"
#include "platform/inputlayouts.h"
#include "support/scratchfolder.h"

namespace {

// A child ended by a signal is expected to report 128 plus the signal's number, as a shell does.
// SIGKILL is 9, so wait() must answer 137, which cannot be mistaken for the status 0 of a child
// that finished by itself.
constexpr int kKilledStatus = 128 + 9;  // SIGKILL

// Binary mode keeps the bytes as they are on disk, so a carriage return would show up in the
// comparisons. A file that is missing or cannot be opened reads as an empty string, with no error
// of its own.
std::string contentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// getline drops the line breaks, and one at the very end adds no empty line after it. Texts with
// and without a final line break therefore give the same lines, which is why the last character
// has to be tested on the text itself.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class ControlsFileWriting : public ::testing::Test {
protected:
    // The names in the folder besides those given.
    std::set<std::string> namesInFolder() const {
        std::set<std::string> names;
        // The iterator does not go into subfolders: a folder counts as one name, and what it holds
        // is not listed. Its order is unspecified, so the names go into a set before they are
        // compared.
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // The text a write of the given state leaves, made in a folder of its own.
    std::string textOf(void (*apply)(cInputLayouts&)) const {
        // No window is needed to write layouts, so the screen pointer may be null here. The text
        // comes from the same writer that is under test: comparing with it shows which state a
        // file holds, while the exact spelling is pinned by the test of the defaults.
        cInputLayouts layouts(nullptr);
        // A null function leaves the layouts at their defaults.
        if (apply != nullptr) {
            apply(layouts);
        }
        const std::string other = (folder / "expected.ini").string();
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns a string.
        EXPECT_TRUE(cControlsFile(&layouts, other).write());
        std::string text = contentsOf(other);
        // expected.ini lies beside controls.ini in the test's folder. Removing it keeps the later
        // checks on the folder's names exact.
        std::filesystem::remove(other);
        return text;
    }

    // Members are initialised in the order they are declared: path is built from folder, and
    // folder from scratch. Moving one above its source would read an object that does not exist
    // yet.
    ScratchFolder scratch{"tallowmere-controls"};
    std::filesystem::path folder = scratch.path;
    std::string path = (folder / "controls.ini").string();
};

// Keyboard 1's, keyboard 2's and the joystick layouts' defaults, as written.
const char* const kKeyboard1Lines[] = {"Fire = 32",      "WeaponUp = 79", "WeaponDown = 85",
                                       "JumpJets = 73",  "Shield = 75",   "TankLeft = 74",
                                       "TankRight = 76", "GunLeft = 65",  "GunRight = 68",
                                       "GunUp = 87",     "GunDown = 83"};
// The entries stand in the order of the controls in the file, as in the tables around this one.
// The test takes kControlCount entries through a bare pointer, so a table with fewer would be read
// past its end.
const char* const kKeyboard2Lines[] = {"Fire = 302",      "WeaponUp = 311", "WeaponDown = 309",
                                       "JumpJets = 310",  "Shield = 307",   "TankLeft = 306",
                                       "TankRight = 308", "GunLeft = 285",  "GunRight = 286",
                                       "GunUp = 283",     "GunDown = 284"};
// A joystick layout holds the standard positions of a mapped pad: A, RB,
// LB, X, LT, the left stick for the tank and the right one for the gun.
const char* const kJoystickLines[] = {"Fire = 200",      "WeaponUp = 205", "WeaponDown = 204",
                                      "JumpJets = 202",  "Shield = 308",   "TankLeft = 301",
                                      "TankRight = 300", "GunLeft = 305",  "GunRight = 304",
                                      "GunUp = 306",     "GunDown = 307"};

TEST_F(ControlsFileWriting, TheDefaultsWriteTheDocumentedText) {
    cInputLayouts layouts(nullptr);
    ASSERT_TRUE(cControlsFile(&layouts, path).write());
    const std::string text = contentsOf(path);
    // Must stop the test here, because back() on an empty string is undefined.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << "the last line ends in a line break too";
    EXPECT_EQ(text.find('\r'), std::string::npos);
    const std::vector<std::string> lines = linesOf(text);

    // The first 26 lines are spelled out by hand, so that headings and blank lines are checked
    // against plain text and not just against what addSection below puts together. A mismatch here
    // also names its line.
    const std::vector<std::string> beginning = {"[ Joysticks ]",
                                                "",
                                                "Joystick1 = 1",
                                                "Joystick2 = 1",
                                                "Joystick3 = 1",
                                                "Joystick4 = 1",
                                                "Joystick5 = 1",
                                                "Joystick6 = 1",
                                                "Joystick7 = 1",
                                                "Joystick8 = 1",
                                                "",
                                                "[ Keyboard1 ]",
                                                "",
                                                "Fire = 32",
                                                "WeaponUp = 79",
                                                "WeaponDown = 85",
                                                "JumpJets = 73",
                                                "Shield = 75",
                                                "TankLeft = 74",
                                                "TankRight = 76",
                                                "GunLeft = 65",
                                                "GunRight = 68",
                                                "GunUp = 87",
                                                "GunDown = 83",
                                                "",
                                                "[ Keyboard2 ]"};
    // Without this the loop could index past the end of a short file.
    ASSERT_GE(lines.size(), beginning.size());
    for (std::size_t i = 0; i < beginning.size(); ++i) {
        EXPECT_EQ(lines[i], beginning[i]) << "line " << i + 1;
    }
    EXPECT_EQ(lines.back(), "GunDown = 307");

    // The heading, a blank line and the eight joystick entries.
    constexpr int kJoysticksLines = 10;
    std::vector<std::string> whole(beginning.begin(), beginning.begin() + kJoysticksLines);
    // A section takes 14 lines: a blank one, the heading, another blank one and 11 entries. Ten
    // sections after the first 10 lines make 10 + 10 * 14 = 150.
    const auto addSection = [&whole](const std::string& name, const char* const* entries) {
        whole.insert(whole.end(), {"", "[ " + name + " ]", ""});
        whole.insert(whole.end(), entries, entries + kControlCount);
    };
    addSection("Keyboard1", kKeyboard1Lines);
    addSection("Keyboard2", kKeyboard2Lines);
    for (int n = 1; n <= 8; ++n) {
        addSection("JoyLayout" + std::to_string(n), kJoystickLines);
    }
    // Comparing the two lists whole also catches additional lines at the end, which the checks
    // above would let through.
    EXPECT_EQ(lines, whole);
}

TEST_F(ControlsFileWriting, JoysticksAreWrittenWithTheNumberOfTheirLayout) {
    cInputLayouts layouts(nullptr);
    // layoutOf holds an index into the table of layouts, where 0 and 1 are the keyboards and
    // JoyLayout1 is 2. The file holds the number in the section's name, one less than the index: 4
    // is written as 3, and 9 as 8.
    layouts.layoutOf[2] = 4;  // joystick 1 on JoyLayout3
    layouts.layoutOf[9] = 9;  // joystick 8 on JoyLayout8
    layouts.layouts[2].codes[kFire] = -1;
    ASSERT_TRUE(cControlsFile(&layouts, path).write());
    const std::vector<std::string> lines = linesOf(contentsOf(path));
    // Stops before the fixed line numbers below could reach past the end.
    ASSERT_EQ(lines.size(), 150u);
    EXPECT_EQ(lines[2], "Joystick1 = 3");
    EXPECT_EQ(lines[9], "Joystick8 = 8");
    // Skips the 10 joystick lines, the two keyboard sections of 14 lines and the three lines
    // around JoyLayout1's heading: 10 + 28 + 3 = 41, counted from 0. The code -1 has to appear as
    // it is.
    EXPECT_EQ(lines[10 + 2 * 14 + 3], "Fire = -1") << "JoyLayout1's Fire";
}

// Python's INI reader, which knows nothing of this game, finds the same
// sections, keys and values as the layouts hold.
TEST_F(ControlsFileWriting, AnIndependentIniReaderSeesTheLayouts) {
    cInputLayouts layouts(nullptr);
    applyFirstState(layouts);
    ASSERT_TRUE(cControlsFile(&layouts, path).write());

    std::ostringstream expected;
    for (int j = 0; j < 8; ++j) {
        // The number in the file is the index less one, so a joystick on index 2 is expected to
        // show 1.
        expected << "Joysticks Joystick" << j + 1 << " " << layouts.layoutOf[2 + j] - 1 << "\n";
    }
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        for (int control = 0; control < kControlCount; ++control) {
            // Section and key names come from the program's own tables, so this test is about
            // structure and values. A wrong spelling in those tables would be caught by the test
            // of the documented text.
            expected << layoutSectionNames[layout] << " " << controlFileKeys[control] << " "
                     << layouts.layouts[layout].codes[control] << "\n";
        }
    }
    // The option -B keeps Python from writing bytecode files.
    ChildProcess python({PYTHON_PROGRAM, "-B", INI_VIEW_SCRIPT, path});
    ASSERT_TRUE(python.started());
    // The output is read to its end before the wait, so that the child is not waited for while it
    // still has something to print.
    EXPECT_EQ(python.readAll(), expected.str());
    EXPECT_EQ(python.wait(), 0);
}

TEST_F(ControlsFileWriting, SuccessfulWritesLeaveOnlyTheFile) {
    cInputLayouts layouts(nullptr);
    // One writer serves all five writes. It was given a pointer to the layouts, so each write has
    // to pick up the state applied just before it.
    cControlsFile file(&layouts, path);
    for (int i = 0; i < 5; ++i) {
        (i % 2 == 0 ? applyFirstState : applySecondState)(layouts);
        ASSERT_TRUE(file.write());
        // Checked after each write, not once at the end, so that a temporary file which the next
        // write would reuse or clear away is still noticed.
        EXPECT_EQ(namesInFolder(), std::set<std::string>{"controls.ini"}) << "write " << i + 1;
    }
    // The passes run from 0 to 4 and the even ones apply the first state, so the fifth write
    // leaves that one.
    EXPECT_EQ(contentsOf(path), textOf(applyFirstState));
}

// A new file gets the permissions of any new file; a replaced one keeps its own.
TEST_F(ControlsFileWriting, TheFileHasOrdinaryPermissions) {
    const std::filesystem::path plain = folder / "plain";
    // An ordinary file made by the same process under the same umask gives the permissions to
    // expect, whatever umask the tests run with.
    std::ofstream(plain) << "x";
    cInputLayouts layouts(nullptr);
    cControlsFile file(&layouts, path);
    ASSERT_TRUE(file.write());
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::status(plain).permissions());
    // 0640 differs from the 0644 a new file gets under the common umask 022, so a replacement that
    // started from fresh permissions would show.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(file.write());
    EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
}

// A controls file kept elsewhere behind a link is updated where it lives.
TEST_F(ControlsFileWriting, ALinkedFileIsReplacedBehindItsLink) {
    const std::filesystem::path elsewhere = folder / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    const std::filesystem::path real = elsewhere / "controls.ini";
    std::ofstream(real) << "old";
    // The link is what the writer is given. Renaming a new file onto the link itself would turn it
    // into a regular file and leave "old" at the target, so both ends are checked below.
    std::filesystem::create_symlink(real, path);
    cInputLayouts layouts(nullptr);
    applySecondState(layouts);
    ASSERT_TRUE(cControlsFile(&layouts, path).write());
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(contentsOf(real), textOf(applySecondState));
    EXPECT_EQ(namesInFolder(), (std::set<std::string>{"controls.ini", "elsewhere"}));
}

// The path owns its text because most of the cases are put together at run time from the test's
// folder. The place is a literal that names the case when it fails.
struct UnwritableCase {
    const char* place;
    std::string path;
};

TEST_F(ControlsFileWriting, APlaceThatCannotBeWrittenAnswersFalseAndLeavesWhatWasThere) {
    std::ofstream(folder / "afile") << "a file, not a folder";
    // The folder is not empty, so that a writer which cleared it away to make room for its file
    // would be found out by the missing "kept".
    std::filesystem::create_directories(folder / "afolder" / "inside");
    std::ofstream(folder / "afolder" / "inside" / "kept") << "kept";
    // The cases fail at different points: without a name, at a parent that is no folder, at a
    // target that is a folder, and at creating a file at all. /proc refuses new files even to the
    // superuser, so that case holds for whoever runs the tests.
    const UnwritableCase cases[] = {
        {"no place at all", ""},
        {"a file in place of the folder", (folder / "afile" / "controls.ini").string()},
        {"a folder in place of the file", (folder / "afolder").string()},
        {"a folder of the system that takes no files", "/proc/tallowmere-controls.ini"},
    };
    cInputLayouts layouts(nullptr);
    applyFirstState(layouts);
    for (const UnwritableCase& c : cases) {
        EXPECT_FALSE(cControlsFile(&layouts, c.path).write()) << c.place;
    }
    // The case with a folder in place of the file is the telling one: its parent can be written,
    // so a temporary file could have been made there before the failure.
    EXPECT_EQ(namesInFolder(), (std::set<std::string>{"afile", "afolder"}))
        << "no temporary file is left behind";
    EXPECT_EQ(contentsOf(folder / "afile"), "a file, not a folder");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "afolder"));
    EXPECT_EQ(contentsOf(folder / "afolder" / "inside" / "kept"), "kept");
    EXPECT_FALSE(std::filesystem::exists("/proc/tallowmere-controls.ini"));
}

// The player's configuration folder does not exist before the first save.
TEST_F(ControlsFileWriting, MissingFoldersAreMadePrivateToThePlayer) {
    // Two levels are missing, so making just the innermost folder would not be enough.
    const std::filesystem::path nested = folder / "config" / "tallowmere";
    const std::string inside = (nested / "controls.ini").string();
    cInputLayouts layouts(nullptr);
    applyFirstState(layouts);
    ASSERT_TRUE(cControlsFile(&layouts, inside).write());
    EXPECT_EQ(contentsOf(inside), textOf(applyFirstState));
    // Both levels are checked. owner_all is 0700, narrower than the 0755 a plain mkdir commonly
    // gives, and an outer folder with wider permissions would go unnoticed if the inner one alone
    // were tested.
    for (const std::filesystem::path& made : {folder / "config", nested}) {
        EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all)
            << made;
    }
}

// Permissions do not stop the superuser, so these run for ordinary users only.
TEST_F(ControlsFileWriting, AReadOnlyFolderOrFileIsLeftAsItWas) {
    // The effective user decides, because that is the one whose rights count when a file is
    // opened.
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser writes through any permission";
    }
    std::ofstream(path) << "old";
    cInputLayouts layouts(nullptr);
    cControlsFile file(&layouts, path);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // Renaming a new file over an old one needs rights on the folder, not on the file. A false
    // here therefore shows that the file's own permissions are respected too.
    EXPECT_FALSE(file.write()) << "a read-only file";
    // Writable again, so that the next failure can come from the folder alone.
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    EXPECT_FALSE(file.write()) << "a read-only folder";
    // Names can be removed from the folder again once it is writable, which clearing it away
    // needs. The two failing writes use EXPECT so that a wrong answer still lets the test get
    // here.
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    EXPECT_EQ(contentsOf(path), "old");
    EXPECT_EQ(namesInFolder(), std::set<std::string>{"controls.ini"});
}

// A disk that fills up in the middle: the writer's files may not grow past a
// few hundred bytes, so the writing fails part way through.
TEST_F(ControlsFileWriting, AWriteThatFailsPartWayLeavesTheOldFile) {
    const std::string old = textOf(applyFirstState);
    std::ofstream(path, std::ios::binary) << old;
    // The limits are texts because they go on the command line. Each is below the length of the
    // 150 lines, so no write can finish: 0 stops it before the first byte, 1000 well into the
    // layouts.
    for (const char* limit : {"0", "1", "300", "1000"}) {
        ChildProcess writer({CONTROLS_WRITER, "limited", path, limit});
        ASSERT_TRUE(writer.started());
        EXPECT_EQ(writer.readAll(), "false\n") << "limit " << limit;
        // The status 0 shows that the writer outlived the failed write and reported it, instead of
        // being ended by it.
        EXPECT_EQ(writer.wait(), 0);
        EXPECT_EQ(contentsOf(path), old) << "limit " << limit;
        EXPECT_EQ(namesInFolder(), std::set<std::string>{"controls.ini"}) << "limit " << limit;
    }
}

// A writer killed at any moment leaves the old file or the new one, whole.
TEST_F(ControlsFileWriting, AWriterKilledInTheMiddleLeavesAWholeFile) {
    const std::string firstText = textOf(applyFirstState);
    const std::string secondText = textOf(applySecondState);
    // If the two texts were equal, the check for one or the other would say nothing about which
    // write took effect.
    ASSERT_NE(firstText, secondText);
    std::ofstream(path, std::ios::binary) << firstText;
    cInputLayouts first(nullptr);
    applyFirstState(first);
    cInputLayouts second(nullptr);
    applySecondState(second);

    // The counts vary so that the kill lands at different moments of a write. Each round starts
    // from the file the round before left, which may hold either state.
    for (int writes : {1, 2, 3, 4, 5, 6, 7, 9, 12, 16, 21, 28, 37, 50, 64, 100}) {
        ChildProcess writer({CONTROLS_WRITER, "alternate", path});
        ASSERT_TRUE(writer.started());
        std::string line;
        for (int done = 0; done < writes; ++done) {
            // A line stands for one finished write, so the loop lets that many through. The writer
            // goes on alternating meanwhile and may be well ahead of the lines read here when it
            // is killed.
            ASSERT_TRUE(writer.readLine(line)) << "the writer ended early";
            ASSERT_EQ(line, "written");
        }
        writer.kill();
        // Any other status would mean that the writer had ended by itself and was not interrupted.
        EXPECT_EQ(writer.wait(), kKilledStatus);

        const std::string text = contentsOf(path);
        // Either state is right, since the kill may come before or after the next replacement. A
        // mixture of the two, a part of one or an empty file is not.
        EXPECT_TRUE(text == firstText || text == secondText)
            << "after " << writes << " writes the file holds:\n"
            << text;
        // Fresh layouts in each round, so that codes read in an earlier one cannot hide a reading
        // that filled in nothing. This checks that the program accepts the file, beyond its bytes
        // being right.
        cInputLayouts read(nullptr);
        EXPECT_TRUE(cControlsFile(&read, path).read()) << "after " << writes << " writes";
        EXPECT_TRUE(differences(first, read).empty() || differences(second, read).empty())
            << "after " << writes << " writes";

        // At most the one write that was cut short leaves its temporary file.
        std::set<std::string> names = namesInFolder();
        names.erase("controls.ini");
        EXPECT_LE(names.size(), 1u) << "after " << writes << " writes";
        for (const std::string& name : names) {
            // rfind with position 0 finds the text at the very beginning or not at all, so this
            // asks whether the name starts with controls.ini.
            EXPECT_EQ(name.rfind("controls.ini", 0), 0u) << name;
            // Leftovers are removed before the next round; otherwise they would add up over the
            // rounds and exceed the limit of one.
            std::filesystem::remove(folder / name);
        }
    }
}

}  // namespace
