/*
 * Switches a screen button between a dead state, shown with its disabled image, and a pressable
 * state with an image the caller picks; a timed step makes the same switch at once, after a wait
 * or not at all.
 */
#include "jovanta/screens/content/ContentButton.h"

namespace Jovanta::Presenter {

using Utility::Enum::ActivateTiming;

void ContentButton::Init() const {
    m_button.SetInteractable(false);
    m_button.SetImage(m_disabledImage);
}

void ContentButton::Activate(const QString& image) const {
    m_button.SetInteractable(true);
    m_button.SetImage(image);
}

void ContentButton::SetLabel(const QString& text) const {
    m_button.Find(QStringLiteral("Text")).SetText(text);
}

// The arguments are taken by value because the step can outlive the call that started it.
Platform::TimedStep ContentButton::ActiveTimingControl(ContentButton button,
                                                       Utility::ButtonInfo buttonInfo,
                                                       QString spritePath) {
    const ActivateTiming timing = buttonInfo.activateTiming();
    if (timing == ActivateTiming::DISABLE) {
        co_return;
    }
    if (timing == ActivateTiming::SECOND) {
        co_await Platform::Seconds(buttonInfo.waitTime());
    }
    button.Activate(spritePath);
}

} // namespace Jovanta::Presenter
