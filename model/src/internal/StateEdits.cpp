/*
 * Turns incoming server data into changes of a ModelState value the caller is building. Lists and
 * records are wrapped in new shared objects and the state's pointers swapped, so a copy of the
 * state taken earlier keeps its old data. LoadRecords routes records through the other edits,
 * which keeps derived fields such as partyId in step.
 */
#include "internal/StateEdits.h"

namespace Jovanta::Model::internal {

using namespace Server::DataType;

void SetParties(ModelState& state, Ref<std::vector<Party>> parties) {
    const auto started = std::find_if(parties->begin(), parties->end(), [](const Party& p) {
        return p.status == Server::Enum::PartyStatus::STARTED;
    });
    // Must come before the move below, which empties `parties` and would leave `parties->end()`
    // dereferencing null.
    state.partyId = started == parties->end() ? 0 : started->partyId;
    state.parties = std::move(parties);
}

void MergeGroupQuizzes(ModelState& state, const std::vector<GroupQuiz>& entries) {
    // Entries are not matched against each other here: two for party 7 both stay, whereas the loop
    // below would let the second replace the first.
    if (state.groupQuizList.empty()) {
        for (const GroupQuiz& entry : entries) {
            state.groupQuizList.push_back(std::make_shared<const GroupQuiz>(entry));
        }
        return;
    }
    for (const GroupQuiz& entry : entries) {
        auto replacement = std::make_shared<const GroupQuiz>(entry);
        bool matched = false;
        for (auto& existing : state.groupQuizList) {
            if (existing->partyId == entry.partyId) {
                // Copied, not moved, and without a break: with two entries for party 7 held, both
                // end up sharing the one replacement.
                existing = replacement;
                matched = true;
            }
        }
        if (!matched) {
            state.groupQuizList.push_back(std::move(replacement));
        }
    }
}

void SetControllers(ModelState& state, std::vector<Controller> controllers) {
    state.controllers = std::make_shared<const std::vector<Controller>>(std::move(controllers));
    // Set for an empty list too, which then means the server has no controllers.
    state.controllersFetched = true;
}

void LoadRecords(ModelState& state, ModelRecords records) {
    if (records.party) {
        auto parties = std::make_shared<std::vector<Party>>();
        parties->push_back(std::move(*records.party));
        SetParties(state, std::move(parties));
    }
    if (records.config) {
        auto configs = std::make_shared<std::vector<PartyConfig>>();
        configs->push_back(std::move(*records.config));
        state.partyConfigs = std::move(configs);
    }
    if (records.contents) {
        state.contents = std::make_shared<const Contents>(std::move(*records.contents));
    }
    if (records.ranking) {
        ReplaceOrAppend(state.quizRankingAllList, std::move(*records.ranking));
    }
    if (records.teamRanking) {
        ReplaceOrAppend(state.quizRankingTeamList, std::move(*records.teamRanking));
    }
    if (records.groupRanking) {
        ReplaceOrAppend(state.quizRankingGroupList, std::move(*records.groupRanking));
    }
    if (records.groups) {
        MergeGroupQuizzes(state, {std::move(*records.groups)});
    }
    if (records.controllers) {
        SetControllers(state, std::move(*records.controllers));
    }
}

} // namespace Jovanta::Model::internal
