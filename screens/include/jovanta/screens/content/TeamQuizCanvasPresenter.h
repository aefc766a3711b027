#pragma once

#include "jovanta/screens/content/AdLibModalOpened.h"
#include "jovanta/screens/content/AdLibPrompt.h"
#include "jovanta/screens/content/ContentButton.h"
#include "jovanta/screens/content/ContentCanvasPresenter.h"
#include "jovanta/screens/content/PagedList.h"
#include "jovanta/screens/content/StatusSwitchedLines.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"

#include <atomic>

namespace Jovanta::Presenter {

/// The team quiz's screen: status-switched lines, the option target and the next caption in
/// pages that turn by time, the ad-lib answer prompt, and the ending at the script's last step.
/// No press of this screen is guarded; "次へ" drops the pending pages.
class TeamQuizCanvasPresenter final : public ContentCanvasPresenter {
public:
    /// The ending step, reported `DONE`, where "次へ" asks to quit and Yes ends normally.
    static constexpr int kEndingProgress = 200050;
    /// The class's ad-lib prompt mark, shared with the option menu.
    static inline std::atomic<bool>& adLibModalOpened = AdLibModalOpened::teamQuiz;

    static inline const QString kNextButton = QStringLiteral("UI/Operation/NextButton");
    static inline const QString kNextContentText = QStringLiteral("UI/Operation/NextContentText");
    static inline const QString kOptionButton = QStringLiteral("UI/Option/OptionButton");
    static inline const QString kOptionText1 = QStringLiteral("UI/Option/OptionText1");
    static inline const QString kOptionText2 = QStringLiteral("UI/Option/OptionText2");
    static inline const QString kNextLabel = QStringLiteral("次へ");
    static inline const QString kOptionLabel = QStringLiteral("オプション");

    explicit TeamQuizCanvasPresenter(ScreenTransition::GameViewManager& manager);

    static const ScreenTransition::ElementTable& Elements();

    [[nodiscard]] bool AdlibSelectDone() const { return m_adLib.SelectDone(); }
    [[nodiscard]] const StatusSwitchedLines& Lines() const { return m_lines; }

private:
    void StartContent() override;
    void ResetContent(bool firstResetContent) override;
    void AfterResetContent() override;
    void EndContent() override;

    void InitContent();
    void ActivateButton(const Server::DataType::Contents& c);
    void SetOptionContent(const Utility::ButtonInfo& info);
    void PressNext();
    /// Builds the lines again from a controller list asked for after the leader's choice.
    Platform::TimedStep ShowChosenButton(int progress);

    StatusSwitchedLines m_lines;
    PagedList<Utility::ContentsMessage> m_messages;
    PagedList<Utility::ButtonInfo> m_options;
    PagedList<Utility::ButtonInfo> m_nexts;
    ContentButton nextButton;
    ContentButton optionButton;
    Platform::UiElement nextContentText;
    Platform::UiElement optionText1;
    Platform::UiElement optionText2;
    AdLibPrompt m_adLib;
};

} // namespace Jovanta::Presenter
