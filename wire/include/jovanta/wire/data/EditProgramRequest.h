/*
 * Replaces the two texts of one programme line, found by party and programme number; both texts
 * start empty, and no flag marks one as unchanged.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// Edits a programme line.
struct EditProgramRequest : WebsocketRequestBase {
    EditProgramRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_PROGRAM) {}

    int partyId = 0;
    int programId = 0;
    std::string upperText;
    std::string lowerText;
};
BOOST_DESCRIBE_STRUCT(EditProgramRequest, (WebsocketRequestBase),
                      (partyId, programId, upperText, lowerText))

} // namespace Jovanta::Server::DataType
