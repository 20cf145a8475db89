// Sequences of blasts, earthquakes, frames and questions on a generated
// landscape, read from the input; the ground must keep its rules after every
// step, and every answer about it must be a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "battlefield/groundrules.h"
#include "battlefield/terrain.h"

namespace {

// Hands out the input's bytes in order, then zeros.
class InputReader {
public:
    InputReader(const unsigned char* data, std::size_t size) : data(data), size(size) {}

    bool finished() const { return at >= size; }
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    // Most numbers lie where the game's do, on and around the field; every
    // fourth is any float at all, NaN and the infinities among them.
    float number(float reach) {
        const std::uint8_t kind = byte();
        if (kind % 4 == 0) {
            std::uint32_t bits = 0;
            for (int i = 0; i < 4; ++i) {
                bits = bits << 8 | byte();
            }
            float any = 0.0f;
            std::memcpy(&any, &bits, sizeof any);
            return any;
        }
        const int raw = static_cast<std::int16_t>(byte() << 8 | byte());
        return reach * static_cast<float>(raw) / 32768.0f;
    }

private:
    const unsigned char* data;
    std::size_t size;
    std::size_t at = 0;
};

void check(const cTerrain& terrain, const char* step) {
    const std::string broken = brokenGroundRule(terrain);
    if (!broken.empty()) {
        std::fprintf(stderr, "after %s: %s\n", step, broken.c_str());
        std::abort();
    }
}

void checkFinite(float value, const char* what) {
    if (!std::isfinite(value)) {
        std::fprintf(stderr, "%s is not finite\n", what);
        std::abort();
    }
}

constexpr int kLongestBattle = 400;  // steps; keeps one input quick

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    InputReader input(data, size);
    TerrainSettings settings;
    settings.slices = 2 + input.byte() % 200;
    const double seed = input.byte() * 256 + input.byte();
    cTerrain terrain(settings, seed);
    check(terrain, "generation");
    for (int step = 0; step < kLongestBattle && !input.finished(); ++step) {
        switch (input.byte() % 5) {
            case 0: {
                const float x = input.number(14.0f);
                const float y = input.number(10.0f);
                terrain.cutCircle(x, y, input.number(6.0f));
                check(terrain, "a blast");
                break;
            }
            case 1:
                terrain.sink(input.number(0.5f));
                check(terrain, "an earthquake");
                break;
            case 2: {
                // Several frames, so that loose ground gets to fall and land.
                const float dt = input.number(0.1f);
                const int frames = 1 + input.byte() % 32;
                for (int frame = 0; frame < frames; ++frame) {
                    terrain.update(dt);
                }
                check(terrain, "settling");
                break;
            }
            case 3: {
                const float x = input.number(14.0f);
                checkFinite(terrain.surfaceBelow(x, input.number(10.0f)), "the surface below");
                break;
            }
            default: {
                float hitX = 0.0f;
                float hitY = 0.0f;
                const float x1 = input.number(14.0f);
                const float y1 = input.number(10.0f);
                const float x2 = input.number(14.0f);
                if (terrain.lineHit(x1, y1, x2, input.number(10.0f), &hitX, &hitY)) {
                    checkFinite(hitX, "a contact's x");
                    checkFinite(hitY, "a contact's y");
                }
                break;
            }
        }
    }
    return 0;
}
