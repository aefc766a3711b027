#pragma once

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/TimedStep.h"
#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/screens/overlays/OptionListRows.h"
#include "jovanta/shell/ElementTable.h"
#include "jovanta/shell/GameBaseView.h"

#include <any>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <QString>
#include <unordered_map>
#include <vector>

namespace Jovanta::Presenter {

/// The guests of the current party as a sortable table, laid over a content screen: the ranking,
/// the team members, the controllers, or a list to choose the featured guest or a guest to
/// announce. The data are the snapshot taken at opening; the order button re-sorts them.
class OptionListCanvasPresenter : public ScreenTransition::GameBaseView {
public:
    using OptionMenuType = Utility::Enum::OptionMenuType;
    using SortType = Utility::Enum::SortType;

    /// Rows made in the first frame (more than a screen holds) and in each later frame, so that
    /// a long list shows at once and the rest follows while the moderator reads.
    static constexpr std::size_t kFirstRows = 24;
    static constexpr std::size_t kRowsPerFrame = 48;

    explicit OptionListCanvasPresenter(ScreenTransition::GameViewManager& manager);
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

    /// Whether the table is there (its first rows made).
    [[nodiscard]] bool IsOpen() const { return m_filled; }
    /// Whether every row has been made.
    [[nodiscard]] bool IsFilled() const { return m_filled && m_created == m_creationOrder.size(); }
    [[nodiscard]] const OptionListRows::Rows& ListData() const { return listData; }
    [[nodiscard]] const std::vector<Platform::UiElement>& ShownRows() const { return listInstance; }
    [[nodiscard]] int FeaturedGuestId() const { return featuredGuestId; }
    [[nodiscard]] SortType CurrentSortType() const { return sortTypes[currentSortTypesOrder]; }

private:
    /// Waits for a controller refresh, then takes the snapshot and builds the table.
    Platform::TimedStep Open();
    void SetData(Model::Ref<std::vector<Server::DataType::Controller>> fetched);
    void ChangeOptionContent();
    void CreateTable();
    void ArrangeData();
    void SetSortTypeStyle();
    void SortData(SortType order);
    void SetRecordAndRecordNum();
    /// Makes up to `count` more of the rows still to be made, in the order shown at opening.
    void CreateRows(std::size_t count);
    Platform::UiElement CreateTableRecord(const Utility::ListStruct& row);
    void ClickRecord(const Platform::UiElement& row, int guestId);
    void ChangeSortType();
    void ConfirmFeaturedGuest();
    void IntroIndividualPrize();
    void EnableRunButton();
    [[nodiscard]] QString GetQuestionNumberText() const;
    [[nodiscard]] QString GetLastUpdateTimeText() const;
    void CloseThisCanvas();

    bool needInit = false;
    Platform::UiElement tableContent;
    QString recordTemplate;
    OptionListRows::Rows listData;
    std::vector<Platform::UiElement> listInstance;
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
    bool m_tableJustMade = false;
    Platform::UiElement m_selectedRow;
    /// The shown rows of each guest (one, unless the party lists a guest twice), so that a
    /// re-sort moves rows instead of re-creating them.
    std::unordered_map<int, std::vector<Platform::UiElement>> m_rowsOfGuest;
    /// The rows to show, in the order of the opening, and how many of them are made.
    OptionListRows::Rows m_creationOrder;
    std::size_t m_created = 0;
    std::map<QString, std::function<void()>> m_actions;
};

} // namespace Jovanta::Presenter
