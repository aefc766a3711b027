#pragma once

#include <optional>

namespace Jovanta::Utility {

/// Decoding and encoding of the progress codes that pack a number and a step into one integer.
/// Each decoder answers only inside its own code range; each encoder is its decoder's inverse for
/// the numbers and steps of that range.
class ProgressCode {
public:
    /// A question code: the 1-based question number and the phase of that question.
    struct Question {
        int number = 0;
        int phase = 0;
        bool operator==(const Question&) const = default;
    };
    /// A team-building code: team number t (colour t − 1) and the step for that team.
    struct TeamBuilding {
        int teamNumber = 0;
        int step = 0;
        bool operator==(const TeamBuilding&) const = default;
    };

    /// Quiz and group quiz, 100 to 4999: number = code ÷ 100, phase = code mod 100.
    static std::optional<Question> QuizQuestion(int progress);
    /// Team quiz normal question, 1000 to 99999: number = code ÷ 1000, phase = code mod 1000.
    static std::optional<Question> TeamQuizQuestion(int progress);
    /// Team quiz repeated-hits question, 100000 to 198999: number = (code mod 100000) ÷ 1000.
    static std::optional<Question> RepeatedHitsQuestion(int progress);
    /// Team quiz question of either kind: normal (1000 to 99999) or repeated hits (100000 to
    /// 198999).
    static std::optional<Question> AnyTeamQuizQuestion(int progress);
    /// Team quiz team building, 100 to 699: team = code ÷ 100, step = code mod 100.
    static std::optional<TeamBuilding> TeamBuildingStep(int progress);

    /// The quiz code of question 1 to 49 at phase 0 to 99.
    static int QuizQuestionCode(Question question);
    /// The team quiz normal code of question 1 to 99 at phase 0 to 999.
    static int TeamQuizQuestionCode(Question question);
    /// The team quiz repeated-hits code of question 1 to 98 at phase 0 to 999.
    static int RepeatedHitsQuestionCode(Question question);
    /// The team-building code of team 1 to 6 at step 0 to 99.
    static int TeamBuildingCode(TeamBuilding team);
};

} // namespace Jovanta::Utility
