/*
 * Holds a snapshot of what a party is currently running: the kind of content, how far it has got,
 * and the guests taking part. The enums, counters and guest lists sit side by side as plain
 * values, and nothing here keeps them consistent with one another.
 */
#pragma once

#include "jovanta/wire/enum/Button.h"
#include "jovanta/wire/enum/ContentsOperationStatus.h"
#include "jovanta/wire/enum/ContentsOperationType.h"
#include "jovanta/wire/enum/ContentsStatus.h"
#include "jovanta/wire/enum/ContentsType.h"
#include "jovanta/wire/enum/ControllerCtrlType.h"

#include <boost/describe/class.hpp>
#include <cstdint>
#include <vector>

namespace Jovanta::Server::DataType {

/// Live contents state of one party.
struct Contents {
    int partyId = 0;
    // The empty braces give each enum its zero value, so a default-made record has definite
    // contents before it is filled.
    Enum::ContentsType currentType{};
    Enum::ContentsStatus status{};
    Enum::ContentsOperationType operationType{};
    Enum::ContentsOperationStatus operationStatus{};
    Enum::ControllerCtrlType controllerCtrlType{};
    int progress = 0;
    Enum::Button questionAnswer{};
    std::vector<int> teamQuizRespondents;
    std::int64_t lastUpdateTime = 0;
    int guestId = 0;
    int rewardNo = 0;
    int controllerCheckCount = 0;
    std::vector<int> joinedGuests;
    bool rankingReverse = false;
};
// Code that walks the description sees just the names listed here, so a new field must be added
// too.
BOOST_DESCRIBE_STRUCT(Contents, (),
                      (partyId, currentType, status, operationType, operationStatus,
                       controllerCtrlType, progress, questionAnswer, teamQuizRespondents,
                       lastUpdateTime, guestId, rewardNo, controllerCheckCount, joinedGuests,
                       rankingReverse))

} // namespace Jovanta::Server::DataType
