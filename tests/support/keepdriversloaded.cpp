// Linked into every program of the sanitizer build. Mesa loads its software
// driver at window creation and unloads it when the window system ends; a
// one-time allocation of the driver then looks like a leak from an unknown
// module, which no suppression can name. Keeping the driver loaded lets the
// leak check see whose allocation it is, so that it alone can be suppressed.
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
