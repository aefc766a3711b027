#pragma once

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/ui/RowListModel.h"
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
#include <QSet>
#include <QString>
#include <vector>

namespace Jovanta::Presenter {

namespace Internal {
class GuestListPhotos;
}

/// The current party's guest roster with each guest's controller state, laid over the current
/// screen: sorted three ways, guests with a controller in use selected, and the selected
/// controllers called. The roster is built once when the screen opens; the table's list makes the
/// rows in view only, and the photos of those rows (and a margin) are decoded and shown.
class GuestListCanvasPresenter : public ScreenTransition::GameBaseView {
public:
    /// Rows beyond those the list holds ready whose photos are decoded too, so that a photo is
    /// there when its row scrolls in.
    static constexpr int kPhotoMargin = 8;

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
    /// The rows the table shows, in their order, one value per role of the row template. Null
    /// until the table is built.
    [[nodiscard]] const Platform::RowListModel* Rows() const { return m_model.get(); }
    /// The row template's element of shown row `index`, scrolled into view.
    [[nodiscard]] Platform::UiElement RowElement(int index) const;
    /// The row elements the list holds now (those in view and a margin).
    [[nodiscard]] std::vector<Platform::UiElement> RowObjects() const;
    /// True once the table is built.
    [[nodiscard]] bool Built() const { return m_built; }
    /// True while a row in view (or in the margin) still waits for its photo to be decoded.
    [[nodiscard]] bool PhotosPending() const;
    /// Bytes the decoded photos of the guest lists take.
    static std::size_t PhotoMemoryBytes();

private:
    Platform::TimedStep Start();
    void ArrangeRows();
    void ShowRows();
    [[nodiscard]] QVariant RowValue(int row, int role) const;
    [[nodiscard]] bool IsHighlighted(std::size_t position) const;
    void ClickRecord(int row);
    void SetHighlight(int controllerId);
    /// Starts the photos of the rows near the view, shows those decoded and lets go of the rest.
    void UpdatePhotos();
    void UpdateCallButton() const;
    void SetSupplement() const;

    bool needInit;
    Platform::UiElement guestTable;
    Platform::UiElement tableRows;
    Platform::UiElement sortButton;
    Platform::UiElement controllerOperationbutton;
    std::vector<Utility::ListStruct> listData;
    Model::Ref<std::vector<Server::DataType::Party>> parties;
    Model::Ref<std::vector<Server::DataType::Controller>> controllers;
    std::vector<Server::DataType::Controller> validControllers;
    static constexpr std::array<Utility::Enum::SortType, 3> sortTypes{
        Utility::Enum::SortType::NAME, Utility::Enum::SortType::BUTTON,
        Utility::Enum::SortType::CONTROLLER};
    std::size_t currentSortTypesOrder = 0;
    std::vector<int> selectedControllersIds;
    QSet<int> m_selected;

    /// The arranged rows and their guests (inside `parties`), never reordered; `m_order` holds
    /// their shown order and `m_shownAt` each one's place in it.
    std::vector<Utility::ListStruct> m_rows;
    std::vector<QString> m_kana;
    std::vector<const Server::DataType::Guest*> m_rowGuests;
    std::vector<std::size_t> m_order;
    std::vector<std::size_t> m_shownAt;
    /// The first shown row of each controller id: the one a selection highlights.
    QHash<int, std::size_t> m_firstRowOfController;
    std::unique_ptr<Platform::RowListModel> m_model;
    std::unique_ptr<Internal::GuestListPhotos> m_photos;
    bool m_built = false;
};

} // namespace Jovanta::Presenter
