/*
 * Keeps the live screens in a list whose first element serves as the base screen, with overlays
 * behind it, and a history of titles with the newest first. SwitchState records the title and
 * StateMove opens it: template, presenter, Attach, list entry, Awake, then the extra data. Removed
 * screens go through Retire, which silences them at once and leaves their deletion to the event
 * loop. Error and notice dialogs go on the base screen, and a notice still open is put up again
 * when that screen is replaced.
 */
#include "jovanta/shell/GameViewManager.h"

#include "internal/ShellLog.h"
#include "jovanta/platform/ui/Accessibility.h"
#include "jovanta/platform/ui/CanvasScaler.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/shell/GameBaseView.h"

#include <QPointer>

namespace Jovanta::ScreenTransition {

namespace {

struct TitleEntry {
    ViewTitle title;
    const char* path;
    bool overlay;
};

// The last field decides how a title opens: SwitchState to OptionMenu (true) keeps the live
// screens, while Quiz (false) replaces them.
constexpr TitleEntry kTitles[] = {
    {ViewTitle::Top, "Prefabs/Canvas/TopCanvas", false},
    {ViewTitle::MainMenu, "Prefabs/Canvas/MainMenuCanvas", false},
    {ViewTitle::Program, "Prefabs/Canvas/ProgramCanvas", true},
    {ViewTitle::ControllerCheck, "Prefabs/Canvas/ControllerCheckCanvas", false},
    {ViewTitle::Quiz, "Prefabs/Canvas/QuizCanvas", false},
    {ViewTitle::TeamQuiz, "Prefabs/Canvas/TeamQuizCanvas", false},
    {ViewTitle::TeamQuizSetting, "Prefabs/Canvas/LeaderSettingCanvas", true},
    {ViewTitle::Parade, "Prefabs/Canvas/ParadeCanvas", false},
    {ViewTitle::CountShow, "Prefabs/Canvas/CountShowCanvas", false},
    {ViewTitle::Bingo, "Prefabs/Canvas/BingoCanvas", false},
    {ViewTitle::OptionList, "Prefabs/Canvas/OptionListCanvas", true},
    {ViewTitle::OptionMenu, "Prefabs/Canvas/OptionMenuCanvas", true},
    {ViewTitle::GuestList, "Prefabs/Canvas/GuestListCanvas", true},
    {ViewTitle::GroupQuiz, "Prefabs/Canvas/GroupQuizCanvas", false},
};

const TitleEntry* Entry(ViewTitle title) {
    for (const auto& entry : kTitles) {
        if (entry.title == title) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

GameViewManager::GameViewManager(ShellServices services, Platform::UiElement stage)
    : m_services(std::move(services)), m_stage(std::move(stage)) {
    GameBaseView::ResetSharedMarks();
    if (m_stage.IsValid()) {
        Platform::Accessibility::GuideFocus(m_stage.Item()->window());
    }
}

GameViewManager::~GameViewManager() {
    // Stops frames and subscriptions while the whole manager still exists; the screens themselves
    // are deleted only after the members declared below gameViewList are gone.
    for (auto& view : gameViewList) {
        view->Dispose();
    }
}

QString GameViewManager::TemplatePath(ViewTitle title) {
    const TitleEntry* entry = Entry(title);
    return entry != nullptr ? QString::fromLatin1(entry->path) : QString();
}

bool GameViewManager::IsOverlay(ViewTitle title) {
    const TitleEntry* entry = Entry(title);
    return entry != nullptr && entry->overlay;
}

void GameViewManager::RegisterView(ViewTitle title, ViewFactory factory) {
    m_factories[title] = std::move(factory);
}

void GameViewManager::SwitchState(ViewTitle stateName, std::any data) {
    // Reopening the newest title adds no entry and leaves its stored data as it was: opening Top,
    // MainMenu, MainMenu gives the history MainMenu, Top.
    if (gameViewStateContainer.empty() ||
        gameViewStateContainer.front().GetSceneName() != stateName) {
        gameViewStateContainer.insert(gameViewStateContainer.begin(),
                                      GameViewState(stateName, data));
    }
    StateMove(stateName, data);
}

void GameViewManager::StateMove(ViewTitle stateName, const std::any& additionData) {
    if (Entry(stateName) == nullptr) {
        return;
    }
    GameBaseView* view = InstanceView(stateName, IsOverlay(stateName));
    if (view == nullptr) {
        return;
    }
    currentGameViewStateObject = view->Root();
    currentGameViewStateTitle = stateName;
    view->ReceiveAdditionData(additionData);
}

GameBaseView* GameViewManager::InstanceView(ViewTitle title, bool addView) {
    // A title without a presenter leaves the current screens in place rather than none at all.
    const auto factory = m_factories.find(title);
    if (factory == m_factories.end()) {
        qCWarning(Internal::lcShell) << "no presenter registered for" << TemplatePath(title);
        return nullptr;
    }
    if (!addView) {
        ViewDelete();
    }
    Platform::UiElement root = m_services.templates.Instantiate(TemplatePath(title), m_stage);
    if (!Platform::UiTemplates::IsCanvas(root)) {
        qCCritical(Internal::lcShell) << "キャンバスを付与してください";
        root.Destroy();
        return nullptr;
    }
    Platform::CanvasScaler::Attach(root.Item(), m_stage.Item(), WindowX, WindowY);
    std::unique_ptr<GameBaseView> view = factory->second(*this);
    view->Attach(root);
    GameBaseView* created = view.get();
    // The screen enters the list before Awake, so code run from there finds it in Views; the raw
    // pointer stays usable because only the ownership moves.
    gameViewList.push_back(std::move(view));
    SyncPointers();
    created->Awake();
    if (!addView) {
        PutUpNotice();
    }
    return created;
}

void GameViewManager::ViewDelete() {
    if (!gameViewList.empty()) {
        gameViewList.front()->InitVideoViewTexture();
    }
    // The list is emptied before the first Retire, so anything that runs meanwhile finds no screen
    // that is about to go.
    auto views = std::move(gameViewList);
    gameViewList.clear();
    SyncPointers();
    for (auto& view : views) {
        Retire(std::move(view));
    }
}

void GameViewManager::AllAddViewDelete() {
    while (gameViewList.size() > 1) {
        auto view = std::move(gameViewList.back());
        gameViewList.pop_back();
        SyncPointers();
        Retire(std::move(view));
    }
}

void GameViewManager::SelectViewDelete(GameBaseView* thisView) {
    if (thisView == nullptr) {
        return;
    }
    for (auto it = gameViewList.begin(); it != gameViewList.end(); ++it) {
        if (it->get() == thisView) {
            auto view = std::move(*it);
            gameViewList.erase(it);
            SyncPointers();
            Retire(std::move(view));
            return;
        }
    }
}

ViewTitle GameViewManager::GetSelectSceneName(int num) const {
    if (gameViewStateContainer.empty() || num < 0 ||
        num >= static_cast<int>(gameViewStateContainer.size())) {
        return ViewTitle::None;
    }
    return gameViewStateContainer[static_cast<std::size_t>(num)].GetSceneName();
}

void GameViewManager::SceneAllDelete() {
    gameViewStateContainer.clear();
}

bool GameViewManager::IsCanBack() const {
    return gameViewStateContainer.size() > 1;
}

void GameViewManager::StateBack() {
    if (!IsCanBack()) {
        return;
    }
    // Done here because an overlay title would otherwise be laid over the old screens. With Quiz,
    // MainMenu, Top in the history, MainMenu is opened and MainMenu, Top remains.
    ViewDelete();
    // A copy, since the screen being opened may change the history and move its entries.
    const GameViewState previous = gameViewStateContainer[1];
    StateMove(previous.GetSceneName(), previous.GetSceneAdditionData());
    gameViewStateContainer.erase(gameViewStateContainer.begin());
}

Platform::UiElement GameViewManager::GetCurrentSceneObject() const {
    return currentGameViewStateObject;
}

void GameViewManager::ShowError(Error::ErrorCode errorCode) {
    if (gameViewList.empty()) {
        qCWarning(Internal::lcShell) << "no screen to show error" << static_cast<int>(errorCode);
        return;
    }
    gameViewList.front()->ShowError(errorCode, [this] { SwitchState(ViewTitle::MainMenu); });
}

// Takes the screen out of its unique_ptr, which would delete it right here, perhaps inside its own
// handler. Dispose comes first because the object lives on until the event loop deletes it.
void GameViewManager::Retire(std::unique_ptr<GameBaseView> view) {
    view->Dispose();
    Platform::UiElement root = view->Root();
    root.Destroy();
    view.release()->deleteLater();
}

// Has to follow each change of gameViewList, as Views hands out these raw copies.
void GameViewManager::SyncPointers() {
    m_viewPointers.clear();
    for (const auto& view : gameViewList) {
        m_viewPointers.push_back(view.get());
    }
}

void GameViewManager::ShowNotice(const QString& text) {
    m_notice = text;
    PutUpNotice();
}

std::function<void(const QString&)> GameViewManager::NoticeLater() {
    // Only a weak pointer goes into the callable: a strong one would keep m_self alive and let the
    // lock succeed after the manager is gone.
    return [weak = std::weak_ptr<GameViewManager*>(m_self)](const QString& text) {
        if (const auto self = weak.lock()) {
            (*self)->ShowNotice(text);
        }
    };
}

void GameViewManager::PutUpNotice() {
    if (m_notice.isEmpty() || gameViewList.empty()) {
        return;
    }
    // Removing the old dialog this way does not run its button action, so m_notice survives until
    // the moderator closes the notice.
    if (m_noticeDialog.IsValid()) {
        m_noticeDialog.Destroy();
    }
    m_noticeDialog = gameViewList.front()->ShowNotice(m_notice, [this] { m_notice.clear(); });
}

} // namespace Jovanta::ScreenTransition
