// The desktop icon: the logo's red tank on a hill inside a round patch of
// evening sky. The install puts one picture per size into the icon theme.
#pragma once

#include "canvas.h"

namespace assetgen {

// The icons the generator paints are at least this size and at most the other.
constexpr int kSmallestIcon = 16;
constexpr int kLargestIcon = 1024;

// A square picture size pixels across, painted at that size (not scaled from
// another), so that small icons stay sharp.
Canvas makeIcon(int size);

}  // namespace assetgen
