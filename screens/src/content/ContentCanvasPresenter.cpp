/*
 * Runs one server-driven content screen for the moderator, with the parts that differ left to
 * virtual hooks. Model subscriptions raise flags, and the frame update takes them and calls
 * ResetContent, which reads the current record and then leaves the screen, runs only the second
 * stage, or rebuilds lines and buttons. A button press is looked up by its label in an action
 * table and usually sent through the press watch; the step itself changes when a later record
 * arrives, not at the press. Timed steps are started either listed, so that ResetCoroutine can
 * cancel them, or unlisted.
 */
#include "jovanta/screens/content/ContentCanvasPresenter.h"

#include "jovanta/connection/QtText.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/screens/content/ContentButton.h"
#include "jovanta/screens/content/PagedList.h"
#include "jovanta/scripts/FixedPhrases.h"
#include "jovanta/scripts/OptionModalInfo.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/wire/EnumUtils.h"

namespace Jovanta::Presenter {

using Error::ErrorCode;
using Platform::UiElement;
using ScreenTransition::ViewTitle;
using Server::Enum::ContentsOperationType;
using Server::Enum::ContentsStatus;

ContentCanvasPresenter::ContentCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                               Server::Enum::ContentsType contentsType,
                                               std::initializer_list<RowFactory::Kind> rowKinds)
    : GameBaseView(manager), m_contentsType(contentsType),
      m_rows(manager.Services().templates, rowKinds), m_guard(Starter(false)),
      m_watch(manager.Services().model, manager.Services().loop, Starter(false)) {
    OnLabel(kQuitLabel, [this] { OpenQuitConfirmModal(); });
    OnLabel(kGuestListLabel, [this] { OpenCanvas(ViewTitle::GuestList); });
}

// The screen's own template has to stay the first entry of the table, because ScreenElements adds
// a derived screen's paths and labels to templates.front().
ScreenTransition::ElementTable ContentCanvasPresenter::FrameElements(ViewTitle canvas) {
    ScreenTransition::TemplateElements screen{
        ScreenTransition::GameViewManager::TemplatePath(canvas),
        {kContentPath, kPressNoticePath, kPressNoticePath + QStringLiteral("/Text")},
        {kQuitLabel, kGuestListLabel}};
    for (const QString& path : VideoViewPaths()) {
        screen.paths.push_back(path);
    }
    ScreenTransition::ElementTable table{
        {screen, {kQuitConfirmModal, {kQuitTitle, kQuitYes, kQuitNo}, {}}},
        {ContentButton::kDisabledImage, ContentButton::kNormalImage, ContentButton::kImportantImage,
         ContentButton::kLongImage, ContentButton::kLongDisabledImage}};
    for (auto& rows : RowFactory::Elements()) {
        table.templates.push_back(std::move(rows));
    }
    return table;
}

ScreenTransition::ElementTable
ContentCanvasPresenter::ScreenElements(ViewTitle canvas, std::initializer_list<QString> paths,
                                       std::initializer_list<QString> labels) {
    ScreenTransition::ElementTable table = FrameElements(canvas);
    auto& screen = table.templates.front();
    screen.paths.insert(screen.paths.end(), paths);
    screen.buttonLabels.insert(screen.buttonLabels.end(), labels);
    return table;
}

void ContentCanvasPresenter::SetSubscribe() {
    // When FollowsContents() is false, the screen is built from its first matching record and
    // later notifications do not refresh it; CheckContents tests the same condition.
    if (FollowsContents()) {
        Keep(moderatorModel.ContentsInfoFlg().Subscribe([this](bool value) {
            if (value) {
                checkContentsInfo = true;
                moderatorModel.InitContentsInfoFlg();
            }
        }));
    }
    Keep(moderatorModel.AppInfoStatus().Subscribe([this](bool value) {
        if (value) {
            checkAppInfo = true;
            moderatorModel.InitAppInfoFlg();
        }
    }));
    Keep(moderatorModel.StoreMasterFlg().Subscribe([this](bool value) {
        if (value) {
            checkStoreMaster = true;
            moderatorModel.InitStoreMasterFlg();
        }
    }));
}

// StartContent comes last, so a derived screen starts with the row parent and the press notice
// already in place.
void ContentCanvasPresenter::AfterBaseStart() {
    SetupVideoView();
    content = Root().Find(kContentPath);
    m_rows.SetContent(content);
    m_watch.Attach(Root().Find(kPressNoticePath));
    StartContent();
}

void ContentCanvasPresenter::AfterBaseUpdate() {
    CheckContents();
    // The exchange reads and clears the flag in one operation, so one closing of the party gives
    // one error, and a signal raised after it is kept for the next frame.
    if (partyClosedFlg.exchange(false)) {
        CloseAllModal();
        ShowError(ErrorCode::MO_10007, [this] { Manager().SwitchState(ViewTitle::MainMenu); });
    }
    CheckVideoReceive(true);
}

