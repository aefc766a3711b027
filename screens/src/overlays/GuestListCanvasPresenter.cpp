/*
 * Shows the current party's guests as a sortable table in which controllers can be selected and
 * called. Start fetches the controllers, ArrangeRows builds the row data, SortData orders it and
 * CreateRows makes the row objects, a few per frame. A row is known by its index into m_rows,
 * which m_kana, m_rowGuests and listInstance share; m_order and m_creationOrder are lists of such
 * indices, so sorting moves no row data. The selection is a list of controller numbers,
 * independent of the order and of which rows exist yet.
 */
#include "jovanta/screens/overlays/GuestListCanvasPresenter.h"

#include "internal/GuestListRecordView.h"
#include "internal/GuestPhotoCache.h"
#include "jovanta/platform/ResultAwaiter.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/shell/GameViewManager.h"
#include "jovanta/util/JovantaUtility.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>

namespace Jovanta::Presenter {

using Internal::GuestListRecordView;
using Internal::GuestPhotoCache;
using Platform::UiElement;
using ScreenTransition::ViewTitle;
using Server::Enum::Button;
using Utility::JovantaUtility;
using Utility::ListStruct;
using Utility::Enum::ControllerIDUsageStatus;
using Utility::Enum::SortType;

namespace {

const QString kModalPanel = QStringLiteral("ModalPanel");
const QString kTableTemplate = QStringLiteral("Prefabs/UI/Table/GuestListTable");
const QString kTableContent = QStringLiteral("Scroll View/Viewport/Content");
const QString kSortButton = QStringLiteral("ModalPanel/Panel/OrderButton");
const QString kSortButtonText = QStringLiteral("ModalPanel/Panel/OrderButton/Text");
const QString kCallButton = QStringLiteral("ModalPanel/EnterButton");
const QString kSupplement = QStringLiteral("ModalPanel/TitlePanel/Supplement");
const QString kCallEnabledImage = QStringLiteral("Images/Button/texture_button_normal");
const QString kCallDisabledImage =
    QStringLiteral("Images/Button/texture_button_important_disabled");
const QString kCloseLabel = QStringLiteral("閉じる");
const QString kCallLabel = QStringLiteral("callControllers");
const QString kSelectAllLabel = QStringLiteral("全選択");
const QString kDeselectAllLabel = QStringLiteral("全解除");
const QString kSortLabel = QStringLiteral("sort");
const QString kSupplementHead = QStringLiteral("最終更新日\r\n");
const QString kTimeFormat = QStringLiteral("M/d H:mm:ss");
constexpr int kSortFontSize = 28;
// For the controller caption, which is more than twice as long as the name caption.
constexpr int kLongSortFontSize = 17;

// Buttons whose caption is not their action: the action label by the button's object name.
const std::map<QString, QString>& FixedLabels() {
    static const std::map<QString, QString> labels{{QStringLiteral("OrderButton"), kSortLabel},
                                                   {QStringLiteral("EnterButton"), kCallLabel}};
    return labels;
}

struct SortLabel {
    QString text;
    int fontSize;
};

const std::map<SortType, SortLabel>& SortLabels() {
    static const std::map<SortType, SortLabel> labels{
        {SortType::NAME, {QStringLiteral("氏名順"), kSortFontSize}},
        {SortType::BUTTON, {QStringLiteral("ボタン順"), kSortFontSize}},
        {SortType::CONTROLLER, {QStringLiteral("コントローラー順"), kLongSortFontSize}}};
    return labels;
}

} // namespace

// Names each template with the element paths and button labels used from it, then the images. The
// table is built once, on the first call. Each record column gets "/Text" appended, giving for
// example "NameColumn/Text", the same path that the GuestListRecordView constructor looks up; the
// two must stay alike.
const ScreenTransition::ElementTable& GuestListCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table = [] {
        ScreenTransition::TemplateElements record{
            GuestListRecordView::kTemplate,
            {GuestListRecordView::kControllerId, GuestListRecordView::kPhoto},
            {}};
        for (const QString& column : GuestListRecordView::kColumns) {
            record.paths.push_back(column + QStringLiteral("/Text"));
        }
        return ScreenTransition::ElementTable{
            {{ScreenTransition::GameViewManager::TemplatePath(ViewTitle::GuestList),
              {kModalPanel, kSortButton, kSortButtonText, kCallButton, kSupplement},
              {kCloseLabel, kSelectAllLabel, kDeselectAllLabel}},
             {kTableTemplate, {kTableContent}, {}},
             record},
            {kCallEnabledImage, kCallDisabledImage}};
    }();
    return table;
}

