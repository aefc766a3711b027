/*
 * Lets the moderator check and change the team leaders before the team quiz starts. Two panels
 * take turns: a table of leaders, and a list of one team's members that a row model fills through
 * MemberValue. Both are built by coroutines that first wait for the controller list, because a
 * guest counts as present only if a controller is found for the guest id. The frame update runs
 * the loading dialog, waits until the guests have teams and notices when a leader change has
 * arrived. Several steps set moderatorModel.sendedApi, and each has to release it again.
 */
#include "jovanta/screens/menu/LeaderSettingCanvasPresenter.h"

#include "internal/OrdinalText.h"
#include "jovanta/connection/QtText.h"
#include "jovanta/platform/FrameLoop.h"
#include "jovanta/platform/ResultAwaiter.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/util/JovantaUtility.h"
#include "jovanta/util/TextContrast.h"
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
    QStringLiteral("ModalPanel/LeaderChange/LeaderChangeListTable/Scroll View/Rows");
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
    // The clearing is kept as a function, so flags of different types can share this class. The
    // flag must outlive the guard, and on leaving it becomes false whatever it was before.
    template <class Flag> explicit FlagGuard(Flag& flag) : m_clear([&flag] { flag = false; }) {
        flag = true;
    }
    ~FlagGuard() { m_clear(); }
    // A copy would clear the flag as soon as the first of the two was destroyed.
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    std::function<void()> m_clear;
};

/// Counts a running build for as long as it lives.
class BuildCount {
public:
    // The count also goes down when a waiting coroutine is destroyed, so a build that is broken
    // off does not stay counted.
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

// The values a member row shows, one role each; the list binds each to the row template's
// property of the same name.
enum MemberRole {
    kRowColour,
    kControllerValue,
    kControllerColour,
    kCategoryValue,
    kCategoryColour,
    kNameValue,
    kNameColour,
    kGuestIdValue,
};

const QStringList& MemberRoles() {
    // The position of a name is its number in MemberRole: "name" is the sixth entry and kNameValue
    // is 5. A new role has to go in the same place in both.
    static const QStringList names{"color",         "controller", "controllerColor", "category",
                                   "categoryColor", "name",       "nameColor",       "guestId"};
    return names;
}

// A selected row is yellow, and its texts must read on it.
QColor TextColour(const QColor& colour, bool selected) {
    return selected ? Utility::TextContrast::OnSelectedRow(colour, QColor(Qt::yellow)) : colour;
}

} // namespace

const ScreenTransition::ElementTable& LeaderSettingCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table{
        {{ScreenTransition::GameViewManager::TemplatePath(ViewTitle::TeamQuizSetting),
          {kLeaderPanel, kChangePanel, kLeaderTable, kOperation, kOperationStop, kMemberTable,
           kCurrentLeaderName, kOrderLabel, kOkButton, kEnterButton, kBackButton},
          {QStringLiteral("OK"), QStringLiteral("決定"), kControllerOrder, QStringLiteral("戻る")}},
         {kLeaderRecord, {kTeamColor, kTeamColorText, kLeaderName, kChangeButton}, {}},
         {kLeaderChangeRecord,
          {kControllerText, kCategoryText, kNameText, kGuestId},
          {},
          {MemberRoles().cbegin(), MemberRoles().cend()}},
         {kLoadingModal, {kBackground}, {}}},
        {}};
    return table;
}

LeaderSettingCanvasPresenter::LeaderSettingCanvasPresenter(
    ScreenTransition::GameViewManager& manager)
    : GameBaseView(manager) {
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
             // Both captions of the order button lead to the same toggle, which goes by sortType
             // and not by the label.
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
    // The list must not read the members while they go.
    if (m_memberList.IsValid()) {
        m_memberList.SetModel(nullptr);
    }
    // A screen closed while it waited for the teams must not leave the model's controller
    // refresh switched off.
    if (m_holdsSendedApi) {
        moderatorModel.sendedApi = false;
    }
}

void LeaderSettingCanvasPresenter::SetSubscribe() {
    Keep(moderatorModel.EditTeamLeaderFlg().Subscribe([this](bool value) {
        // While newLeaderGuestId is 0 nobody is chosen here, so a reported change is not one this
        // screen waits for. The flag is only raised; CheckLeaderChanged does the work in the frame
        // update.
        if (value && newLeaderGuestId != 0) {
            editTeamLeader = true;
        }
    }));
}

