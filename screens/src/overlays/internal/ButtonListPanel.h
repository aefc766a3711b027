#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "OptionTexts.h"

namespace Jovanta::Presenter::Internal {

/// The button-list panel: a row of picture buttons with a text and an enter button over it, or
/// in their place a text board of a title over three columns.
class ButtonListPanel {
public:
    explicit ButtonListPanel(const Platform::UiElement& root) : m_root(root) {}

    /// The panel as every display starts it: the enter button and the text shown, the board
    /// hidden.
    void Reset();
    /// The text board in place of the buttons, the text and the enter button.
    void ShowBoard() const;
    void SetBoard(const BoardTexts& board) const;

    [[nodiscard]] const Platform::UiElement& EnterButton() const { return m_enter; }

private:
    const Platform::UiElement& m_root;
    Platform::UiElement m_enter;
};

} // namespace Jovanta::Presenter::Internal
