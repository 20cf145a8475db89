/*
 * Overwrites a caller's layouts in place with one of two fixed sets of values, and reports in text
 * where two sets differ. Both fillers assign the joysticks themselves and leave the codes to
 * setCodes. Neither touches a layout's kind, which keeps the caller's value, yet differences
 * compares it too.
 */
#include "layoutstates.h"

#include <climits>
#include <initializer_list>
#include <sstream>

namespace {

constexpr int kJoystickCount = 8;

// Fills from control 0 upward. The list may hold at most kControlCount codes; a shorter one leaves
// the later controls unchanged.
void setCodes(cInputLayouts& layouts, int layout, std::initializer_list<int> codes) {
    int control = 0;
    for (int code : codes) {
        layouts.layouts[layout].codes[control++] = code;
    }
}

}  // namespace

void applyFirstState(cInputLayouts& layouts) {
    // Joystick 1 on JoyLayout8, joystick 8 on JoyLayout1.
    for (int j = 0; j < kJoystickCount; ++j) {
        // The 7 is kJoystickCount - 1 and must change with it.
        layouts.layoutOf[kFirstJoystickController + j] = kFirstJoystickLayout + 7 - j;
    }
    setCodes(layouts, 0, {'Q', 262, 0, 318, 500, 33, 256, 12, -1, 'Z', 257});
    // The last two codes get lost if an int is narrowed or clamped on the way.
    setCodes(layouts, 1, {'1', '9', 302, 311, 283, 286, 287, 301, 296, INT_MAX, INT_MIN});
    for (int layout = kFirstJoystickLayout; layout < kLayoutCount; ++layout) {
        // The layout's own number at control 5 makes a mix-up between joystick layouts show.
        setCodes(layouts, layout, {9, -1, 107, 100, 12, layout, 105, 103, 500, 99, 108});
    }
}

void applySecondState(cInputLayouts& layouts) {
    // Joysticks spread over the layouts, two of them sharing one.
    const int layoutNumbers[kJoystickCount] = {3, 6, 1, 4, 7, 2, 5, 3};
    for (int j = 0; j < kJoystickCount; ++j) {
        // The numbers count from 1: the 3 puts both j = 0 and j = 7 on kFirstJoystickLayout + 2.
        layouts.layoutOf[kFirstJoystickController + j] =
            kFirstJoystickLayout + layoutNumbers[j] - 1;
    }
    setCodes(layouts, 0, {'E', 'R', 'T', 'Y', 'F', 'G', 'H', 'V', 'B', 'N', 'M'});
    setCodes(layouts, 1, {303, 304, 305, 312, 313, 314, 315, 316, 317, 294, 293});
    for (int layout = kFirstJoystickLayout; layout < kLayoutCount; ++layout) {
        setCodes(layouts, layout, {-1, 101, 102, 104, 106, 0, 1, 2, 5, 8, layout - 1});
    }
}

std::string differences(const cInputLayouts& expected, const cInputLayouts& actual) {
    std::ostringstream out;
    for (int controller = 0; controller < kControllerCount; ++controller) {
        if (expected.layoutOf[controller] != actual.layoutOf[controller]) {
            out << "controller " << controller << " uses layout " << actual.layoutOf[controller]
                << ", expected " << expected.layoutOf[controller] << "\n";
        }
    }
    for (int layout = 0; layout < kLayoutCount; ++layout) {
        const InputLayout& want = expected.layouts[layout];
        const InputLayout& got = actual.layouts[layout];
        if (want.kind != got.kind) {
            out << "layout " << layout << " has kind " << got.kind << ", expected " << want.kind
                << "\n";
        }
        // Codes are compared even when the kinds differ, so one layout can give several lines.
        for (int control = 0; control < kControlCount; ++control) {
            if (want.codes[control] != got.codes[control]) {
                out << "layout " << layout << " control " << control << " has code "
                    << got.codes[control] << ", expected " << want.codes[control] << "\n";
            }
        }
    }
    return out.str();
}
