/*
 * Shows one modal list in five variants, chosen by listType: two for picking a guest, and three
 * for ranking, team members and controllers. ReceiveAdditionData sets the type; Open then takes a
 * snapshot of the model, sets the texts, builds the table and makes the first rows, while
 * AfterBaseUpdate makes the rest in batches. Sorting again moves the existing rows instead of
 * making new ones. A tap stores the guest in featuredGuestId, which the enter button's action then
 * uses.
 */
#include "jovanta/screens/overlays/OptionListCanvasPresenter.h"

#include "jovanta/platform/ResultAwaiter.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/screens/content/ScriptText.h"
#include "jovanta/scripts/EnumUtils.h"
#include "jovanta/scripts/OptionModalInfo.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/util/JovantaUtility.h"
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
const QString kRows = QStringLiteral("Scroll View/Viewport/Content");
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

// The first three are both captions and keys of m_actions: the caption that ChangeOptionContent
// gives the enter button decides what pressing it does. The sort key is no caption;
// OnButtonPressed supplies it for the order button.
const QString kDecide = QStringLiteral("決定");
const QString kShow = QStringLiteral("表示");
const QString kClose = QStringLiteral("閉じる");
const QString kSort = QStringLiteral("sort");

constexpr qreal kRankingSupplementFontSize = 32;
constexpr qreal kControllerSupplementFontSize = 28;

// Pads with zeros to at least three digits: 7 becomes "007" and 1234 stays "1234".
QString Digits3(int value) {
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsWhite(const QColor& color) {
    return color == QColor(Qt::white);
}
bool IsBlack(const QColor& color) {
    return color == QColor(Qt::black);
}

} // namespace

// Lists per template the elements that are looked up in it. The record templates differ: only the
// standard one has point and time columns, and only the status one has a status column.
// CreateTableRecord relies on this when it fills a row.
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
         {kRecord, {kNumber, kPoint, kTime, kCategory, kName, kLast, kControllerId}, {}},
         {kRecordStatus, {kNumber, kCategory, kName, kLast, kStatus, kControllerId}, {}},
         {kRecordSmall, {kNumber, kCategory, kName, kLast, kControllerId}, {}}},
        {kNormalImage, kDisabledImage}};
    return table;
}

OptionListCanvasPresenter::OptionListCanvasPresenter(ScreenTransition::GameViewManager& manager)
    : GameBaseView(manager) {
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

void OptionListCanvasPresenter::ReceiveAdditionData(const std::any& data) {
    // The pointer form of any_cast gives null for data of another type instead of throwing, and
    // listType then stays as it was. The type has to be set before Open reads it.
    if (const auto* info = std::any_cast<Utility::OptionModalInfo>(&data); info != nullptr) {
        listType = info->optionMenuType;
    }
}

void OptionListCanvasPresenter::SetSubscribe() {
    Keep(moderatorModel.ContentsInfoFlg().Subscribe([this](bool value) {
        // Only a raise counts; a false value arriving here is ignored. The callback just sets a
        // flag, and AfterBaseUpdate does the work on the elements.
        if (value) {
            checkContentsInfo = true;
            // Every subscriber has seen the raise before the reset reaches anyone.
            moderatorModel.InitContentsInfoFlg();
        }
    }));
}

void OptionListCanvasPresenter::AfterBaseStart() {
    isParentCanvas = false;
    sortButton = Root().Find(kOrderButton);
    enterButton = Root().Find(kEnterButton);
    // A contents notification from before the list opened says nothing new.
    checkContentsInfo = false;
    // Open uses both buttons' surroundings and writes to enterButton, so the lookups above have to
    // come first.
    Steps().Start(Open());
}

void OptionListCanvasPresenter::AfterBaseUpdate() {
    // The frame that made the table has made its first rows; the batches follow from the next.
    if (!std::exchange(m_tableJustMade, false)) {
        CreateRows(kRowsPerFrame);
    }
    // The exchange stands first, so a notification is used up even if the list is not filled or is
    // of another type. Nothing is lost before filling, because ChangeOptionContent reads the
    // contents state itself when the list opens.
    if (checkContentsInfo.exchange(false) && m_filled &&
        listType == OptionMenuType::INDIVIDUAL_AWARD) {
        EnableRunButton();
    }
}

void OptionListCanvasPresenter::OnButtonPressed(const UiElement& button) {
    // The order button's label names the current order; its action is always the same.
    ButtonControl(button == sortButton ? kSort : button.Label());
}

void OptionListCanvasPresenter::ButtonControl(const QString& label) {
    if (const auto action = m_actions.find(label); action != m_actions.end()) {
        action->second();
    }
}

// Waits for the controllers and then does everything else without another pause. SetData comes
// first because the texts and the rows read its snapshot. m_filled must be set after CreateTable:
// while it is false, SetRecordAndRecordNum makes rows, and afterwards it only moves them.
Platform::TimedStep OptionListCanvasPresenter::Open() {
    const auto fetched = co_await Platform::Await(moderatorModel.GetControllerInfo());
    // A failed fetch passes null, and the list still opens; GetLastUpdateTimeText then gives its
    // heading without a time.
    SetData(fetched.ok() ? fetched.value() : nullptr);
    ChangeOptionContent();
    CreateTable();
    m_filled = true;
    m_tableJustMade = true;
}

// Keeps the data for as long as the list is open. Sorting later works on rows derived from it and
// does not ask the model again, so changes in the model do not reach an open list.
void OptionListCanvasPresenter::SetData(
    Model::Ref<std::vector<Server::DataType::Controller>> fetched) {
    controllers = std::move(fetched);
    quizRankingAllDisplay = moderatorModel.GetQuizRankingAllDisplay();
    quizRankingAllWithoutRank = moderatorModel.GetQuizRankingAllWithoutRank();
    parties = moderatorModel.GetParties();
}

// Sets the elements around the table for the current type. The supplement starts hidden, and the
// explanation and enter button start visible; each case changes only what differs. The three lists
// that are for reading only hide the explanation and the enter button.
void OptionListCanvasPresenter::ChangeOptionContent() {
    const UiElement title = Root().Find(kTitle);
    const UiElement supplement = Root().Find(kSupplement);
    const UiElement explanation = Root().Find(kExplanation);
    supplement.SetActive(false);
    enterButton.SetActive(true);
    explanation.SetActive(true);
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
        // This caption leads ButtonControl to IntroIndividualPrize, whereas the one for the
        // featured guest leads to ConfirmFeaturedGuest.
        Root().Find(kEnterLabel).SetText(kShow);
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
    default:
        break;
    }
}

