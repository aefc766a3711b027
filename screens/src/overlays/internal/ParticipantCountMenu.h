#pragma once

#include "OperationPanel.h"
#include "OptionPanelContext.h"

namespace Jovanta::Presenter::Internal {

/// The participant-count menu of the operation panel: the number of guests taking part, and
/// whether the screen shows it.
class ParticipantCountMenu {
public:
    ParticipantCountMenu(const OptionPanelContext& context, const OperationPanel& panel)
        : m_context(context), m_panel(panel) {}

    void Show() const;
    /// The screen shows the number (`activate`) or hides it; the mark follows.
    void ShowParticipantsNum(bool activate) const;

private:
    void MarkShown(bool shown) const;

    OptionPanelContext m_context;
    const OperationPanel& m_panel;
};

} // namespace Jovanta::Presenter::Internal
