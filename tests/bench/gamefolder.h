// A folder of a benchmark's own with the game's data and the settings, made
// the working folder while it lasts, as the installed game would find them.
// The benchmarks that build a whole game object use it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

class cGameFolder {
public:
    explicit cGameFolder(const char* settings) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tallowmere-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        path = pattern;
        std::filesystem::create_directory(path / "conf");
        std::filesystem::create_directory_symlink(TALLOWMERE_DATA_DIR, path / "data");
        std::ofstream(path / "conf" / "options.ini") << settings;
        std::filesystem::current_path(path);
    }
    ~cGameFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    cGameFolder(const cGameFolder&) = delete;
    cGameFolder& operator=(const cGameFolder&) = delete;

    std::filesystem::path path;
};