GuestListCanvasPresenter::GuestListCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                                   bool needInit)
    : GameBaseView(manager), needInit(needInit) {}

GuestListCanvasPresenter::~GuestListCanvasPresenter() = default;

// Both buttons must be looked up before Start runs, because SortData writes the sort button's
// caption. Nothing is selected yet, so UpdateCallButton begins with the call button disabled.
void GuestListCanvasPresenter::AfterBaseStart() {
    isParentCanvas = false;
    sortButton = Root().Find(kSortButton);
    controllerOperationbutton = Root().Find(kCallButton);
    UpdateCallButton();
    Steps().Start(Start());
}

// Runs as a coroutine that waits for the controllers and then builds the table in one go. If the
// fetch fails, controllers is left as it was; when it is null, ArrangeRows works from the guest
// list alone and no row becomes IN_USE. tableContent must be set before SortData, since ShowRows
// makes no rows without it, and SetSupplement needs the validControllers that ArrangeRows fills.
Platform::TimedStep GuestListCanvasPresenter::Start() {
    const auto fetched = co_await Platform::Await(moderatorModel.GetControllerInfo());
    if (fetched.ok()) {
        controllers = fetched.value();
    }
    parties = moderatorModel.GetParties();
    guestTable = Services().templates.Instantiate(kTableTemplate, Root().Find(kModalPanel));
    tableContent = guestTable.Find(kTableContent);
    ArrangeRows();
    SortData(sortTypes[currentSortTypesOrder]);
    SetSupplement();
    m_built = true;
}

// Makes the next batch of rows, then polls the photos still being decoded. Until ShowRows has
// filled m_creationOrder, CreateRows has nothing to do. ShowPhotoWhenReady returns true once a row
// needs no more polling, also when its picture gave no thumbnail, and the row then leaves the
// list.
void GuestListCanvasPresenter::AfterBaseUpdate() {
    CreateRows(kRowsPerFrame);
    std::erase_if(m_pendingPhotos,
                  [](GuestListRecordView* view) { return view->ShowPhotoWhenReady(); });
}

void GuestListCanvasPresenter::OnButtonPressed(const UiElement& button) {
    // The sort button's caption changes with the order, so this button is recognised by its object
    // name; a button not in the map is recognised by its label.
    const auto fixed = FixedLabels().find(button.Name());
    ButtonControl(fixed != FixedLabels().end() ? fixed->second : button.Label());
}

void GuestListCanvasPresenter::ButtonControl(const QString& label) {
    // The map is shared by all instances, so each action takes the presenter as an argument
    // instead of capturing it. A label without an entry does nothing.
    static const std::map<QString, std::function<void(GuestListCanvasPresenter&)>> kActions{
        {kCloseLabel,
         [](GuestListCanvasPresenter& self) {
             self.Manager().SelectViewDelete(&self);
         }},
        {kCallLabel, &GuestListCanvasPresenter::CallControllers},
        {kSelectAllLabel, &GuestListCanvasPresenter::SelectAllGuests},
        {kDeselectAllLabel, &GuestListCanvasPresenter::DeselectAllGuests},
        {kSortLabel, &GuestListCanvasPresenter::ChangeSortType},
    };
    const auto action = kActions.find(label);
    if (action != kActions.end()) {
        action->second(*this);
    }
}

