/*
 * Turns presses on a labelled button into a Button code. The constructor hooks the press to
 * Clicked, which reads the label at that moment, looks it up in kLetters and emits the result.
 * SetLabel therefore also affects what the next press reports.
 */
#include "jovanta/util/ui/LoginButtonController.h"

namespace Jovanta::Ui {

using Server::Enum::Button;

namespace {

struct LetterButton {
    const char* letter;
    Button button;
};

constexpr LetterButton kLetters[] = {
    {"a", Button::A_BUTTON},
    {"b", Button::B_BUTTON},
    {"c", Button::C_BUTTON},
    {"d", Button::D_BUTTON},
};

} // namespace

LoginButtonController::LoginButtonController(Platform::UiElement button,
                                             Platform::UiElement labelText)
    : Button(std::move(button)), LabelText(std::move(labelText)) {
    Button.OnPress(&m_context, [this] { Clicked(); });
}

void LoginButtonController::SetLabel(const QString& text) {
    if (LabelText.IsValid()) {
        LabelText.SetText(text);
    }
}

void LoginButtonController::SetSprite(const QString& spriteFilePath) {
    Button.SetImage(spriteFilePath);
}

void LoginButtonController::Clicked() {
    const QString label = LabelText.Text();
    for (const LetterButton& entry : kLetters) {
        // The match is exact and case-sensitive: "b" gives B_BUTTON, while "B" matches no entry.
        if (label == QLatin1String(entry.letter)) {
            currentButton = entry.button;
            break;
        }
    }
    m_onClick.Emit(currentButton);
}

} // namespace Jovanta::Ui
