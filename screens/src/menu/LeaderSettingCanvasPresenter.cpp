/*
 * Shows the team leaders and lets the moderator replace one before the team quiz starts. Two
 * panels take turns: the leader table and the member list of one team. Both are filled by timed
 * steps that await the controller list, so each step copies the shared fields it needs before it
 * waits. A confirmed change goes to the model, and the update loop returns to the leader table
 * once the model shows it. While a step reads the model, or guests still lack a team, the model's
 * sendedApi flag is held.
 */
#include "jovanta/screens/menu/LeaderSettingCanvasPresenter.h"

#include "internal/OrdinalText.h"
#include "jovanta/platform/FrameLoop.h"
#include "jovanta/platform/ResultAwaiter.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/util/JovantaUtility.h"
#include "jovanta/wire/enum/ContentsOperationType.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <algorithm>
#include <QColor>

namespace Jovanta::Presenter {

using Error::ErrorCode;
using Platform::UiElement;
using ScreenTransition::ViewTitle;
using Server::Enum::TeamColor;
using Utility::JovantaUtility;

namespace {

const QString kLoadingModal = QStringLiteral("Prefabs/UI/Modal/DataCheckLoadingModal");
const QString kLeaderRecord = QStringLiteral("Prefabs/UI/Table/Record/LeaderRecord");
const QString kLeaderChangeRecord = QStringLiteral("Prefabs/UI/Table/Record/LeaderChangeRecord");
const QString kLeaderPanel = QStringLiteral("ModalPanel/LeaderSetting");
const QString kChangePanel = QStringLiteral("ModalPanel/LeaderChange");
const QString kLeaderTable =
    QStringLiteral("ModalPanel/LeaderSetting/LeaderPanel/LeaderTable/Content");
const QString kOperation = QStringLiteral("ModalPanel/LeaderSetting/Operation");
const QString kOperationStop = QStringLiteral("ModalPanel/LeaderSetting/OperationStop");
const QString kMemberTable =
    QStringLiteral("ModalPanel/LeaderChange/LeaderChangeListTable/Scroll View/Viewport/Content");
const QString kCurrentLeaderName =
    QStringLiteral("ModalPanel/LeaderChange/ExplanationArea/CurrentLeaderName");
const QString kOrderLabel = QStringLiteral("ModalPanel/LeaderChange/Panel/OrderButton/Text");
const QString kOkButton = QStringLiteral("ModalPanel/LeaderSetting/Operation/OKButton");
const QString kEnterButton = QStringLiteral("ModalPanel/LeaderChange/EnterButton");
const QString kBackButton = QStringLiteral("ModalPanel/LeaderChange/BackButton");
const QString kTeamColor = QStringLiteral("TeamColor");
const QString kTeamColorText = QStringLiteral("TeamColor/Text");
const QString kLeaderName = QStringLiteral("LeaderName");
const QString kChangeButton = QStringLiteral("ButtonArea/ChangeButton");
const QString kControllerText = QStringLiteral("ControllerColumn/Text");
const QString kCategoryText = QStringLiteral("GuestCategoryColumn/Text");
const QString kNameText = QStringLiteral("NameColumn/Text");
const QString kGuestId = QStringLiteral("GuestId");
const QString kBackground = QStringLiteral("Background");
const QString kAbsent = QStringLiteral("欠席");
const QString kControllerOrder = QStringLiteral("コントローラー順");
const QString kNameOrder = QStringLiteral("氏名順");
constexpr qreal kControllerOrderFontSize = 17;
constexpr qreal kNameOrderFontSize = 28;

/// Clears a flag when the step that set it ends or is destroyed with its screen.
class FlagGuard {
public:
    // Keeps a reference, so the flag must outlive the guard. At the end the flag becomes false
    // whatever it was before, and the template accepts any type that can be assigned a bool.
    template <class Flag> explicit FlagGuard(Flag& flag) : m_clear([&flag] { flag = false; }) {
        flag = true;
    }
    ~FlagGuard() { m_clear(); }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    std::function<void()> m_clear;
};

/// Counts a running build for as long as it lives.
class BuildCount {
public:
    // A count and not a flag, because builds can overlap: if the order is switched while a list is
    // still waiting, it goes 0, 1, 2, 1, 0.
    explicit BuildCount(int& count) : m_count(count) { ++m_count; }
    ~BuildCount() { --m_count; }
    BuildCount(const BuildCount&) = delete;
    BuildCount& operator=(const BuildCount&) = delete;

private:
    int& m_count;
};

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

void DestroyAll(const UiElement& container) {
    for (UiElement row : container.Children()) {
        row.Destroy();
    }
}

// An exact comparison that includes alpha, so a nearly white or translucent colour does not match.
bool IsWhite(const QColor& color) {
    return color == QColor(Qt::white);
}
bool IsBlack(const QColor& color) {
    return color == QColor(Qt::black);
}

} // namespace

const ScreenTransition::ElementTable& LeaderSettingCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table{
        {{ScreenTransition::GameViewManager::TemplatePath(ViewTitle::TeamQuizSetting),
          {kLeaderPanel, kChangePanel, kLeaderTable, kOperation, kOperationStop, kMemberTable,
           kCurrentLeaderName, kOrderLabel, kOkButton, kEnterButton, kBackButton},
          {QStringLiteral("OK"), QStringLiteral("決定"), kControllerOrder, QStringLiteral("戻る")}},
         {kLeaderRecord, {kTeamColor, kTeamColorText, kLeaderName, kChangeButton}, {}},
         {kLeaderChangeRecord, {kControllerText, kCategoryText, kNameText, kGuestId}, {}},
         {kLoadingModal, {kBackground}, {}}},
        {}};
    return table;
}

