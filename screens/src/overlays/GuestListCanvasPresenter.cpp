/*
 * Shows the guests of the current party as a sortable list in which controllers in use can be
 * picked and then called. Opening runs as a coroutine that fetches the controllers, builds the
 * rows and fills the list model; afterwards each frame's update loads photos for the rows near the
 * visible part. The rows stay where ArrangeRows put them: m_order maps a shown row to such a
 * position and m_shownAt maps back, so a sort moves indices alone. The selection is kept by
 * controller id, which lets it survive a new order.
 */
#include "jovanta/screens/overlays/GuestListCanvasPresenter.h"

#include "internal/GuestListPhotos.h"
#include "internal/GuestListRows.h"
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

using Internal::GuestListPhotos;
using Internal::GuestListRows;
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
const QString kTableRows = QStringLiteral("Scroll View/Rows");
const QString kSortButton = QStringLiteral("ModalPanel/Panel/OrderButton");
const QString kSortButtonText = QStringLiteral("ModalPanel/Panel/OrderButton/Text");
const QString kCallButton = QStringLiteral("ModalPanel/EnterButton");
const QString kSupplement = QStringLiteral("ModalPanel/TitlePanel/Supplement");
const QString kCallEnabledImage = QStringLiteral("Images/Button/texture_button_normal");
const QString kCallDisabledImage =
    QStringLiteral("Images/Button/texture_button_important_disabled");
// ButtonControl compares the pressed button's label with these texts, so the first four captions
// have to match what the template shows. The call and sort labels are action names that are
// reached through FixedLabels.
const QString kCloseLabel = QStringLiteral("閉じる");
const QString kCallLabel = QStringLiteral("callControllers");
const QString kSelectAllLabel = QStringLiteral("全選択");
const QString kDeselectAllLabel = QStringLiteral("全解除");
const QString kSortLabel = QStringLiteral("sort");
const QString kSupplementHead = QStringLiteral("最終更新日\r\n");
const QString kTimeFormat = QStringLiteral("M/d H:mm:ss");
constexpr int kSortFontSize = 28;
// The controller caption has eight characters where the other two have three and four, so it gets
// the smaller size.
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

// Also decides which orders exist: SortData leaves the list as it is when an order has no entry
// here.
const std::map<SortType, SortLabel>& SortLabels() {
    static const std::map<SortType, SortLabel> labels{
        {SortType::NAME, {QStringLiteral("氏名順"), kSortFontSize}},
        {SortType::BUTTON, {QStringLiteral("ボタン順"), kSortFontSize}},
        {SortType::CONTROLLER, {QStringLiteral("コントローラー順"), kLongSortFontSize}}};
    return labels;
}

} // namespace

const ScreenTransition::ElementTable& GuestListCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table = [] {
        ScreenTransition::TemplateElements record{
            GuestListRows::kTemplate,
            {GuestListRows::kControllerId, GuestListRows::kPhotoPath},
            {},
            {GuestListRows::RoleNames().cbegin(), GuestListRows::RoleNames().cend()}};
        // Each column keeps its text in a child, so NumberColumn adds the path NumberColumn/Text.
        for (const QString& column : GuestListRows::kColumns) {
            record.paths.push_back(column + QStringLiteral("/Text"));
        }
        return ScreenTransition::ElementTable{
            {{ScreenTransition::GameViewManager::TemplatePath(ViewTitle::GuestList),
              {kModalPanel, kSortButton, kSortButtonText, kCallButton, kSupplement},
              {kCloseLabel, kSelectAllLabel, kDeselectAllLabel}},
             {kTableTemplate, {kTableRows}, {}},
             record},
            {kCallEnabledImage, kCallDisabledImage}};
    }();
    return table;
}

GuestListCanvasPresenter::GuestListCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                                   bool needInit)
    : GameBaseView(manager), needInit(needInit) {}

GuestListCanvasPresenter::~GuestListCanvasPresenter() {
    // The list must not read the rows while they go.
    if (tableRows.IsValid()) {
        tableRows.SetModel(nullptr);
    }
}

// The buttons are looked up before the coroutine starts, because SortData writes the caption of
// the sort button and the call button can be shown as disabled while the data are still on their
// way.
void GuestListCanvasPresenter::AfterBaseStart() {
    isParentCanvas = false;
    sortButton = Root().Find(kSortButton);
    controllerOperationbutton = Root().Find(kCallButton);
    UpdateCallButton();
    Steps().Start(Start());
}

