// The whole-file writer beside the controls file: what is no file to replace
// (a FIFO, a device) is written straight into, a link's file is replaced
// where it lives, and the temporary files of writers killed long ago are
// cleared away while a running writer's are left alone.
#include "platform/wholefile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "support/notplainfiles.h"
#include "support/scratchfolder.h"

namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WholeFile : public ::testing::Test {
protected:
    std::set<std::string> namesInFolder() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    ScratchFolder scratch{"tallowmere-wholefile"};
    fs::path folder = scratch.path;
    fs::path path = folder / "controls.ini";
};

// Whoever reads the FIFO gets the whole text, also more than the FIFO holds
// at once; the FIFO stays a FIFO.
TEST_F(WholeFile, AFifoIsWrittenStraightIntoAndStays) {
    const Watchdog watchdog;
    makeNotPlainFile(eNotPlain::Fifo, path);
    const std::string text(100000, 'x');  // more than a pipe holds at once
    // The test holds a writing end of its own while the writer works, so the
    // reader sees the end only once both are done, whatever became of the FIFO.
    const int readEnd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(readEnd, 0);
    const int heldOpen = open(path.c_str(), O_WRONLY);
    ASSERT_GE(heldOpen, 0);
    ASSERT_EQ(fcntl(readEnd, F_SETFL, 0), 0);
    std::string heard;
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t got = 0; (got = read(readEnd, buffer, sizeof buffer)) > 0;) {
            heard.append(buffer, static_cast<std::size_t>(got));
        }
    });
    EXPECT_TRUE(writeWholeFile(path.string(), text));
    close(heldOpen);
    reader.join();
    close(readEnd);
    EXPECT_EQ(heard.size(), text.size());
    EXPECT_EQ(heard, text);
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path)));
    EXPECT_EQ(namesInFolder(), std::set<std::string>{"controls.ini"});
}

// With nobody reading, the writer does not wait: the text is not written and
// the FIFO stays as it was.
TEST_F(WholeFile, AFifoNobodyReadsIsNotWaitedFor) {
    const Watchdog watchdog;
    makeNotPlainFile(eNotPlain::Fifo, path);
    EXPECT_FALSE(writeWholeFile(path.string(), "text"));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path)));
    EXPECT_EQ(namesInFolder(), std::set<std::string>{"controls.ini"});
}

// A link to another link to a file: the file is replaced, both links stay.
TEST_F(WholeFile, ALinkToALinkReplacesTheFileAtTheEnd) {
    const fs::path real = folder / "real.ini";
    std::ofstream(real) << "old";
    fs::create_symlink(real, folder / "middle.ini");
    fs::create_symlink(folder / "middle.ini", path);
    EXPECT_TRUE(writeWholeFile(path.string(), "new"));
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(fs::is_symlink(folder / "middle.ini"));
    EXPECT_EQ(contentsOf(real), "new");
    EXPECT_EQ(namesInFolder(), (std::set<std::string>{"controls.ini", "middle.ini", "real.ini"}));
}

// A link that names nothing, or names a file in a folder that is not there,
// is the player's: it is never replaced by a file, and nothing is written.
TEST_F(WholeFile, ALinkThatNamesNothingStaysAndIsNotWritten) {
    for (const fs::path& named : {folder / "missing.ini", folder / "no-folder" / "missing.ini"}) {
        SCOPED_TRACE(named.string());
        fs::remove(path);
        fs::create_symlink(named, path);
        EXPECT_FALSE(canWriteWholeFile(path.string()));
        EXPECT_FALSE(writeWholeFile(path.string(), "new"));
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(fs::read_symlink(path), named);
        EXPECT_EQ(namesInFolder(), (std::set<std::string>{"controls.ini"}));
    }
}

// Only the writer's own names ("<target>.tmp-" and six letters or digits), only
// plain files, and only those untouched for over a minute are removed.
TEST_F(WholeFile, TemporaryFilesOfAWriterKilledLongAgoAreRemovedAndNoOthers) {
    struct Leftover {
        const char* name;
        int ageSeconds;
        bool removed;
    };
    const Leftover leftovers[] = {
        {"controls.ini.tmp-abcDE9", 120, true},
        {"controls.ini.tmp-Zz0000", 3600 * 24, true},
        {"controls.ini.tmp-fresh1", 0, false},        // a running writer's
        {"controls.ini.tmp-nearly", 50, false},       // under a minute old
        {"controls.ini.tmp-abcde", 120, false},       // five letters
        {"controls.ini.tmp-abcdefg", 120, false},     // seven
        {"controls.ini.tmp-ab-def", 120, false},      // not a letter or digit
        {"controls.ini.tmp-abcdef.bak", 120, false},  // something after it
        {"options.ini.tmp-abcdef", 120, false},       // beside another file
        {"controls.ini", 120, false},
    };
    for (const Leftover& leftover : leftovers) {
        const fs::path file = folder / leftover.name;
        std::ofstream(file) << "left over";
        const timespec times[2] = {{time(nullptr) - leftover.ageSeconds, 0},
                                   {time(nullptr) - leftover.ageSeconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << leftover.name;
    }
    // An old folder and an old link of the writer's pattern are no files of its own.
    fs::create_directory(folder / "controls.ini.tmp-folder");
    fs::create_symlink(folder / "controls.ini.tmp-abcDE9", folder / "controls.ini.tmp-link00");
    const timespec old[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (folder / "controls.ini.tmp-folder").c_str(), old, 0), 0);
    ASSERT_EQ(
        utimensat(AT_FDCWD, (folder / "controls.ini.tmp-link00").c_str(), old, AT_SYMLINK_NOFOLLOW),
        0);

    ASSERT_TRUE(writeWholeFile(path.string(), "new"));
    std::set<std::string> expected{"controls.ini.tmp-folder", "controls.ini.tmp-link00"};
    for (const Leftover& leftover : leftovers) {
        if (!leftover.removed) {
            expected.insert(leftover.name);
        }
    }
    EXPECT_EQ(namesInFolder(), expected);
    EXPECT_EQ(contentsOf(path), "new");
}

// The check before a long run: true only where the writer could write, and
// nothing is left behind; a FIFO is not opened, so the check never waits for
// its reader.
TEST_F(WholeFile, TheCheckAnswersWithoutWritingOrWaiting) {
    const Watchdog watchdog;
    makeNotPlainFile(eNotPlain::Fifo, folder / "fifo");
    std::ofstream(folder / "afile") << "a file";
    fs::create_directory(folder / "afolder");
    struct Case {
        const char* what;
        std::string path;
        bool writable;
    };
    const Case cases[] = {
        {"a new file in a folder", path.string(), true},
        {"a file there already", (folder / "afile").string(), true},
        {"a FIFO nobody reads", (folder / "fifo").string(), true},
        {"the null device", "/dev/null", true},
        {"no place at all", "", false},
        {"a missing folder", (folder / "none" / "controls.ini").string(), false},
        {"a file in place of the folder", (folder / "afile" / "controls.ini").string(), false},
        {"a folder in place of the file", (folder / "afolder").string(), false},
        {"a folder of the system that takes no files", "/proc/tallowmere-controls.ini", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(canWriteWholeFile(c.path), c.writable) << c.what;
    }
    EXPECT_EQ(namesInFolder(), (std::set<std::string>{"afile", "afolder", "fifo"}));
    EXPECT_EQ(contentsOf(folder / "afile"), "a file");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
