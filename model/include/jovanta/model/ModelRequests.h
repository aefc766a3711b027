#pragma once

#include "jovanta/wire/enum/TeamColor.h"

#include <vector>

namespace Jovanta::Model {

/// One guest moved to a team in the model's copy of the current party.
struct TeamChange {
    int guestId = 0;
    Server::Enum::TeamColor team = Server::Enum::TeamColor::NO_SETTING;

    bool operator==(const TeamChange&) const = default;
};

/// What a reader of `ModelFacts` (a content script) wants done to the live model it read from.
/// The reader changes nothing itself; whoever holds the model carries these out at once with
/// `ModeratorModel::Carry`, in the order of the fields. Facts made from records have no model,
/// and their readers drop the requests.
struct ModelRequests {
    /// Start one controller-list refresh, as the model's refreshing queries do: none starts while
    /// `sendedApi` is set or another refresh is on its way.
    bool refreshControllers = false;
    /// Team changes of the current party's guests, in order (`ChangeGuestTeam`).
    std::vector<TeamChange> teamChanges;
    /// Send the current party as the model then holds it (`EditParty`).
    bool editParty = false;
    /// Leave `sendedApi` clear: the team quiz's reading holds it while it reads team data and
    /// always gives it back.
    bool clearSendedApi = false;

    bool operator==(const ModelRequests&) const = default;
};

} // namespace Jovanta::Model
