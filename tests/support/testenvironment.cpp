// Linked into the in-process test programs: no fatal message may wait for a
// person to close a dialog, and sound goes to OpenAL Soft's silent output
// unless the run says otherwise.
#include <cstdlib>

namespace {

const bool environmentSet = [] {
    setenv("TALLOWMERE_NO_DIALOG", "1", 1);
    setenv("ALSOFT_DRIVERS", "null", 0);
    return true;
}();

}  // namespace
