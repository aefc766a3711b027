#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"
#include "jovanta/wire/enum/QuestionType.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Changes an all-guest quiz question; `questionIndex` is 0-based, −1 and NOT_CHANGE leave a value
/// as it is.
struct EditQuestionRequest : WebsocketRequestBase {
    EditQuestionRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_QUESTION) {}

    int partyId = 0;
    int questionIndex = 0;
    int point = 0;
    int featuredGuestId = 0;
    bool isChangeLastQuestion = false;
    bool isLastQuestion = false;
    Enum::QuestionType kind{};
};
BOOST_DESCRIBE_STRUCT(EditQuestionRequest, (WebsocketRequestBase),
                      (partyId, questionIndex, point, featuredGuestId, isChangeLastQuestion,
                       isLastQuestion, kind))

} // namespace Jovanta::Server::DataType