LeaderSettingCanvasPresenter::LeaderSettingCanvasPresenter(
    ScreenTransition::GameViewManager& manager)
    : GameBaseView(manager) {
    // Maps button labels to actions. The order button changes its text with the sort order, so
    // both of its texts lead to ResetTable, which toggles.
    m_actions = {
        {QStringLiteral("OK"),
         [this] {
             moderatorModel.MngContents(Server::Enum::ContentsType::TEAM_QUIZ,
                                        Server::Enum::ContentsOperationType::START, 0);
             Manager().SwitchState(ViewTitle::TeamQuiz);
         }},
        {QStringLiteral("決定"),
         [this] {
             ConfirmLeaderChange();
         }},
        {kControllerOrder,
         [this] {
             ResetTable();
         }},
        {kNameOrder,
         [this] {
             ResetTable();
         }},
        {QStringLiteral("戻る"),
         [this] {
             ShowLeaderSetting();
         }},
    };
}

LeaderSettingCanvasPresenter::~LeaderSettingCanvasPresenter() {
    // A screen closed while it waited for the teams must not leave the model's controller
    // refresh switched off.
    if (m_holdsSendedApi) {
        moderatorModel.sendedApi = false;
    }
}

void LeaderSettingCanvasPresenter::SetSubscribe() {
    Keep(moderatorModel.EditTeamLeaderFlg().Subscribe([this](bool value) {
        // Zero means that nobody is selected, so a notice arriving then is not taken for a change
        // made here. The update loop does the rest.
        if (value && newLeaderGuestId != 0) {
            editTeamLeader = true;
        }
    }));
}

void LeaderSettingCanvasPresenter::AfterBaseStart() {
    isParentCanvas = false;
    ShowPanel(true);
    Steps().Start(BuildLeaderTable());
    moderatorModel.ActiveApiResponseFieldInit();
}

void LeaderSettingCanvasPresenter::ButtonControl(const QString& label) {
    if (const auto action = m_actions.find(label); action != m_actions.end()) {
        action->second();
    }
}

// Exactly one of the two panels is active afterwards.
void LeaderSettingCanvasPresenter::ShowPanel(bool leaderPanel) const {
    Root().Find(kLeaderPanel).SetActive(leaderPanel);
    Root().Find(kChangePanel).SetActive(!leaderPanel);
}

// A guest counts as attending when the model has a controller for them. This decides who is shown
// as absent, whether the quiz can start and who appears in the member list.
bool LeaderSettingCanvasPresenter::Attends(int guestId) const {
    return moderatorModel.GetControllerByGuestId(guestId) != nullptr;
}

