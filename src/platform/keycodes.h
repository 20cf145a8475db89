// The game's key numbering: printable keys are their character codes (letters
// upper case), special keys run from 257 (Escape) to 318 (Keypad Enter).
// The controls file stores these numbers, so they never change.
#pragma once

inline constexpr int kKeySpace = 32;
inline constexpr int kKeyEscape = 257;
inline constexpr int kKeyF1 = 258;      // F1 .. F25 follow on
inline constexpr int kKeyF25 = 282;
inline constexpr int kKeyUp = 283;
inline constexpr int kKeyDown = 284;
inline constexpr int kKeyLeft = 285;
inline constexpr int kKeyRight = 286;
inline constexpr int kKeyLeftShift = 287;
inline constexpr int kKeyRightShift = 288;
inline constexpr int kKeyLeftControl = 289;
inline constexpr int kKeyRightControl = 290;
inline constexpr int kKeyLeftAlt = 291;
inline constexpr int kKeyRightAlt = 292;
inline constexpr int kKeyTab = 293;
inline constexpr int kKeyEnter = 294;
inline constexpr int kKeyBackspace = 295;
inline constexpr int kKeyInsert = 296;
inline constexpr int kKeyDelete = 297;
inline constexpr int kKeyPageUp = 298;
inline constexpr int kKeyPageDown = 299;
inline constexpr int kKeyHome = 300;
inline constexpr int kKeyEnd = 301;
inline constexpr int kKeyKeypad0 = 302;  // Keypad 0 .. Keypad 9 follow on
inline constexpr int kKeyKeypad9 = 311;
inline constexpr int kKeyKeypadDivide = 312;
inline constexpr int kKeyKeypadMultiply = 313;
inline constexpr int kKeyKeypadSubtract = 314;
inline constexpr int kKeyKeypadAdd = 315;
inline constexpr int kKeyKeypadDecimal = 316;
inline constexpr int kKeyKeypadEqual = 317;
inline constexpr int kKeyKeypadEnter = 318;

// One past the highest code: the size of a table indexed by key code.
inline constexpr int kKeyCodeCount = 319;

// The game's code for a key of the windowing library, or -1 for a key the
// game has no number for.
int keyCodeFromGlfw(int glfwKey);

// The windowing library's key for one of the game's codes, or -1 when there
// is none.
int glfwKeyFromKeyCode(int keyCode);