// Rebuilds the row data from the guests of the current party and the controllers assigned to them.
// m_rows, m_kana and m_rowGuests must grow together, because one index is used for all three. If
// the party is not found, they stay empty and the table has no rows.
void GuestListCanvasPresenter::ArrangeRows() {
    m_rows.clear();
    m_kana.clear();
    m_rowGuests.clear();
    validControllers.clear();
    const int partyId = moderatorModel.partyId();
    if (parties) {
        const auto party = std::find_if(parties->begin(), parties->end(),
                                        [partyId](const auto& p) { return p.partyId == partyId; });
        if (party != parties->end()) {
            for (const auto& guest : party->guests) {
                ListStruct row;
                // A provisional status from the guest's record alone; the loop over m_rows below
                // raises it to IN_USE when a controller of this party names the guest.
                row.usageStatus = guest.controllerId != 0
                                      ? ControllerIDUsageStatus::ACCEPTED
                                      : ControllerIDUsageStatus::BEFORE_RECEPTION;
                row.controllerId = guest.controllerId;
                row.guestId = guest.guestId;
                row.picture = !guest.picture.empty();
                row.nameKana = guest.kana;
                row.guestCategory = guest.category;
                row.gender = guest.gender;
                row.teamColor = guest.team;
                m_rows.push_back(std::move(row));
                m_kana.push_back(QString::fromStdString(guest.kana));
                // Points into parties, which must stay in place while rows are still being made,
                // because CreateRows reads the picture through this pointer.
                m_rowGuests.push_back(&guest);
            }
        }
    }
    if (controllers) {
        std::copy_if(controllers->begin(), controllers->end(), std::back_inserter(validControllers),
                     [partyId](const auto& c) { return c.partyId == partyId; });
    }
    for (ListStruct& row : m_rows) {
        // The first controller with the guest's id supplies the pressed button; a guest without
        // one keeps the provisional status.
        const auto assigned =
            std::find_if(validControllers.begin(), validControllers.end(),
                         [&row](const auto& c) { return c.guestId == row.guestId; });
        if (assigned != validControllers.end()) {
            row.usageStatus = ControllerIDUsageStatus::IN_USE;
            row.button = assigned->button;
        }
    }
    // Starts with the guest list's own order: three guests give 0, 1, 2.
    m_order.resize(m_rows.size());
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
}

// Sorts the indices in m_order, rebuilds what depends on the order and updates the sort button. An
// order without a caption returns before anything has changed. The sort is stable and starts from
// the previous order, so rows that compare equal keep their places relative to each other.
void GuestListCanvasPresenter::SortData(SortType order) {
    const auto label = SortLabels().find(order);
    if (label == SortLabels().end()) {
        return;
    }
    const auto byKana = [this](std::size_t a, std::size_t b) {
        return m_kana[a] < m_kana[b];
    };
    std::function<bool(std::size_t, std::size_t)> less;
    switch (order) {
    case SortType::BUTTON:
        less = [this, byKana](std::size_t a, std::size_t b) {
            // Guests who have not pressed come first, then ADLIB, A to D.
            const auto key = [this](std::size_t i) {
                // False sorts before true, so NEUTRAL comes first whatever its numeric value is;
                // the others follow by their enum values.
                return std::pair(m_rows[i].button != Button::NEUTRAL,
                                 static_cast<int>(m_rows[i].button));
            };
            return key(a) != key(b) ? key(a) < key(b) : byKana(a, b);
        };
        break;
    case SortType::CONTROLLER:
        less = [this, byKana](std::size_t a, std::size_t b) {
            const int left = m_rows[a].controllerId;
            const int right = m_rows[b].controllerId;
            return left != right ? left < right : byKana(a, b);
        };
        break;
    default:
        // Only NAME gets here, since an order without a caption has already returned.
        less = byKana;
        break;
    }
    std::stable_sort(m_order.begin(), m_order.end(), less);
    listData.clear();
    listData.reserve(m_order.size());
    // Maps a controller number to the m_rows index of the first row shown with it. Numbers can
    // repeat, for instance 0 for each guest without a controller. With m_order 2, 0, 1 and number
    // 5 on rows 2 and 1, row 2 is stored and row 1 is passed over. It is rebuilt here because
    // another order can put a different row first.
    m_firstRowOfController.clear();
    for (std::size_t shown = 0; shown < m_order.size(); ++shown) {
        listData.push_back(m_rows[m_order[shown]]);
        if (!m_firstRowOfController.contains(listData.back().controllerId)) {
            m_firstRowOfController.insert(listData.back().controllerId, m_order[shown]);
        }
    }
    sortButton.Find(QStringLiteral("Text")).SetText(label->second.text);
    sortButton.Find(QStringLiteral("Text")).SetFontSize(label->second.fontSize);
    ShowRows();
}

