#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/scripts/enum/DisplayTitle.h"
#include "jovanta/scripts/enum/OptionMenuType.h"
#include "jovanta/scripts/enum/ShowOptionButtonType.h"
#include "jovanta/scripts/OptionModalInfo.h"
#include "jovanta/shell/ElementTable.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/shell/ViewTitle.h"
#include "jovanta/util/ui/ButtonController.h"
#include "jovanta/wire/data/Question.h"
#include "jovanta/wire/enum/Button.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <any>
#include <atomic>
#include <optional>
#include <QString>
#include <vector>

namespace Jovanta::Presenter {

/// The option menu laid over a running content: a menu of option buttons, the settings of the
/// next question (bonus, reversal chance with its point stepper, skip), the interim ranking, the
/// prizes, the ad-lib answer, the featured-guest confirmation, the team ranking, the bingo
/// history, the participant count and the ranking order swap. Every setting the moderator
/// confirms becomes a command through the model; closing removes only this overlay.
class OptionMenuCanvasPresenter : public ScreenTransition::GameBaseView {
public:
    using OptionMenuType = Utility::Enum::OptionMenuType;
    using ShowOptionButtonType = Utility::Enum::ShowOptionButtonType;

    static const ScreenTransition::ElementTable& Elements();

    explicit OptionMenuCanvasPresenter(ScreenTransition::GameViewManager& manager);

    bool getNeedInit() override { return needInit; }
    void SetSubscribe() override;
    void AfterBaseStart() override;
    void AfterBaseUpdate() override;
    void ButtonControl(const QString& label) override;
    /// The option buttons dispatch on their title; every other button on its label.
    void OnButtonPressed(const Platform::UiElement& button) override;
    /// An `OptionModalInfo` builds its menu.
    void ReceiveAdditionData(const std::any& data) override;

    /// Builds the display of a menu; `optionModalInfo.dataObject` carries the button layout of
    /// `BUTTON` and the guest id of `FEATURED_GUEST_CFM`.
    void ChangeOptionDisplay(std::optional<OptionMenuType> optionMenuType,
                             const Utility::OptionModalInfo& optionModalInfo = {});
    /// Closes `currentCanvas`, then opens `nextCanvas` with `data`.
    void ChangeCanvas(ScreenTransition::ViewTitle nextCanvas,
                      ScreenTransition::GameBaseView* currentCanvas, std::any data);
    void CloseCanvas(ScreenTransition::GameBaseView* view);

    [[nodiscard]] std::optional<OptionMenuType> CurrentMenuType() const { return currentMenuType; }
    [[nodiscard]] Server::Enum::ContentsType CurrentContentsType() const {
        return currentContentsType;
    }
    [[nodiscard]] int ChanceQuestionPoint() const { return chanceQuestionPoint; }
    [[nodiscard]] Server::Enum::Button AdLibAnswer() const { return adLibAnswer; }
    [[nodiscard]] int RewardNo() const { return rewardNo; }

private:
    using Action = void (OptionMenuCanvasPresenter::*)();
    struct LabelAction {
        const char16_t* label;
        Action action;
    };
    struct MenuBuilder {
        OptionMenuType type;
        /// The panel the menu is shown on.
        Utility::Enum::DisplayTitle panel;
        void (OptionMenuCanvasPresenter::*build)(const Utility::OptionModalInfo&);
    };
    static const LabelAction kLabelActions[];
    static const MenuBuilder kMenuBuilders[];

    // Menus.
    void ShowButtonMenu(const Utility::OptionModalInfo& info);
    void ShowRankingDisplay(const Utility::OptionModalInfo& info);
    void ShowBonus(const Utility::OptionModalInfo& info);
    void ShowSkip(const Utility::OptionModalInfo& info);
    void ShowChance(const Utility::OptionModalInfo& info);
    void ShowIntroPrize(const Utility::OptionModalInfo& info);
    void ShowTeamRanking(const Utility::OptionModalInfo& info);
    void ShowAdLib(const Utility::OptionModalInfo& info);
    void ShowFeaturedGuest(const Utility::OptionModalInfo& info);
    void ShowBingoHistory(const Utility::OptionModalInfo& info);
    void ShowParticipants(const Utility::OptionModalInfo& info);
    void ShowRankingReverse(const Utility::OptionModalInfo& info);
    void ShowOperation(const QString& heading, const QString& text, qreal menuHeight);
    void ShowBoard();

    void ShowButton(ShowOptionButtonType layout);
    void EnableRunButton(const Platform::UiElement& button);
    /// Which of the two point buttons: a step up or a step down.
    enum class PointStep { Up, Down };
    /// Wires the point button of `step` for presses and holds (once per overlay).
    void SetLongPressButton(PointStep step);
    void SetGuestInfo(int guestId);
    void SetBingoHistory(bool sortAsc);
    void SelectAdLibAnswer(Server::Enum::Button button);
    void SetAdLibAnswer();
    void ChangeBonusSetting(bool activate);
    void ChangeChanceSetting(bool activate);
    void ChangeRankingReverse();
    void ChangePointNum(bool addNum);
    void SelectReward(int no);
    void IntroduceRewards();
    void ShowParticipantsNum(bool activate);
    void MoveSelectedLine(const std::vector<Platform::UiElement>& buttons, const QString& childPath,
                          const QString& value);

    // Presses.
    void OpenRankingList();
    void OpenIndividualAward();
    void OpenTeamRanking();
    void OpenRankingDisplay();
    void OpenBonus();
    void OpenChance();
    void OpenSkip();
    void OpenIntroPrize();
    void OpenRankingReverse();
    void Yes();
    void No();
    void Show();
    void Hide();
    void PointUp();
    void PointDown();
    void Decide();
    /// The bingo history in draw order: the press of "降順", the order shown until then.
    void TurnToAscending();
    /// The bingo history latest draw first: the press of "昇順".
    void TurnToDescending();
    void Close();

    [[nodiscard]] Server::Enum::ContentsType ReadContentsType() const;
    /// The number of the last question of the running content that has results; 0 when none.
    [[nodiscard]] int CurrentQuestionNum() const;
    /// Question `number` (1-based) of the running content's list: the team quiz's for the team
    /// quiz, the quiz's otherwise.
    [[nodiscard]] std::shared_ptr<const Server::DataType::Question> QuestionAt(int number) const;
    [[nodiscard]] std::vector<std::string> Rewards() const;
    [[nodiscard]] bool IsWaitingModerator() const;

    bool needInit = false;
    Server::Enum::ContentsType currentContentsType = Server::Enum::ContentsType::QUIZ;
    Platform::UiElement chancePointText;
    int chanceQuestionPoint = 5;
    Server::Enum::Button adLibAnswer = Server::Enum::Button::A_BUTTON;
    std::vector<Platform::UiElement> adLibButtons;
    int rewardNo = 1;
    std::vector<Platform::UiElement> imageButtons;
    Platform::UiElement operationShowButton;
    Platform::UiElement operationHideButton;
    Platform::UiElement operationYesButton;
    Platform::UiElement operationNoButton;
    Platform::UiElement listEnterButton;
    std::optional<OptionMenuType> currentMenuType;
    std::atomic<bool> checkContentsInfo{false};

    Ui::ButtonController m_upButton;
    Ui::ButtonController m_downButton;
    /// A hold of the stepper that repeated has made its steps; the click at its release is not
    /// one more.
    bool m_holdStepped = false;
    bool m_upWired = false;
    bool m_downWired = false;
};

} // namespace Jovanta::Presenter
