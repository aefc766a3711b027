#pragma once

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/TimedStepOwner.h"
#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/screens/content/ContentButton.h"
#include "jovanta/screens/content/PressGuard.h"
#include "jovanta/screens/content/PressWatch.h"
#include "jovanta/screens/content/RowFactory.h"
#include "jovanta/screens/content/StepStarter.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/enum/OptionMenuType.h"
#include "jovanta/scripts/enum/ShowOptionButtonType.h"
#include "jovanta/scripts/ScriptAnswer.h"
#include "jovanta/shell/ElementTable.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/shell/ViewTitle.h"
#include "jovanta/wire/data/Contents.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <any>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <optional>
#include <QHash>
#include <QString>
#include <vector>

namespace Jovanta::Presenter {

class PagePosition;

/// What every content screen shares: it follows the server's contents record, rebuilds its lines
/// and buttons on each change (`ResetContent`, through the screen's hooks), dispatches presses by
/// label through a table, and offers the guest list, the quit confirmation, the closed-party error
/// and the screen video. A screen adds its elements, its rebuild, its labels and its ending.
class ContentCanvasPresenter : public ScreenTransition::GameBaseView {
public:
    static inline const QString kContentPath =
        QStringLiteral("UI/ContentPanel/ContentScroll/Viewport/Content");
    static inline const QString kQuitConfirmModal =
        QStringLiteral("Prefabs/UI/Modal/QuitConfirmModal");
    static inline const QString kQuitTitle = QStringLiteral("ModalPanel/ContentsTitle/Title");
    static inline const QString kQuitYes = QStringLiteral("ModalPanel/Selection/YesButton");
    static inline const QString kQuitNo = QStringLiteral("ModalPanel/Selection/NoButton");
    static inline const QString kQuitLabel = QStringLiteral("終了");
    static inline const QString kGuestListLabel = QStringLiteral("名簿");

    ContentCanvasPresenter(ScreenTransition::GameViewManager& manager,
                           Server::Enum::ContentsType contentsType,
                           std::initializer_list<RowFactory::Kind> rowKinds);

    bool getNeedInit() final { return needInit; }
    void SetSubscribe() final;
    void AfterBaseStart() final;
    void AfterBaseUpdate() final;
    /// Runs the action of `label` from the label table; an unknown label does nothing.
    void ButtonControl(const QString& label) final;
    /// Keeps the pressed button for the contents command its action may send.
    void OnButtonPressed(const Platform::UiElement& button) final;

    [[nodiscard]] Server::Enum::ContentsType GetContentsType() const { return m_contentsType; }
    /// The rows of the message area, in order.
    [[nodiscard]] const std::vector<Platform::UiElement>& ShownRows() const;
    [[nodiscard]] bool IsPressEnabled() const { return m_guard.IsOpen(); }
    /// The contents commands of this screen's presses until the server confirms them.
    [[nodiscard]] const PressWatch& Watch() const { return m_watch; }
    static inline const QString kPressNoticePath = QStringLiteral("UI/PressNotice");

    /// The elements the frame looks up in a content screen's template `canvas`, the quit
    /// confirmation, the row templates and the button images; a screen's table adds its own.
    static ScreenTransition::ElementTable FrameElements(ScreenTransition::ViewTitle canvas);
    /// The frame's elements with a screen's own `paths` and `labels` in its template `canvas`.
    static ScreenTransition::ElementTable ScreenElements(ScreenTransition::ViewTitle canvas,
                                                         std::initializer_list<QString> paths,
                                                         std::initializer_list<QString> labels);

protected:
    // ---- What a screen writes --------------------------------------------------------------
    // `ResetContent` runs these hooks in the order every content screen rebuilds in: the steps on
    // every record; then, for a later record the skip rule keeps, the second stage and the end;
    // otherwise the rebuild: clear, lines, buttons, `previousContents`, the second stage, the late
    // steps.

    /// Whether `ResetContent` goes on after the steps on every record.
    enum class Flow { Continue, End };
    /// The steps on every record, before the skip rule (the quiz's option target, the controller
    /// check's ended content and its count); `Flow::End` ends the call there.
    virtual Flow EveryRecord(const Server::DataType::Contents& c, bool firstResetContent);
    /// The skip rule of a later record (never asked on the first rendering): true keeps the
    /// screen as it is. A repeat of the previous status and progress by default.
    [[nodiscard]] virtual bool SkipsRebuild(const Server::DataType::Contents& c) const;
    /// `InitContent()`: no lines, every button unusable.
    virtual void InitContent() = 0;
    /// `SetContentMessage`: the script's lines for the record.
    virtual void SetContentMessage(const Utility::ContentsMessageList& lines) = 0;
    /// The UI mode and the buttons from the script for `c`, in the screen's order (`SetAction`,
    /// `SetOptionButton`, `SetEffectButton`, `SetNextButton`).
    virtual void SetButtons(const Server::DataType::Contents& c);
    /// The second stage at `WAIT_MODERATOR` or `DONE` (`ActivateMessage`, `ActivateButton(c)`).
    /// Run once per call: before ending at the skip rule, or after the rebuild, which would undo
    /// it.
    virtual void SecondStage(const Server::DataType::Contents& c);
    /// After a rebuild and its second stage (the count show's early next button).
    virtual void AfterRebuild(const Server::DataType::Contents& c);
    /// Screen start after the frame's steps: the screen's elements and their first visibility,
    /// its start actions.
    virtual void StartContent() {}
    /// After every `ResetContent` (the ad-lib prompt of the quiz-type screens).
    virtual void AfterResetContent() {}
    /// The quit confirmation's Yes: the ending sent to the server; `KillContents()` by default.
    virtual void EndContent() { KillContents(); }
    /// The quit confirmation's title; the description of the content type by default.
    [[nodiscard]] virtual QString QuitTitle() const;
    /// False for a screen that renders the first record only and follows no later notification.
    [[nodiscard]] virtual bool FollowsContents() const { return true; }

