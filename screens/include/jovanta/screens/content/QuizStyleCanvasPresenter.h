#pragma once

#include "jovanta/screens/content/AdLibPrompt.h"
#include "jovanta/screens/content/ContentButton.h"
#include "jovanta/screens/content/ContentCanvasPresenter.h"
#include "jovanta/screens/content/StatusSwitchedLines.h"
#include "jovanta/scripts/ButtonInfo.h"

#include <atomic>

namespace Jovanta::Presenter {

/// The screens of the all-guest quiz and the group quiz: status-switched lines on one page, the
/// next button with the caption naming the next step, the option button with its two caption
/// lines, the ad-lib answer prompt, and the ending at the script's last step. The two differ only
/// in their content type and script.
class QuizStyleCanvasPresenter : public ContentCanvasPresenter {
public:
    using Model = Model::ModeratorModel;

    /// The script operations and facts a quiz-style screen reads.
    struct Script {
        Server::Enum::ContentsType contentsType;
        ScreenTransition::ViewTitle canvas;
        Utility::ButtonInfo (*GetNextButtonInfo)(const Model&, int progress);
        Utility::ButtonInfo (*GetOptionButtonInfo)(const Model&, int progress);
        bool (*StopUpdateContents)(int progress);
        bool (*IsAdlibQuiz)(const Model&, int progress);
        bool (*DoAdlibSelectInit)(int progress);
        bool (*GetActivateOption)(const Model&, int progress);
        /// The ending step, reported `DONE`, where "次へ" asks to quit and Yes ends normally.
        int endingProgress;
        /// The screen class's shared `adLibModalOpened`.
        std::atomic<bool>* adLibModalOpened;
    };

    static constexpr double kNextGuardSeconds = 0.5;
    static inline const QString kNextButton = QStringLiteral("UI/Operation/NextButton");
    static inline const QString kNextContentText = QStringLiteral("UI/Operation/NextContentText");
    static inline const QString kOptionButton = QStringLiteral("UI/Option/OptionButton");
    static inline const QString kOptionText1 = QStringLiteral("UI/Option/OptionText1");
    static inline const QString kOptionText2 = QStringLiteral("UI/Option/OptionText2");
    static inline const QString kNextLabel = QStringLiteral("次へ");
    static inline const QString kOptionLabel = QStringLiteral("オプション");

    QuizStyleCanvasPresenter(ScreenTransition::GameViewManager& manager, const Script& script);

    [[nodiscard]] bool AdlibSelectDone() const { return m_adLib.SelectDone(); }
    [[nodiscard]] const StatusSwitchedLines& Lines() const { return m_lines; }

protected:
    /// The elements of a quiz-style screen's template and the frame's.
    static ScreenTransition::ElementTable QuizElements(ScreenTransition::ViewTitle canvas);

private:
    void StartContent() override;
    void ResetContent(bool firstResetContent) override;
    void AfterResetContent() override;
    void EndContent() override;

    void InitContent();
    void ActivateButton(const Server::DataType::Contents& c);
    void PressNext();

    const Script& m_script;
    StatusSwitchedLines m_lines;
    ContentButton nextButton;
    ContentButton optionButton;
    Platform::UiElement nextContentText;
    Platform::UiElement optionText1;
    Platform::UiElement optionText2;
    AdLibPrompt m_adLib;
};

} // namespace Jovanta::Presenter
