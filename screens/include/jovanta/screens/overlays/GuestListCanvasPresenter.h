#pragma once

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/scripts/enum/SortType.h"
#include "jovanta/scripts/ListStruct.h"
#include "jovanta/shell/ElementTable.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/Party.h"

#include <array>
#include <memory>
#include <QHash>
#include <QString>
#include <vector>

namespace Jovanta::Presenter {

namespace Internal {
class GuestListRecordView;
}

/// The current party's guest roster with each guest's controller state, laid over the current
/// screen: sorted three ways, guests with a controller in use selected, and the selected
/// controllers called. The roster is built once when the screen opens.
class GuestListCanvasPresenter : public ScreenTransition::GameBaseView {
public:
    /// Rows made in the frame that first shows the table: more than a screen holds. The rest
    /// follow a batch per frame, so opening a long list never stalls a frame.
    static constexpr std::size_t kFirstRows = 24;
    static constexpr std::size_t kRowsPerFrame = 48;

    explicit GuestListCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                      bool needInit = false);
    ~GuestListCanvasPresenter() override;

    /// The template elements and images this screen uses.
    static const ScreenTransition::ElementTable& Elements();

    bool getNeedInit() override { return needInit; }
    void SetSubscribe() override {}
    void AfterBaseStart() override;
    void AfterBaseUpdate() override;
    void ButtonControl(const QString& label) override;
    /// The sort and call buttons show a caption of their own; they act by their fixed labels.
    void OnButtonPressed(const Platform::UiElement& button) override;

    void CallControllers();
    void SelectAllGuests();
    void DeselectAllGuests();
    void ChangeSortType();
    void SortData(Utility::Enum::SortType order);

    /// The rows in their shown order.
    [[nodiscard]] const std::vector<Utility::ListStruct>& ListData() const { return listData; }
    [[nodiscard]] const std::vector<int>& SelectedControllerIds() const {
        return selectedControllersIds;
    }
    /// The row objects in their shown order.
    [[nodiscard]] std::vector<Platform::UiElement> RowObjects() const;
    /// True once the table is built.
    [[nodiscard]] bool Built() const { return m_built; }
    /// True once every row object is made.
    [[nodiscard]] bool RowsComplete() const { return m_created == m_rows.size(); }
    /// True while some row still waits for its photo to be decoded.
    [[nodiscard]] bool PhotosPending() const { return !m_pendingPhotos.empty(); }
    /// Bytes the decoded photos of the guest lists take (those of the last roster shown).
    static std::size_t PhotoMemoryBytes();

private:
    Platform::TimedStep Start();
    void ArrangeRows();
    void ShowRows();
    void CreateRows(std::size_t count);
    void ClickRecord(int controllerId);
    void SetHighlight(int controllerId, bool highlighted);
    void UpdateCallButton() const;
    void SetSupplement() const;

    bool needInit;
    Platform::UiElement tableContent;
    Platform::UiElement guestTable;
    Platform::UiElement sortButton;
    Platform::UiElement controllerOperationbutton;
    std::vector<Utility::ListStruct> listData;
    std::vector<std::unique_ptr<Internal::GuestListRecordView>> listInstance;
    Model::Ref<std::vector<Server::DataType::Party>> parties;
    Model::Ref<std::vector<Server::DataType::Controller>> controllers;
    std::vector<Server::DataType::Controller> validControllers;
    static constexpr std::array<Utility::Enum::SortType, 3> sortTypes{
        Utility::Enum::SortType::NAME, Utility::Enum::SortType::BUTTON,
        Utility::Enum::SortType::CONTROLLER};
    std::size_t currentSortTypesOrder = 0;
    std::vector<int> selectedControllersIds;

    /// The arranged rows and their guests (inside `parties`), never reordered; `m_order` holds
    /// their shown order, `listInstance` their row objects in arranged order.
    std::vector<Utility::ListStruct> m_rows;
    std::vector<QString> m_kana;
    std::vector<const Server::DataType::Guest*> m_rowGuests;
    std::vector<std::size_t> m_order;
    /// The order the row objects are made in, and how many of them are made.
    std::vector<std::size_t> m_creationOrder;
    std::size_t m_created = 0;
    /// The first shown row of each controller id.
    QHash<int, std::size_t> m_firstRowOfController;
    std::vector<Internal::GuestListRecordView*> m_pendingPhotos;
    bool m_built = false;
};

} // namespace Jovanta::Presenter
