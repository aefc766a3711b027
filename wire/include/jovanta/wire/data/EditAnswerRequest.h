/*
 * Sends the correct button for a party's question under the EDIT_ANSWER action; it uses the same
 * Button enum as the questionAnswer field of Contents.
 */
#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"
#include "jovanta/wire/enum/Button.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// The answer decided for an ad-lib question.
struct EditAnswerRequest : WebsocketRequestBase {
    EditAnswerRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_ANSWER) {}

    int partyId = 0;
    Enum::Button answerButton{};
};
BOOST_DESCRIBE_STRUCT(EditAnswerRequest, (WebsocketRequestBase), (partyId, answerButton))

} // namespace Jovanta::Server::DataType
