// How a message shows a text that came from outside the game (a file's
// contents, a file name, the environment, the command line): printable ASCII
// as it is, every other byte as "\x" and two hex digits, and no more than
// kLongestShown characters, so that a message can never carry a control
// character or an escape sequence to the terminal, never be cut by a zero
// byte, and always stays whole within the messages' 255 characters. Every
// message that quotes such a text passes it through here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kLongestShown = 40;
inline constexpr std::size_t kLongestShownName = 16;

// The text as a message shows it: past kLongestShown characters it is cut
// before the byte that would pass them and ends with "...".
std::string printableText(std::string_view raw);

// A player's name as the game shows it on every screen, in every line and in
// every file it writes: the same printable form, cut (without a mark) to the
// kLongestShownName characters a name box holds.
std::string printableName(std::string_view raw);
