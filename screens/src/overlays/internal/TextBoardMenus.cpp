/*
 * Fills the button-list panel's text board from the model. Each menu first switches the panel to
 * its board, then passes it texts composed by the board functions. The bingo history also shows
 * the scrollbar and the sort panel, and SetBingoHistory can be called again to change the order
 * without reopening the menu.
 */
#include "TextBoardMenus.h"

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/TimedStepOwner.h"
#include "jovanta/util/JovantaUtility.h"
#include "OptionMenuPaths.h"

namespace Jovanta::Presenter::Internal {

using namespace OptionMenuPaths;

void TextBoardMenus::ShowTeamRanking() const {
    m_panel.ShowBoard();
    Model::ModeratorModel& model = m_context.model;
    m_panel.SetBoard(TeamRankingBoard(model.GetCurrentTeamQuizNum(), model.GetRankingTeamTotal()));
}

void TextBoardMenus::ShowBingoHistory() const {
    const Platform::UiElement& root = m_context.root;
    root.Find(kOptionTitle).SetText(QStringLiteral("履歴確認"));
    m_panel.ShowBoard();
    root.Find(kScrollbar).SetActive(true);
    root.Find(kSortPanel).SetActive(true);
    SetBingoHistory(false);
}

void TextBoardMenus::SetBingoHistory(bool sortAsc) const {
    const Platform::UiElement& root = m_context.root;
    // The label names the order now shown, not the one a press would bring.
    root.Find(kOrderButtonText).SetText(sortAsc ? QStringLiteral("昇順") : QStringLiteral("降順"));
    const auto bingo = m_context.model.GetBingoResult();
    // Without a bingo result the board is built from an empty list and its title counts 0 draws.
    m_panel.SetBoard(BingoHistoryBoard(bingo ? bingo->result : std::vector<int>{}, sortAsc));
    // The scroll runs as a timed step, started after the board has its new text.
    m_context.steps.Start(Utility::JovantaUtility::ScrollPositionChange(root.Find(kMenuScroll), 1));
}

} // namespace Jovanta::Presenter::Internal