// Until the first build succeeds, a missing record or one of another type returns early, so the
// check is repeated each frame and checkContentsInfo stays pending. After the first build, a
// notification that was already pending is handled in the same frame; if status and progress are
// unchanged, RepeatsPrevious recognises it.
void ContentCanvasPresenter::CheckContents() {
    if (firstCheckContents) {
        const auto contents = CurrentContents();
        if (!contents || contents->currentType != m_contentsType) {
            return;
        }
        ResetContent(true);
        AfterResetContent();
        firstCheckContents = false;
    }
    if (FollowsContents() && checkContentsInfo.exchange(false)) {
        ResetContent(false);
        AfterResetContent();
    }
}

void ContentCanvasPresenter::ResetContent(bool firstResetContent) {
    const auto c = CurrentContents();
    if (!c) {
        return;
    }
    if (!firstResetContent && c->currentType != m_contentsType) {
        ContentGone();
        return;
    }
    // This runs before the skip test, so a derived screen also sees the records that cause no
    // rebuild, such as those that only change a count.
    if (EveryRecord(*c, firstResetContent) == Flow::End) {
        return;
    }
    const bool secondStage = IsSecondStage(c->status);
    // The pending notification is not cleared here: the frame's check took it already, and one
    // that arrives during this call must stay pending for the next frame.
    if (!firstResetContent && SkipsRebuild(*c)) {
        // A skipped record can still be the one that hands the turn to the moderator, so the
        // second stage runs here too. previousContents is left alone on this path: repeats are
        // measured against the last record that was built, not the last one received.
        if (secondStage) {
            SecondStage(*c);
        }
        return;
    }
    // Old rows and button states are cleared before new ones are made. The second stage has to
    // follow SetButtons, or the reset would put out the buttons it has just lit.
    InitContent();
    SetContentMessage(Carried(
        Utility::FixedPhrases::GetContentsMessages(CurrentFacts(), c->currentType, c->progress)));
    SetButtons(*c);
    // Rebuilt forgets a pending press without making its button pressable again, so the button's
    // state is left to the rebuild.
    m_watch.Rebuilt();
    previousContents = c;
    if (secondStage) {
        SecondStage(*c);
    }
    AfterRebuild(*c);
}

// An override that returns Flow::End stops ResetContent before both the rebuild and the second
// stage.
ContentCanvasPresenter::Flow ContentCanvasPresenter::EveryRecord(const Server::DataType::Contents&,
                                                                 bool) {
    return Flow::Continue;
}

bool ContentCanvasPresenter::SkipsRebuild(const Server::DataType::Contents& c) const {
    return RepeatsPrevious(c);
}

void ContentCanvasPresenter::SetButtons(const Server::DataType::Contents&) {}

void ContentCanvasPresenter::SecondStage(const Server::DataType::Contents&) {}

void ContentCanvasPresenter::AfterRebuild(const Server::DataType::Contents&) {}

// m_pressed is set only while the action runs, which lets SendContents know which element to lock
// without every action passing it on.
void ContentCanvasPresenter::OnButtonPressed(const UiElement& button) {
    m_pressed = button;
    ButtonControl(button.Label());
    m_pressed = UiElement();
}

// The text on the pressed button wins over the given label, so notices name what the moderator
// saw. The given label is used when the call does not come from a button press.
void ContentCanvasPresenter::SendContents(const QString& label, const PressWatch::Send& send) {
    m_watch.Press(m_pressed, m_pressed.IsValid() ? m_pressed.Label() : label, send);
}

// A label with no registered action is ignored.
void ContentCanvasPresenter::ButtonControl(const QString& label) {
    if (const auto action = m_actions.constFind(label); action != m_actions.constEnd()) {
        (*action)();
    }
}

const std::vector<UiElement>& ContentCanvasPresenter::ShownRows() const {
    return m_rows.Rows();
}

QString ContentCanvasPresenter::QuitTitle() const {
    const std::string_view title = Server::Enum::EnumUtils::GetDescription(m_contentsType);
    return ToQString(title);
}

// Inserting a label a second time replaces its action, so a derived constructor can override one
// registered by this class.
void ContentCanvasPresenter::OnLabel(const QString& label, std::function<void()> action) {
    m_actions.insert(label, std::move(action));
}

Model::Ref<Server::DataType::Contents> ContentCanvasPresenter::CurrentContents() const {
    return moderatorModel.GetContents();
}

// Before the first build previousContents is null and nothing counts as a repeat. After a build at
// progress 4 with DONE, another DONE at 4 repeats it, but WAIT_MODERATOR at 4 or DONE at 5 does
// not.
bool ContentCanvasPresenter::RepeatsPrevious(const Server::DataType::Contents& c) const {
    return previousContents && previousContents->status == c.status &&
           previousContents->progress == c.progress;
}

