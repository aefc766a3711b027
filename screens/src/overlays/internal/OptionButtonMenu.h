#pragma once

#include "ButtonMenuLayout.h"
#include "jovanta/scripts/enum/ShowOptionButtonType.h"
#include "OptionPanelContext.h"

namespace Jovanta::Presenter::Internal {

/// The button menu: the option buttons B1 to B4 a content step offers, shown and labelled from
/// the layout the step names and from the running content's questions, rankings and prizes.
class OptionButtonMenu {
public:
    explicit OptionButtonMenu(const OptionPanelContext& context) : m_context(context) {}

    void Show(Utility::Enum::ShowOptionButtonType layout) const;

private:
    /// What the layouts depend on, read from the running content.
    [[nodiscard]] ButtonMenuFacts Facts() const;

    OptionPanelContext m_context;
};

} // namespace Jovanta::Presenter::Internal
