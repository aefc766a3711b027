/*
 * Reads the contents' status once into a plain value, so row conditions tested later need no
 * model.
 */
#include "internal/StepFacts.h"

#include "jovanta/model/ModeratorModel.h"

namespace Jovanta::Utility::internal {

StepFacts StepFacts::Of(const Model::ModeratorModel& model, int progress) {
    const auto contents = model.GetContents();
    return {progress,
            !contents || contents->status != Jovanta::Server::Enum::ContentsStatus::WAIT_MODERATOR};
}

} // namespace Jovanta::Utility::internal
