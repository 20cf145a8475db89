// Linked into every program of the sanitizer build. Mesa loads its software
// driver at window creation and unloads it when the window system ends; the
// driver's lifelong one-time allocations then look lost, from a module that is
// gone. Keeping the driver loaded keeps them reachable, so the leak check
// reports only what a program really loses, with nothing suppressed.
#include <dlfcn.h>

#include <initializer_list>

namespace {

const bool driversKept = [] {
    for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                               "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
        dlopen(driver, RTLD_LAZY | RTLD_NODELETE);
    }
    return true;
}();

}  // namespace
