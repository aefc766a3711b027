#pragma once

#include "jovanta/screens/content/QuizTypeCanvasPresenter.h"
#include "jovanta/scripts/ButtonInfo.h"

namespace Jovanta::Presenter {

/// The screens of the all-guest quiz and the group quiz: status-switched lines on one page, the
/// next button with the caption naming the next step, the option button with its two caption
/// lines, the ad-lib answer prompt, and the ending at the script's last step. The two differ only
/// in their content type and script.
class QuizStyleCanvasPresenter : public QuizTypeCanvasPresenter {
public:
    using Facts = Model::ModelFacts;

    /// The script operations and facts a quiz-style screen reads; filled with designated
    /// initialisers: the operations come in pairs of one signature, which a positional list
    /// would swap silently.
    struct Script {
        Server::Enum::ContentsType contentsType;
        ScreenTransition::ViewTitle canvas;
        Utility::ButtonInfo (*GetNextButtonInfo)(const Facts&, int progress);
        Utility::ButtonInfo (*GetOptionButtonInfo)(const Facts&, int progress);
        bool (*StopUpdateContents)(int progress);
        bool (*IsAdlibQuiz)(const Facts&, int progress);
        bool (*DoAdlibSelectInit)(int progress);
        bool (*GetActivateOption)(const Facts&, int progress);
        /// The ending step, reported `DONE`, where "次へ" asks to quit and Yes ends normally.
        int endingProgress;
    };

    static constexpr double kNextGuardSeconds = 0.5;

    QuizStyleCanvasPresenter(ScreenTransition::GameViewManager& manager, const Script& script,
                             AdLibMarks& adLibMarks);

private:
    Flow EveryRecord(const Server::DataType::Contents& c, bool firstResetContent) override;
    [[nodiscard]] bool SkipsRebuild(const Server::DataType::Contents& c) const override;
    void SetContentMessage(const Utility::ContentsMessageList& lines) override;
    void SetButtons(const Server::DataType::Contents& c) override;
    void SecondStage(const Server::DataType::Contents& c) override;
    void EndContent() override;

    void PressNext();

    const Script& m_script;
};

} // namespace Jovanta::Presenter
