#pragma once

namespace Jovanta::Ui {

/// What a text field holds.
enum class InputFieldType : int {
    None = 0,
    MailAddress = 1,
    Password = 2,
    PasswordCheck = 3,
    LastName = 4,
    FirstName = 5,
    SchoolName = 6,
    SecretAnswer = 7,
};

} // namespace Jovanta::Ui
