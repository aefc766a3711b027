#pragma once

#include "jovanta/screens/content/ContentButton.h"
#include "jovanta/screens/content/ContentCanvasPresenter.h"
#include "jovanta/screens/content/PagedList.h"
#include "jovanta/screens/content/TimeSwitchedLines.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"

namespace Jovanta::Presenter {

/// The count show's screen: lines switched by time in pages, the long next button whose label
/// names the step (and is usable early wherever the script says so), the two sound buttons and the
/// participant-count option. Its buttons send explicit progress codes; the question buttons drop
/// every pending page first.
class CountShowCanvasPresenter final : public ContentCanvasPresenter {
public:
    /// How long an accepted count or sound press blocks the guarded presses.
    static constexpr double kGuardSeconds = 2.0;
    /// The question presses are guarded like "次へ": one tap is one step.
    static constexpr double kQuestionGuardSeconds = 0.5;
    static inline const QString kOptionButton = QStringLiteral("UI/Option/OptionButton");
    static inline const QString kCorrectButton = QStringLiteral("UI/Operation/CorrectButton");
    static inline const QString kNotCorrectButton = QStringLiteral("UI/Operation/NotCorrectButton");
    static inline const QString kNextButton = QStringLiteral("UI/Operation/NextButton");
    static inline const QString kOptionLabel = QStringLiteral("オプション");
    static inline const QString kCorrectLabel = QStringLiteral("祝福♪");
    static inline const QString kNotCorrectLabel = QStringLiteral("残念♪");
    static inline const QString kCountStartLabel = QStringLiteral("カウントスタート");
    static inline const QString kQuestionLabel = QStringLiteral("質問をする");
    static inline const QString kNextQuestionLabel = QStringLiteral("次の\n質問をする");
    /// The step before the count, and the two sounds, as the server takes them.
    static constexpr int kQuestionProgress = 900;
    /// The step after a count whose next question is offered at once.
    static constexpr int kNextQuestionProgress = 30;
    static constexpr int kCorrectProgress = 100;
    static constexpr int kNotCorrectProgress = 200;

    explicit CountShowCanvasPresenter(ScreenTransition::GameViewManager& manager);

    static const ScreenTransition::ElementTable& Elements();

private:
    void StartContent() override;
    [[nodiscard]] bool SkipsRebuild(const Server::DataType::Contents& c) const override;
    void InitContent() override;
    void SetContentMessage(const Utility::ContentsMessageList& lines) override;
    void SetButtons(const Server::DataType::Contents& c) override;
    void SecondStage(const Server::DataType::Contents& c) override;
    void AfterRebuild(const Server::DataType::Contents& c) override;

    void InitNextButton();
    void InitEffectButton();
    void TurnEffectPage();
    void ActivateButton(const Server::DataType::Contents& c);
    void ForceActivateButton(const Server::DataType::Contents& c);
    [[nodiscard]] bool NextIsForced(int progress) const;

    void PressCountStart();
    void PressSound(int progress);
    void PressQuestion();

    TimeSwitchedLines m_lines;
    PagedList<Utility::ContentsMessage> m_messagePages;
    PagedList<Utility::ButtonInfo> m_optionPages;
    PagedList<Utility::ButtonInfo> m_effectPages;
    PagedList<Utility::ButtonInfo> m_nextPages;
    ContentButton optionButton;
    ContentButton correctButton;
    ContentButton notCorrectButton;
    ContentButton nextButton;
};

} // namespace Jovanta::Presenter
