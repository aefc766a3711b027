#pragma once

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/TimedStep.h"
#include "jovanta/platform/ui/RowListModel.h"
#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/screens/overlays/OptionListRows.h"
#include "jovanta/shell/ElementTable.h"
#include "jovanta/shell/GameBaseView.h"

#include <any>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <QString>
#include <vector>

namespace Jovanta::Presenter {

/// The guests of the current party as a sortable table, laid over a content screen: the ranking,
/// the team members, the controllers, or a list to choose the featured guest or a guest to
/// announce. The data are the snapshot taken at opening; the order button re-sorts them.
class OptionListCanvasPresenter : public ScreenTransition::GameBaseView {
public:
    using OptionMenuType = Utility::Enum::OptionMenuType;
    using SortType = Utility::Enum::SortType;

    explicit OptionListCanvasPresenter(ScreenTransition::GameViewManager& manager);
    ~OptionListCanvasPresenter() override;
    static const ScreenTransition::ElementTable& Elements();

    bool getNeedInit() override { return needInit; }
    void SetSubscribe() override;
    void AfterBaseStart() override;
    void AfterBaseUpdate() override;
    void ButtonControl(const QString& label) override;
    void OnButtonPressed(const Platform::UiElement& button) override;
    /// An `OptionModalInfo` sets the list mode; other data leave it.
    void ReceiveAdditionData(const std::any& data) override;

    /// The list mode; set by the screen manager before the list starts.
    OptionMenuType listType = OptionMenuType::LIST_FEATURED_GUEST;

    /// Whether the table is there with its rows.
    [[nodiscard]] bool IsOpen() const { return m_filled; }
    /// Every row of the party in the current order, shown or not.
    [[nodiscard]] const OptionListRows::Rows& ListData() const { return listData; }
    /// The rows the table shows, in their order: one value per role, as the row template shows
    /// it. Null until the table is there.
    [[nodiscard]] const Platform::RowListModel* Rows() const { return m_model.get(); }
    /// The row template's element of shown row `index`, scrolled into view.
    [[nodiscard]] Platform::UiElement RowElement(int index) const;
    [[nodiscard]] int FeaturedGuestId() const { return featuredGuestId; }
    [[nodiscard]] SortType CurrentSortType() const { return sortTypes[currentSortTypesOrder]; }

private:
    /// Waits for a controller refresh, then takes the snapshot and builds the table.
    Platform::TimedStep Open();
    void SetData(Model::Ref<std::vector<Server::DataType::Controller>> fetched);
    void ChangeOptionContent();
    /// The table of the list's kind, its rows bound to the arranged data in the current order.
    void CreateTable();
    /// The table template of the list's kind, under the panel.
    void InstantiateTable();
    void ArrangeData();
    void SetSortTypeStyle();
    void SortData(SortType order);
    void ShowRows();
    [[nodiscard]] QVariant RowValue(int row, int role) const;
    void ClickRecord(int row);
    void ChangeSortType();
    void ConfirmFeaturedGuest();
    void IntroIndividualPrize();
    void EnableRunButton();
    [[nodiscard]] QString GetQuestionNumberText() const;
    [[nodiscard]] QString GetLastUpdateTimeText() const;
    void CloseThisCanvas();

    bool needInit = false;
    Platform::UiElement tableRows;
    OptionListRows::Rows listData;
    Platform::UiElement sortButton;
    Platform::UiElement guestTable;
    std::optional<QString> clickedColumnID;
    int featuredGuestId = 0;
    Model::Ref<std::vector<Server::DataType::Party>> parties;
    std::vector<Server::DataType::DisplayQuizResult> quizRankingAllDisplay;
    std::vector<Server::DataType::QuizResult> quizRankingAllWithoutRank;
    Model::Ref<std::vector<Server::DataType::Controller>> controllers;
    std::array<SortType, 3> sortTypes{SortType::RANK, SortType::NAME, SortType::BUTTON};
    int currentSortTypesOrder = 0;
    std::atomic<bool> checkContentsInfo{false};
    Platform::UiElement enterButton;

    bool m_filled = false;
    /// The rows as arranged at opening, never reordered; `m_shown` holds the positions of the
    /// shown ones in the current order, and the selection is the position of the tapped row.
    OptionListRows::Rows m_arranged;
    std::vector<std::size_t> m_shown;
    std::optional<std::size_t> m_selected;
    std::unique_ptr<Platform::RowListModel> m_model;
    std::map<QString, std::function<void()>> m_actions;
};

} // namespace Jovanta::Presenter
