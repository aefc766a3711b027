#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/util/ui/EventStream.h"
#include "jovanta/wire/enum/Button.h"

#include <QObject>
#include <QString>

namespace Jovanta::Ui {

/// An answer button labelled "a" to "d": a click reports the answer it stands for.
class LoginButtonController {
public:
    LoginButtonController(Platform::UiElement button, Platform::UiElement labelText);
    LoginButtonController(const LoginButtonController&) = delete;
    LoginButtonController& operator=(const LoginButtonController&) = delete;

    /// Sets the label, when the button has one.
    void SetLabel(const QString& text);
    /// Shows the picture at the resource path instead of the button's own.
    void SetSprite(const QString& spriteFilePath);
    /// The answer of every click: the label's letter, or the previous answer for another label.
    EventStream<Server::Enum::Button>& OnClick() { return m_onClick; }
    [[nodiscard]] Server::Enum::Button CurrentButton() const { return currentButton; }

private:
    void Clicked();

    Platform::UiElement Button;
    Platform::UiElement LabelText;
    Server::Enum::Button currentButton = Server::Enum::Button::A_BUTTON;
    EventStream<Server::Enum::Button> m_onClick;
    /// Ends the click wiring with the controller.
    QObject m_context;
};

} // namespace Jovanta::Ui
