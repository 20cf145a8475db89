// The game object's states. A menu's update answers one of these, or
// kStayInMode to keep its screen. No state has the value 10.
#pragma once

namespace GameMode {
inline constexpr int kStayInMode = 0;
inline constexpr int MainMenu = 1;
inline constexpr int Options = 2;
inline constexpr int Controllers = 3;
inline constexpr int SetControls = 4;
inline constexpr int QuitMenu = 5;
inline constexpr int PlayerSelect = 6;
inline constexpr int RoundStart = 7;
inline constexpr int RoundPlay = 8;
inline constexpr int RoundEnd = 9;
inline constexpr int Score = 11;
inline constexpr int Shop = 12;
inline constexpr int Winner = 13;
inline constexpr int Exit = 14;

// The states that show a menu screen, and those of a round on its landscape.
inline constexpr bool showsMenu(int mode) {
    return (mode >= MainMenu && mode <= PlayerSelect) || (mode >= Score && mode <= Winner);
}
inline constexpr bool isRound(int mode) {
    return mode >= RoundStart && mode <= RoundEnd;
}
}  // namespace GameMode
