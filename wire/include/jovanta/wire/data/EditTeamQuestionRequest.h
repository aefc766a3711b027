#pragma once

#include "jovanta/wire/data/WebsocketRequestBase.h"
#include "jovanta/wire/enum/QuestionType.h"

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Changes a team quiz question; `questionIndex` is 0-based, −1 and NOT_CHANGE leave a value as it
/// is.
struct EditTeamQuestionRequest : WebsocketRequestBase {
    EditTeamQuestionRequest() : WebsocketRequestBase(Enum::ActionType::EDIT_TEAM_QUESTION) {}

    int partyId = 0;
    int questionIndex = 0;
    int point = 0;
    bool isChangeLastQuestion = false;
    bool isLastQuestion = false;
    Enum::QuestionType kind{};
};
BOOST_DESCRIBE_STRUCT(EditTeamQuestionRequest, (WebsocketRequestBase),
                      (partyId, questionIndex, point, isChangeLastQuestion, isLastQuestion, kind))

} // namespace Jovanta::Server::DataType