// Frames go on while the fetch is awaited, and m_built keeps UpdatePhotos out until the members it
// needs exist. A failed fetch leaves controllers untouched; while that is null, the guests are
// still listed, but none as in use.
Platform::TimedStep GuestListCanvasPresenter::Start() {
    const auto fetched = co_await Platform::Await(moderatorModel.GetControllerInfo());
    if (fetched.ok()) {
        controllers = fetched.value();
    }
    parties = moderatorModel.GetParties();
    guestTable = Services().templates.Instantiate(kTableTemplate, Root().Find(kModalPanel));
    tableRows = guestTable.Find(kTableRows);
    m_model = std::make_unique<Platform::RowListModel>(
        GuestListRows::RoleNames(), [this](int row, int role) { return RowValue(row, role); });
    m_model->OnPress([this](int row) { ClickRecord(row); });
    // The photos publish into the model and withdraw from it even in their destructor, so the
    // model has to exist before them.
    m_photos = std::make_unique<GuestListPhotos>(*m_model);
    ArrangeRows();
    // The rows are sorted before the list gets the model, so its first read finds complete data.
    // m_built is still false here, which makes ShowRows reset the model.
    SortData(sortTypes[currentSortTypesOrder]);
    tableRows.SetModel(m_model.get());
    SetSupplement();
    m_built = true;
    // Photos decoded before show in the first frame.
    UpdatePhotos();
}

void GuestListCanvasPresenter::AfterBaseUpdate() {
    UpdatePhotos();
}

// Wants photos for the shown rows plus kPhotoMargin rows on both sides, cut to the ends of the
// list. Were the margin 5, shown rows 2 to 9 of 12 would give from = max(-3, 0) = 0 and to =
// min(15, 12) = 12.
void GuestListCanvasPresenter::UpdatePhotos() {
    if (!m_built) {
        return;
    }
    const auto [first, last] = tableRows.ShownRows();
    GuestListPhotos::Wanted wanted;
    // A negative first row means that nothing is shown; wanted then stays empty and Update lets go
    // of all photos.
    if (first >= 0) {
        const auto from = static_cast<std::size_t>(std::max(first - kPhotoMargin, 0));
        const std::size_t to =
            std::min(static_cast<std::size_t>(last + kPhotoMargin) + 1, m_order.size());
        for (std::size_t shown = from; shown < to; ++shown) {
            const std::size_t position = m_order[shown];
            const std::string& picture = m_rowGuests[position]->picture;
            if (!picture.empty()) {
                wanted.emplace_back(position, &picture);
            }
        }
    }
    // Photos are tracked by position, which a sort does not change, while the model counts in
    // shown rows, hence the way back through m_shownAt.
    for (const std::size_t position : m_photos->Update(wanted)) {
        m_model->Changed(static_cast<int>(m_shownAt[position]));
    }
}

// Before the list is built there is no photo holder, and the answer is false.
bool GuestListCanvasPresenter::PhotosPending() const {
    return m_photos != nullptr && m_photos->Pending();
}

// The object name is looked up first, since a caption can change: OrderButton captioned 氏名順 still
// gives the sort action. A button without a fixed entry is known by its label.
void GuestListCanvasPresenter::OnButtonPressed(const UiElement& button) {
    const auto fixed = FixedLabels().find(button.Name());
    ButtonControl(fixed != FixedLabels().end() ? fixed->second : button.Label());
}

