// A gamepad mappings file of many pads, each its own identity, in lines of
// 40 bytes: the file's largest size, 4 MB, holds 104,857 of them.
#pragma once

#include <cstdio>
#include <string>

inline std::string manyPadMappings(long count) {
    std::string text;
    char line[64];
    for (long pad = 0; pad < count; ++pad) {
        std::snprintf(line, sizeof line, "%032lx,P,a:b0\n", pad);
        text += line;
    }
    return text;
}
