#pragma once

#include "jovanta/screens/content/PagedList.h"
#include "jovanta/screens/content/QuizTypeCanvasPresenter.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"

namespace Jovanta::Presenter {

/// The team quiz's screen: status-switched lines, the option target and the next caption in
/// pages that turn by time, the ad-lib answer prompt, and the ending at the script's last step.
/// No press of this screen is guarded; "次へ" drops the pending pages.
class TeamQuizCanvasPresenter final : public QuizTypeCanvasPresenter {
public:
    /// The ending step, reported `DONE`, where "次へ" asks to quit and Yes ends normally.
    static constexpr int kEndingProgress = 200050;
    /// `adLibMarks` are shared with the option menu.
    TeamQuizCanvasPresenter(ScreenTransition::GameViewManager& manager, AdLibMarks& adLibMarks);

    static const ScreenTransition::ElementTable& Elements();

private:
    [[nodiscard]] bool SkipsRebuild(const Server::DataType::Contents& c) const override;
    void SetContentMessage(const Utility::ContentsMessageList& lines) override;
    /// The chosen leader's lines again once the controllers are known, then the option and next
    /// pages.
    void SetButtons(const Server::DataType::Contents& c) override;
    void SecondStage(const Server::DataType::Contents& c) override;
    void EndContent() override;

    void PressNext();
    /// The second stage for a page shown after it, when the server already waits.
    void SwitchShownPage();
    /// Builds the lines again from a controller list asked for after the leader's choice.
    Platform::TimedStep ShowChosenButton(int progress);

    PagedList<Utility::ContentsMessage> m_messages;
    PagedList<Utility::ButtonInfo> m_options;
    PagedList<Utility::ButtonInfo> m_nexts;
};

} // namespace Jovanta::Presenter
