#pragma once

#include "internal/ModelState.h"
#include "jovanta/model/ModelRecords.h"

#include <algorithm>
#include <vector>

// The edits of the server data that both the notification handlers and the records loader make,
// written once so that a model fed by a server and facts made from records hold the same.
namespace Jovanta::Model::internal {

/// Replaces the list's entry for the record's party in place, or appends the record.
template <class T> void ReplaceOrAppend(std::vector<Ref<T>>& list, T record) {
    const int partyId = record.partyId;
    auto replacement = std::make_shared<const T>(std::move(record));
    const auto it = std::find_if(list.begin(), list.end(), [partyId](const Ref<T>& entry) {
        return entry->partyId == partyId;
    });
    if (it == list.end()) {
        list.push_back(std::move(replacement));
    } else {
        *it = std::move(replacement);
    }
}

/// A new party list: the current party becomes its first started party (0 when none).
void SetParties(ModelState& state, Ref<std::vector<Server::DataType::Party>> parties);
/// The group quizzes of a notification: all appended to an empty list, else each replacing every
/// entry of its party or appended when none matched.
void MergeGroupQuizzes(ModelState& state, const std::vector<Server::DataType::GroupQuiz>& entries);
/// A successful controller refresh.
void SetControllers(ModelState& state, std::vector<Server::DataType::Controller> controllers);

/// Every record present, as its notification would leave the state.
void LoadRecords(ModelState& state, ModelRecords records);

} // namespace Jovanta::Model::internal
