#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// The guests chosen to answer for the teams.
struct EditRespondentRequest : WebsocketRequestBase {
    EditRespondentRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_RESPONDENT) {}

    int partyId = 0;
    std::vector<int> respondents;
};
BOOST_DESCRIBE_STRUCT(EditRespondentRequest, (WebsocketRequestBase), (partyId, respondents))

} // namespace Jovanta::Server::DataType
