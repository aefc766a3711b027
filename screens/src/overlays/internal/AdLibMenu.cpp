/*
 * Offers one button per choice of the running question and sends the chosen one to the model as
 * the correct answer. Show rebuilds the buttons and puts the selection back on the first; a press
 * goes through SelectAdLibAnswer, which moves the selected line and stores the answer; Decide
 * sends what is stored. Choice positions are cast straight to the Button enum, so the two must
 * keep the same order.
 */
#include "AdLibMenu.h"

#include "jovanta/connection/QtText.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/platform/ui/UiTemplates.h"
#include "jovanta/scripts/ProgressCode.h"
#include "jovanta/util/JovantaUtility.h"
#include "jovanta/wire/EnumUtils.h"
#include "OptionMenuPaths.h"
#include "OptionTexts.h"
#include "RunningContent.h"

namespace Jovanta::Presenter::Internal {

using namespace OptionMenuPaths;
using Platform::UiElement;
using Server::Enum::ContentsType;
using Utility::JovantaUtility;

void AdLibMenu::Show() {
    const UiElement& root = m_context.root;
    root.Find(kOptionTitle).SetText(QStringLiteral("アドリブ問題・正解選択"));
    const auto question = RunningQuestion();
    const UiElement menu = root.Find(kAdLibButtons);
    // Show can run again on the same menu, so the elements of the previous display are destroyed
    // before the list is cleared. Decide relies on the list being empty exactly when the question
    // has no choices.
    for (UiElement& button : m_buttons) {
        button.Destroy();
    }
    m_buttons.clear();
    const int choiceCount = question ? static_cast<int>(question->choices.size()) : 0;
    for (int i = 0; i < choiceCount; ++i) {
        m_buttons.push_back(AddAnswerButton(
            menu, i, QString::fromStdString(question->choices[static_cast<std::size_t>(i)].text)));
    }
    // Agrees with AddAnswerButton, which shows the selected line at index 0: deciding without a
    // press sends the first choice.
    m_answer = Server::Enum::Button::A_BUTTON;
    root.Find(kAdLibText)
        .SetText(choiceCount > 0 ? AdLibInstruction(choiceCount) : AdLibQuestionMissing());
}

std::shared_ptr<const Server::DataType::Question> AdLibMenu::RunningQuestion() const {
    Model::ModeratorModel& model = m_context.model;
    const auto contents = model.GetContents();
    // Without contents the progress counts as 0. A code that yields no question number gives null,
    // which Show turns into no buttons and the missing-question text.
    const int progress = contents ? contents->progress : 0;
    if (m_context.content.Type() == ContentsType::TEAM_QUIZ) {
        const auto code = Utility::ProgressCode::AnyTeamQuizQuestion(progress);
        return code ? model.GetTeamQuizQuestion(code->number) : nullptr;
    }
    const auto code = Utility::ProgressCode::QuizQuestion(progress);
    return code ? model.GetQuestion(code->number) : nullptr;
}

UiElement AdLibMenu::AddAnswerButton(const UiElement& menu, int index, const QString& detail) {
    UiElement button = m_context.templates.Instantiate(kAdLibButton, menu);
    button.Find(kAdLibLetter).SetText(JovantaUtility::ButtonIndexToStr(index, true));
    // SelectAdLibAnswer passes this path and the enum's description to MoveSelectedLine, so both
    // must spell the letter alike.
    button.Find(kHiddenText).SetText(JovantaUtility::ButtonIndexToStr(index, false));
    const UiElement detailText = button.Find(kAdLibDetail);
    detailText.SetText(detail);
    detailText.SetActive(!detail.isEmpty());
    button.Find(kSelectedLine).SetActive(index == 0);
    button.Find(kAdLibButtonButton).OnPress(m_context.owner, [this, index] {
        SelectAdLibAnswer(static_cast<Server::Enum::Button>(index));
    });
    return button;
}

void AdLibMenu::SelectAdLibAnswer(Server::Enum::Button button) {
    const std::string_view letter = Server::Enum::EnumUtils::GetDescription(button);
    MoveSelectedLine(m_buttons, kHiddenText, ToQString(letter));
    m_answer = button;
}

void AdLibMenu::Decide() {
    // Without the question's choices there is no answer to send: an arbitrary letter would be
    // scored as the correct one.
    if (!m_buttons.empty()) {
        m_context.model.EditAnswer(m_answer);
    }
    m_adLibMarks.Clear(m_context.content.Type());
}

} // namespace Jovanta::Presenter::Internal