void LeaderSettingCanvasPresenter::AfterBaseStart() {
    isParentCanvas = false;
    // The model holds no values of its own: it asks MemberValue, which reads m_memberRows.
    m_members = std::make_unique<Platform::RowListModel>(
        MemberRoles(), [this](int row, int role) { return MemberValue(row, role); });
    m_members->OnPress([this](int row) { SelectMember(row); });
    m_memberList = Root().Find(kMemberTable);
    m_memberList.SetModel(m_members.get());
    ShowPanel(true);
    Steps().Start(BuildLeaderTable());
    moderatorModel.ActiveApiResponseFieldInit();
}

void LeaderSettingCanvasPresenter::ButtonControl(const QString& label) {
    // A label without an entry is ignored.
    if (const auto action = m_actions.find(label); action != m_actions.end()) {
        action->second();
    }
}

void LeaderSettingCanvasPresenter::ShowPanel(bool leaderPanel) const {
    Root().Find(kLeaderPanel).SetActive(leaderPanel);
    Root().Find(kChangePanel).SetActive(!leaderPanel);
}

bool LeaderSettingCanvasPresenter::Attends(int guestId) const {
    // Presence is read from the model's controller list, so the answer is only as fresh as that
    // list. This is why both builds wait for GetControllers first.
    return moderatorModel.GetControllerByGuestId(guestId) != nullptr;
}

void LeaderSettingCanvasPresenter::ShowLeaderSetting() {
    ShowPanel(true);
    Steps().Start(BuildLeaderTable());
}

Platform::TimedStep LeaderSettingCanvasPresenter::BuildLeaderTable() {
    const BuildCount building(m_buildsRunning);
    const QString rowTemplate = kLeaderRecord;
    const UiElement table = Root().Find(kLeaderTable);
    // Starts as allowed; one absent leader below turns it off for the whole build.
    enableProceed = true;
    // sendApi stays set through the wait as well, and keeps the frame update from calling
    // CheckGuestData during a build.
    const FlagGuard buildingTable(sendApi);
    // Empties the table at once, so that old leaders are not shown during the wait.
    DestroyAll(table);

    co_await Platform::Await(moderatorModel.GetControllers());
    // Taken only after the controllers have come, so this build does not hold the model's flag
    // while it waits.
    const FlagGuard calling(moderatorModel.sendedApi);
    // Cleared a second time, because another build started during the wait may have filled the
    // table already, and each leader would then appear twice.
    DestroyAll(table);
    for (const auto& leader : moderatorModel.GetLeaders(false)) {
        UiElement row = Services().templates.Instantiate(rowTemplate, table);
        const UiElement colour = row.Find(kTeamColor);
        colour.SetColor(JovantaUtility::GetTeamColor(leader->team).ToQColor());
        const std::string_view description = Server::Enum::EnumUtils::GetDescription(leader->team);
        const UiElement colourName = colour.Find(QStringLiteral("Text"));
        colourName.SetText(ToQString(description));
        // White text would be hard to read on yellow, so that team gets black.
        colourName.SetColor(leader->team == TeamColor::YELLOW ? QColor(Qt::black)
                                                              : QColor(Qt::white));
        const UiElement name = row.Find(kLeaderName);
        // An absent leader keeps a row, since its change button is the way to choose somebody else
        // for the team.
        if (Attends(leader->guestId)) {
            name.SetText(FromUtf8(leader->name));
            name.SetColor(QColor(Qt::white));
        } else {
            name.SetText(kAbsent);
            name.SetColor(QColor(Qt::red));
            enableProceed = false;
        }
        // The handler runs long after this loop, so it gets its own copy of the team.
        const TeamColor team = leader->team;
        row.Find(kChangeButton).OnPress(this, [this, team] { LeaderChangeButton(team); });
    }
    // The two areas exclude each other. One absent leader is enough to hide the one with the OK
    // button, so the quiz cannot be started from there.
    Root().Find(kOperation).SetActive(enableProceed);
    Root().Find(kOperationStop).SetActive(!enableProceed);
}

void LeaderSettingCanvasPresenter::AfterBaseUpdate() {
    if (!enableUpdate) {
        return;
    }
    LoadingDialogControl();
    // Tested again because LoadingDialogControl may just have reached its limit and stopped the
    // update.
    if (!enableUpdate) {
        return;
    }
    // While a guest still waits for a team, leader changes are not looked at. During a table build
    // only the guest check is left out, and CheckLeaderChanged still runs.
    if (checkingGuestData && !sendApi && !CheckGuestData()) {
        return;
    }
    CheckLeaderChanged();
}

