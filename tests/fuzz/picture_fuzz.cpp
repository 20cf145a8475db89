// Picture loading on any bytes, without a window: a picture that loads holds
// the pixels it claims, within the largest side it was allowed.
#include <cstddef>
#include <cstdlib>

#include "platform/picture.h"

namespace {

// Small enough that a header's promise can never ask for much memory, large
// enough for every picture the game ships.
constexpr int kLargestSide = 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    cPicture picture;
    if (!picture.decode(data, size, kLargestSide)) {
        if (picture.pixels() != nullptr || picture.width != 0 || picture.height != 0) {
            std::abort();  // a refused picture holds nothing
        }
        return 0;
    }
    if (picture.width < 1 || picture.width > kLargestSide || picture.height < 1 ||
        picture.height > kLargestSide || picture.channels < 1 || picture.channels > 4) {
        std::abort();
    }
    // Every byte of every pixel is read, as the driver would when uploading.
    const std::size_t bytes = static_cast<std::size_t>(picture.width) * picture.height *
                              static_cast<std::size_t>(picture.channels);
    static volatile unsigned sum = 0;
    for (std::size_t i = 0; i < bytes; ++i) {
        sum = sum + picture.pixels()[i];
    }
    return 0;
}
