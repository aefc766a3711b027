/*
 * Holds one party's identity, stage, entry settings, time span and guests as a plain described
 * record, which RecievePartyInfo delivers in a list.
 */
#pragma once

#include "jovanta/wire/data/Guest.h"
#include "jovanta/wire/enum/JoinPartyType.h"
#include "jovanta/wire/enum/PartyStatus.h"
#include "jovanta/wire/enum/PartyType.h"

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace Jovanta::Server::DataType {

/// A party of the store with its guests; `partyId` 0 means no party.
struct Party {
    int partyId = 0;
    std::string name;
    // The braces zero the enum; without them a default-made Party would hold an indeterminate
    // value here.
    Enum::PartyStatus status{};
    Enum::PartyType partyType{};
    Enum::JoinPartyType joinPartyType{};
    std::string passcode;
    std::int64_t startDatetime = 0;
    std::int64_t endDatetime = 0;
    std::vector<Guest> guests;
};
BOOST_DESCRIBE_STRUCT(Party, (),
                      (partyId, name, status, partyType, joinPartyType, passcode, startDatetime,
                       endDatetime, guests))

} // namespace Jovanta::Server::DataType
