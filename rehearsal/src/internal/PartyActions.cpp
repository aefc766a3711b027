// Party, guest, configuration, programme and store edits, and the controller call.
#include "internal/RequestRouter.h"
#include "jovanta/wire/WireRecords.h"

#include <algorithm>

namespace Jovanta::Rehearsal {
namespace {

using Act = Enum::ActionType;

// The text after this prefix is the number of the party to reset.
constexpr std::string_view kDebugResetPrefix = "initPartyDataForDebug:";

bool isPicturePath(const std::string& picture) {
    // The empty check must come first, since `front()` on an empty string is undefined.
    return !picture.empty() && picture.front() == '/';
}

/// A client sends back the guests it received, whose pictures its connection had replaced by
/// picture data: the host keeps its own paths for those.
void keepPicturePaths(const DataType::Party& before, DataType::Party& after) {
    for (auto& guest : after.guests) {
        // An empty picture stays empty, which is how a client removes one, and a path is taken as
        // sent. Only other text counts as picture data.
        if (guest.picture.empty() || isPicturePath(guest.picture)) {
            continue;
        }
        // Guests are matched by number rather than position, so a client may reorder or drop
        // guests. If guest 5 had "/a.png" and comes back with picture data, "/a.png" is restored.
        // A guest unknown to `before` gets an empty picture, so the data itself is not stored.
        const auto it =
            std::find_if(before.guests.begin(), before.guests.end(),
                         [&guest](const auto& g) { return g.guestId == guest.guestId; });
        guest.picture = it != before.guests.end() ? it->picture : std::string();
    }
}

/// Controllers follow the guests' controller numbers.
void relinkControllers(StoreState& state, const PartyData& data) {
    for (auto& controller : state.controllers) {
        if (controller.partyId != data.party.partyId) {
            continue;
        }
        // Cleared first, so that a controller whose number no guest carries any more does not stay
        // tied to its former guest. Controllers of other parties were skipped above and keep their
        // links.
        controller.guestId = 0;
        for (const auto& guest : data.party.guests) {
            // The loop runs to the end: if two guests carry the same controller number, the later
            // one in the list wins.
            if (guest.controllerId == controller.controllerId) {
                controller.guestId = guest.guestId;
            }
        }
    }
}

PartyData newParty(int partyId) {
    PartyData data;
    // Every part of the data carries the party number itself, because the parts are sent in
    // separate messages. A new part with a party number has to be added here as well.
    data.party.partyId = data.config.partyId = data.contents.partyId = partyId;
    data.ranking.partyId = data.teamRanking.partyId = data.groupRanking.partyId = partyId;
    data.groups.partyId = data.bingo.partyId = partyId;
    // NOT_CHANGE stands for "no content yet": `ContentPlans::forContent` has no plan for it.
    data.contents.currentType = Enum::ContentsType::NOT_CHANGE;
    data.contents.controllerCtrlType = Enum::ControllerCtrlType::BUTTON_INVALID;
    data.contents.questionAnswer = Enum::Button::NEUTRAL;
    return data;
}

} // namespace

// Handles one request against the store state and notes in `handled` which parts changed. Pointers
// from `partyOrNull` point into `m_state.parties`, so they must not be used after a party is added
// or erased. A refusal returns before `changes` is set.
Handled RequestRouter::partyAction(Act act, const std::string& text) {
    Handled handled;
    const auto noParty = [&handled](int partyId) {
        handled.outcome = Outcome::refused("no party " + std::to_string(partyId));
        return handled;
    };
    switch (act) {
    case Act::EDIT_PARTY: {
        const auto request = decodeRequest<DataType::EditPartyRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto party = request->party;
        auto* data = partyOrNull(party.partyId);
        if (!data) {
            // An unknown party is created instead of refused. With parties 3 and 7 present, a
            // request numbered 0 creates party 8, while one numbered 12 keeps 12.
            int highest = 0;
            for (const auto& existing : m_state.parties) {
                highest = std::max(highest, existing.party.partyId);
            }
            party.partyId = party.partyId > 0 ? party.partyId : highest + 1;
            m_state.parties.push_back(newParty(party.partyId));
            // Taken only after the insertion, which may move the whole vector.
            data = &m_state.parties.back();
        }
        // Has to run before the assignment below, while the old guests and their paths are still
        // there. For a newly created party there are no old guests, so pictures sent as data are
        // cleared.
        keepPicturePaths(data->party, party);
        data->party = std::move(party);
        relinkControllers(m_state, *data);
        handled.changes = kParties | kControllers;
        // Read from the stored party, as the local one has been moved from.
        handled.partyId = data->party.partyId;
        return handled;
    }
    case Act::EDIT_PARTY_CONFIG: {
        const auto request = decodeRequest<DataType::EditPartyConfigRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data) {
            return noParty(request->partyId);
        }
        data->config = request->partyConfig;
        // The configuration is replaced as a whole and may carry another party number, so the
        // number it was looked up by is written back.
        data->config.partyId = request->partyId;
        handled.changes = kConfigs;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::CONTROLLER_CALL: {
        const auto request = decodeRequest<DataType::CallControllerRequest>(text, handled);
        if (!request) {
            return handled;
        }
        if (request->storeCode != m_state.store.storeCode) {
            handled.outcome = Outcome::refused("the call names another store");
            return handled;
        }
        auto* controller = m_state.controller(request->controllerId);
        if (!controller) {
            handled.outcome =
                Outcome::refused("no controller " + std::to_string(request->controllerId));
            return handled;
        }
        // The call is only recorded on the controller. `calledController` names which one it was,
        // and no party number is set.
        controller->callStatus = Enum::CallStatus::REQUEST;
        handled.changes = kControllers;
        handled.calledController = controller->controllerId;
        return handled;
    }
    case Act::PARTY_OPERATION: {
        const auto request = decodeRequest<DataType::PartyOperationRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data) {
            return noParty(request->partyId);
        }
        using Operation = Enum::PartyOperation;
        using Status = Enum::PartyStatus;
        switch (request->operation) {
        case Operation::START:
            // Controllers can log in from here on: `LoginRules::decide` demands this status and
            // refuses them in REHEARSAL.
            data->party.status = Status::STARTED;
            break;
        case Operation::END:
            data->party.status = Status::END;
            // Ending a party also ends what the engine runs for it; the other operations change
            // the status alone.
            m_engine.end(request->partyId);
            break;
        case Operation::REHEARSAL_START:
            data->party.status = Status::REHEARSAL;
            break;
        case Operation::REHEARSAL_END:
            data->party.status = Status::BEFORE_START;
            break;
        default:
            // Returns from inside the switch, so the change flag below is not set for an unknown
            // operation.
            handled.outcome = Outcome::refused("unknown party operation");
            return handled;
        }
        handled.changes = kParties;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::EDIT_GUEST: {
        const auto request = decodeRequest<DataType::EditGuestRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data) {
            return noParty(request->partyId);
        }
        auto guest = request->guest;
        // A guest is replaced only if its number is positive and known; everything else is added
        // as a new guest.
        if (auto* existing = StoreState::guest(*data, guest.guestId);
            existing && guest.guestId > 0) {
            // The same rule as in `keepPicturePaths`: picture data is swapped for the stored path,
            // while an empty picture or a path is taken as sent.
            if (!isPicturePath(guest.picture) && !guest.picture.empty()) {
                guest.picture = existing->picture;
            }
            *existing = guest;
        } else {
            int highest = 0;
            for (const auto& g : data->party.guests) {
                highest = std::max(highest, g.guestId);
            }
            // A new guest gets the next free number whatever the request said: with guests 1 and
            // 4, one sent as 9 becomes 5. This differs from EDIT_PARTY, which keeps a positive
            // number.
            guest.guestId = highest + 1;
            data->party.guests.push_back(guest);
        }
        // Needed after both branches, since either can bring a new controller number.
        relinkControllers(m_state, *data);
        handled.changes = kParties | kGuestUpdate;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::EDIT_STORE_MASTER: {
        const auto request = decodeRequest<DataType::EditStoreMasterRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto store = request->store;
        // An empty password field leaves the password as it is.
        if (store.password.empty()) {
            // `Notifications::storeMaster` sends both passwords blank, so a client that edits the
            // record and sends it back would otherwise erase them.
            store.password = m_state.store.password;
        }
        if (store.controllerPassword.empty()) {
            store.controllerPassword = m_state.store.controllerPassword;
        }
        // The store code cannot be edited: logins and controller calls are compared with it.
        store.storeCode = m_state.store.storeCode;
        m_state.store = store;
        handled.changes = kStore;
        return handled;
    }
    case Act::DELETE_PARTY_INFO: {
        const auto request = decodeRequest<DataType::DeletePartyInfo>(text, handled);
        if (!request) {
            return handled;
        }
        if (!partyOrNull(request->partyId)) {
            return noParty(request->partyId);
        }
        // The engine stops while the party's data still exists; only then is the data erased.
        m_engine.stop(request->partyId);
        std::erase_if(m_state.parties, [&request](const PartyData& data) {
            return data.party.partyId == request->partyId;
        });
        // `partyId` is left unset, because the party is gone.
        handled.changes = kParties | kConfigs;
        return handled;
    }
    case Act::EDIT_PROGRAM: {
        const auto request = decodeRequest<DataType::EditProgramRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data) {
            return noParty(request->partyId);
        }
        auto& lines = data->config.program;
        auto it = std::find_if(lines.begin(), lines.end(), [&request](const auto& line) {
            return line.programId == request->programId;
        });
        // An unknown programme number adds a line instead of being refused. The search iterator is
        // no longer valid after `emplace_back`, so it is taken again from the new end.
        if (it == lines.end()) {
            lines.emplace_back();
            it = std::prev(lines.end());
            it->programId = request->programId;
        }
        it->upperText = request->upperText;
        it->lowerText = request->lowerText;
        handled.changes = kConfigs;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::BLANK: {
        const auto request = decodeRequest<DataType::ValueRequest>(text, handled);
        if (!request) {
            return handled;
        }
        if (!request->value.starts_with(kDebugResetPrefix)) {
            handled.outcome = Outcome::refused("unknown value request");
            return handled;
        }
        // "initPartyDataForDebug:12" skips the 22 characters of the prefix and gives 12. Text
        // without leading digits gives 0.
        const int partyId = std::atoi(request->value.c_str() + kDebugResetPrefix.size());
        auto* data = partyOrNull(partyId);
        if (!data) {
            return noParty(partyId);
        }
        m_engine.stop(partyId);
        // Starts from an empty party and copies back the party, configuration and groups, so
        // contents, rankings and bingo return to their initial values. The copies must be made
        // before `*data` is overwritten.
        auto fresh = newParty(partyId);
        fresh.party = data->party;
        fresh.config = data->config;
        fresh.groups = data->groups;
        *data = std::move(fresh);
        // Names just the parts that were reset; the three kept parts have not changed.
        handled.changes = kContents | kRanking | kTeamRanking | kGroupRanking | kBingo;
        handled.partyId = partyId;
        return handled;
    }
    default:
        handled.outcome = Outcome::refused("not a party request");
        return handled;
    }
}

} // namespace Jovanta::Rehearsal