void LeaderSettingCanvasPresenter::LoadingDialogControl() {
    // The other methods just set enableLoading; the dialog is created and destroyed here, at the
    // next update.
    if (enableLoading && !loadingInstance.IsValid()) {
        loadingInstance = CreateLoadingDialog(kLoadingModal, Root());
        loadingInstance.Find(kBackground).SetActive(true);
        // The count starts anew with each dialog, so every wait gets the full limit.
        loadingCount = 0;
    }
    if (enableLoading) {
        loadingCount += Loop().DeltaTime();
    } else if (loadingInstance.IsValid()) {
        loadingInstance.Destroy();
    }
    if (loadingCount >= kLoadingLimitSeconds) {
        // Stopping the update keeps the error from being opened again on the next frame.
        enableUpdate = false;
        loadingCount = 0;
        ShowError(ErrorCode::MO_10011, [this] { Manager().AllAddViewDelete(); });
    }
}

bool LeaderSettingCanvasPresenter::CheckGuestData() {
    // Set again on each update while guests wait. A FlagGuard would release the flag at the end of
    // this call, but it has to stay set between frames, so m_holdsSendedApi records it for the
    // destructor.
    moderatorModel.sendedApi = true;
    m_holdsSendedApi = true;
    const auto attending =
        moderatorModel.FilterGuestsByController(moderatorModel.GetTeamGuests(), true);
    // One guest without a team is enough to go on waiting. An empty list counts as ready, because
    // any_of is false for it.
    const bool waiting = std::any_of(attending.begin(), attending.end(), [](const auto& guest) {
        return guest->team == TeamColor::NO_SETTING;
    });
    if (waiting) {
        return false;
    }
    enableLoading = false;
    // With this cleared the update no longer comes here, and the model's flag can be released.
    checkingGuestData = false;
    moderatorModel.sendedApi = false;
    m_holdsSendedApi = false;
    return true;
}

void LeaderSettingCanvasPresenter::CheckLeaderChanged() {
    if (!editTeamLeader) {
        return;
    }
    // The trigger alone does not prove that the guest data is new. The flag stays set and each
    // update looks again, until the chosen guest's own record has teamLeader 1.
    const auto guest = moderatorModel.GetGuest(newLeaderGuestId);
    if (guest == nullptr || guest->teamLeader != 1) {
        return;
    }
    enableLoading = false;
    ShowLeaderSetting();
    editTeamLeader = false;
}

void LeaderSettingCanvasPresenter::LeaderChangeButton(TeamColor teamColor) {
    ShowPanel(false);
    targetTeamColor = teamColor;
    sortType = SortType::CONTROLLER;
    const UiElement order = Root().Find(kOrderLabel);
    order.SetText(kControllerOrder);
    order.SetFontSize(kControllerOrderFontSize);
    // 0 means that nobody is chosen yet. BuildMemberList then tries the present leader, and a
    // choice made earlier for another team is forgotten.
    newLeaderGuestId = 0;
    // Team and sort order have to be set before this, since the build copies both before it waits.
    Steps().Start(BuildMemberList());

    const FlagGuard calling(moderatorModel.sendedApi);
    // No leader at all and a leader without a controller are both shown as absent.
    const auto leader = moderatorModel.GetTeamLeader(teamColor, true);
    Root()
        .Find(kCurrentLeaderName)
        .SetText(leader != nullptr && Attends(leader->guestId) ? FromUtf8(leader->name) : kAbsent);
}

void LeaderSettingCanvasPresenter::ResetTable() {
    // byName is the order to change to, not the present one: it is true when the list is sorted by
    // controller now.
    const bool byName = sortType == SortType::CONTROLLER;
    sortType = byName ? SortType::NAME : SortType::CONTROLLER;
    const UiElement order = Root().Find(kOrderLabel);
    order.SetText(byName ? kNameOrder : kControllerOrder);
    order.SetFontSize(byName ? kNameOrderFontSize : kControllerOrderFontSize);
    // newLeaderGuestId is left alone, so the chosen member stays chosen in the new order.
    Steps().Start(BuildMemberList());
}