// The table is shared by all instances, so its actions take the presenter as an argument instead
// of capturing one. A label without an entry does nothing.
void GuestListCanvasPresenter::ButtonControl(const QString& label) {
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

// Fills m_rows, m_kana and m_rowGuests in step, so one position names the same guest in all three.
// Without parties, or without a party of the current id, they stay empty and the list opens with
// no rows.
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
                // A first guess from the guest record alone: a number other than 0 means accepted.
                // The pass over the controllers below raises it to in use where a controller names
                // this guest.
                row.usageStatus = guest.controllerId != 0
                                      ? ControllerIDUsageStatus::ACCEPTED
                                      : ControllerIDUsageStatus::BEFORE_RECEPTION;
                row.controllerId = guest.controllerId;
                row.guestId = guest.guestId;
                // The row records just whether there is a picture; the data stay in the guest
                // record.
                row.picture = !guest.picture.empty();
                row.nameKana = guest.kana;
                row.guestCategory = guest.category;
                row.gender = guest.gender;
                row.teamColor = guest.team;
                m_rows.push_back(std::move(row));
                m_kana.push_back(QString::fromStdString(guest.kana));
                // Points into the vector owned by parties, so parties must stay alive and
                // unchanged for as long as these pointers are used.
                m_rowGuests.push_back(&guest);
            }
        }
    }
    if (controllers) {
        std::copy_if(controllers->begin(), controllers->end(), std::back_inserter(validControllers),
                     [partyId](const auto& c) { return c.partyId == partyId; });
    }
    // The first controller of the party for each guest counts.
    QHash<int, const Server::DataType::Controller*> controllerOfGuest;
    // The hash stores addresses of elements of validControllers, so that vector has to be complete
    // before this loop and must not grow until the rows below are done.
    for (const auto& controller : validControllers) {
        if (!controllerOfGuest.contains(controller.guestId)) {
            controllerOfGuest.insert(controller.guestId, &controller);
        }
    }
    for (ListStruct& row : m_rows) {
        if (const auto assigned = controllerOfGuest.constFind(row.guestId);
            assigned != controllerOfGuest.constEnd()) {
            // Status and button come from the controller, while the row keeps the number from the
            // guest record. If two controllers name guest 7, the first with button A and the
            // second with B, the row shows A.
            row.usageStatus = ControllerIDUsageStatus::IN_USE;
            row.button = (*assigned)->button;
        }
    }
    m_order.resize(m_rows.size());
    // Starts as the identity, 0, 1, 2 and so on, which SortData then permutes.
    std::iota(m_order.begin(), m_order.end(), std::size_t{0});
}

