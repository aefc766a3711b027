/*
 * Holds what the quiz screens share: captions, the next and option buttons, the message lines and
 * the ad-lib part. StartContent looks the elements up once and the other methods write through
 * those handles, so it has to run before them. InitContent empties the screen for a new step,
 * after which captions are filled from button records and ActivateButton makes the buttons usable.
 */
#include "jovanta/screens/content/QuizTypeCanvasPresenter.h"

#include "jovanta/scripts/OptionModalInfo.h"

namespace Jovanta::Presenter {

namespace {

QString FromOptional(const std::optional<std::string>& text) {
    // A missing text becomes an empty string, which blanks the label instead of leaving the
    // caption of the step before.
    return text ? QString::fromStdString(*text) : QString();
}

} // namespace

// The row kinds given to the base leave out EXPLANATION and SPACE. Rows() can be used for m_lines
// because the base is already complete at that point.
QuizTypeCanvasPresenter::QuizTypeCanvasPresenter(ScreenTransition::GameViewManager& manager,
                                                 Server::Enum::ContentsType contentsType,
                                                 AdLibMarks& adLibMarks,
                                                 std::function<bool(int)> isAdlibQuiz,
                                                 std::function<bool(int)> doAdlibSelectInit)
    : ContentCanvasPresenter(manager, contentsType,
                             {RowFactory::Kind::AUTO_READING, RowFactory::Kind::MODERATOR_READING,
                              RowFactory::Kind::INSTRUCTION}),
      m_lines(Rows()),
      m_adLib(adLibMarks, contentsType, std::move(isAdlibQuiz), std::move(doAdlibSelectInit),
              [this] {
                  OpenCanvas(ScreenTransition::ViewTitle::OptionMenu,
                             Utility::OptionModalInfo{Utility::Enum::OptionMenuType::AD_LIB, {}});
              }) {}

ScreenTransition::ElementTable
QuizTypeCanvasPresenter::QuizElements(ScreenTransition::ViewTitle canvas) {
    ScreenTransition::ElementTable table = FrameElements(canvas);
    // The first template is taken to be the canvas itself, so FrameElements must return at least
    // one: front() on an empty list is undefined.
    auto& screen = table.templates.front();
    for (const QString& path :
         {kNextButton, kNextContentText, kOptionButton, kOptionText1, kOptionText2}) {
        screen.paths.push_back(path);
    }
    screen.buttonLabels.push_back(kNextLabel);
    screen.buttonLabels.push_back(kOptionLabel);
    return table;
}

void QuizTypeCanvasPresenter::StartContent() {
    const Platform::UiElement& root = Root();
    nextButton = ContentButton(root.Find(kNextButton));
    optionButton = ContentButton(root.Find(kOptionButton));
    nextContentText = root.Find(kNextContentText);
    optionText1 = root.Find(kOptionText1);
    optionText2 = root.Find(kOptionText2);
    m_adLib.Start();
}

void QuizTypeCanvasPresenter::AfterResetContent() {
    // Without a current record there is no progress to ask about, and the ad-lib part is left as
    // it is.
    if (const auto c = CurrentContents()) {
        m_adLib.AdLibQuiz(c->progress);
    }
}

void QuizTypeCanvasPresenter::InitContent() {
    m_lines.Clear();
    optionText1.SetText({});
    optionText2.SetText({});
    optionButton.Init();
    nextContentText.SetText({});
    nextButton.Init();
}

void QuizTypeCanvasPresenter::SetOptionContent(const Utility::ButtonInfo& info) {
    SetOptionTarget(info);
    optionText1.SetText(FromOptional(info.text1()));
    optionText2.SetText(FromOptional(info.text2()));
}

void QuizTypeCanvasPresenter::SetNextCaption(const Utility::ButtonInfo& info) {
    nextContentText.SetText(FromOptional(info.text1()));
}

void QuizTypeCanvasPresenter::ActivateButton(bool option) {
    // An option record without a menu leaves the button unusable: it would open an empty menu.
    if (option && optionMenu != Utility::Enum::OptionMenuType::NONE) {
        optionButton.Activate(ContentButton::kNormalImage);
    }
    // The next button is activated whatever the option says. With option true and the menu NONE,
    // for example, it is the only one activated, so the step can still be left.
    nextButton.Activate(ContentButton::kImportantImage);
}

} // namespace Jovanta::Presenter