void LeaderSettingCanvasPresenter::ShowLeaderSetting() {
    ShowPanel(true);
    Steps().Start(BuildLeaderTable());
}

Platform::TimedStep LeaderSettingCanvasPresenter::BuildLeaderTable() {
    const BuildCount building(m_buildsRunning);
    // The change panel may swap the shared template and table while this build waits.
    recordTemplate = kLeaderRecord;
    tableContent = Root().Find(kLeaderTable);
    // Local copies keep this build on its own template and table after it resumes.
    const QString rowTemplate = recordTemplate;
    const UiElement table = tableContent;
    // Assumed true until a leader turns out to be absent. One absent leader among several is
    // enough to replace the operation panel with the stop panel.
    enableProceed = true;
    // While this flag is up the update loop skips CheckGuestData, so the guest check does not run
    // during a table build.
    const FlagGuard buildingTable(sendApi);
    DestroyAll(table);

    co_await Platform::Await(moderatorModel.GetControllers());
    // Taken after the wait, with no further suspension below, so it covers one uninterrupted pass
    // over the model's data.
    const FlagGuard calling(moderatorModel.sendedApi);
    // Emptied a second time because another build may have filled the table during the wait; its
    // rows would otherwise appear twice.
    DestroyAll(table);
    for (const auto& leader : moderatorModel.GetLeaders(false)) {
        UiElement row = Services().templates.Instantiate(rowTemplate, table);
        const UiElement colour = row.Find(kTeamColor);
        colour.SetColor(JovantaUtility::GetTeamColor(leader->team).ToQColor());
        const std::string_view description = Server::Enum::EnumUtils::GetDescription(leader->team);
        // The path is relative to the colour element, so this is the TeamColor/Text child of the
        // row.
        const UiElement colourName = colour.Find(QStringLiteral("Text"));
        colourName.SetText(
            QString::fromUtf8(description.data(), static_cast<qsizetype>(description.size())));
        // Yellow is the one team colour that gets dark text, to keep the name readable.
        colourName.SetColor(leader->team == TeamColor::YELLOW ? QColor(Qt::black)
                                                              : QColor(Qt::white));
        const UiElement name = row.Find(kLeaderName);
        if (Attends(leader->guestId)) {
            name.SetText(FromUtf8(leader->name));
            name.SetColor(QColor(Qt::white));
        } else {
            name.SetText(kAbsent);
            name.SetColor(QColor(Qt::red));
            enableProceed = false;
        }
        // The handler runs long after this turn of the loop, so it gets its own copy of the team.
        const TeamColor team = leader->team;
        row.Find(kChangeButton).OnPress(this, [this, team] { LeaderChangeButton(team); });
    }
    Root().Find(kOperation).SetActive(enableProceed);
    Root().Find(kOperationStop).SetActive(!enableProceed);
}

void LeaderSettingCanvasPresenter::AfterBaseUpdate() {
    if (!enableUpdate) {
        return;
    }
    LoadingDialogControl();
    // The call above may just have reached the time limit and switched updates off, so the flag is
    // tested again.
    if (!enableUpdate) {
        return;
    }
    // As long as an expected guest has no team, the check for a changed leader is held back too.
    if (checkingGuestData && !sendApi && !CheckGuestData()) {
        return;
    }
    CheckLeaderChanged();
}

void LeaderSettingCanvasPresenter::LoadingDialogControl() {
    // enableLoading is the wish and loadingInstance the state; each update brings the second in
    // line with the first. Opening the dialog restarts the count.
    if (enableLoading && !loadingInstance.IsValid()) {
        loadingInstance = CreateLoadingDialog(kLoadingModal, Root());
        loadingInstance.Find(kBackground).SetActive(true);
        loadingCount = 0;
    }
    if (enableLoading) {
        loadingCount += Loop().DeltaTime();
    } else if (loadingInstance.IsValid()) {
        loadingInstance.Destroy();
    }
    if (loadingCount >= kLoadingLimitSeconds) {
        // Switching updates off keeps the error from being raised again on the next frame.
        enableUpdate = false;
        loadingCount = 0;
        ShowError(ErrorCode::MO_10011, [this] { Manager().AllAddViewDelete(); });
    }
}

