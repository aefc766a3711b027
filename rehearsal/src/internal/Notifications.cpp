/*
 * Builds the messages pushed to clients: every method fills one wire record from the state it is
 * given and returns the encoded text. The methods keep nothing between calls and change nothing in
 * the state, so they can be called in any order. Those taking a `StoreState` report on the store
 * as a whole, while those taking a `PartyData` report on a single party. Sending the text is left
 * to the caller.
 */
#include "internal/Notifications.h"

#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

namespace Jovanta::Rehearsal {

// `requestId` is copied into the answer so that the client can match it to its request.
std::string Notifications::activeApiResponse(const std::string& requestId, Enum::ApiResult result,
                                             const std::string& message) {
    DataType::RecieveActiveApiResponse response;
    response.requestId = requestId;
    response.result = result;
    response.message = message;
    return DataType::Encode(response);
}

std::string Notifications::storeMaster(const StoreState& state) {
    DataType::RecieveStoreMaster notification;
    // Works on a copy: the passwords are blanked for the clients only, while the state keeps them
    // for `LoginRules::decide` to compare against. `EDIT_STORE_MASTER` relies on this blanking
    // too, as it reads an empty password as "unchanged".
    auto store = state.store;
    store.password.clear();
    store.controllerPassword.clear();
    notification.stores = {store};
    return DataType::Encode(notification);
}

std::string Notifications::applicationInfo(const ConnectedApps& apps) {
    DataType::RecieveApplicationInfo notification;
    notification.manager = apps.manager;
    notification.moderator = apps.moderator;
    // The field ends in an underscore because `register` is a reserved word in C++.
    notification.register_ = apps.registers;
    notification.screen = apps.screen;
    notification.serverVersion = "rehearsal-1";
    return DataType::Encode(notification);
}

std::string Notifications::partyInfo(const StoreState& state) {
    DataType::RecievePartyInfo notification;
    notification.parties = state.partyList();
    return DataType::Encode(notification);
}

std::string Notifications::partyConfig(const StoreState& state) {
    DataType::RecievePartyConfig notification;
    notification.partyConfigs = state.configList();
    return DataType::Encode(notification);
}

std::string Notifications::contents(const PartyData& data) {
    DataType::RecieveContentsInfo notification;
    notification.contents = data.contents;
    return DataType::Encode(notification);
}

// The single, team and group rankings are separate records, each filled from its own table in
// `PartyData`, so one can be sent without the others.
std::string Notifications::rankingAll(const PartyData& data) {
    DataType::RecieveRankingAllInfo notification;
    notification.ranking = data.ranking;
    return DataType::Encode(notification);
}

std::string Notifications::rankingTeam(const PartyData& data) {
    DataType::RecieveRankingTeamInfo notification;
    notification.ranking = data.teamRanking;
    return DataType::Encode(notification);
}

std::string Notifications::rankingGroup(const PartyData& data) {
    DataType::RecieveRankingGroupInfo notification;
    notification.ranking = data.groupRanking;
    return DataType::Encode(notification);
}

std::string Notifications::groupQuiz(const StoreState& state) {
    DataType::RecieveGroupQuiz notification;
    notification.groupQuizzes = state.groupList();
    return DataType::Encode(notification);
}

std::string Notifications::bingo(const PartyData& data) {
    DataType::RecieveBingoResult notification;
    notification.bingoResult = data.bingo;
    return DataType::Encode(notification);
}

std::string Notifications::controllers(const StoreState& state) {
    DataType::RecieveControllerInfo notification;
    notification.controllers = state.controllers;
    return DataType::Encode(notification);
}

std::string Notifications::ownController(const DataType::Controller* controller) {
    DataType::RecieveControllerInfo notification;
    // A null controller still yields a valid message, with an empty list.
    if (controller) {
        notification.controllers.push_back(*controller);
    }
    return DataType::Encode(notification);
}

// Carries only the party number and a flag, no guest data: it tells a client that guests changed,
// not what changed.
std::string Notifications::guestUpdate(int partyId) {
    DataType::RecieveGuestUpdateInfo notification;
    notification.guestUpdateInfo.partyId = partyId;
    notification.guestUpdateInfo.isUpdate = true;
    return DataType::Encode(notification);
}

} // namespace Jovanta::Rehearsal
