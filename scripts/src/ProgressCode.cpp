#include "jovanta/scripts/ProgressCode.h"

namespace Jovanta::Utility {

std::optional<ProgressCode::Question> ProgressCode::QuizQuestion(int progress) {
    if (progress < 100 || progress > 4999) {
        return std::nullopt;
    }
    return Question{progress / 100, progress % 100};
}

std::optional<ProgressCode::Question> ProgressCode::TeamQuizQuestion(int progress) {
    if (progress < 1000 || progress > 99999) {
        return std::nullopt;
    }
    return Question{progress / 1000, progress % 1000};
}

std::optional<ProgressCode::Question> ProgressCode::RepeatedHitsQuestion(int progress) {
    if (progress < 100000 || progress > 198999) {
        return std::nullopt;
    }
    return Question{(progress % 100000) / 1000, progress % 1000};
}

std::optional<ProgressCode::Question> ProgressCode::AnyTeamQuizQuestion(int progress) {
    if (auto question = TeamQuizQuestion(progress)) {
        return question;
    }
    return RepeatedHitsQuestion(progress);
}

std::optional<ProgressCode::TeamBuilding> ProgressCode::TeamBuildingStep(int progress) {
    if (progress < 100 || progress > 699) {
        return std::nullopt;
    }
    return TeamBuilding{progress / 100, progress % 100};
}

} // namespace Jovanta::Utility
