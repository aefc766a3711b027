#pragma once

#include "jovanta/screens/content/ContentButton.h"
#include "jovanta/screens/content/ContentCanvasPresenter.h"
#include "jovanta/screens/content/PagedList.h"
#include "jovanta/screens/content/TimeSwitchedLines.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/enum/ContentsActionType.h"

namespace Jovanta::Presenter {

/// The bingo screen: lines switched by time, the next button whose label names the step ("次へ"
/// before the draws, "抽選スタート" then), the teasing draw, the bingo appeal and the draw history,
/// which are shown once the draws begin. Every draw and appeal press waits for the server to wait
/// and blocks the others for a moment.
class BingoCanvasPresenter final : public ContentCanvasPresenter {
public:
    static constexpr double kDrawGuardSeconds = 1.0;
    static constexpr double kAppealGuardSeconds = 2.5;
    static inline const QString kAppealButton = QStringLiteral("UI/Option/AppealButton");
    static inline const QString kOptionButton = QStringLiteral("UI/Option/OptionButton");
    static inline const QString kSuperBingoButton = QStringLiteral("UI/Operation/SuperBingoButton");
    static inline const QString kNextButton = QStringLiteral("UI/Operation/NextButton");
    static inline const QString kHistoryLabel = QStringLiteral("履歴確認");
    static inline const QString kAppealLabel = QStringLiteral("ビンゴアピール");
    static inline const QString kSuperBingoLabel = QStringLiteral("あおり抽選");
    static inline const QString kStartLabel = QStringLiteral("抽選スタート");
    static inline const QString kNextLabel = QStringLiteral("次へ");

    explicit BingoCanvasPresenter(ScreenTransition::GameViewManager& manager);

    static const ScreenTransition::ElementTable& Elements();

private:
    void StartContent() override;
    [[nodiscard]] bool SkipsRebuild(const Server::DataType::Contents& c) const override;
    void InitContent() override;
    void SetContentMessage(const Utility::ContentsMessageList& lines) override;
    /// The UI mode, then the option, effect and next pages.
    void SetButtons(const Server::DataType::Contents& c) override;
    void SecondStage(const Server::DataType::Contents& c) override;

    void SetActiveUI(bool showUi);
    void SetAction(Utility::Enum::ContentsActionType action);
    void ActivateButton();
    /// Runs `send` when the guard is open and the server waits, and closes the guard.
    void GuardedPress(double guardSeconds, void (BingoCanvasPresenter::*send)());

    void BingoStartButton();
    void BingoAppealButton();
    void SuperBingoButton();

    TimeSwitchedLines m_lines;
    PagedList<Utility::ContentsMessage> m_messagePages;
    PagedList<Utility::ButtonInfo> m_optionPages;
    PagedList<Utility::ButtonInfo> m_effectPages;
    PagedList<Utility::ButtonInfo> m_nextPages;
    ContentButton optionButton;
    ContentButton bingoAppealButton;
    ContentButton superBingoButton;
    ContentButton nextButton;
};

} // namespace Jovanta::Presenter
