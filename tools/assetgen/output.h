// Encoding of the finished pictures and recordings and writing them into the
// game's data folder. A file is always written whole or not at all, because a
// second build may run the generator into the same folder at the same time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen {

// Uncompressed 32-bit RGBA TGA, top row of the canvas first as viewed.
std::vector<unsigned char> encodeTga(const Canvas& canvas);
// 8-bit RGBA PNG, for the desktop icons.
std::vector<unsigned char> encodePng(const Canvas& canvas);
// 16-bit signed PCM, mono, with a complete RIFF header.
std::vector<unsigned char> encodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

// Writes folder/name through a temporary file beside it and a rename; throws
// std::runtime_error naming the file when that fails.
void writeFileAtomically(const std::string& folder, const std::string& name,
                         const std::vector<unsigned char>& bytes);

}  // namespace assetgen
