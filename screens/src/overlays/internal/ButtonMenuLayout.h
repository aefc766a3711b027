#pragma once

#include "jovanta/scripts/enum/ShowOptionButtonType.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <array>
#include <optional>
#include <QString>

namespace Jovanta::Presenter::Internal {

/// One option button of the button menu: whether it is shown, its title (which is also what a
/// press dispatches on) and its smaller caption.
struct OptionButtonFace {
    bool shown = false;
    QString title;
    QString text;
    bool textShown = true;
};

/// What the button menu shows for a layout: the buttons B1 to B4 (rows "Menu1" and "Menu2",
/// two buttons each), the second row and the caption over the first row.
struct ButtonMenuLayout {
    std::array<OptionButtonFace, 4> buttons;
    bool menu2Shown = true;
    bool explanationShown = true;
    /// Set only where a layout writes the caption; otherwise the template's stays.
    std::optional<QString> explanation;
};

/// What the layouts depend on, read from the model by the option menu.
struct ButtonMenuFacts {
    Server::Enum::ContentsType contents = Server::Enum::ContentsType::QUIZ;
    /// The next question exists (the current one is not the last).
    bool nextExists = false;
    /// The next question is the last one.
    bool nextIsLast = false;
    /// Questions of the quiz (the quiz and the group quiz play the same list).
    int questionCount = 0;
    /// The ranking display of the running content has at least one row.
    bool hasRankingDisplay = false;
    /// Prizes of the running content.
    int rewardCount = 0;
};

/// The buttons a layout shows and how it labels them.
ButtonMenuLayout LayoutButtonMenu(Utility::Enum::ShowOptionButtonType layout,
                                  const ButtonMenuFacts& facts);

} // namespace Jovanta::Presenter::Internal
