#pragma once

#include "internal/StoreState.h"
#include "jovanta/model/ModelFacts.h"

namespace Jovanta::Rehearsal {

/// The moderator's scripts read over the server's own data: one party's records as the facts
/// the moderator's application would hold, made afresh for each reading.
class ScriptReader {
public:
    /// Whether the screen goes on by itself after playing the party's current step (StepRule).
    static bool goesOnByItself(const StoreState& state, const PartyData& data);
    /// Count show: the next button is usable while the screen still plays the step.
    static bool nextUsableWhilePlaying(const StoreState& state, const PartyData& data);
    /// Count show: the celebration and disappointment buttons are usable at the step.
    static bool soundsUsable(const StoreState& state, const PartyData& data);

private:
    /// The party's records, as its current party, with the contents at `status`.
    static Model::ModelFacts read(const StoreState& state, const PartyData& data,
                                  Enum::ContentsStatus status);
};

} // namespace Jovanta::Rehearsal
