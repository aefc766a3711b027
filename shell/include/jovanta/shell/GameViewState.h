#pragma once

#include "jovanta/shell/ViewTitle.h"

#include <any>

namespace Jovanta::ScreenTransition {

/// One entry of the screen history: a title and the extra data it was opened with.
class GameViewState {
public:
    GameViewState() = default;
    GameViewState(ViewTitle sceneName, std::any view) { Initialize(sceneName, std::move(view)); }

    void Initialize(ViewTitle sceneName, std::any view) {
        SceneName = sceneName;
        AdditionData = std::move(view);
    }
    [[nodiscard]] ViewTitle GetSceneName() const { return SceneName; }
    [[nodiscard]] const std::any& GetSceneAdditionData() const { return AdditionData; }

    ViewTitle SceneName = ViewTitle::None;
    std::any AdditionData;
};

} // namespace Jovanta::ScreenTransition
