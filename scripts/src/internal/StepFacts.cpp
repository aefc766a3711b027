/*
 * Reduces the model's facts to a progress code and a playing flag that stays true without any
 * contents.
 */
#include "internal/StepFacts.h"

#include "jovanta/model/ModelFacts.h"

namespace Jovanta::Utility::internal {

StepFacts StepFacts::Of(const Model::ModelFacts& facts, int progress) {
    const auto contents = facts.GetContents();
    return {progress,
            !contents || contents->status != Jovanta::Server::Enum::ContentsStatus::WAIT_MODERATOR};
}

} // namespace Jovanta::Utility::internal
