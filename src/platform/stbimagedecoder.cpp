// stb's picture decoder compiled from its header, for the fuzz build only: the
// game links Debian's prebuilt libstb, whose code the fuzzer cannot follow and
// AddressSanitizer cannot check. Built here with the same instrumentation as
// the rest of the fuzz build, it takes libstb's place, so the fuzzer sees
// every branch cPicture's decoding takes inside it and every bad read there is
// caught. Debian's libstb is built with every format left in, as here.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
