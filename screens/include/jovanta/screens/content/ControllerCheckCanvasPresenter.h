#pragma once

#include "jovanta/platform/TimedStep.h"
#include "jovanta/screens/content/ContentButton.h"
#include "jovanta/screens/content/ContentCanvasPresenter.h"
#include "jovanta/screens/content/PagedList.h"
#include "jovanta/screens/content/StatusSwitchedLines.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/enum/ContentsActionType.h"

namespace Jovanta::Presenter {

/// The controller check's screen: the start button before the check; during it the number of
/// controllers that responded, the party's controller total (fetched once when the screen opens)
/// and the controller details list. The check has no normal end: the quit button kills it.
class ControllerCheckCanvasPresenter final : public ContentCanvasPresenter {
public:
    static inline const QString kNumberBox = QStringLiteral("UI/Operation/NumberBox");
    static inline const QString kNumberText = QStringLiteral("UI/Operation/NumberBox/Text");
    static inline const QString kTotalNumText = QStringLiteral("UI/Operation/TotalNumText");
    static inline const QString kOptionButton = QStringLiteral("UI/Operation/OptionButton");
    static inline const QString kNextButton = QStringLiteral("UI/Operation/NextButton");
    static inline const QString kStartLabel = QStringLiteral("開始");
    static inline const QString kDetailsLabel = QStringLiteral("詳細リスト");

    explicit ControllerCheckCanvasPresenter(ScreenTransition::GameViewManager& manager);

    static const ScreenTransition::ElementTable& Elements();

private:
    void StartContent() override;
    /// An ended check shows its error and ends the call; otherwise the count of responses.
    Flow EveryRecord(const Server::DataType::Contents& c, bool firstResetContent) override;
    [[nodiscard]] bool SkipsRebuild(const Server::DataType::Contents& c) const override;
    void InitContent() override;
    void SetContentMessage(const Utility::ContentsMessageList& lines) override;
    /// The UI mode, then the option pages.
    void SetButtons(const Server::DataType::Contents& c) override;
    void SecondStage(const Server::DataType::Contents& c) override;

    void SetActiveUI(bool showUi);
    void SetAction(Utility::Enum::ContentsActionType action);
    void ActivateButton();
    void SetInputControllerNum(const Server::DataType::Contents& c);
    Platform::TimedStep SetControllerTotalNum();
    void PressStart();

    StatusSwitchedLines m_lines;
    PagedList<Utility::ContentsMessage> m_messagePages;
    PagedList<Utility::ButtonInfo> m_optionPages;
    Platform::UiElement numberBox;
    Platform::UiElement totalNumText;
    ContentButton optionButton;
    ContentButton nextButton;
};

} // namespace Jovanta::Presenter
