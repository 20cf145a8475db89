// Numbers as the replay file keeps them: whole numbers in little-endian byte
// order, floating-point numbers by their bits. The file's readers share these.
#pragma once

#include <cstdint>
#include <cstring>

inline std::uint64_t fromLittleEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

inline float floatOfBits(std::uint32_t bits) {
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline double doubleOfBits(std::uint64_t bits) {
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
