// The controls reader on any bytes, then the round trip: whatever it read,
// written back and read again, loads to its end into the very same layouts.
#include <cstddef>
#include <cstdlib>

#include "fuzzfile.h"
#include "platform/controlsfile.h"
#include "platform/inputlayouts.h"

namespace {

bool sameLayouts(const cInputLayouts& a, const cInputLayouts& b) {
    if (a.layoutOf != b.layoutOf) {
        return false;
    }
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        if (a.layouts[layout].kind != b.layouts[layout].kind ||
            a.layouts[layout].codes != b.layouts[layout].codes) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const FuzzFile given("controls-given");
    static const FuzzFile written("controls-written");
    cInputLayouts read(nullptr);
    cControlsFile(&read, given.hold(data, size)).read();

    if (!cControlsFile(&read, written.path).write()) {
        std::abort();  // the scratch folder is there and writable
    }
    cInputLayouts readBack(nullptr);
    if (!cControlsFile(&readBack, written.path).read() || !sameLayouts(read, readBack)) {
        std::abort();
    }
    return 0;
}
