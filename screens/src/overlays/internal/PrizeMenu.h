#pragma once

#include "ButtonListPanel.h"
#include "OptionPanelContext.h"

#include <vector>

namespace Jovanta::Presenter::Internal {

/// The prize menu of the button-list panel: one picture button per prize of the running
/// content, and the enter button that shows the chosen one on the screen.
class PrizeMenu {
public:
    PrizeMenu(const OptionPanelContext& context, const ButtonListPanel& panel)
        : m_context(context), m_panel(panel) {}

    void Show();
    /// Marks prize `no` (1-based) as the chosen one.
    void SelectReward(int no);
    /// The screen shows the chosen prize.
    void IntroduceRewards() const;

    [[nodiscard]] int RewardNo() const { return m_rewardNo; }

private:
    OptionPanelContext m_context;
    const ButtonListPanel& m_panel;
    std::vector<Platform::UiElement> m_imageButtons;
    int m_rewardNo = 1;
};

} // namespace Jovanta::Presenter::Internal
