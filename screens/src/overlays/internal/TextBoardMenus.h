#pragma once

#include "ButtonListPanel.h"
#include "OptionPanelContext.h"

namespace Jovanta::Presenter::Internal {

/// The menus that show the button-list panel's text board: the team ranking, and the bingo
/// history with its order button.
class TextBoardMenus {
public:
    TextBoardMenus(const OptionPanelContext& context, const ButtonListPanel& panel)
        : m_context(context), m_panel(panel) {}

    void ShowTeamRanking() const;
    /// The bingo history, latest draw first.
    void ShowBingoHistory() const;
    /// The bingo draws in draw order (`sortAsc`) or latest first, scrolled to the top.
    void SetBingoHistory(bool sortAsc) const;

private:
    OptionPanelContext m_context;
    const ButtonListPanel& m_panel;
};

} // namespace Jovanta::Presenter::Internal
