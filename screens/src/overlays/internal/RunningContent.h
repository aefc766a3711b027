#pragma once

#include "jovanta/wire/data/Question.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <memory>
#include <string>
#include <vector>

namespace Jovanta::Model {
class ModeratorModel;
}

namespace Jovanta::Presenter::Internal {

/// The content running below the option menu, as its menus read it from the model: its type,
/// its questions and its prizes.
class RunningContent {
public:
    explicit RunningContent(Model::ModeratorModel& model) : m_model(model) {}

    /// Reads the type again; while the model has no contents record the last one stays.
    void Refresh();
    [[nodiscard]] Server::Enum::ContentsType Type() const { return m_type; }
    [[nodiscard]] bool IsQuizOrGroupQuiz() const;

    /// The number of the last question of the running content that has results; 0 when none.
    [[nodiscard]] int CurrentQuestionNum() const;
    /// Question `number` (1-based) of the running content's list: the team quiz's for the team
    /// quiz, the quiz's otherwise.
    [[nodiscard]] std::shared_ptr<const Server::DataType::Question> QuestionAt(int number) const;
    /// The question after the current one.
    [[nodiscard]] std::shared_ptr<const Server::DataType::Question> NextQuestion() const {
        return QuestionAt(CurrentQuestionNum() + 1);
    }
    /// The prizes of the running content, each a picture in Base64 text.
    [[nodiscard]] std::vector<std::string> Rewards() const;
    /// The server waits for the moderator to go on.
    [[nodiscard]] bool IsWaitingModerator() const;

private:
    Model::ModeratorModel& m_model;
    Server::Enum::ContentsType m_type = Server::Enum::ContentsType::QUIZ;
};

} // namespace Jovanta::Presenter::Internal
