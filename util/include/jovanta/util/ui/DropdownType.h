#pragma once

namespace Jovanta::Ui {

/// What a drop-down asks for.
enum class DropdownType : int {
    None = 0,
    SecretQuestion = 1,
    Prefectures = 2,
    Grade = 3,
    Sex = 4,
    StudyPace = 5,
};

} // namespace Jovanta::Ui