bool ContentCanvasPresenter::IsSecondStage(ContentsStatus status) {
    return status == ContentsStatus::WAIT_MODERATOR || status == ContentsStatus::DONE;
}

void ContentCanvasPresenter::OpenCanvas(ViewTitle nextCanvas, std::any data) {
    Manager().SwitchState(nextCanvas, std::move(data));
}

void ContentCanvasPresenter::SetOptionTarget(const Utility::ButtonInfo& info) {
    viewTitle = info.viewTitle();
    optionMenu = info.optionMenu();
    showOptionButtonType = info.showOptionbuttonType();
}

// The target is stored before the timing step starts, so a press on the button opens the menu of
// the page now shown. The starter passed in decides whether ResetCoroutine can cancel that step.
void ContentCanvasPresenter::SetTimedOptionButton(const ContentButton& button,
                                                  const Utility::ButtonInfo& info,
                                                  const StepStarter& start) {
    SetOptionTarget(info);
    start(ContentButton::ActiveTimingControl(button, info, ContentButton::kNormalImage));
}

void ContentCanvasPresenter::OpenOptionTarget() {
    // A step whose option record names no menu has nothing to open.
    if (optionMenu == Utility::Enum::OptionMenuType::NONE) {
        return;
    }
    OpenCanvas(viewTitle, Utility::OptionModalInfo{optionMenu, showOptionButtonType});
}

void ContentCanvasPresenter::ContentGone() {
    // The server holds another content or none (it lost this one, in a restart say): nothing
    // here can go on, and the main menu offers what the server can resume.
    if (m_contentGone) {
        // Each later notification with another content type leads here again; the flag keeps it to
        // one error.
        return;
    }
    m_contentGone = true;
    CloseAllModal();
    ShowError(ErrorCode::MO_10010, [this] { Manager().SwitchState(ViewTitle::MainMenu); });
}

void ContentCanvasPresenter::NextButton() {
    SendContents(QStringLiteral("次へ"), [this] {
        return moderatorModel.MngContents(std::nullopt, ContentsOperationType::NEXT, -1);
    });
}

// Ending calls go straight to the model, not through the press watch, so they lock no button and
// show no notice when unanswered.
void ContentCanvasPresenter::KillContents() {
    moderatorModel.MngContents(m_contentsType, ContentsOperationType::KILL, 0);
}

void ContentCanvasPresenter::QuitContents(std::optional<int> progress) {
    moderatorModel.MngContents(m_contentsType, ContentsOperationType::END, progress);
}

void ContentCanvasPresenter::OpenQuitConfirmModal() {
    UiElement dialog = Services().templates.Instantiate(kQuitConfirmModal, Root());
    dialog.Find(kQuitTitle).SetText(QuitTitle());
    dialog.Find(kQuitNo).OnPress(this, [dialog]() mutable { dialog.Destroy(); });
    dialog.Find(kQuitYes).OnPress(this, [this, dialog]() mutable {
        // Gone before anything else, so that a second press cannot send the ending twice.
        dialog.Destroy();
        EndContent();
        // The party id is read after EndContent has run; when it is 0, this handler does not
        // switch to the main menu.
        if (moderatorModel.partyId() != 0) {
            Manager().SwitchState(ViewTitle::MainMenu);
        }
    });
}

void ContentCanvasPresenter::CloseAllModal() {
    Manager().AllAddViewDelete();
}

void ContentCanvasPresenter::StartStep(Platform::TimedStep step) {
    Steps().Start(std::move(step));
}

void ContentCanvasPresenter::StartListedStep(Platform::TimedStep step) {
    // Ended steps leave the list here, so that it does not grow through a long content.
    std::erase_if(coroutineList,
                  [this](Platform::TimedStepId id) { return !Steps().IsRunning(id); });
    coroutineList.push_back(Steps().Start(std::move(step)));
}

// The returned function holds this presenter, so it must not outlive it. Creating one touches no
// other member, which is why the constructors can call it while members are still being
// initialised.
StepStarter ContentCanvasPresenter::Starter(bool listed) {
    if (listed) {
        return [this](Platform::TimedStep step) {
            StartListedStep(std::move(step));
        };
    }
    return [this](Platform::TimedStep step) {
        StartStep(std::move(step));
    };
}

// Only the address is kept, so the pages must live as long as this presenter.
void ContentCanvasPresenter::RegisterPages(PagePosition& pages) {
    m_pages.push_back(&pages);
}

// Steps are cancelled before the positions are reset, so no running step can move a position that
// has just been rewound. Steps started with StartStep are not in the list and keep running.
void ContentCanvasPresenter::ResetCoroutine() {
    Steps().Cancel(coroutineList);
    coroutineList.clear();
    for (PagePosition* pages : m_pages) {
        pages->ResetPosition();
    }
}

} // namespace Jovanta::Presenter
