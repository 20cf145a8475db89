// The generator program itself: it gives the same bytes on every run, leaves
// no temporary files behind, and reports a missing font or an unusable folder
// with a message and a failing exit status instead of writing half a set.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The complete set of one run, 12 pictures and 10 sounds. The first test uses it both for the byte
// comparison and for the expected file count, so a file the generator gains or loses must change
// here too.
const std::vector<std::string> kAssetNames = {
    "blast.tga",      "trail.tga",        "exhaust.tga",       "fonts.tga",        "damage.tga",
    "smoke.tga",      "menuback.tga",     "weaponicons.tga",   "arrow.tga",        "logo.tga",
    "addbutton.tga",  "removebutton.tga", "fireshell.wav",     "shelldeath.wav",   "quake.wav",
    "jumpjets.wav",   "missile.wav",      "launchmissile.wav", "missiledeath.wav", "nuke.wav",
    "machinegun.wav", "metal.wav",
};

struct RunResult {
    // Keeps -1 for a run that did not exit normally; real exit statuses are 0 to 255.
    int exitStatus = -1;
    std::string errors;
};

// A file that cannot be opened reads as an empty string, so two missing files would compare equal;
// the first test therefore also checks that the fresh file is not empty.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A scratch folder of this test process, removed again at the end of the test.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& purpose)
        : path_(fs::temp_directory_path() /
                ("tallowmere-assets-" + purpose + "-" + std::to_string(getpid()))) {
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        // With an error code the removal reports failure without throwing; an exception leaving a
        // destructor would end the test program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

RunResult runGenerator(const ScratchFolder& scratch, const fs::path& dataFolder,
                       const std::string& fontFolder) {
    // Lies beside the data folder, not in it, so it never adds to the count of generated files.
    const fs::path errors = scratch.path() / "stderr.txt";
    const std::string command = std::string("'") + TALLOWMERE_ASSETGEN + "' '" +
                                dataFolder.string() + "' '" + fontFolder + "' 2>'" +
                                errors.string() + "'";
    const int status = std::system(command.c_str());
    RunResult result;
    // The result of system() is a wait status, not the exit code, and must be unpacked first.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = readFile(errors);
    return result;
}

TEST(Generator, AnotherRunWritesTheSameBytesAndNoLeftovers) {
    const ScratchFolder scratch("again");
    const fs::path output = scratch.path() / "data";
    const RunResult run = runGenerator(scratch, output, TALLOWMERE_FONT_DIR);
    ASSERT_EQ(run.exitStatus, 0) << run.errors;
    EXPECT_TRUE(run.errors.empty()) << run.errors;
    for (const std::string& name : kAssetNames) {
        const std::string fresh = readFile(output / name);
        EXPECT_FALSE(fresh.empty()) << name;
        // Compared inside EXPECT_TRUE so that a failure prints the name instead of the binary
        // contents.
        EXPECT_TRUE(fresh == readFile(fs::path(TALLOWMERE_ASSET_DIR) / name)) << name << " differs";
    }
    // Exactly the game's files: the temporary files were all renamed.
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(output)) {
        ++count;
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
    }
    // The loop above found every listed name, so an equal count means there is nothing else in the
    // folder.
    EXPECT_EQ(count, kAssetNames.size());
}

TEST(Generator, MissingFontIsReportedAndNothingIsWritten) {
    const ScratchFolder scratch("nofont");
    const fs::path output = scratch.path() / "data";
    const RunResult run =
        runGenerator(scratch, output, (scratch.path() / "no-fonts-here").string());
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.errors.find("font"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("no-fonts-here"), std::string::npos) << run.errors;
    // The test never creates this folder, so finding it would mean the generator made it before
    // noticing the missing font.
    EXPECT_FALSE(fs::exists(output));
}

TEST(Generator, FolderThatCannotBeWrittenIsReported) {
    const ScratchFolder scratch("blocked");
    // A plain file where the data folder should be.
    const fs::path blocker = scratch.path() / "data";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // generator starts.
    std::ofstream(blocker) << "not a folder";
    const RunResult run = runGenerator(scratch, blocker, TALLOWMERE_FONT_DIR);
    EXPECT_NE(run.exitStatus, 0);
    EXPECT_NE(run.errors.find(blocker.string()), std::string::npos) << run.errors;
    EXPECT_EQ(readFile(blocker), "not a folder");
}

}  // namespace