bool LeaderSettingCanvasPresenter::CheckGuestData() {
    // Set again on each call and kept over frames while a guest is waiting. The second flag tells
    // the destructor that this screen is the holder and has to release it.
    moderatorModel.sendedApi = true;
    m_holdsSendedApi = true;
    const auto attending =
        moderatorModel.FilterGuestsByController(moderatorModel.GetTeamGuests(), true);
    // One guest without a team is enough to keep waiting; an empty list counts as ready.
    const bool waiting = std::any_of(attending.begin(), attending.end(), [](const auto& guest) {
        return guest->team == TeamColor::NO_SETTING;
    });
    if (waiting) {
        return false;
    }
    enableLoading = false;
    // Once the teams are complete the update loop no longer calls this function.
    checkingGuestData = false;
    moderatorModel.sendedApi = false;
    m_holdsSendedApi = false;
    return true;
}

void LeaderSettingCanvasPresenter::CheckLeaderChanged() {
    if (!editTeamLeader) {
        return;
    }
    const auto guest = moderatorModel.GetGuest(newLeaderGuestId);
    // The edit notice alone is not enough: the guest in the model must already be marked as
    // leader. Until then the flag stays up and the test repeats on the following updates.
    if (guest == nullptr || guest->teamLeader != 1) {
        return;
    }
    // Only withdraws the wish; LoadingDialogControl closes the dialog on the next update.
    enableLoading = false;
    ShowLeaderSetting();
    editTeamLeader = false;
}

void LeaderSettingCanvasPresenter::LeaderChangeButton(TeamColor teamColor) {
    ShowPanel(false);
    targetTeamColor = teamColor;
    // Template, table, team and order are set before the build is started, because the build
    // copies them at its beginning.
    recordTemplate = kLeaderChangeRecord;
    tableContent = Root().Find(kMemberTable);
    sortType = SortType::CONTROLLER;
    const UiElement order = Root().Find(kOrderLabel);
    order.SetText(kControllerOrder);
    order.SetFontSize(kControllerOrderFontSize);
    listInstance.clear();
    // Zero tells BuildMemberList to preselect the present leader.
    newLeaderGuestId = 0;
    Steps().Start(BuildMemberList());

    const FlagGuard calling(moderatorModel.sendedApi);
    // Filled in without waiting for the list. A team with no leader, or whose leader has no
    // controller, shows the absent text.
    const auto leader = moderatorModel.GetTeamLeader(teamColor, true);
    Root()
        .Find(kCurrentLeaderName)
        .SetText(leader != nullptr && Attends(leader->guestId) ? FromUtf8(leader->name) : kAbsent);
}

void LeaderSettingCanvasPresenter::ResetTable() {
    // The current order decides the next one: from CONTROLLER, byName is true, so the list sorts
    // by name and the label shows the name order. The selected guest is kept, so the choice
    // survives the rebuild.
    const bool byName = sortType == SortType::CONTROLLER;
    sortType = byName ? SortType::NAME : SortType::CONTROLLER;
    const UiElement order = Root().Find(kOrderLabel);
    order.SetText(byName ? kNameOrder : kControllerOrder);
    order.SetFontSize(byName ? kNameOrderFontSize : kControllerOrderFontSize);
    Steps().Start(BuildMemberList());
}

