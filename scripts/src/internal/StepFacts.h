#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Jovanta::Model {
class ModelFacts;
}

namespace Jovanta::Utility::internal {

/// What the scripts without questions read: the code and whether the screen is still playing it.
struct StepFacts {
    int progress = 0;
    /// The contents' status is not `WAIT_MODERATOR` (also while no contents state has arrived).
    bool playing = true;

    static StepFacts Of(const Model::ModelFacts& facts, int progress);
    /// For the scripts that read nothing but the code.
    static StepFacts OfCode(int progress) { return {progress, true}; }

    /// Their lines have no fields.
    [[nodiscard]] std::optional<std::string> Field(std::string_view /*name*/, int /*arg*/) const {
        return std::nullopt;
    }
};

inline bool Playing(const StepFacts& facts) {
    return facts.playing;
}

} // namespace Jovanta::Utility::internal