Platform::TimedStep LeaderSettingCanvasPresenter::BuildMemberList() {
    const BuildCount building(m_buildsRunning);
    // Copied before the wait, so that one build keeps to one team and one order even if the
    // moderator presses another button meanwhile.
    const TeamColor team = targetTeamColor;
    const SortType order = sortType;

    co_await Platform::Await(moderatorModel.GetControllers());
    const FlagGuard calling(moderatorModel.sendedApi);
    int preselected = newLeaderGuestId;
    // A member already chosen is kept; only without a choice is the present leader looked up.
    if (preselected == 0) {
        const auto leader = moderatorModel.GetTeamLeader(team, true);
        preselected = leader != nullptr ? leader->guestId : 0;
    }
    // An absent leader is not preselected. newLeaderGuestId then stays 0, and confirming without a
    // choice returns to the leader table without a request.
    if (preselected != 0 && Attends(preselected)) {
        newLeaderGuestId = preselected;
    }

    auto members = moderatorModel.GetTeamMembers(team, false);
    if (order == SortType::CONTROLLER) {
        // The sort is stable, so members with equal controller numbers keep the order the model
        // gave them and do not change places between builds.
        std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
            return a->controllerId < b->controllerId;
        });
    } else {
        std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
            return Internal::OrdinalLess(a->kana, b->kana);
        });
    }
    // No co_await may come between here and Reset. Until then the model has the old row count, and
    // a value asked for in between could lie past the end of the shorter list.
    m_memberRows.clear();
    for (const auto& member : members) {
        if (Attends(member->guestId)) {
            m_memberRows.push_back(
                {member->guestId, member->controllerId, member->category, FromUtf8(member->kana)});
        }
    }
    m_members->Reset(static_cast<int>(m_memberRows.size()));
}

QVariant LeaderSettingCanvasPresenter::MemberValue(int row, int role) const {
    // There is no range check: the row must be below the size last given to Reset, which is that
    // of m_memberRows.
    const Member& member = m_memberRows[static_cast<std::size_t>(row)];
    // Selection is worked out from the guest id and not stored in the row, so it survives a new
    // sort order.
    const bool selected = member.guestId == newLeaderGuestId;
    const QColor categoryColour = JovantaUtility::GetTextColor(member.category).ToQColor();
    switch (static_cast<MemberRole>(role)) {
    case kRowColour:
        return selected ? QColor(Qt::yellow) : QColor(Qt::black);
    case kControllerValue:
        // Fills up to three digits with zeros: 7 is shown as 007, while 1234 stays as it is.
        return QStringLiteral("%1").arg(member.controllerId, 3, 10, QLatin1Char('0'));
    case kControllerColour:
        return TextColour(QColor(Qt::white), selected);
    case kCategoryValue:
        return JovantaUtility::FixCategoryText(member.category);
    case kCategoryColour:
    case kNameColour:
        return TextColour(categoryColour, selected);
    case kNameValue:
        // The name column shows kana, the same text that the order by name sorts by.
        return member.kana;
    case kGuestIdValue:
        return QString::number(member.guestId);
    }
    // Only a number outside MemberRole gets here.
    return {};
}

UiElement LeaderSettingCanvasPresenter::MemberElement(int index) const {
    return m_memberList.ListRow(index);
}

void LeaderSettingCanvasPresenter::SelectMember(int row) {
    const int previous = newLeaderGuestId;
    newLeaderGuestId = m_memberRows[static_cast<std::size_t>(row)].guestId;
    // Only rows whose colours change are announced. Going from guest 12 to guest 15 refreshes
    // those two; pressing the chosen row again refreshes just that one.
    for (std::size_t i = 0; i < m_memberRows.size(); ++i) {
        const int guestId = m_memberRows[i].guestId;
        if (guestId == previous || guestId == newLeaderGuestId) {
            m_members->Changed(static_cast<int>(i));
        }
    }
}

void LeaderSettingCanvasPresenter::ConfirmLeaderChange() {
    const auto guest = moderatorModel.GetGuest(newLeaderGuestId);
    // With nobody chosen, or a guest the model no longer has, the screen goes back without a
    // request, and so without a loading dialog that waits for an answer.
    if (newLeaderGuestId == 0 || guest == nullptr) {
        ShowLeaderSetting();
        return;
    }
    // The loading dialog stays until CheckLeaderChanged sees the new leader or the time limit in
    // LoadingDialogControl is reached.
    enableLoading = true;
    moderatorModel.ActiveApiResponseFieldInit();
    // The team comes from the guest's present record and not from targetTeamColor.
    moderatorModel.EditTeamLeader(guest->team, guest->guestId);
}

} // namespace Jovanta::Presenter
