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
    Model::ModeratorModel& model = m_context.model;
    root.Find(kOptionTitle).SetText(QStringLiteral("アドリブ問題・正解選択"));
    const auto contents = model.GetContents();
    const int progress = contents ? contents->progress : 0;
    std::shared_ptr<const Server::DataType::Question> question;
    if (m_context.content.Type() == ContentsType::TEAM_QUIZ) {
        if (const auto code = Utility::ProgressCode::AnyTeamQuizQuestion(progress)) {
            question = model.GetTeamQuizQuestion(code->number);
        }
    } else if (const auto code = Utility::ProgressCode::QuizQuestion(progress)) {
        question = model.GetQuestion(code->number);
    }
    const UiElement menu = root.Find(kAdLibButtons);
    for (UiElement& button : m_buttons) {
        button.Destroy();
    }
    m_buttons.clear();
    const int choiceCount = question ? static_cast<int>(question->choices.size()) : 0;
    for (int i = 0; i < choiceCount; ++i) {
        UiElement button = m_context.templates.Instantiate(kAdLibButton, menu);
        button.Find(kAdLibLetter).SetText(JovantaUtility::ButtonIndexToStr(i, true));
        button.Find(kHiddenText).SetText(JovantaUtility::ButtonIndexToStr(i, false));
        const QString detail =
            QString::fromStdString(question->choices[static_cast<std::size_t>(i)].text);
        const UiElement detailText = button.Find(kAdLibDetail);
        detailText.SetText(detail);
        detailText.SetActive(!detail.isEmpty());
        button.Find(kSelectedLine).SetActive(i == 0);
        button.Find(kAdLibButtonButton).OnPress(m_context.owner, [this, i] {
            SelectAdLibAnswer(static_cast<Server::Enum::Button>(i));
        });
        m_buttons.push_back(button);
    }
    m_answer = Server::Enum::Button::A_BUTTON;
    root.Find(kAdLibText)
        .SetText(choiceCount > 0 ? AdLibInstruction(choiceCount) : AdLibQuestionMissing());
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
