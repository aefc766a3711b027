#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/util/ui/InputFieldType.h"

#include <QString>

namespace Jovanta::Ui {

/// A text field that checks its own text by what it holds and words the Japanese message for
/// what is wrong.
class InputFieldController {
public:
    InputFieldController(Platform::UiElement inputField, Platform::UiElement placeholderText,
                         InputFieldType inputFieldTypeValue);

    void SetPlaceholderText(const QString& text);
    [[nodiscard]] QString GetInputText() const;
    [[nodiscard]] bool IsSuccessValidation() const;
    /// Empty when valid; otherwise what the moderator must mend ("姓を入力して下さい。").
    [[nodiscard]] QString GetErrorMessageValidation() const;

private:
    Platform::UiElement inputField;
    Platform::UiElement placeholderText;
    InputFieldType inputFieldTypeValue;
};

} // namespace Jovanta::Ui
