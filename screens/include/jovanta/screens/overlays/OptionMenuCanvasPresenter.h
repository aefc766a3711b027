#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/scripts/enum/OptionMenuType.h"
#include "jovanta/scripts/enum/ShowOptionButtonType.h"
#include "jovanta/scripts/OptionModalInfo.h"
#include "jovanta/shell/ElementTable.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/shell/ViewTitle.h"
#include "jovanta/wire/enum/Button.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <any>
#include <atomic>
#include <memory>
#include <optional>
#include <QString>

namespace Jovanta::Presenter {

class AdLibMarks;
namespace Internal {
struct OptionMenuPanels;
}

/// The option menu laid over a running content: a menu of option buttons, the settings of the
/// next question (bonus, reversal chance with its point stepper, skip), the interim ranking, the
/// prizes, the ad-lib answer, the featured-guest confirmation, the team ranking, the bingo
/// history, the participant count and the ranking order swap. Every setting the moderator
/// confirms becomes a command through the model; closing removes only this overlay. The
/// presenter builds the display common to every menu and dispatches the presses; each menu is
/// drawn and commanded by a panel of its own.
class OptionMenuCanvasPresenter : public ScreenTransition::GameBaseView {
public:
    using OptionMenuType = Utility::Enum::OptionMenuType;
    using ShowOptionButtonType = Utility::Enum::ShowOptionButtonType;

    static const ScreenTransition::ElementTable& Elements();

    /// `adLibMarks` are the content screens' marks of an open ad-lib prompt; the ad-lib menu
    /// clears the running content's.
    OptionMenuCanvasPresenter(ScreenTransition::GameViewManager& manager, AdLibMarks& adLibMarks);
    ~OptionMenuCanvasPresenter() override;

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
    [[nodiscard]] Server::Enum::ContentsType CurrentContentsType() const;
    [[nodiscard]] int ChanceQuestionPoint() const;
    [[nodiscard]] Server::Enum::Button AdLibAnswer() const;
    [[nodiscard]] int RewardNo() const;

private:
    using Action = void (OptionMenuCanvasPresenter::*)();
    struct LabelAction {
        const char16_t* label;
        Action action;
    };
    static const LabelAction kLabelActions[];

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

    bool needInit = false;
    std::optional<OptionMenuType> currentMenuType;
    std::atomic<bool> checkContentsInfo{false};
    std::unique_ptr<Internal::OptionMenuPanels> m_panels;
};

} // namespace Jovanta::Presenter
