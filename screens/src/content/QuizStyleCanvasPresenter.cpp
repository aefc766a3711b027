#include "jovanta/screens/content/QuizStyleCanvasPresenter.h"

#include "jovanta/scripts/FixedPhrases.h"
#include "jovanta/scripts/OptionModalInfo.h"

namespace Jovanta::Presenter {

using Server::Enum::ContentsStatus;
using Utility::Enum::OptionMenuType;

namespace {

QString FromOptional(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace

QuizStyleCanvasPresenter::QuizStyleCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                                   const Script& script)
    : ContentCanvasPresenter(manager, script.contentsType,
                             {RowFactory::Kind::AUTO_READING, RowFactory::Kind::MODERATOR_READING,
                              RowFactory::Kind::INSTRUCTION}),
      m_script(script), m_lines(Rows()),
      m_adLib(
          *script.adLibModalOpened,
          [this](int progress) { return m_script.IsAdlibQuiz(moderatorModel, progress); },
          [this](int progress) { return m_script.DoAdlibSelectInit(progress); },
          [this] {
              OpenCanvas(ScreenTransition::ViewTitle::OptionMenu,
                         Utility::OptionModalInfo{OptionMenuType::AD_LIB, {}});
          }) {
    OnLabel(kOptionLabel, [this] { OpenOptionTarget(); });
    OnLabel(kNextLabel, [this] { PressNext(); });
}

ScreenTransition::ElementTable
QuizStyleCanvasPresenter::QuizElements(ScreenTransition::ViewTitle canvas) {
    ScreenTransition::ElementTable table = FrameElements(canvas);
    auto& screen = table.templates.front();
    for (const QString& path :
         {kNextButton, kNextContentText, kOptionButton, kOptionText1, kOptionText2}) {
        screen.paths.push_back(path);
    }
    screen.buttonLabels.push_back(kNextLabel);
    screen.buttonLabels.push_back(kOptionLabel);
    return table;
}

void QuizStyleCanvasPresenter::StartContent() {
    const Platform::UiElement& root = Root();
    nextButton = ContentButton(root.Find(kNextButton));
    optionButton = ContentButton(root.Find(kOptionButton));
    nextContentText = root.Find(kNextContentText);
    optionText1 = root.Find(kOptionText1);
    optionText2 = root.Find(kOptionText2);
    m_adLib.Start();
}

void QuizStyleCanvasPresenter::ResetContent(bool firstResetContent) {
    const auto c = CurrentContents();
    if (!c) {
        return;
    }
    if (IsSecondStage(c->status)) {
        m_lines.ActivateMessage();
        ActivateButton(*c);
    }
    const Utility::ButtonInfo option = m_script.GetOptionButtonInfo(moderatorModel, c->progress);
    SetOptionTarget(option);
    optionText1.SetText(FromOptional(option.text1()));
    optionText2.SetText(FromOptional(option.text2()));
    if (!firstResetContent && (m_script.StopUpdateContents(c->progress) ||
                               IsSecondStage(c->status) || RepeatsPrevious(*c))) {
        checkContentsInfo = false;
        return;
    }
    InitContent();
    for (const auto& item :
         Utility::FixedPhrases::GetContentsMessages(moderatorModel, c->currentType, c->progress)) {
        if (const auto* line = std::get_if<Utility::ContentsMessage>(&item)) {
            m_lines.Show(*line);
        }
    }
    nextContentText.SetText(
        FromOptional(m_script.GetNextButtonInfo(moderatorModel, c->progress).text1()));
    m_adLib.OnRebuild(c->progress);
    previousContents = c;
    if (IsSecondStage(c->status)) {
        m_lines.ActivateMessage();
        ActivateButton(*c);
    }
}

void QuizStyleCanvasPresenter::AfterResetContent() {
    if (const auto c = CurrentContents()) {
        m_adLib.AdLibQuiz(c->progress);
    }
}

void QuizStyleCanvasPresenter::InitContent() {
    m_lines.Clear();
    optionText1.SetText({});
    optionText2.SetText({});
    optionButton.Init();
    nextContentText.SetText({});
    nextButton.Init();
}

void QuizStyleCanvasPresenter::ActivateButton(const Server::DataType::Contents& c) {
    if (m_script.GetActivateOption(moderatorModel, c.progress)) {
        optionButton.Activate(ContentButton::kNormalImage);
    }
    nextButton.Activate(ContentButton::kImportantImage);
}

void QuizStyleCanvasPresenter::PressNext() {
    if (!Guard().Accept(kNextGuardSeconds)) {
        return;
    }
    const auto c = CurrentContents();
    if (!c) {
        return;
    }
    if (c->status == ContentsStatus::WAIT_MODERATOR) {
        previousContents.reset();
        NextButton();
    } else if (c->status == ContentsStatus::DONE && c->progress == m_script.endingProgress) {
        OpenQuitConfirmModal();
    }
}

void QuizStyleCanvasPresenter::EndContent() {
    const auto c = CurrentContents();
    if (c && c->progress == m_script.endingProgress && c->status == ContentsStatus::DONE) {
        QuitContents(std::nullopt);
    } else {
        KillContents();
    }
}

} // namespace Jovanta::Presenter
