#pragma once

#include "jovanta/scripts/ScriptErrorCodes.h"
#include "jovanta/shell/ViewTitle.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <optional>

namespace Jovanta::Model {
class ModeratorModel;
}

namespace Jovanta::Presenter::Internal {

/// What the main menu asks before it starts a content, and which screen a content opens.
struct ContentsStartRules {
    /// The fewest players the content needs; none when it has no minimum.
    static std::optional<int> MinNum(Server::Enum::ContentsType type);
    /// The content's own start check (questions, teams); contents without one may start. The
    /// team quiz's check asks the model to refresh its controller list, which is done here, hence
    /// the mutable model.
    static Utility::StartCheck CanStart(Model::ModeratorModel& model,
                                        Server::Enum::ContentsType type);
    /// The screen a content opens from the menu; `resume` for going back to a running one.
    static std::optional<ScreenTransition::ViewTitle> ScreenFor(Server::Enum::ContentsType type,
                                                                bool resume);
};

} // namespace Jovanta::Presenter::Internal
