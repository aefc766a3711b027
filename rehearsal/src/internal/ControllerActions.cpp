// Requests of the guests' controllers and of the reception: buttons, calls, registration, groups.
#include "internal/RequestRouter.h"
#include "jovanta/wire/WireRecords.h"

#include <algorithm>
#include <QDateTime>

namespace Jovanta::Rehearsal {
namespace {

using Act = Enum::ActionType;

// Checked in JOIN_GROUP before the guest is added: a group of three takes a fourth member, a group
// of four refuses.
constexpr std::size_t kMaxGroupMembers = 4;

// The pointer leads into the vector of groups, so adding or erasing a group makes it invalid. Null
// means that the party has no group with this id.
DataType::Group* groupOf(PartyData& data, const std::string& groupId) {
    for (auto& group : data.groups.groups) {
        if (group.groupId == groupId) {
            return &group;
        }
    }
    return nullptr;
}

// Takes the guest out of every group of the party, then drops the groups left empty, then clears
// the guest's own group fields. The members must go first, or a group that loses its last guest
// would not be seen as empty. Because groups can be erased here, any pointer from groupOf() is
// stale after this call.
void removeMember(PartyData& data, int guestId) {
    for (auto& group : data.groups.groups) {
        std::erase(group.guests, guestId);
    }
    std::erase_if(data.groups.groups,
                  [](const DataType::Group& group) { return group.guests.empty(); });
    if (auto* guest = StoreState::guest(data, guestId)) {
        guest->groupId.clear();
        guest->groupLeader = 0;
    }
}

} // namespace

// Each case follows the same path: decode the request, find the records it names, alter them, then
// set in `handled` which kinds of data changed and, for party data, which party. When decoding
// fails, `handled` goes back as decodeRequest() left it. The `refuse` helper captures `handled` by
// reference, stores the reason in it and returns a copy.
Handled RequestRouter::controllerAction(Act act, const std::string& text) {
    Handled handled;
    const auto refuse = [&handled](std::string why) {
        handled.outcome = Outcome::refused(std::move(why));
        return handled;
    };
    switch (act) {
    case Act::CONTROLLER_BUTTON: {
        const auto request = decodeRequest<DataType::ControllerButtonRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* controller = m_state.controller(request->controllerId);
        // A wrong store code gets the same refusal as an unknown controller id.
        if (!controller || request->storeCode != m_state.store.storeCode) {
            return refuse("no controller " + std::to_string(request->controllerId));
        }
        controller->button = request->button;
        // The two times use different units: userLastUpdateTime is in seconds since the epoch,
        // lastUpdateTime in milliseconds.
        controller->userLastUpdateTime = QDateTime::currentSecsSinceEpoch();
        controller->lastUpdateTime = QDateTime::currentMSecsSinceEpoch();
        handled.changes = kControllers;
        return handled;
    }
    case Act::CONTROLLER_ANSWER: {
        const auto request = decodeRequest<DataType::SendCallAnswerRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* controller = m_state.controller(request->controllerId);
        if (!controller || request->storeCode != m_state.store.storeCode) {
            return refuse("no controller " + std::to_string(request->controllerId));
        }
        controller->callStatus = Enum::CallStatus::ANSWERED;
        handled.changes = kControllers;
        return handled;
    }
    case Act::REGIST_GUEST: {
        const auto request = decodeRequest<DataType::RegistGuestRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        // An unknown party also ends as a null guest, so the check below covers both cases with
        // one message.
        auto* guest = data ? StoreState::guest(*data, request->guestId) : nullptr;
        if (!guest) {
            return refuse("no guest " + std::to_string(request->guestId));
        }
        guest->controllerId = request->controllerId;
        // An empty picture in the request keeps the one the guest already has.
        if (!request->picture.empty()) {
            guest->picture = request->picture;
        }
        // The link is stored on both sides: the guest holds the controller's id, and the
        // controller holds the party's and the guest's. Both sides have to change together, which
        // is why the parties and the controllers are both flagged.
        if (auto* controller = m_state.controller(request->controllerId)) {
            controller->partyId = request->partyId;
            controller->guestId = request->guestId;
        }
        handled.changes = kParties | kControllers | kGuestUpdate;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::CREATE_GROUP: {
        const auto request = decodeRequest<DataType::CreateGroupRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data || !StoreState::guest(*data, request->guestId)) {
            return refuse("no guest " + std::to_string(request->guestId));
        }
        // The guest leaves the old group first, so that nobody is in two groups. This can also
        // erase a group, so it has to come before the groups are counted for the new id.
        removeMember(*data, request->guestId);
        // Starts from the count plus one and moves on while the id is taken, because deleted
        // groups leave gaps. With grp-1 and grp-3 present the count gives 3, which is in use, so
        // the new group becomes grp-4.
        int number = static_cast<int>(data->groups.groups.size()) + 1;
        while (groupOf(*data, "grp-" + std::to_string(number))) {
            ++number;
        }
        DataType::Group group;
        group.groupId = "grp-" + std::to_string(number);
        group.name = request->groupName;
        group.guests = {request->guestId};
        data->groups.groups.push_back(group);
        // Cannot be null here: the guest was found above, and removeMember() erases groups, not
        // guests.
        auto* guest = StoreState::guest(*data, request->guestId);
        guest->groupId = group.groupId;
        guest->groupLeader = 1;
        handled.changes = kGroups | kParties;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::JOIN_GROUP: {
        const auto request = decodeRequest<DataType::JoinGroupRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data || !StoreState::guest(*data, request->guestId)) {
            return refuse("no guest " + std::to_string(request->guestId));
        }
        auto* group = groupOf(*data, request->groupId);
        if (!group) {
            return refuse("no group " + request->groupId);
        }
        if (group->guests.size() >= kMaxGroupMembers) {
            return refuse("the group is full");
        }
        removeMember(*data, request->guestId);
        // Looked up again because removeMember() may have erased a group, which shifts or destroys
        // the elements that the earlier pointer led to.
        group = groupOf(*data, request->groupId);
        if (!group) {
            return refuse("no group " + request->groupId);
        }
        group->guests.push_back(request->guestId);
        // The group's list and the guest's groupId must agree, so both are set. groupLeader was
        // reset to 0 by removeMember(), so someone who joins is not the leader.
        StoreState::guest(*data, request->guestId)->groupId = request->groupId;
        handled.changes = kGroups | kParties;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::UPDATE_GROUP_NAME: {
        const auto request = decodeRequest<DataType::UpdateGroupNameRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        auto* group = data ? groupOf(*data, request->groupId) : nullptr;
        if (!group) {
            return refuse("no group " + request->groupId);
        }
        group->name = request->groupName;
        // Only the groups are flagged, since guests refer to a group by its id and a new name
        // changes nothing in them.
        handled.changes = kGroups;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::DELETE_GROUP: {
        const auto request = decodeRequest<DataType::DeleteGroupRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        auto* group = data ? groupOf(*data, request->groupId) : nullptr;
        if (!group) {
            return refuse("no group " + request->groupId);
        }
        // Loops over a copy, because removeMember() erases from this very list and drops the whole
        // group once its last member is out.
        for (const int member : std::vector<int>(group->guests)) {
            removeMember(*data, member);
        }
        // A group that had members is already gone by now. This removes one whose list was empty
        // from the start, for which the loop above did nothing.
        std::erase_if(data->groups.groups, [&request](const DataType::Group& g) {
            return g.groupId == request->groupId;
        });
        handled.changes = kGroups | kParties;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::LEAVE_GROUP: {
        const auto request = decodeRequest<DataType::LeaveGroupRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data || !groupOf(*data, request->groupId)) {
            return refuse("no group " + request->groupId);
        }
        removeMember(*data, request->guestId);
        // Both are flagged because the guest's own groupId is cleared as well, and the group
        // itself disappears with its last member.
        handled.changes = kGroups | kParties;
        handled.partyId = request->partyId;
        return handled;
    }
    default:
        return refuse("not a controller request");
    }
}

} // namespace Jovanta::Rehearsal