void GuestListCanvasPresenter::SortData(SortType order) {
    const auto label = SortLabels().find(order);
    if (label == SortLabels().end()) {
        return;
    }
    // Compares by QString's code unit order, not by the rules of a locale. The other two orders
    // use it to settle ties.
    const auto byKana = [this](std::size_t a, std::size_t b) {
        return m_kana[a] < m_kana[b];
    };
    std::function<bool(std::size_t, std::size_t)> less;
    switch (order) {
    case SortType::BUTTON:
        less = [this, byKana](std::size_t a, std::size_t b) {
            // Guests who have not pressed come first, then ADLIB, A to D.
            const auto key = [this](std::size_t i) {
                // In a pair false sorts before true, so NEUTRAL leads whatever its numeric value
                // is; among the pressed buttons the enum value decides.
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
            // Guests without a controller share the number 0, so they stand ahead of positive
            // numbers, in kana order among themselves.
            return left != right ? left < right : byKana(a, b);
        };
        break;
    default:
        less = byKana;
        break;
    }
    // Stable, and applied to the present order: rows that compare equal keep the places they had
    // relative to each other.
    std::stable_sort(m_order.begin(), m_order.end(), less);
    listData.clear();
    listData.reserve(m_order.size());
    // Rebuilt with each sort, because a new order can bring another row with the same controller
    // number to the front. The stored value is a position in m_rows, not a shown row.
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

// Inverts m_order, so it has to run after each change to it. With m_order {2, 0, 1}, m_shownAt
// becomes {1, 2, 0}: position 0 is shown in row 1.
void GuestListCanvasPresenter::ShowRows() {
    m_shownAt.resize(m_order.size());
    for (std::size_t shown = 0; shown < m_order.size(); ++shown) {
        m_shownAt[m_order[shown]] = shown;
    }
    if (m_model == nullptr) {
        return;
    }
    // The roster is a snapshot: a new order shows the same rows, and the list keeps its place.
    if (m_model->Count() == static_cast<int>(m_order.size()) && m_built) {
        m_model->Reorder();
    } else {
        // The first fill comes here because m_built is false, even if the counts already agree, as
        // for an empty party on an empty model.
        m_model->Reset(static_cast<int>(m_order.size()));
    }
}

// The row must be below the size of m_order; ShowRows keeps the model's count equal to it.
QVariant GuestListCanvasPresenter::RowValue(int row, int role) const {
    const std::size_t position = m_order[static_cast<std::size_t>(row)];
    const auto which = static_cast<GuestListRows::Role>(role);
    // The url is empty until the photo is decoded; UpdatePhotos then reports the row as changed
    // and it is read again.
    if (which == GuestListRows::kPhoto) {
        return m_photos->Url(position);
    }
    return GuestListRows::Value(m_rows[position], IsHighlighted(position), which);
}

// When several rows share a selected controller number, just the first in the current order is
// highlighted. If positions 3 and 8 both hold number 5 and 8 is shown first, 8 is the yellow one.
bool GuestListCanvasPresenter::IsHighlighted(std::size_t position) const {
    const int controllerId = m_rows[position].controllerId;
    if (!m_selected.contains(controllerId)) {
        return false;
    }
    const auto first = m_firstRowOfController.constFind(controllerId);
    return first != m_firstRowOfController.constEnd() && *first == position;
}

// Counts the whole shared cache, not just the photos this list is using.
std::size_t GuestListCanvasPresenter::PhotoMemoryBytes() {
    return GuestPhotoCache::Shared().MemoryBytes();
}

UiElement GuestListCanvasPresenter::RowElement(int index) const {
    return tableRows.ListRow(index);
}

// Without a valid list the range is -1 to -1 and the loop does not start. A row for which the list
// has no item is skipped, so the result can be shorter than the range.
std::vector<UiElement> GuestListCanvasPresenter::RowObjects() const {
    std::vector<UiElement> rows;
    const auto [first, last] = tableRows.IsValid() ? tableRows.ShownRows() : std::pair(-1, -1);
    for (int row = first; row >= 0 && row <= last; ++row) {
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(tableRows.Item(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(int, row));
        if (item != nullptr) {
            rows.emplace_back(item);
        }
    }
    return rows;
}

// Toggles the controller of a row that is in use; other rows ignore the press.
// selectedControllersIds keeps the picking order for the calls, and m_selected mirrors it as a set
// for quick lookups while drawing.
void GuestListCanvasPresenter::ClickRecord(int row) {
    const std::size_t position = m_order[static_cast<std::size_t>(row)];
    if (m_rows[position].usageStatus != ControllerIDUsageStatus::IN_USE) {
        return;
    }
    const int controllerId = m_rows[position].controllerId;
    const auto selected =
        std::find(selectedControllersIds.begin(), selectedControllersIds.end(), controllerId);
    if (selected != selectedControllersIds.end()) {
        selectedControllersIds.erase(selected);
        // The list can hold an id twice after a select all over repeated controllers, so the id
        // leaves the set only when its last copy is gone.
        if (std::find(selectedControllersIds.begin(), selectedControllersIds.end(), controllerId) ==
            selectedControllersIds.end()) {
            m_selected.remove(controllerId);
        }
        SetHighlight(controllerId);
    } else if (controllerId > 0) {
        selectedControllersIds.push_back(controllerId);
        m_selected.insert(controllerId);
        SetHighlight(controllerId);
    }
    UpdateCallButton();
}

// Stores nothing itself: it reports the one row that can carry the highlight, and IsHighlighted
// gives the new state when the row is read. The selection must therefore be changed before this
// call.
void GuestListCanvasPresenter::SetHighlight(int controllerId) {
    const auto row = m_firstRowOfController.constFind(controllerId);
    if (row != m_firstRowOfController.constEnd() && m_model != nullptr) {
        m_model->Changed(static_cast<int>(m_shownAt[*row]));
    }
}

// Derives the button from the selection, so each method that changes the selection calls this at
// its end.
void GuestListCanvasPresenter::UpdateCallButton() const {
    const bool any = !selectedControllersIds.empty();
    controllerOperationbutton.SetImage(any ? kCallEnabledImage : kCallDisabledImage);
    controllerOperationbutton.SetInteractable(any);
}

// Takes the ids from the controllers of the party rather than from the rows, so a controller whose
// guest has no row is selected too.
void GuestListCanvasPresenter::SelectAllGuests() {
    selectedControllersIds.clear();
    m_selected.clear();
    for (const auto& controller : validControllers) {
        selectedControllersIds.push_back(controller.controllerId);
        m_selected.insert(controller.controllerId);
    }
    if (m_model != nullptr) {
        // Many rows may change colour at once, so the model is told once for the whole list.
        m_model->Reorder();
    }
    UpdateCallButton();
}

void GuestListCanvasPresenter::DeselectAllGuests() {
    selectedControllersIds.clear();
    m_selected.clear();
    if (m_model != nullptr) {
        m_model->Reorder();
    }
    UpdateCallButton();
}

// Steps through the orders and wraps, so with three of them index 2 goes back to 0. A press during
// the fetch sorts an empty list, and Start then opens with the order chosen.
void GuestListCanvasPresenter::ChangeSortType() {
    currentSortTypesOrder = (currentSortTypesOrder + 1) % sortTypes.size();
    SortData(sortTypes[currentSortTypesOrder]);
}

// Makes one call per entry, in the order of picking, and leaves the selection in place.
void GuestListCanvasPresenter::CallControllers() {
    for (const int id : selectedControllersIds) {
        moderatorModel.CallController(id);
    }
}

// Reads validControllers, so ArrangeRows has to run first. The maximum starts at 0, and if no
// controller has a later time the heading stands alone.
void GuestListCanvasPresenter::SetSupplement() const {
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