void GuestListCanvasPresenter::ShowRows() {
    // A sort pressed before Start has made the table ends here. The choice is not lost:
    // currentSortTypesOrder has already advanced, and Start sorts by it.
    if (!tableContent.IsValid()) {
        return;
    }
    if (m_creationOrder.empty()) {
        // Made once, in the order shown at opening; a new order only moves them.
        m_creationOrder = m_order;
        // Fills the list with null entries, by which SetHighlight can tell that a row has not been
        // made yet.
        listInstance.resize(m_rows.size());
        CreateRows(kFirstRows);
        return;
    }
    // The remaining rows are made first, because the loop below uses each entry of listInstance.
    // Moving each row to the end in turn leaves them in m_order: for 2, 0, 1, row 2 goes last,
    // then 0 goes behind it, then 1.
    CreateRows(m_creationOrder.size());
    for (const std::size_t index : m_order) {
        listInstance[index]->Row().SetAsLastSibling();
    }
}

// Makes up to count further rows and continues where the previous call stopped, so each row is
// made once. With 10 rows, 8 of them made and a count of 5, end is 10 and two rows are made.
void GuestListCanvasPresenter::CreateRows(std::size_t count) {
    const std::size_t end = std::min(m_creationOrder.size(), m_created + count);
    for (; m_created < end; ++m_created) {
        const std::size_t index = m_creationOrder[m_created];
        UiElement row =
            Services().templates.Instantiate(GuestListRecordView::kTemplate, tableContent);
        const std::string& picture = m_rowGuests[index]->picture;
        // A guest without a picture gets a null photo, which the view treats as finished.
        // Otherwise Get starts the decoding or returns the cached photo, and the view picks the
        // result up later.
        listInstance[index] = std::make_unique<GuestListRecordView>(
            row, m_rows[index], picture.empty() ? nullptr : GuestPhotoCache::Shared().Get(picture));
        if (!listInstance[index]->ShowPhotoWhenReady()) {
            // The pointer is not owning: the view belongs to listInstance and must live as long as
            // it is in the pending list.
            m_pendingPhotos.push_back(listInstance[index].get());
        }
        const int controllerId = m_rows[index].controllerId;
        // Only a row whose guest has a controller in use can be tapped. The number is captured by
        // value because the handler runs long after this loop.
        if (m_rows[index].usageStatus == ControllerIDUsageStatus::IN_USE) {
            row.OnPress(this, [this, controllerId] { ClickRecord(controllerId); });
        } else {
            row.SetInteractable(false);
        }
        // Selected before the row was made (all selected at once, for instance).
        const auto first = m_firstRowOfController.constFind(controllerId);
        // Follows the rule of SetHighlight: of several rows with one number, only the first one
        // shown is highlighted.
        if (first != m_firstRowOfController.constEnd() && *first == index &&
            std::find(selectedControllersIds.begin(), selectedControllersIds.end(), controllerId) !=
                selectedControllersIds.end()) {
            listInstance[index]->SetHighlighted(true);
        }
        if (m_created + 1 == m_creationOrder.size()) {
            // Every row has named its picture: the photos of earlier rosters can go.
            GuestPhotoCache::Shared().KeepOnlyRecent();
        }
    }
}

