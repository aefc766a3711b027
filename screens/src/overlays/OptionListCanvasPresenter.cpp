/*
 * Shows one modal guest list whose texts, table, columns, orders and buttons all depend on
 * listType. The type arrives through ReceiveAdditionData and has to be set before Open resumes
 * with the fetched controllers, because the content and the table are then built from it. Rows
 * stay in m_arranged, m_shown lists the positions on display in the current order, and the
 * selection is a position too, so a sort does not disturb it. m_filled turns true once the table
 * stands and gates sorting and updates. Buttons are dispatched by caption through m_actions.
 */
#include "jovanta/screens/overlays/OptionListCanvasPresenter.h"

#include "jovanta/connection/QtText.h"
#include "jovanta/platform/ResultAwaiter.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/screens/content/ScriptText.h"
#include "jovanta/scripts/EnumUtils.h"
#include "jovanta/scripts/OptionModalInfo.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/util/JovantaUtility.h"
#include "jovanta/util/TextContrast.h"
#include "jovanta/wire/enum/ContentsStatus.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <algorithm>
#include <QColor>
#include <utility>

namespace Jovanta::Presenter {

using Platform::UiElement;
using ScreenTransition::ViewTitle;
using Server::Enum::Button;
using Utility::JovantaUtility;
using Utility::ListStruct;

namespace {

const QString kTitle = QStringLiteral("ModalPanel/TitlePanel/Title");
const QString kSupplement = QStringLiteral("ModalPanel/TitlePanel/Supplement");
const QString kExplanation = QStringLiteral("ModalPanel/Explanation");
const QString kEnterButton = QStringLiteral("ModalPanel/EnterButton");
const QString kEnterLabel = QStringLiteral("ModalPanel/EnterButton/Text");
const QString kOrderButton = QStringLiteral("ModalPanel/Panel/OrderButton");
const QString kOrderLabel = QStringLiteral("ModalPanel/Panel/OrderButton/Text");
const QString kCloseButton = QStringLiteral("ModalPanel/CloseButton");
const QString kModalPanel = QStringLiteral("ModalPanel");
const QString kRows = QStringLiteral("Scroll View/Rows");
const QString kLastHeader = QStringLiteral("Header/HeaderLabelArea/Last/Text");

const QString kTable = QStringLiteral("Prefabs/UI/Table/NameListTable");
const QString kTableVariant = QStringLiteral("Prefabs/UI/Table/NameListTableVariant");
const QString kTableStatus = QStringLiteral("Prefabs/UI/Table/NameListTableStatus");
const QString kTableSmall = QStringLiteral("Prefabs/UI/Table/NameListTableSmall");
const QString kRecord = QStringLiteral("Prefabs/UI/Table/Record/NameListRecord");
const QString kRecordStatus = QStringLiteral("Prefabs/UI/Table/Record/NameListRecordStatus");
const QString kRecordSmall = QStringLiteral("Prefabs/UI/Table/Record/NameListRecordSmall");

const QString kNumber = QStringLiteral("NumberColumn");
const QString kPoint = QStringLiteral("PointColumn");
const QString kTime = QStringLiteral("TimeColumn");
const QString kCategory = QStringLiteral("GuestCategoryColumn");
const QString kName = QStringLiteral("NameColumn");
const QString kLast = QStringLiteral("LastColumn");
const QString kStatus = QStringLiteral("StatusColumn");
const QString kControllerId = QStringLiteral("ControllerId");

const QString kNormalImage = QStringLiteral("Images/Button/texture_button_normal");
const QString kDisabledImage = QStringLiteral("Images/Button/texture_button_disabled");

const QString kDecide = QStringLiteral("決定");
const QString kShow = QStringLiteral("表示");
const QString kClose = QStringLiteral("閉じる");
const QString kSort = QStringLiteral("sort");

constexpr qreal kRankingSupplementFontSize = 32;
constexpr qreal kControllerSupplementFontSize = 28;

// Pads to at least three digits: 42 gives 042, and 1000 stays 1000.
QString Digits3(int value) {
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

// The values a row template shows, one role each; the table's list binds each to the property of
// the same name.
enum Role {
    kRowColour,
    kNumberText,
    kNumberColour,
    kPointText,
    kPointColour,
    kTimeText,
    kTimeColour,
    kCategoryText,
    kCategoryColour,
    kNameText,
    kNameColour,
    kLastText,
    kLastColour,
    kStatusText,
    kStatusColour,
    kControllerIdText,
    kEnabled,
};

// Indexed by the enumerators of Role, so both lists must keep the same order: kPointText is 3, and
// the name at index 3 is point.
const QStringList& RoleNames() {
    static const QStringList names{
        "color",     "number",   "numberColor",   "point",        "pointColor", "time",
        "timeColor", "category", "categoryColor", "name",         "nameColor",  "last",
        "lastColor", "status",   "statusColor",   "controllerId", "enabled"};
    return names;
}

// Picks the names for a template that lacks some columns; the small record, for one, has no point,
// time or status.
std::vector<QString> Properties(std::initializer_list<Role> roles) {
    std::vector<QString> properties;
    for (const Role role : roles) {
        properties.push_back(RoleNames()[role]);
    }
    return properties;
}

QColor Colour(const Utility::Rgba& colour) {
    return colour.ToQColor();
}

} // namespace

// Lists all table and record variants, since which one is used is decided at run time by the kind
// of list.
const ScreenTransition::ElementTable& OptionListCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table{
        {{ScreenTransition::GameViewManager::TemplatePath(ViewTitle::OptionList),
          {kModalPanel, kTitle, kSupplement, kExplanation, kEnterButton, kEnterLabel, kOrderButton,
           kOrderLabel, kCloseButton},
          {kClose, kDecide}},
         {kTable, {kRows}, {}},
         {kTableVariant, {kRows}, {}},
         {kTableStatus, {kRows}, {}},
         {kTableSmall, {kRows, kLastHeader}, {}},
         {kRecord,
          {kNumber, kPoint, kTime, kCategory, kName, kLast, kControllerId},
          {},
          Properties({kRowColour, kNumberText, kNumberColour, kPointText, kPointColour, kTimeText,
                      kTimeColour, kCategoryText, kCategoryColour, kNameText, kNameColour,
                      kLastText, kLastColour, kControllerIdText, kEnabled})},
         {kRecordStatus,
          {kNumber, kCategory, kName, kLast, kStatus, kControllerId},
          {},
          Properties({kRowColour, kNumberText, kNumberColour, kCategoryText, kCategoryColour,
                      kNameText, kNameColour, kLastText, kLastColour, kStatusText, kStatusColour,
                      kControllerIdText, kEnabled})},
         {kRecordSmall,
          {kNumber, kCategory, kName, kLast, kControllerId},
          {},
          Properties({kRowColour, kNumberText, kNumberColour, kCategoryText, kCategoryColour,
                      kNameText, kNameColour, kLastText, kLastColour, kControllerIdText,
                      kEnabled})}},
        {kNormalImage, kDisabledImage}};
    return table;
}

OptionListCanvasPresenter::OptionListCanvasPresenter(ScreenTransition::GameViewManager& manager)
    : GameBaseView(manager) {
    // Keyed by caption. The enter button reads 決定 in one kind of list and 表示 in another, and so
    // reaches a different action without any test of the list type here.
    m_actions = {
        {kClose,
         [this] {
             CloseThisCanvas();
         }},
        {kDecide,
         [this] {
             ConfirmFeaturedGuest();
         }},
        {kShow,
         [this] {
             IntroIndividualPrize();
         }},
        {kSort,
         [this] {
             ChangeSortType();
         }},
    };
}

OptionListCanvasPresenter::~OptionListCanvasPresenter() {
    // The list must not read the rows while they go.
    if (tableRows.IsValid()) {
        tableRows.SetModel(nullptr);
    }
}

// The pointer form of any_cast gives null for another type instead of throwing, so foreign data
// are ignored and listType keeps its value.
void OptionListCanvasPresenter::ReceiveAdditionData(const std::any& data) {
    if (const auto* info = std::any_cast<Utility::OptionModalInfo>(&data); info != nullptr) {
        listType = info->optionMenuType;
    }
}

// The callback just raises a flag; AfterBaseUpdate does the work on the button in a later frame. A
// false value, such as the reset brings, is ignored, so the reset does not trigger another round.
void OptionListCanvasPresenter::SetSubscribe() {
    Keep(moderatorModel.ContentsInfoFlg().Subscribe([this](bool value) {
        if (value) {
            checkContentsInfo = true;
            // Every subscriber has seen the raise before the reset reaches anyone.
            moderatorModel.InitContentsInfoFlg();
        }
    }));
}

void OptionListCanvasPresenter::AfterBaseStart() {
    isParentCanvas = false;
    // Both buttons are found before Open starts: a press can arrive while the data are awaited,
    // and OnButtonPressed compares it with sortButton. ChangeOptionContent later relies on
    // enterButton.
    sortButton = Root().Find(kOrderButton);
    enterButton = Root().Find(kEnterButton);
    // A contents notification from before the list opened says nothing new.
    checkContentsInfo = false;
    Steps().Start(Open());
}

void OptionListCanvasPresenter::AfterBaseUpdate() {
    // The exchange reads and clears the flag in one step, so a notification that comes in
    // meanwhile is kept for the next frame. One that is consumed before the list is filled loses
    // nothing, because ChangeOptionContent reads the current state of the contents itself.
    if (checkContentsInfo.exchange(false) && m_filled &&
        listType == OptionMenuType::INDIVIDUAL_AWARD) {
        EnableRunButton();
    }
}

void OptionListCanvasPresenter::OnButtonPressed(const UiElement& button) {
    // The order button's label names the current order; its action is always the same.
    ButtonControl(button == sortButton ? kSort : button.Label());
}

// A caption without an action is ignored.
void OptionListCanvasPresenter::ButtonControl(const QString& label) {
    if (const auto action = m_actions.find(label); action != m_actions.end()) {
        action->second();
    }
}

// The order matters: the supplement text and the rows both read what SetData stores. A failed
// fetch hands over null, and the list still opens with the data the model already has.
Platform::TimedStep OptionListCanvasPresenter::Open() {
    const auto fetched = co_await Platform::Await(moderatorModel.GetControllerInfo());
    SetData(fetched.ok() ? fetched.value() : nullptr);
    ChangeOptionContent();
    CreateTable();
    // Set last, so that until now a press on the order button does nothing and ShowRows resets the
    // model instead of reordering it.
    m_filled = true;
}

// Takes everything the rows are built from at one moment; later sorts work on this snapshot and do
// not ask the model again.
void OptionListCanvasPresenter::SetData(
    Model::Ref<std::vector<Server::DataType::Controller>> fetched) {
    controllers = std::move(fetched);
    quizRankingAllDisplay = moderatorModel.GetQuizRankingAllDisplay();
    quizRankingAllWithoutRank = moderatorModel.GetQuizRankingAllWithoutRank();
    parties = moderatorModel.GetParties();
}

// Starts from one layout, with the enter button and explanation visible and the supplement hidden,
// and each case changes what differs. This way nothing depends on how the template was left.
void OptionListCanvasPresenter::ChangeOptionContent() {
    const UiElement title = Root().Find(kTitle);
    const UiElement supplement = Root().Find(kSupplement);
    const UiElement explanation = Root().Find(kExplanation);
    supplement.SetActive(false);
    enterButton.SetActive(true);
    explanation.SetActive(true);
    // For the lists that are just read: there is no choice to confirm, so the button goes together
    // with the text explaining it.
    const auto hideEnter = [&] {
        explanation.SetActive(false);
        enterButton.SetActive(false);
    };
    switch (listType) {
    case OptionMenuType::INDIVIDUAL_AWARD:
        title.SetText(QStringLiteral("個人発表"));
        explanation.SetText(ScriptTextToStyledText(
            "スクリーンで発表したい\r\nゲストを選択して<color='#FF0000'>「表示」</color>\r\n"
            "をタッチしてください。"));
        // This caption is more than display: ButtonControl finds the action by it, so here the
        // enter button leads to IntroIndividualPrize.
        Root().Find(kEnterLabel).SetText(kShow);
        // Just this kind of list ties the enter button to the state of the contents, which is why
        // AfterBaseUpdate tests for it as well.
        EnableRunButton();
        break;
    case OptionMenuType::LIST_FEATURED_GUEST:
        title.SetText(QStringLiteral("注目ゲスト変更"));
        explanation.SetText(ScriptTextToStyledText(
            "注目ゲストに設定したい\r\nゲストを選択して<color='#FF0000'>「決定」</color>\r\n"
            "をタッチしてください。"));
        Root().Find(kEnterLabel).SetText(kDecide);
        break;
    case OptionMenuType::LIST_RANKING:
        title.SetText(QStringLiteral("順位確認"));
        hideEnter();
        supplement.SetActive(true);
        supplement.SetFontSize(kRankingSupplementFontSize);
        supplement.SetText(GetQuestionNumberText());
        break;
    case OptionMenuType::LIST_TEAM_MEMBER:
        title.SetText(QStringLiteral("リスト"));
        hideEnter();
        break;
    case OptionMenuType::LIST_CONTROLLER_DETAILS:
        title.SetText(QStringLiteral("リスト"));
        hideEnter();
        supplement.SetActive(true);
        supplement.SetFontSize(kControllerSupplementFontSize);
        supplement.SetText(GetLastUpdateTimeText());
        break;
    // Another type keeps the title from the template and the layout set above.
    default:
        break;
    }
}

// The word number inside the text is a placeholder: quiz 5 gives 第5問終了時.
QString OptionListCanvasPresenter::GetQuestionNumberText() const {
    return QStringLiteral("第number問終了時")
        .replace(QStringLiteral("number"), QString::number(moderatorModel.GetCurrentQuizNum()));
}

// The fetched controllers are not limited to one party, so the filter is applied here. Without
// controllers of this party, or if their latest time is not above 0, the heading stands alone.
QString OptionListCanvasPresenter::GetLastUpdateTimeText() const {
    QString text = QStringLiteral("最終更新日\r\n");
    if (controllers == nullptr) {
        return text;
    }
    const int partyId = moderatorModel.partyId();
    std::optional<std::int64_t> latest;
    for (const auto& controller : *controllers) {
        // The empty optional lets the first controller of the party set the value, and later ones
        // replace it if they are newer. Times 300, 500 and 400 end with 500.
        if (controller.partyId == partyId &&
            (!latest.has_value() || controller.userLastUpdateTime > *latest)) {
            latest = controller.userLastUpdateTime;
        }
    }
    if (latest.has_value() && *latest > 0) {
        text += JovantaUtility::StringTimeFromUnixTime(*latest, QStringLiteral("M/d H:mm:ss"));
    }
    return text;
}

// Each step feeds the next: SortData needs the arranged rows, the orders and the model. The list
// gets the model at the very end, so it does not read rows that are half built.
void OptionListCanvasPresenter::CreateTable() {
    InstantiateTable();
    m_model = std::make_unique<Platform::RowListModel>(
        RoleNames(), [this](int row, int role) { return RowValue(row, role); });
    // Lists that are just read get no press handler, so in them m_selected stays empty and no row
    // turns yellow.
    if (OptionListRows::IsSelectable(listType)) {
        m_model->OnPress([this](int row) { ClickRecord(row); });
    }
    ArrangeData();
    SetSortTypeStyle();
    SortData(sortTypes[static_cast<std::size_t>(currentSortTypesOrder)]);
    tableRows.SetModel(m_model.get());
}

// The award and featured guest lists use the plain table; the other three have variants with their
// own columns.
void OptionListCanvasPresenter::InstantiateTable() {
    QString tableTemplate = kTable;
    if (listType == OptionMenuType::LIST_RANKING) {
        tableTemplate = kTableVariant;
    } else if (listType == OptionMenuType::LIST_TEAM_MEMBER) {
        tableTemplate = kTableStatus;
    } else if (listType == OptionMenuType::LIST_CONTROLLER_DETAILS) {
        tableTemplate = kTableSmall;
    }
    guestTable = Services().templates.Instantiate(tableTemplate, Root().Find(kModalPanel));
    if (listType == OptionMenuType::LIST_CONTROLLER_DETAILS) {
        // In this list the last column shows the pressed button, and the header is set to say so.
        guestTable.Find(kLastHeader).SetText(QStringLiteral("ボタン"));
    }
    tableRows = guestTable.Find(kRows);
}

void OptionListCanvasPresenter::ArrangeData() {
    // Gathers plain pointers to data owned by this object. Those for the parties and controllers
    // are null when nothing was obtained, as after a failed fetch.
    OptionListRows::Sources sources;
    sources.parties = parties.get();
    sources.partyId = moderatorModel.partyId();
    sources.controllers = controllers.get();
    sources.rankingDisplay = &quizRankingAllDisplay;
    sources.rankingWithoutRank = &quizRankingAllWithoutRank;
    m_arranged = OptionListRows::ArrangeData(listType, sources);
}

void OptionListCanvasPresenter::SetSortTypeStyle() {
    sortTypes = OptionListRows::SortTypes(listType);
}

// The orders are set while the table is created, so an earlier press has nothing to step through,
// and the guard also keeps the remainder from dividing by zero. With two orders the index goes 0,
// 1, 0.
void OptionListCanvasPresenter::ChangeSortType() {
    if (!m_filled) {
        return;
    }
    currentSortTypesOrder = (currentSortTypesOrder + 1) % static_cast<int>(sortTypes.size());
    SortData(sortTypes[static_cast<std::size_t>(currentSortTypesOrder)]);
}

// listData receives all rows in the new order, m_shown just those that IsShown accepts. With
// positions {2, 0, 1} and row 0 hidden, m_shown becomes {2, 1}, so a shown row number must be
// looked up in m_shown and not in listData.
void OptionListCanvasPresenter::SortData(SortType order) {
    const std::vector<std::size_t> positions = OptionListRows::SortOrder(m_arranged, order);
    listData.clear();
    listData.reserve(positions.size());
    m_shown.clear();
    for (const std::size_t position : positions) {
        listData.push_back(m_arranged[position]);
        if (OptionListRows::IsShown(listType, m_arranged[position])) {
            m_shown.push_back(position);
        }
    }
    const UiElement label = Root().Find(kOrderLabel);
    label.SetText(OptionListRows::Label(order));
    label.SetFontSize(OptionListRows::LabelFontSize(order));
    ShowRows();
}

void OptionListCanvasPresenter::ShowRows() {
    // The data are a snapshot, so a re-sort shows the same rows in a new order: the list keeps
    // its place and the selection stays with its row.
    if (m_model->Count() == static_cast<int>(m_shown.size()) && m_filled) {
        m_model->Reorder();
    } else {
        // Used for the first fill, where m_filled is still false, and whenever the number of shown
        // rows differs from the model's count.
        m_model->Reset(static_cast<int>(m_shown.size()));
    }
}

// Computes one value when the list asks for it, so a changed selection needs no stored colours to
// be updated, just a notice that the row changed. shownRow must be below the size of m_shown,
// which ShowRows keeps as the model's count.
QVariant OptionListCanvasPresenter::RowValue(int shownRow, int role) const {
    const std::size_t position = m_shown[static_cast<std::size_t>(shownRow)];
    const ListStruct& row = m_arranged[position];
    // A tapped row is yellow: its number and result texts turn black, and its other texts must
    // read on the yellow.
    const bool selected = m_selected == position;
    const auto text = [selected](const Utility::Rgba& colour) {
        const QColor shown = Colour(colour);
        return selected ? Utility::TextContrast::OnSelectedRow(shown, QColor(Qt::yellow)) : shown;
    };
    // Rank, points and time belong to the lists with results; in the others their texts are empty.
    const bool results = OptionListRows::ShowsResults(listType);
    const bool team = listType == OptionMenuType::LIST_TEAM_MEMBER;
    switch (static_cast<Role>(role)) {
    case kRowColour:
        return selected ? QColor(Qt::yellow) : QColor(Qt::black);
    case kNumberText:
        // The rank takes the place of the controller number here, and a guest without one gets
        // dashes.
        if (results) {
            return row.rank ? Digits3(*row.rank) : QStringLiteral("---");
        }
        // In the team list a guest without a controller, say number 0, reads 未 in magenta, while
        // number 12 reads 012 in white. The controller list pads its number the same way, and the
        // remaining lists leave the column empty.
        if (team && row.controllerId < 1) {
            return QStringLiteral("未");
        }
        return listType == OptionMenuType::LIST_CONTROLLER_DETAILS || team
                   ? Digits3(row.controllerId)
                   : QString();
    case kNumberColour:
        // The selection is tested first, because on yellow the magenta mark gives way to black as
        // well.
        if (selected) {
            return QColor(Qt::black);
        }
        return team && row.controllerId < 1 ? Colour(JovantaUtility::magenta) : QColor(Qt::white);
    case kPointText:
        return !results ? QString()
                        : (row.point ? QString::number(*row.point) : QStringLiteral("---"));
    case kTimeText:
        // Two decimals are shown whatever the value, so 12.5 reads 12.50; a missing time gets
        // dashes of the same shape.
        return !results ? QString()
                        : (row.time ? QString::number(*row.time, 'f', 2) : QStringLiteral("--.--"));
    case kPointColour:
    case kTimeColour:
        return selected ? QColor(Qt::black) : QColor(Qt::white);
    case kCategoryText:
        return JovantaUtility::FixCategoryText(row.guestCategory);
    case kCategoryColour:
        return text(JovantaUtility::GetTextColor(row.guestCategory));
    case kNameText:
        return QString::fromStdString(row.nameKana);
    case kNameColour:
        return text(JovantaUtility::GetTextColor(row.gender));
    case kLastText:
        // The last column changes its meaning with the list: the team in the team list, the
        // pressed button elsewhere.
        return team ? JovantaUtility::FixCategoryText(row.teamColor)
                    : JovantaUtility::FixCategoryText(row.button);
    case kLastColour:
        return text(team ? JovantaUtility::GetTextColor(row.teamColor)
                         : JovantaUtility::GetTextColor(row.button));
    case kStatusText:
        return team ? ToQString(Utility::Enum::EnumUtils::GetDescription(row.usageStatus))
                    : QString();
    case kStatusColour:
        return text(JovantaUtility::white);
    case kControllerIdText:
        return QString::number(row.controllerId);
    case kEnabled:
        // Applies to the whole list rather than to single rows, and agrees with the test by which
        // CreateTable installs the press handler.
        return OptionListRows::IsSelectable(listType);
    }
    return {};
}

UiElement OptionListCanvasPresenter::RowElement(int index) const {
    return tableRows.ListRow(index);
}

// Records the tap for the enter button and moves the yellow from the old row to the new one. A
// second tap on the same row keeps it selected.
void OptionListCanvasPresenter::ClickRecord(int shownRow) {
    const std::size_t position = m_shown[static_cast<std::size_t>(shownRow)];
    // The new selection is stored before any row is reported, so both rows are read with the final
    // state.
    const std::optional<std::size_t> previous = std::exchange(m_selected, position);
    m_model->Changed(shownRow);
    if (previous && *previous != position) {
        // The old selection is a position, so its current row has to be searched; a sort may have
        // moved it since the tap. It is found because selections are taken from m_shown and a sort
        // keeps the same rows in it.
        const auto at = std::find(m_shown.begin(), m_shown.end(), *previous);
        m_model->Changed(static_cast<int>(at - m_shown.begin()));
    }
    const ListStruct& row = m_arranged[position];
    clickedColumnID = QString::number(row.controllerId);
    // The tapped row's own guest: controller numbers in the party data need not be unique.
    featuredGuestId = row.guestId;
}

// Sends the chosen guest to the model, then replaces this list with the confirmation menu, which
// is given the same guest id.
void OptionListCanvasPresenter::ConfirmFeaturedGuest() {
    // Id 0 stands for no choice, so pressing the button before a tap leaves the list open and
    // sends nothing.
    if (featuredGuestId == 0) {
        return;
    }
    const int guestId = featuredGuestId;
    moderatorModel.ChangeFeaturedGuest(guestId);
    CloseThisCanvas();
    Manager().SwitchState(ViewTitle::OptionMenu,
                          Utility::OptionModalInfo{OptionMenuType::FEATURED_GUEST_CFM, guestId});
}

// Starts the announcement of the chosen guest and closes the list without opening another view. As
// with the featured guest, an id of 0 means that nothing happens.
void OptionListCanvasPresenter::IntroIndividualPrize() {
    if (featuredGuestId == 0) {
        return;
    }
    moderatorModel.MngContents(Server::Enum::ContentsType::QUIZ, std::nullopt, std::nullopt,
                               featuredGuestId, std::nullopt);
    CloseThisCanvas();
}

// The button can be pressed only while the contents wait for the moderator; absent contents count
// as not waiting. It runs on opening and again after a contents notification, and sets image and
// interactivity together so that the look matches the behaviour.
void OptionListCanvasPresenter::EnableRunButton() {
    const auto contents = moderatorModel.GetContents();
    const bool waiting =
        contents != nullptr && contents->status == Server::Enum::ContentsStatus::WAIT_MODERATOR;
    enterButton.SetInteractable(waiting);
    enterButton.SetImage(waiting ? kNormalImage : kDisabledImage);
}

void OptionListCanvasPresenter::CloseThisCanvas() {
    Manager().SelectViewDelete(this);
}

} // namespace Jovanta::Presenter
