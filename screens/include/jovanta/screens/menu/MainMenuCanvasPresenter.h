#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/screens/menu/ShowModalButton.h"
#include "jovanta/shell/GameBaseView.h"
#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Jovanta::Presenter {

namespace Internal {
class LiveStatusLine;
}

/// The moderator's home screen: waits for a started party and its contents state, offers to
/// resume a running content, shows the screen video and the connected-guest count, starts the
/// chosen content and opens the programme, the guest list, logout and quitting.
class MainMenuCanvasPresenter : public ScreenTransition::GameBaseView {
public:
    /// Seconds the data-check dialog waits before it reports missing party data.
    static constexpr double kDataWaitSeconds = 10.0;

    explicit MainMenuCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                     bool needInit = false);
    ~MainMenuCanvasPresenter() override;

    /// The template elements and images this screen uses.
    static const ScreenTransition::ElementTable& Elements();

    bool getNeedInit() override { return needInit; }
    void SetSubscribe() override;
    void AfterBaseStart() override;
    void AfterBaseUpdate() override;
    void ButtonControl(const QString& label) override;
    void OnButtonPressed(const Platform::UiElement& button) override;
    /// A boolean true (after login or a lost connection) enables the resume offer.
    void ReceiveAdditionData(const std::any& data) override;

    /// The start button of the content confirmation dialog.
    void MoveToOperationCanvas();
    void CloseAllModal();
    void UpdateUserNum();

    [[nodiscard]] Server::Enum::ContentsType GetContentsType() const { return contentsType; }
    void SetContentsType(Server::Enum::ContentsType value) { contentsType = value; }
    [[nodiscard]] bool IgnoresContentsReturn() const { return ignoreContentsReturn; }
    [[nodiscard]] bool UpdateEnabled() const { return enableUpdate; }

    /// Controllers of the current party.
    static std::atomic<int> userNum;
    /// Team guests of the current party.
    static std::atomic<int> teamUserNum;

private:
    Platform::TimedStep StartContent(Server::Enum::ContentsType type);
    Platform::TimedStep RefreshUserNum();
    void LoadingDialogControl();
    void OfferContentsReturn();
    void OpenLogout();
    void OpenQuit();
    [[nodiscard]] int
    CountPartyControllers(const std::vector<Server::DataType::Controller>& controllers) const;

    bool needInit;
    bool enableUpdate = true;
    std::atomic<bool> checkingOpenParty{true};
    std::atomic<bool> checkingContents{true};
    bool checkingContentsReturn = false;
    bool ignoreContentsReturn = true;
    std::atomic<bool> changeUserNum{false};
    Platform::UiElement loadingInstance;
    double loadingCount = 0;
    Server::Enum::ContentsType contentsType = Server::Enum::ContentsType::NOT_CHANGE;
    /// "スタート" was pressed: a start is under way or done (cleared when it is refused).
    bool starting = false;
    std::vector<std::unique_ptr<ShowModalButton>> m_modalButtons;
    std::unique_ptr<Internal::LiveStatusLine> liveStatus;
};

} // namespace Jovanta::Presenter
