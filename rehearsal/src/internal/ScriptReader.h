#pragma once

#include "internal/StoreState.h"

#include <memory>

namespace Jovanta::Model {
class ModeratorModel;
}

namespace Jovanta::Rehearsal {

/// The moderator's scripts read over the server's own data: a moderator model of its own that
/// never connects, given one party's records before each reading.
class ScriptReader {
public:
    ScriptReader();
    ~ScriptReader();
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    /// Whether the screen goes on by itself after playing the party's current step (StepRule).
    bool goesOnByItself(const StoreState& state, const PartyData& data);
    /// Count show: the next button is usable while the screen still plays the step.
    bool nextUsableWhilePlaying(const StoreState& state, const PartyData& data);
    /// Count show: the celebration and disappointment buttons are usable at the step.
    bool soundsUsable(const StoreState& state, const PartyData& data);

private:
    /// The model holding the party's records with the contents at `status`.
    Model::ModeratorModel& read(const StoreState& state, const PartyData& data,
                                Enum::ContentsStatus status);

    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace Jovanta::Rehearsal
