/*
 * Answers the menus' questions about the running content by choosing the part of the model that
 * fits its type. The type is stored here and updated by Refresh, while questions, prizes and
 * status are read from the model at each call. Refresh therefore has to run after the content
 * changes, or the methods that go by the type look in the former one's records.
 */
#include "RunningContent.h"

#include "jovanta/model/ModeratorModel.h"
#include "jovanta/wire/enum/ContentsStatus.h"

namespace Jovanta::Presenter::Internal {

using Server::Enum::ContentsStatus;
using Server::Enum::ContentsType;

void RunningContent::Refresh() {
    const auto contents = m_model.GetContents();
    m_type = contents ? contents->currentType : m_type;
}

bool RunningContent::IsQuizOrGroupQuiz() const {
    return m_type == ContentsType::QUIZ || m_type == ContentsType::GROUP_QUIZ;
}

// The group quiz has a counter of its own, although QuestionAt takes its questions from the same
// source as the quiz's. Types without a case here use the quiz's counter.
int RunningContent::CurrentQuestionNum() const {
    switch (m_type) {
    case ContentsType::TEAM_QUIZ:
        return m_model.GetCurrentTeamQuizNum();
    case ContentsType::GROUP_QUIZ:
        return m_model.GetCurrentGroupQuizNum();
    default:
        return m_model.GetCurrentQuizNum();
    }
}

std::shared_ptr<const Server::DataType::Question> RunningContent::QuestionAt(int number) const {
    return m_type == ContentsType::TEAM_QUIZ ? m_model.GetTeamQuizQuestion(number)
                                             : m_model.GetQuestion(number);
}

// Returns a copy. A missing quiz record gives an empty list, so callers can loop without a check.
std::vector<std::string> RunningContent::Rewards() const {
    if (m_type == ContentsType::TEAM_QUIZ) {
        const auto teamQuiz = m_model.GetTeamQuiz();
        return teamQuiz ? teamQuiz->rewards : std::vector<std::string>{};
    }
    const auto quiz = m_model.GetQuiz();
    return quiz ? quiz->rewards : std::vector<std::string>{};
}

// Reads the contents record itself, not m_type. Without a record it is false, which keeps the run
// buttons disabled.
bool RunningContent::IsWaitingModerator() const {
    const auto contents = m_model.GetContents();
    return contents && contents->status == ContentsStatus::WAIT_MODERATOR;
}

} // namespace Jovanta::Presenter::Internal
