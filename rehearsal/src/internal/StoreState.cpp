/*
 * Looks up and derives views of the store's parties, guests and controllers. The finders walk the
 * vectors and return a pointer to the first match, or null. Those pointers reach into the vectors
 * themselves, so writes through them change the store, and adding or removing elements can leave
 * them dangling. The controller list is derived from the guests, so createControllers() has to run
 * after the parties are filled.
 */
#include "internal/StoreState.h"

#include <algorithm>

namespace Jovanta::Rehearsal {

PartyData* StoreState::party(int partyId) {
    for (auto& data : parties) {
        if (data.party.partyId == partyId) {
            return &data;
        }
    }
    return nullptr;
}

PartyData* StoreState::startedParty() {
    for (auto& data : parties) {
        if (data.party.status == Enum::PartyStatus::STARTED) {
            return &data;
        }
    }
    return nullptr;
}

DataType::Guest* StoreState::guest(PartyData& data, int guestId) {
    for (auto& guest : data.party.guests) {
        if (guest.guestId == guestId) {
            return &guest;
        }
    }
    return nullptr;
}

DataType::Controller* StoreState::controller(int controllerId) {
    for (auto& controller : controllers) {
        if (controller.controllerId == controllerId) {
            return &controller;
        }
    }
    return nullptr;
}

DataType::Controller* StoreState::controllerOfGuest(int partyId, int guestId) {
    for (auto& controller : controllers) {
        if (controller.partyId == partyId && controller.guestId == guestId) {
            return &controller;
        }
    }
    return nullptr;
}

// Rebuilds the list from nothing, so pointers from controller() or controllerOfGuest() taken
// before this call must not be used after it.
void StoreState::createControllers() {
    controllers.clear();
    for (const auto& data : parties) {
        for (const auto& guest : data.party.guests) {
            // The first guest holding an id gets the controller, in party order and then guest
            // order. Ids 3, 0, 3, 1 give two controllers: 3 for the first guest and 1 for the
            // last.
            if (guest.controllerId <= 0 || controller(guest.controllerId)) {
                continue;
            }
            // From here to the end of the loop body this local hides the member function
            // controller(), so the duplicate check has to stand above it.
            DataType::Controller controller;
            controller.controllerId = guest.controllerId;
            controller.deviceUniqueId = "rehearsal-phone-" + std::to_string(guest.controllerId);
            controller.conn = Enum::ConnectionStatus::CONNECTED;
            controller.button = Enum::Button::NEUTRAL;
            controller.partyId = data.party.partyId;
            controller.guestId = guest.guestId;
            controller.callStatus = Enum::CallStatus::NONE;
            controller.version = "rehearsal";
            controllers.push_back(controller);
        }
    }
    // Sorting waits until the loop is done; it moves elements, and the lookup above does not
    // depend on order.
    std::sort(controllers.begin(), controllers.end(),
              [](const auto& a, const auto& b) { return a.controllerId < b.controllerId; });
}

std::vector<DataType::Party> StoreState::partyList() const {
    std::vector<DataType::Party> list;
    for (const auto& data : parties) {
        list.push_back(data.party);
    }
    return list;
}

std::vector<DataType::PartyConfig> StoreState::configList() const {
    std::vector<DataType::PartyConfig> list;
    for (const auto& data : parties) {
        list.push_back(data.config);
    }
    return list;
}

std::vector<DataType::GroupQuiz> StoreState::groupList() const {
    std::vector<DataType::GroupQuiz> list;
    for (const auto& data : parties) {
        list.push_back(data.groups);
    }
    return list;
}

// Ids keep the order of the guest list and are not sorted.
std::vector<int> StoreState::playingGuests(const PartyData& data) {
    std::vector<int> ids;
    for (const auto& guest : data.party.guests) {
        if (guest.controllerId > 0) {
            ids.push_back(guest.guestId);
        }
    }
    return ids;
}

std::vector<int> StoreState::teamColours(const PartyData& data) {
    constexpr int kLastColour = 5;
    std::vector<int> colours;
    for (const auto& guest : data.party.guests) {
        const int colour = static_cast<int>(guest.team);
        // Several leaders of one colour count once, and colours outside 0 to 5 are dropped, so the
        // result has at most six entries. Leaders with colours 4, 1, 4 give 1, 4, which makes
        // colour 4 the second team.
        if (guest.teamLeader == 1 && guest.controllerId > 0 && colour >= 0 &&
            colour <= kLastColour &&
            std::find(colours.begin(), colours.end(), colour) == colours.end()) {
            colours.push_back(colour);
        }
    }
    std::sort(colours.begin(), colours.end());
    return colours;
}

} // namespace Jovanta::Rehearsal
