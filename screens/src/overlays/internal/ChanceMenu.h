#pragma once

#include "jovanta/util/ui/ButtonController.h"
#include "OperationPanel.h"
#include "OptionPanelContext.h"

namespace Jovanta::Presenter::Internal {

/// The reversal-chance menu of the operation panel: whether the last question is a reversal
/// chance, and its points on a stepper that repeats while a button is held.
class ChanceMenu {
public:
    /// Which of the two point buttons: a step up or a step down.
    enum class PointStep { Up, Down };

    ChanceMenu(const OptionPanelContext& context, const OperationPanel& panel);

    void Show();
    /// A tap of a point button; the click at the release of a hold that repeated is not one
    /// more step.
    void Tap(PointStep step);
    /// The next question becomes a reversal chance worth the stepper's points, or a normal one.
    void ChangeChanceSetting(bool activate) const;

    [[nodiscard]] int Point() const { return m_point; }

private:
    /// Wires the point button of `step` for presses and holds (once per overlay).
    void SetLongPressButton(PointStep step);
    void ChangePointNum(bool addNum);

    OptionPanelContext m_context;
    const OperationPanel& m_panel;
    Platform::UiElement m_pointText;
    int m_point = 5;
    Ui::ButtonController m_upButton;
    Ui::ButtonController m_downButton;
    /// A hold of the stepper that repeated has made its steps.
    bool m_holdStepped = false;
    bool m_upWired = false;
    bool m_downWired = false;
};

} // namespace Jovanta::Presenter::Internal
