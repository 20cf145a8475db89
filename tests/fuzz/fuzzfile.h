// The readers that take a path are fed through one scratch file per fuzz
// process, written afresh for each input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class FuzzFile {
public:
    explicit FuzzFile(const char* name) {
        path = (std::filesystem::temp_directory_path() /
                (std::string("tallowmere-fuzz-") + name + "-" + std::to_string(getpid())))
                   .string();
    }
    ~FuzzFile() { std::remove(path.c_str()); }

    // Replaces the file's contents with the input; aborts when the disk refuses,
    // since every later input would then test nothing.
    const std::string& hold(const unsigned char* data, std::size_t size) const {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
            std::abort();
        }
        return path;
    }

    std::string path;
};
