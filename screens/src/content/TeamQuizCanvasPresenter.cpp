#include "jovanta/screens/content/TeamQuizCanvasPresenter.h"

#include "jovanta/platform/ResultAwaiter.h"
#include "jovanta/scripts/FixedPhrases.h"
#include "jovanta/scripts/OptionModalInfo.h"
#include "jovanta/scripts/TeamQuizController.h"

namespace Jovanta::Presenter {

using Server::Enum::ContentsStatus;
using Utility::Enum::AutoTransitionType;
using Utility::Enum::OptionMenuType;
using View::TeamQuizController;

namespace {

QString FromOptional(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace

TeamQuizCanvasPresenter::TeamQuizCanvasPresenter(ScreenTransition::GameViewManager& manager)
    : ContentCanvasPresenter(manager, Server::Enum::ContentsType::TEAM_QUIZ,
                             {RowFactory::Kind::AUTO_READING, RowFactory::Kind::MODERATOR_READING,
                              RowFactory::Kind::INSTRUCTION}),
      m_lines(Rows()), m_messages(
                           AutoTransitionType::CONTENTS_MESSAGE,
                           [this](const Utility::ContentsMessage& line) { m_lines.Show(line); },
                           [this] { m_lines.Clear(); }, Starter(true)),
      // The button pages go on without resetting the button.
      m_options(
          AutoTransitionType::OPTION_BUTTON,
          [this](const Utility::ButtonInfo& info) { SetOptionContent(info); }, {}, Starter(true)),
      m_nexts(
          AutoTransitionType::NEXT_BUTTON,
          [this](const Utility::ButtonInfo& info) {
              nextContentText.SetText(FromOptional(info.text1()));
          },
          {}, Starter(true)),
      m_adLib(
          AdLibModalOpened::teamQuiz,
          [this](int progress) {
              return TeamQuizController::IsAdlibQuiz(moderatorModel, progress);
          },
          [](int progress) { return TeamQuizController::DoAdlibSelectInit(progress); },
          [this] {
              OpenCanvas(ScreenTransition::ViewTitle::OptionMenu,
                         Utility::OptionModalInfo{OptionMenuType::AD_LIB, {}});
          }) {
    RegisterPages(m_messages);
    RegisterPages(m_options);
    RegisterPages(m_nexts);
    OnLabel(kOptionLabel, [this] { OpenOptionTarget(); });
    OnLabel(kNextLabel, [this] { PressNext(); });
}

const ScreenTransition::ElementTable& TeamQuizCanvasPresenter::Elements() {
    static const ScreenTransition::ElementTable table = [] {
        ScreenTransition::ElementTable elements =
            FrameElements(ScreenTransition::ViewTitle::TeamQuiz);
        auto& screen = elements.templates.front();
        for (const QString& path :
             {kNextButton, kNextContentText, kOptionButton, kOptionText1, kOptionText2}) {
            screen.paths.push_back(path);
        }
        screen.buttonLabels.push_back(kNextLabel);
        screen.buttonLabels.push_back(kOptionLabel);
        return elements;
    }();
    return table;
}

void TeamQuizCanvasPresenter::StartContent() {
    const Platform::UiElement& root = Root();
    nextButton = ContentButton(root.Find(kNextButton));
    optionButton = ContentButton(root.Find(kOptionButton));
    nextContentText = root.Find(kNextContentText);
    optionText1 = root.Find(kOptionText1);
    optionText2 = root.Find(kOptionText2);
    m_adLib.Start();
}

void TeamQuizCanvasPresenter::ResetContent(bool firstResetContent) {
    const auto c = CurrentContents();
    if (!c) {
        return;
    }
    if (IsSecondStage(c->status)) {
        m_lines.ActivateMessage();
        ActivateButton(*c);
    }
    if (!firstResetContent && (TeamQuizController::StopUpdateContents(c->progress) ||
                               IsSecondStage(c->status) || RepeatsPrevious(*c))) {
        checkContentsInfo = false;
        return;
    }
    InitContent();
    m_messages.Walk(
        Utility::FixedPhrases::GetContentsMessages(moderatorModel, c->currentType, c->progress));
    if (TeamQuizController::ShowsChosenButton(c->progress)) {
        StartListedStep(ShowChosenButton(c->progress));
    }
    m_options.Walk(TeamQuizController::GetOptionButtonInfo(moderatorModel, c->progress));
    m_nexts.Walk(TeamQuizController::GetNextButtonInfo(moderatorModel, c->progress));
    m_adLib.OnRebuild(c->progress);
    previousContents = c;
    if (IsSecondStage(c->status)) {
        m_lines.ActivateMessage();
        ActivateButton(*c);
    }
}

Platform::TimedStep TeamQuizCanvasPresenter::ShowChosenButton(int progress) {
    // The leader chose just before this step, and the lines were built from the controller list
    // held then; a refresh already on its way may have been asked for before the choice.
    co_await Platform::Until(
        [this] { return !moderatorModel.IsRefreshingControllers() && !moderatorModel.sendedApi; });
    co_await Platform::Await(moderatorModel.GetControllers());
    const auto c = CurrentContents();
    if (!c || c->progress != progress) {
        co_return;
    }
    m_lines.Clear();
    m_messages.Walk(
        Utility::FixedPhrases::GetContentsMessages(moderatorModel, c->currentType, c->progress));
    if (IsSecondStage(c->status)) {
        m_lines.ActivateMessage();
    }
}

void TeamQuizCanvasPresenter::AfterResetContent() {
    if (const auto c = CurrentContents()) {
        m_adLib.AdLibQuiz(c->progress);
    }
}

void TeamQuizCanvasPresenter::InitContent() {
    m_lines.Clear();
    optionText1.SetText({});
    optionText2.SetText({});
    optionButton.Init();
    nextContentText.SetText({});
    nextButton.Init();
}

void TeamQuizCanvasPresenter::SetOptionContent(const Utility::ButtonInfo& info) {
    SetOptionTarget(info);
    optionText1.SetText(FromOptional(info.text1()));
    optionText2.SetText(FromOptional(info.text2()));
}

void TeamQuizCanvasPresenter::ActivateButton(const Server::DataType::Contents& c) {
    if (TeamQuizController::GetActivateOption(moderatorModel, c.progress)) {
        optionButton.Activate(ContentButton::kNormalImage);
    }
    nextButton.Activate(ContentButton::kImportantImage);
}

void TeamQuizCanvasPresenter::PressNext() {
    const auto c = CurrentContents();
    if (!c) {
        return;
    }
    if (c->status == ContentsStatus::WAIT_MODERATOR) {
        ResetCoroutine();
        previousContents.reset();
        NextButton();
    } else if (c->status == ContentsStatus::DONE && c->progress == kEndingProgress) {
        OpenQuitConfirmModal();
    }
}

void TeamQuizCanvasPresenter::EndContent() {
    const auto c = CurrentContents();
    if (c && c->progress == kEndingProgress && c->status == ContentsStatus::DONE) {
        QuitContents(0);
    } else {
        KillContents();
    }
}

} // namespace Jovanta::Presenter
