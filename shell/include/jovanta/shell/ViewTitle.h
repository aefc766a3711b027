/*
 * Gives each screen a fixed number; zero stands for no screen, which is also what a
 * value-initialised title holds.
 */
#pragma once

namespace Jovanta::ScreenTransition {

/// Screen titles.
enum class ViewTitle : int {
    None = 0,
    Top = 1,
    MainMenu = 2,
    Program = 3,
    ControllerCheck = 4,
    Quiz = 5,
    TeamQuiz = 6,
    TeamQuizSetting = 7,
    Parade = 8,
    CountShow = 9,
    Bingo = 10,
    OptionList = 11,
    OptionMenu = 12,
    GuestList = 13,
    GroupQuiz = 14,
};

} // namespace Jovanta::ScreenTransition
