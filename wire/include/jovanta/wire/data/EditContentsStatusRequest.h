/*
 * Carries the playback part of a party's contents state, using the same field names and types as
 * Contents but without the content type.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"
#include "jovanta/wire/enum/ContentsOperationStatus.h"
#include "jovanta/wire/enum/ContentsOperationType.h"
#include "jovanta/wire/enum/ContentsStatus.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// Reports the playback state of the running content.
struct EditContentsStatusRequest : WebsocketRequestBase {
    // The action is EDIT_CONTENTS_RESULT although the type is named for the status, so search for
    // both names when tracing this request.
    EditContentsStatusRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_CONTENTS_RESULT) {}

    int partyId = 0;
    Enum::ContentsStatus status{};
    Enum::ContentsOperationStatus operationStatus{};
    Enum::ContentsOperationType operationType{};
    int progress = 0;
    int controllerCheckCount = 0;
    std::vector<int> joinedGuests;
};
BOOST_DESCRIBE_STRUCT(EditContentsStatusRequest, (WebsocketRequestBase),
                      (partyId, status, operationStatus, operationType, progress,
                       controllerCheckCount, joinedGuests))

} // namespace Jovanta::Server::DataType
