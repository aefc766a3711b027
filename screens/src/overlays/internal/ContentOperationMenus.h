#pragma once

#include "OperationPanel.h"
#include "OptionPanelContext.h"

namespace Jovanta::Presenter::Internal {

/// The menus of the operation panel that ask yes or no about one command on the running content:
/// the interim ranking on the screen, the skip to the last question, the bonus question and the
/// swap of the announcement of first and second place.
class ContentOperationMenus {
public:
    ContentOperationMenus(const OptionPanelContext& context, const OperationPanel& panel)
        : m_context(context), m_panel(panel) {}

    void ShowRankingDisplay() const;
    void ShowSkip() const;
    void ShowBonus() const;
    void ShowRankingReverse() const;

    /// The ranking on the screen, for the quiz and the group quiz only.
    void DisplayRanking() const;
    void SkipToLastQuestion() const;
    /// The next question becomes a bonus question worth double, or a normal one again.
    void ChangeBonusSetting(bool activate) const;
    void ChangeRankingReverse() const;

private:
    OptionPanelContext m_context;
    const OperationPanel& m_panel;
};

} // namespace Jovanta::Presenter::Internal
