/*
 * Switches one overlay between its enter button with text and a text board. Reset has to run
 * before ShowBoard, because it looks up the enter button that ShowBoard hides; SetBoard only fills
 * in the texts and changes no visibility.
 */
#include "ButtonListPanel.h"

#include "OptionMenuPaths.h"

namespace Jovanta::Presenter::Internal {

using namespace OptionMenuPaths;

void ButtonListPanel::Reset() {
    m_enter = m_root.Find(kEnterButton);
    m_enter.SetActive(true);
    m_root.Find(kListText).SetActive(true);
    m_root.Find(kBoardContent).SetActive(false);
}

void ButtonListPanel::ShowBoard() const {
    m_enter.SetActive(false);
    m_root.Find(kListText).SetActive(false);
    m_root.Find(kMenuContent).SetActive(false);
    m_root.Find(kBoardContent).SetActive(true);
}

void ButtonListPanel::SetBoard(const BoardTexts& board) const {
    m_root.Find(kBoardTitle).SetText(board.title);
    m_root.Find(kBoardText1).SetText(board.text1);
    m_root.Find(kBoardText2).SetText(board.text2);
    m_root.Find(kBoardText3).SetText(board.text3);
}

} // namespace Jovanta::Presenter::Internal
