#pragma once

#include "jovanta/screens/content/AdLibPrompt.h"
#include "jovanta/screens/content/ContentButton.h"
#include "jovanta/screens/content/ContentCanvasPresenter.h"
#include "jovanta/screens/content/StatusSwitchedLines.h"
#include "jovanta/scripts/ButtonInfo.h"

#include <functional>

namespace Jovanta::Presenter {

/// What the quiz, group quiz and team quiz screens share: status-switched lines, the next button
/// with the caption naming the next step, the option button with its two caption lines, and the
/// ad-lib answer prompt. A screen adds its rebuild, its presses and its ending.
class QuizTypeCanvasPresenter : public ContentCanvasPresenter {
public:
    static inline const QString kNextButton = QStringLiteral("UI/Operation/NextButton");
    static inline const QString kNextContentText = QStringLiteral("UI/Operation/NextContentText");
    static inline const QString kOptionButton = QStringLiteral("UI/Option/OptionButton");
    static inline const QString kOptionText1 = QStringLiteral("UI/Option/OptionText1");
    static inline const QString kOptionText2 = QStringLiteral("UI/Option/OptionText2");
    static inline const QString kNextLabel = QStringLiteral("次へ");
    static inline const QString kOptionLabel = QStringLiteral("オプション");

    [[nodiscard]] bool AdlibSelectDone() const { return m_adLib.SelectDone(); }
    [[nodiscard]] const StatusSwitchedLines& Lines() const { return m_lines; }

protected:
    /// The ad-lib prompt keeps the content's mark among `adLibMarks` and asks the script's two
    /// tests of a progress code.
    QuizTypeCanvasPresenter(ScreenTransition::GameViewManager& manager,
                            Server::Enum::ContentsType contentsType, AdLibMarks& adLibMarks,
                            std::function<bool(int)> isAdlibQuiz,
                            std::function<bool(int)> doAdlibSelectInit);

    /// The elements of a quiz-type screen's template and the frame's.
    static ScreenTransition::ElementTable QuizElements(ScreenTransition::ViewTitle canvas);

    /// No lines, no captions, both buttons unusable.
    void InitContent() final;
    /// The option target and the option button's two caption lines.
    void SetOptionContent(const Utility::ButtonInfo& info);
    void SetNextCaption(const Utility::ButtonInfo& info);
    /// The next button usable, and the option button too when `option`.
    void ActivateButton(bool option);

    StatusSwitchedLines& MessageLines() { return m_lines; }
    AdLibPrompt& AdLib() { return m_adLib; }

private:
    void StartContent() override;
    void AfterResetContent() override;

    StatusSwitchedLines m_lines;
    ContentButton nextButton;
    ContentButton optionButton;
    Platform::UiElement nextContentText;
    Platform::UiElement optionText1;
    Platform::UiElement optionText2;
    AdLibPrompt m_adLib;
};

} // namespace Jovanta::Presenter
