#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/shell/ErrorCode.h"
#include "jovanta/shell/GameViewState.h"
#include "jovanta/shell/ShellServices.h"
#include "jovanta/shell/ViewTitle.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <QString>
#include <vector>

namespace Jovanta::ScreenTransition {

class GameBaseView;

/// Creates screens from templates by title, lays screens over others, destroys them, keeps the
/// history of requested titles and hands a new screen the extra data it was opened with.
///
/// Screens are destroyed at the end of the current event-loop turn: a screen may open another
/// one from its own per-frame step or button handler without being destroyed under its feet.
class GameViewManager {
public:
    static constexpr double WindowX = 1200.0;
    static constexpr double WindowY = 1920.0;

    using ViewFactory = std::function<std::unique_ptr<GameBaseView>(GameViewManager&)>;

    /// Screens are created under `stage` (the window's content item in the application).
    GameViewManager(ShellServices services, Platform::UiElement stage);
    ~GameViewManager();
    GameViewManager(const GameViewManager&) = delete;
    GameViewManager& operator=(const GameViewManager&) = delete;

    /// The template path of a title ("Prefabs/Canvas/TopCanvas"); empty for None.
    static QString TemplatePath(ViewTitle title);
    /// Whether a title is laid over the current screens rather than replacing them.
    static bool IsOverlay(ViewTitle title);

    /// Registers the presenter type of a title.
    void RegisterView(ViewTitle title, ViewFactory factory);

    /// Opens a screen; the single entry point screens use.
    void SwitchState(ViewTitle stateName, std::any data = {});
    /// Creates the screen of `title` from its template: laid over the live screens when `addView`,
    /// else in place of all of them (`ViewDelete` first, then the pending notice on the new base
    /// screen). The new presenter; null, with the screens left as they are, for a title without
    /// a registered presenter, and null for a template that is not a screen.
    GameBaseView* InstanceView(ViewTitle title, bool addView);
    /// Releases the base screen's video textures and destroys every live screen.
    void ViewDelete();
    /// Destroys the screens laid over the base screen, the newest first; the base screen stays.
    void AllAddViewDelete();
    /// Destroys `thisView` alone (how an overlay closes itself); null does nothing.
    void SelectViewDelete(GameBaseView* thisView);
    /// The title of history entry `num`, 0 being the newest; `None` outside the history.
    [[nodiscard]] ViewTitle GetSelectSceneName(int num) const;
    /// Empties the history; the live screens stay.
    void SceneAllDelete();
    /// Whether the history holds a screen to go back to (more than one entry).
    [[nodiscard]] bool IsCanBack() const;
    /// Goes back: the screens are replaced by the previous history entry, opened again with its
    /// data, and the newest entry is dropped. Nothing when `IsCanBack` is false.
    void StateBack();
    /// The object of the screen created last.
    [[nodiscard]] Platform::UiElement GetCurrentSceneObject() const;
    /// The title that screen was registered and opened under; None before the first.
    [[nodiscard]] ViewTitle GetCurrentSceneTitle() const { return currentGameViewStateTitle; }
    /// The error dialog on the base screen; its button opens the main menu.
    void ShowError(Error::ErrorCode errorCode);
    /// A notice dialog on the base screen, put up again on every base screen that replaces it
    /// until the moderator closes it.
    void ShowNotice(const QString& text);
    /// Shows a notice as ShowNotice does, and nothing once this manager is gone: for the
    /// outcome of work that may finish after the screens have closed.
    [[nodiscard]] std::function<void(const QString&)> NoticeLater();

    [[nodiscard]] const ShellServices& Services() const { return m_services; }
    [[nodiscard]] const std::vector<GameBaseView*>& Views() const { return m_viewPointers; }
    [[nodiscard]] const std::vector<GameViewState>& History() const {
        return gameViewStateContainer;
    }
    [[nodiscard]] Platform::UiElement Stage() const { return m_stage; }

private:
    void StateMove(ViewTitle stateName, const std::any& additionData);
    void Retire(std::unique_ptr<GameBaseView> view);
    void SyncPointers();
    void PutUpNotice();

    ShellServices m_services;
    Platform::UiElement m_stage;
    std::map<ViewTitle, ViewFactory> m_factories;
    std::vector<std::unique_ptr<GameBaseView>> gameViewList;
    std::vector<GameBaseView*> m_viewPointers;
    std::vector<GameViewState> gameViewStateContainer;
    Platform::UiElement currentGameViewStateObject;
    ViewTitle currentGameViewStateTitle = ViewTitle::None;
    /// The notice not closed yet; empty when there is none.
    QString m_notice;
    Platform::UiElement m_noticeDialog;
    /// Held only here: NoticeLater's callables see through it whether this manager still lives.
    std::shared_ptr<GameViewManager*> m_self = std::make_shared<GameViewManager*>(this);
};

} // namespace Jovanta::ScreenTransition