std::size_t GuestListCanvasPresenter::PhotoMemoryBytes() {
    return GuestPhotoCache::Shared().MemoryBytes();
}

std::vector<UiElement> GuestListCanvasPresenter::RowObjects() const {
    return tableContent.IsValid() ? tableContent.Children() : std::vector<UiElement>{};
}

// Toggles a controller number in the selection. Numbers of 0 or below are not added, as they stand
// for no controller.
void GuestListCanvasPresenter::ClickRecord(int controllerId) {
    const auto selected =
        std::find(selectedControllersIds.begin(), selectedControllersIds.end(), controllerId);
    if (selected != selectedControllersIds.end()) {
        selectedControllersIds.erase(selected);
        SetHighlight(controllerId, false);
    } else if (controllerId > 0) {
        selectedControllersIds.push_back(controllerId);
        SetHighlight(controllerId, true);
    }
    UpdateCallButton();
}

// Does nothing if the number has no row or its row is not made yet; in the second case CreateRows
// applies the highlight from the selection when it makes the row.
void GuestListCanvasPresenter::SetHighlight(int controllerId, bool highlighted) {
    const auto row = m_firstRowOfController.constFind(controllerId);
    if (row != m_firstRowOfController.constEnd() && *row < listInstance.size() &&
        listInstance[*row]) {
        listInstance[*row]->SetHighlighted(highlighted);
    }
}

void GuestListCanvasPresenter::UpdateCallButton() const {
    const bool any = !selectedControllersIds.empty();
    controllerOperationbutton.SetImage(any ? kCallEnabledImage : kCallDisabledImage);
    controllerOperationbutton.SetInteractable(any);
}

// Clears the old selection first, so that no number stays in twice. The new one comes from
// validControllers and not from the rows: a controller of the party without a row is selected as
// well, and CallControllers calls it too.
void GuestListCanvasPresenter::SelectAllGuests() {
    for (const int id : selectedControllersIds) {
        SetHighlight(id, false);
    }
    selectedControllersIds.clear();
    for (const auto& controller : validControllers) {
        selectedControllersIds.push_back(controller.controllerId);
        SetHighlight(controller.controllerId, true);
    }
    UpdateCallButton();
}

void GuestListCanvasPresenter::DeselectAllGuests() {
    for (const int id : selectedControllersIds) {
        SetHighlight(id, false);
    }
    selectedControllersIds.clear();
    UpdateCallButton();
}

void GuestListCanvasPresenter::ChangeSortType() {
    // Steps to the next order and wraps from the last back to index 0; sortTypes must not be
    // empty.
    currentSortTypesOrder = (currentSortTypesOrder + 1) % sortTypes.size();
    SortData(sortTypes[currentSortTypesOrder]);
    for (const int id : selectedControllersIds) {
        SetHighlight(id, true);
    }
}

// Sends one call per selected number and leaves the selection as it is, so a second press calls
// the same controllers again.
void GuestListCanvasPresenter::CallControllers() {
    for (const int id : selectedControllersIds) {
        moderatorModel.CallController(id);
    }
}

void GuestListCanvasPresenter::SetSupplement() const {
    // Starting from 0 means that without controllers, or with no time above 0, only the heading is
    // shown.
    std::int64_t latest = 0;
    for (const auto& controller : validControllers) {
        latest = std::max(latest, controller.userLastUpdateTime);
    }
    QString text = kSupplementHead;
    if (latest > 0) {
        text += JovantaUtility::StringTimeFromUnixTime(latest, kTimeFormat);
    }
    Root().Find(kSupplement).SetText(text);
}

} // namespace Jovanta::Presenter
