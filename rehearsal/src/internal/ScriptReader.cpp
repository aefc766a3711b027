/*
 * Copies the store's records into a set of model facts and puts one question to the scripts, so an
 * answer reflects the data at the moment of the call. Whether a step goes on by itself is asked of
 * StepRule with a status set for that question, while the two count show questions use the status
 * the contents really have.
 */
#include "internal/ScriptReader.h"

#include "internal/StepRule.h"
#include "jovanta/scripts/CountShowController.h"

namespace Jovanta::Rehearsal {

Model::ModelFacts ScriptReader::read(const StoreState& state, const PartyData& data,
                                     Enum::ContentsStatus status) {
    // The party is the moderator's current one, its step as the moderator sees it.
    Model::ModelRecords records;
    records.party = data.party;
    records.party->status = Enum::PartyStatus::STARTED;
    records.config = data.config;
    records.contents = data.contents;
    // Set after the copy above, which would otherwise bring back the stored status; the party's
    // own record is const and keeps its value.
    records.contents->status = status;
    records.ranking = data.ranking;
    records.teamRanking = data.teamRanking;
    records.groupRanking = data.groupRanking;
    records.groups = data.groups;
    records.controllers = state.controllers;
    return Model::ModelFacts::FromRecords(std::move(records));
}

bool ScriptReader::goesOnByItself(const StoreState& state, const PartyData& data) {
    return StepRule::goesOnByItself(read(state, data, Enum::ContentsStatus::WAIT_MODERATOR),
                                    data.contents.currentType, data.contents.progress);
}

bool ScriptReader::nextUsableWhilePlaying(const StoreState& state, const PartyData& data) {
    if (data.contents.currentType != Enum::ContentsType::COUNT_SHOW) {
        return false;
    }
    // The script may give no answer for a step, and that counts as not usable.
    return View::CountShowController::DoForceActivateButton(read(state, data, data.contents.status),
                                                            data.contents.progress,
                                                            Utility::Enum::ButtonType::NEXT)
        .value_or(false);
}

bool ScriptReader::soundsUsable(const StoreState& state, const PartyData& data) {
    if (data.contents.currentType != Enum::ContentsType::COUNT_SHOW) {
        return false;
    }
    return View::CountShowController::GetActivateEffect(read(state, data, data.contents.status),
                                                        data.contents.progress);
}

} // namespace Jovanta::Rehearsal
