/*
 * Fills and switches the four option buttons and the first menu's explanation each time a step is
 * shown. Show gathers the facts afresh, lets LayoutButtonMenu turn them and the named layout into
 * one face per button, and writes the result to the overlay's elements. A later change in the
 * model appears once Show runs again.
 */
#include "OptionButtonMenu.h"

#include "ButtonMenuLayout.h"
#include "jovanta/model/ModeratorModel.h"
#include "OptionMenuPaths.h"
#include "RunningContent.h"

namespace Jovanta::Presenter::Internal {

using namespace OptionMenuPaths;
using Platform::UiElement;
using Server::Enum::ContentsType;

void OptionButtonMenu::Show(Utility::Enum::ShowOptionButtonType layout) const {
    const ButtonMenuLayout menu = LayoutButtonMenu(layout, Facts());
    const UiElement& root = m_context.root;
    const auto paths = OptionButtonPaths();
    // The index ties a face to its path: buttons[2] goes to Menu2/OptionButton1, so both arrays
    // must keep the order B1 to B4.
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const UiElement button = root.Find(paths[i]);
        const OptionButtonFace& face = menu.buttons[i];
        button.Find(kOptionButtonTitle).SetText(face.title);
        const UiElement text = button.Find(kOptionButtonText);
        text.SetText(face.text);
        text.SetActive(face.textShown);
        button.SetActive(face.shown);
    }
    root.Find(kMenu2).SetActive(menu.menu2Shown);
    const UiElement explanation = root.Find(kMenu1Explanation);
    explanation.SetActive(menu.explanationShown);
    // Without a text in the layout, the element keeps the one it had.
    if (menu.explanation) {
        explanation.SetText(*menu.explanation);
    }
}

ButtonMenuFacts OptionButtonMenu::Facts() const {
    const RunningContent& content = m_context.content;
    Model::ModeratorModel& model = m_context.model;
    ButtonMenuFacts facts;
    facts.contents = content.Type();
    const int current = content.CurrentQuestionNum();
    const auto currentQuestion = content.QuestionAt(current);
    const auto next = content.QuestionAt(current + 1);
    // A question marked as last ends the content: if question 5 is the current one and is marked,
    // nextExists is false even when the list holds a question 6.
    facts.nextExists = next && !(currentQuestion && currentQuestion->lastQuestion);
    facts.nextIsLast = next && next->lastQuestion;
    const auto questions = model.GetQuestions();
    facts.questionCount = questions ? static_cast<int>(questions->size()) : 0;
    // The group quiz has its own ranking; other types are judged by the quiz's.
    facts.hasRankingDisplay = content.Type() == ContentsType::GROUP_QUIZ
                                  ? !model.GetGroupQuizRankingAllDisplay().empty()
                                  : !model.GetQuizRankingAllDisplay().empty();
    facts.rewardCount = static_cast<int>(content.Rewards().size());
    return facts;
}

} // namespace Jovanta::Presenter::Internal