QString OptionListCanvasPresenter::GetQuestionNumberText() const {
    // Replaces the word "number" in the text: after question 5 it reads 第5問終了時.
    return QStringLiteral("第number問終了時")
        .replace(QStringLiteral("number"), QString::number(moderatorModel.GetCurrentQuizNum()));
}

QString OptionListCanvasPresenter::GetLastUpdateTimeText() const {
    QString text = QStringLiteral("最終更新日\r\n");
    if (controllers == nullptr) {
        return text;
    }
    const int partyId = moderatorModel.partyId();
    // Unset until a controller of this party is seen, so the first one is taken whatever its time.
    // A latest time of 0 or below is not shown.
    std::optional<std::int64_t> latest;
    for (const auto& controller : *controllers) {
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

// Chooses the table and record templates for the type, then fills the table. The order matters:
// SortData makes the first rows and needs recordTemplate, tableContent and the data from
// ArrangeData, while the index into sortTypes needs SetSortTypeStyle to have run.
void OptionListCanvasPresenter::CreateTable() {
    QString tableTemplate = kTable;
    recordTemplate = kRecord;
    if (listType == OptionMenuType::LIST_RANKING) {
        tableTemplate = kTableVariant;
    } else if (listType == OptionMenuType::LIST_TEAM_MEMBER) {
        tableTemplate = kTableStatus;
        recordTemplate = kRecordStatus;
    } else if (listType == OptionMenuType::LIST_CONTROLLER_DETAILS) {
        tableTemplate = kTableSmall;
        recordTemplate = kRecordSmall;
    }
    guestTable = Services().templates.Instantiate(tableTemplate, Root().Find(kModalPanel));
    if (listType == OptionMenuType::LIST_CONTROLLER_DETAILS) {
        // In this list the last column shows the pressed button, because CreateTableRecord falls
        // back to it when no team colour was set.
        guestTable.Find(kLastHeader).SetText(QStringLiteral("ボタン"));
    }
    tableContent = guestTable.Find(kRows);
    ArrangeData();
    SetSortTypeStyle();
    SortData(sortTypes[static_cast<std::size_t>(currentSortTypesOrder)]);
}

// Hands over plain pointers into the snapshot held by this presenter, so SetData must have run.
// The pointers to parties and controllers can be null.
void OptionListCanvasPresenter::ArrangeData() {
    OptionListRows::Sources sources;
    sources.parties = parties.get();
    sources.partyId = moderatorModel.partyId();
    sources.controllers = controllers.get();
    sources.rankingDisplay = &quizRankingAllDisplay;
    sources.rankingWithoutRank = &quizRankingAllWithoutRank;
    listData = OptionListRows::ArrangeData(listType, sources);
}

void OptionListCanvasPresenter::SetSortTypeStyle() {
    sortTypes = OptionListRows::SortTypes(listType);
}

void OptionListCanvasPresenter::ChangeSortType() {
    // Until Open has finished there are no sort types to step through and no table, so the press
    // is ignored.
    if (!m_filled) {
        return;
    }
    // Wraps to the first order after the last: with three orders, index 2 goes to (2 + 1) % 3 = 0.
    currentSortTypesOrder = (currentSortTypesOrder + 1) % static_cast<int>(sortTypes.size());
    SortData(sortTypes[static_cast<std::size_t>(currentSortTypesOrder)]);
}

// Sorts the data, labels the order button to match and brings the row objects into the same order.
// It serves both the first fill and each later change of order.
void OptionListCanvasPresenter::SortData(SortType order) {
    OptionListRows::SortData(listData, order);
    const UiElement label = Root().Find(kOrderLabel);
    label.SetText(OptionListRows::Label(order));
    label.SetFontSize(OptionListRows::LabelFontSize(order));
    SetRecordAndRecordNum();
}

void OptionListCanvasPresenter::SetRecordAndRecordNum() {
    if (m_filled) {
        // The data are a snapshot, so a re-sort shows the same rows: they are moved into the new
        // order (and keep a selection), which is far cheaper than making every row anew.
        CreateRows(m_creationOrder.size());
        // All rows exist by now, since CreateRows was asked for the full number; otherwise those
        // made later would land at the end, outside the new order.
        std::vector<UiElement> ordered;
        ordered.reserve(listInstance.size());
        // Counts per guest how many of the guest's rows are already placed, because one guest can
        // have several. If guest 7 appears twice, the first occurrence takes element 0 of
        // m_rowsOfGuest[7] and raises the count to 1, and the second takes element 1.
        std::unordered_map<int, std::size_t> taken;
        for (const ListStruct& row : listData) {
            if (!OptionListRows::IsShown(listType, row)) {
                continue;
            }
            const auto found = m_rowsOfGuest.find(row.guestId);
            std::size_t& next = taken[row.guestId];
            if (found != m_rowsOfGuest.end() && next < found->second.size()) {
                const UiElement& element = found->second[next++];
                // Each row goes behind those already placed, so after the loop the table follows
                // listData.
                element.SetAsLastSibling();
                ordered.push_back(element);
            }
        }
        listInstance = std::move(ordered);
        return;
    }
    for (const ListStruct& row : listData) {
        if (OptionListRows::IsShown(listType, row)) {
            // Keeps its own list of the rows to make, so that sorting listData while batches are
            // outstanding cannot skip or repeat a row.
            m_creationOrder.push_back(row);
        }
    }
    CreateRows(kFirstRows);
}

// Continues from m_created and makes at most count rows. With 20 rows, 12 made and a count of 10,
// end is 20 and eight are made. Before the first fill m_creationOrder is empty and nothing
// happens. Each element is also filed under its guest, which is how a later sort finds it.
void OptionListCanvasPresenter::CreateRows(std::size_t count) {
    const std::size_t end = std::min(m_creationOrder.size(), m_created + count);
    for (; m_created < end; ++m_created) {
        const ListStruct& row = m_creationOrder[m_created];
        UiElement element = CreateTableRecord(row);
        m_rowsOfGuest[row.guestId].push_back(element);
        listInstance.push_back(std::move(element));
    }
}

// Makes one row and fills the columns that its list type has. Number, point and time depend on the
// type; category, name and last column are written for each row.
UiElement OptionListCanvasPresenter::CreateTableRecord(const ListStruct& row) {
    UiElement record = Services().templates.Instantiate(recordTemplate, tableContent);
    // One walk over the row's columns instead of a lookup per column: a table has hundreds.
    UiElement number;
    UiElement point;
    UiElement time;
    UiElement category;
    UiElement name;
    UiElement last;
    UiElement status;
    UiElement controllerId;
    const std::pair<const QString*, UiElement*> columns[] = {
        {&kNumber, &number}, {&kPoint, &point},
        {&kTime, &time},     {&kCategory, &category},
        {&kName, &name},     {&kLast, &last},
        {&kStatus, &status}, {&kControllerId, &controllerId}};
    // Matches only direct children by name. A column that the template lacks leaves its element
    // unset, so the branches below must write only to columns of their own template.
    for (UiElement& child : record.Children()) {
        const QString childName = child.Name();
        for (const auto& [columnName, element] : columns) {
            if (childName == *columnName) {
                *element = std::move(child);
                break;
            }
        }
    }
    // Stays unset unless the team list fills it with the team colour; the pressed button is used
    // otherwise.
    std::optional<QString> lastText;
    Utility::Rgba lastColour = JovantaUtility::white;
    if (OptionListRows::ShowsResults(listType)) {
        // Results can be missing, and dashes then stand in for them. The time is shown with two
        // decimals: 3.456 becomes "3.46".
        number.SetText(row.rank ? Digits3(*row.rank) : QStringLiteral("---"));
        point.SetText(row.point ? QString::number(*row.point) : QStringLiteral("---"));
        time.SetText(row.time ? QString::number(*row.time, 'f', 2) : QStringLiteral("--.--"));
    } else if (listType == OptionMenuType::LIST_TEAM_MEMBER) {
        // Below 1 the guest has no controller, which is shown as 未 in magenta instead of a number.
        if (row.controllerId < 1) {
            number.SetText(QStringLiteral("未"));
            number.SetColor(JovantaUtility::magenta.ToQColor());
        } else {
            number.SetText(Digits3(row.controllerId));
        }
        lastText = JovantaUtility::FixCategoryText(row.teamColor);
        lastColour = JovantaUtility::GetTextColor(row.teamColor);
        status.SetText(FromUtf8(Utility::Enum::EnumUtils::GetDescription(row.usageStatus)));
    } else if (listType == OptionMenuType::LIST_CONTROLLER_DETAILS) {
        number.SetText(Digits3(row.controllerId));
    }
    if (!lastText) {
        lastText = JovantaUtility::FixCategoryText(row.button);
        lastColour = JovantaUtility::GetTextColor(row.button);
    }
    category.SetText(JovantaUtility::FixCategoryText(row.guestCategory));
    category.SetColor(JovantaUtility::GetTextColor(row.guestCategory).ToQColor());
    name.SetText(QString::fromStdString(row.nameKana));
    name.SetColor(JovantaUtility::GetTextColor(row.gender).ToQColor());
    last.SetText(*lastText);
    last.SetColor(lastColour.ToQColor());
    // Written without padding, unlike the number column; ClickRecord reads this text back into
    // clickedColumnID.
    controllerId.SetText(QString::number(row.controllerId));
    if (OptionListRows::IsSelectable(listType)) {
        // Copied, because the handler runs long after the reference to the row data has gone out
        // of scope.
        const int guestId = row.guestId;
        record.OnPress(this, [this, record, guestId] { ClickRecord(record, guestId); });
    } else {
        record.SetInteractable(false);
    }
    return record;
}

// Selects the tapped row and takes the highlight off the one selected before, so one row at most
// is selected. Number, point and time switch between white and black outright. Category and last
// column can have a colour with a meaning and change only if they are plain white or black.
void OptionListCanvasPresenter::ClickRecord(const UiElement& row, int guestId) {
    row.SetColor(QColor(Qt::yellow));
    for (const QString& path : {kNumber, kPoint, kTime}) {
        row.Find(path).SetColor(QColor(Qt::black));
    }
    for (const QString& path : {kCategory, kLast}) {
        const UiElement text = row.Find(path);
        if (IsWhite(text.Color())) {
            text.SetColor(QColor(Qt::black));
        }
    }
    // A second tap on the same row must skip this part, or it would remove the highlight just set.
    // Before the first tap m_selectedRow is not valid.
    if (m_selectedRow.IsValid() && !(m_selectedRow == row)) {
        m_selectedRow.SetColor(QColor(Qt::black));
        for (const QString& path : {kNumber, kPoint, kTime}) {
            m_selectedRow.Find(path).SetColor(QColor(Qt::white));
        }
        for (const QString& path : {kCategory, kLast}) {
            const UiElement text = m_selectedRow.Find(path);
            if (IsBlack(text.Color())) {
                text.SetColor(QColor(Qt::white));
            }
        }
    }
    // Replaced only now, because the block above still needs the previous row.
    m_selectedRow = row;
    clickedColumnID = row.Find(kControllerId).Text();
    // The tapped row's own guest: controller numbers in the party data need not be unique.
    featuredGuestId = guestId;
}

void OptionListCanvasPresenter::ConfirmFeaturedGuest() {
    // 0 means that no row has been tapped yet, and the list then stays open.
    if (featuredGuestId == 0) {
        return;
    }
    // Takes the id into a local before closing, so that the confirmation dialog gets it without
    // reading the member again after CloseThisCanvas.
    const int guestId = featuredGuestId;
    moderatorModel.ChangeFeaturedGuest(guestId);
    CloseThisCanvas();
    Manager().SwitchState(ViewTitle::OptionMenu,
                          Utility::OptionModalInfo{OptionMenuType::FEATURED_GUEST_CFM, guestId});
}

void OptionListCanvasPresenter::IntroIndividualPrize() {
    if (featuredGuestId == 0) {
        return;
    }
    // Passes only the content type and the selected guest; the other values are left unset.
    moderatorModel.MngContents(Server::Enum::ContentsType::QUIZ, std::nullopt, std::nullopt,
                               featuredGuestId, std::nullopt);
    CloseThisCanvas();
}

// Lets the enter button be pressed only while the contents wait for the moderator; missing
// contents count as not waiting. It sets both states, so it can run again on each notification.
// The image must change together with the interactable state, or the button would look different
// from how it behaves.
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