Platform::TimedStep LeaderSettingCanvasPresenter::BuildMemberList() {
    const BuildCount building(m_buildsRunning);
    // Copied before the wait, since a press on another button can change these fields while the
    // build is suspended.
    const QString rowTemplate = recordTemplate;
    const UiElement table = tableContent;
    const TeamColor team = targetTeamColor;
    const SortType order = sortType;

    co_await Platform::Await(moderatorModel.GetControllers());
    const FlagGuard calling(moderatorModel.sendedApi);
    int preselected = newLeaderGuestId;
    // A choice already made wins over the present leader. Someone without a controller is not
    // preselected, as no row is made for them.
    if (preselected == 0) {
        const auto leader = moderatorModel.GetTeamLeader(team, true);
        preselected = leader != nullptr ? leader->guestId : 0;
    }
    if (preselected != 0 && Attends(preselected)) {
        newLeaderGuestId = preselected;
    }
    // Old rows and their handles go together, so that SelectMember does not look through rows that
    // no longer exist.
    DestroyAll(table);
    listInstance.clear();

    auto members = moderatorModel.GetTeamMembers(team, false);
    if (order == SortType::CONTROLLER) {
        // Stable, so members with equal keys keep the order in which the model gave them; the same
        // holds for the sort by name.
        std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
            return a->controllerId < b->controllerId;
        });
    } else {
        std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
            return Internal::OrdinalLess(a->kana, b->kana);
        });
    }
    for (const auto& member : members) {
        if (!Attends(member->guestId)) {
            continue;
        }
        UiElement row = Services().templates.Instantiate(rowTemplate, table);
        row.SetColor(QColor(Qt::black));
        const QColor categoryColour = JovantaUtility::GetTextColor(member->category).ToQColor();
        const UiElement controller = row.Find(kControllerText);
        // Padded with zeros to three digits: 7 shows as 007, and 1234 is shown in full.
        controller.SetText(QStringLiteral("%1").arg(member->controllerId, 3, 10, QLatin1Char('0')));
        controller.SetColor(QColor(Qt::white));
        const UiElement category = row.Find(kCategoryText);
        category.SetText(JovantaUtility::FixCategoryText(member->category));
        category.SetColor(categoryColour);
        const UiElement name = row.Find(kNameText);
        name.SetText(FromUtf8(member->kana));
        name.SetColor(categoryColour);
        // SelectMember reads the id back from this text, so it has to be set before the row can be
        // selected.
        row.Find(kGuestId).SetText(QString::number(member->guestId));
        row.OnPress(this, [this, row] { SelectMember(row); });
        listInstance.push_back(row);
        // Marks the chosen row again after a rebuild. The id equals the stored one, so no other
        // row is reset.
        if (member->guestId == newLeaderGuestId) {
            SelectMember(row);
        }
    }
}

// Highlights the pressed row and takes the highlight off the earlier one. With guest 12 selected,
// a press on guest 15 turns row 15 yellow, row 12 black again and stores 15.
void LeaderSettingCanvasPresenter::SelectMember(const UiElement& row) {
    const int guestId = row.Find(kGuestId).Text().toInt();
    row.SetColor(QColor(Qt::yellow));
    row.Find(kControllerText).SetColor(QColor(Qt::black));
    for (const QString& path : {kCategoryText, kNameText}) {
        const UiElement text = row.Find(path);
        // Only white text would be lost on yellow; a category with a colour of its own keeps it.
        if (IsWhite(text.Color())) {
            text.SetColor(QColor(Qt::black));
        }
    }
    const int previous = newLeaderGuestId;
    // Pressing the selected row again must not reset it, or it would lose the highlight just
    // given.
    if (previous != 0 && previous != guestId) {
        for (const UiElement& other : listInstance) {
            if (other.Find(kGuestId).Text().toInt() != previous) {
                continue;
            }
            other.SetColor(QColor(Qt::black));
            other.Find(kControllerText).SetColor(QColor(Qt::white));
            for (const QString& path : {kCategoryText, kNameText}) {
                const UiElement text = other.Find(path);
                // Reverses the change made on selection, so text in a category colour is left as
                // it is.
                if (IsBlack(text.Color())) {
                    text.SetColor(QColor(Qt::white));
                }
            }
        }
    }
    newLeaderGuestId = guestId;
}

void LeaderSettingCanvasPresenter::ConfirmLeaderChange() {
    const auto guest = moderatorModel.GetGuest(newLeaderGuestId);
    // Without a selection, or when the model does not know the guest, the screen goes back to the
    // leader table and sends nothing.
    if (newLeaderGuestId == 0 || guest == nullptr) {
        ShowLeaderSetting();
        return;
    }
    // The dialog opens on the next update and its time limit starts with it.
    enableLoading = true;
    moderatorModel.ActiveApiResponseFieldInit();
    // The panel does not change here; CheckLeaderChanged goes back to the leader table once the
    // model shows the new leader.
    moderatorModel.EditTeamLeader(guest->team, guest->guestId);
}

} // namespace Jovanta::Presenter
