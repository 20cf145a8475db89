// The part of the world every frame shows, whatever the window's size: x from
// -10 to 10 and y from -7.5 to 7.5. The screen projects it; the sky, the
// nuke's whiteout and the field's width are measured by it.
#pragma once

inline constexpr float kViewHalfWidth = 10.0f;
inline constexpr float kViewHalfHeight = 7.5f;
