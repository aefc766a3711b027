#pragma once

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/TimedStep.h"
#include "jovanta/platform/ui/RowListModel.h"
#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/shell/ElementTable.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/wire/enum/GuestCategory.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <QString>
#include <vector>

namespace Jovanta::Presenter {

/// The last step before a team quiz: waits until every attending guest has a team, lists each
/// team's leader, lets the moderator hand a team's lead to another attending member and starts the
/// team quiz. Laid over the main menu.
class LeaderSettingCanvasPresenter : public ScreenTransition::GameBaseView {
public:
    /// How long either wait (teams assigned, leader change confirmed) may take.
    static constexpr double kLoadingLimitSeconds = 10.0;

    /// The member list's orders; the label of the order button names the current one.
    enum class SortType { CONTROLLER, NAME };

    explicit LeaderSettingCanvasPresenter(ScreenTransition::GameViewManager& manager);
    static const ScreenTransition::ElementTable& Elements();
    ~LeaderSettingCanvasPresenter() override;

    bool getNeedInit() override { return needInit; }
    void SetSubscribe() override;
    void AfterBaseStart() override;
    void AfterBaseUpdate() override;
    void ButtonControl(const QString& label) override;

    /// The change panel's way back: the leader panel with a fresh leader table.
    void ShowLeaderSetting();
    /// Switches the member list's order and lists the members again.
    void ResetTable();
    /// Opens the change panel for the leader of `teamColor`.
    void LeaderChangeButton(Server::Enum::TeamColor teamColor);

    [[nodiscard]] bool EnableProceed() const { return enableProceed; }
    [[nodiscard]] int NewLeaderGuestId() const { return newLeaderGuestId; }
    [[nodiscard]] SortType CurrentSortType() const { return sortType; }
    /// Whether a leader table or member list is being built.
    [[nodiscard]] bool IsBuilding() const { return m_buildsRunning > 0; }
    /// The change panel's members in their order, one value per role of the row template.
    [[nodiscard]] const Platform::RowListModel& Members() const { return *m_members; }
    /// The row template's element of member `index`, scrolled into view.
    [[nodiscard]] Platform::UiElement MemberElement(int index) const;

private:
    Platform::TimedStep BuildLeaderTable();
    Platform::TimedStep BuildMemberList();
    void LoadingDialogControl();
    /// False while an attending guest still waits for a team.
    bool CheckGuestData();
    void CheckLeaderChanged();
    void ConfirmLeaderChange();
    void SelectMember(int row);
    [[nodiscard]] QVariant MemberValue(int row, int role) const;
    void ShowPanel(bool leaderPanel) const;
    /// Whether a controller that joined the current party is assigned to `guestId`.
    [[nodiscard]] bool Attends(int guestId) const;

    bool needInit = false;
    Platform::UiElement loadingInstance;
    bool enableUpdate = true;
    bool enableLoading = true;
    bool checkingGuestData = true;
    bool enableProceed = false;
    std::atomic<bool> editTeamLeader{false};
    double loadingCount = 0;
    // Read by the flag subscription on the network thread.
    std::atomic<int> newLeaderGuestId{0};
    Server::Enum::TeamColor targetTeamColor = Server::Enum::TeamColor::NO_SETTING;
    SortType sortType = SortType::CONTROLLER;
    bool sendApi = false;

    int m_buildsRunning = 0;
    // This screen keeps the model's `sendedApi` set while it waits for the teams.
    bool m_holdsSendedApi = false;
    std::map<QString, std::function<void()>> m_actions;

    /// One attending member of the team whose lead is being changed.
    struct Member {
        int guestId = 0;
        int controllerId = 0;
        Server::Enum::GuestCategory category{};
        QString kana;
    };
    std::vector<Member> m_memberRows;
    Platform::UiElement m_memberList;
    std::unique_ptr<Platform::RowListModel> m_members;
};

} // namespace Jovanta::Presenter
