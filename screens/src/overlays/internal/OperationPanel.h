#pragma once

#include "jovanta/platform/ui/UiElement.h"

#include <QString>

namespace Jovanta::Presenter::Internal {

/// The operation panel: a heading, a box with a question and the buttons Yes, No, Show and Hide,
/// the point stepper, a close button and the participant-count picture.
class OperationPanel {
public:
    /// Heights of the box, for a question of a few lines, of a longer one and of a short one.
    static constexpr qreal kMenuHeight = 522;
    static constexpr qreal kTallMenuHeight = 730;
    static constexpr qreal kShortMenuHeight = 412;

    explicit OperationPanel(const Platform::UiElement& root) : m_root(root) {}

    /// The panel as every display starts it: the box at its usual height, the stepper, the close
    /// button and the picture hidden, Yes and No shown, Show and Hide hidden.
    void Reset();
    /// The heading and question of a menu, in a box `menuHeight` high.
    void Show(const QString& heading, const QString& text, qreal menuHeight) const;

    [[nodiscard]] const Platform::UiElement& YesButton() const { return m_yes; }
    [[nodiscard]] const Platform::UiElement& NoButton() const { return m_no; }
    [[nodiscard]] const Platform::UiElement& ShowButton() const { return m_show; }
    [[nodiscard]] const Platform::UiElement& HideButton() const { return m_hide; }

private:
    const Platform::UiElement& m_root;
    Platform::UiElement m_show;
    Platform::UiElement m_hide;
    Platform::UiElement m_yes;
    Platform::UiElement m_no;
};

} // namespace Jovanta::Presenter::Internal