    // ---- The frame's operations ------------------------------------------------------------
    /// Adds (or replaces) the action of a button label.
    void OnLabel(const QString& label, std::function<void()> action);
    RowFactory& Rows() { return m_rows; }
    /// The model's contents record, read whole.
    [[nodiscard]] Model::Ref<Server::DataType::Contents> CurrentContents() const;
    /// What the model holds now, for a script to read.
    [[nodiscard]] Model::ModelFacts CurrentFacts() const { return moderatorModel.Facts(); }
    /// A script's answer after carrying out what it asks of the model.
    template <class Value> Value Carried(Utility::ScriptAnswer<Value> answer) {
        moderatorModel.Carry(answer.requests);
        return std::move(answer.value);
    }
    /// A previous record exists with the same status and progress as `c`.
    [[nodiscard]] bool RepeatsPrevious(const Server::DataType::Contents& c) const;
    /// The screen has played the step (`WAIT_MODERATOR`) or the content is over (`DONE`): the
    /// moment of the second stage.
    [[nodiscard]] static bool IsSecondStage(Server::Enum::ContentsStatus status);
    /// `SwitchState(nextCanvas, data)`.
    void OpenCanvas(ScreenTransition::ViewTitle nextCanvas, std::any data = {});
    /// Copies the option target of an option button's `ButtonInfo`.
    void SetOptionTarget(const Utility::ButtonInfo& info);
    /// The option button of the time-switched screens and the controller check: the target of
    /// `info`, then the button's timed activation with the normal image, started by `start`.
    void SetTimedOptionButton(const ContentButton& button, const Utility::ButtonInfo& info,
                              const StepStarter& start);
    /// Lays the option target over the screen with the option menu's data.
    void OpenOptionTarget();
    /// Sends a contents command of the press captioned `label` (the pressed button's caption
    /// when there is one) through the press watch: refused while the connection is down,
    /// watched until the server confirms it.
    void SendContents(const QString& label, const PressWatch::Send& send);
    /// `NEXT` with progress -1 (the quiz-type screens clear `previousContents` first).
    void NextButton();
    /// `KILL` with progress 0 for this content.
    void KillContents();
    /// `END` for this content with `progress` (absent goes out as -1).
    void QuitContents(std::optional<int> progress);
    void OpenQuitConfirmModal();
    /// Destroys every screen laid over this one.
    void CloseAllModal();

    /// Starts a timed step of this screen.
    void StartStep(Platform::TimedStep step);
    /// Starts a timed step and keeps it in `coroutineList`, for `ResetCoroutine`.
    void StartListedStep(Platform::TimedStep step);
    [[nodiscard]] StepStarter Starter(bool listed);
    /// Lets `ResetCoroutine` set the resume position of a paged list back to 0.
    void RegisterPages(PagePosition& pages);
    /// Stops every step of `coroutineList`, empties it and sets every resume position to 0.
    void ResetCoroutine();
    [[nodiscard]] PressGuard& Guard() { return m_guard; }

    bool needInit = false;
    ScreenTransition::ViewTitle viewTitle = ScreenTransition::ViewTitle::None;
    Utility::Enum::OptionMenuType optionMenu = Utility::Enum::OptionMenuType::NONE;
    Utility::Enum::ShowOptionButtonType showOptionButtonType =
        Utility::Enum::ShowOptionButtonType::NONE;
    Model::Ref<Server::DataType::Contents> previousContents;
    Platform::UiElement content;
    bool firstCheckContents = true;
    std::atomic<bool> checkContentsInfo{false};

private:
    void CheckContents();
    /// A record of another content after the first rendering: this content no longer runs on
    /// the server; tells the moderator once and leads back to the main menu.
    void ContentGone();
    /// The rebuild for the model's contents record, through the hooks above.
    void ResetContent(bool firstResetContent);

    Server::Enum::ContentsType m_contentsType;
    RowFactory m_rows;
    QHash<QString, std::function<void()>> m_actions;
    PressGuard m_guard;
    bool m_contentGone = false;
    PressWatch m_watch;
    Platform::UiElement m_pressed;
    std::vector<Platform::TimedStepId> coroutineList;
    std::vector<PagePosition*> m_pages;
};

} // namespace Jovanta::Presenter
