/*
 * Delivers a list of GroupQuiz records in one notification of type GROUP_QUIZ.
 */
#pragma once

#include "jovanta/wire/data/GroupQuiz.h"
#include "jovanta/wire/data/WebsocketReceiveBase.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// Groups of the parties.
struct RecieveGroupQuiz : WebsocketReceiveBase {
    RecieveGroupQuiz() : WebsocketReceiveBase(Enum::MessageType::GROUP_QUIZ) {}

    // Empty by default, and with no optional around it a missing list looks the same as an empty
    // one.
    std::vector<GroupQuiz> groupQuizzes;
};
BOOST_DESCRIBE_STRUCT(RecieveGroupQuiz, (WebsocketReceiveBase), (groupQuizzes))

} // namespace Jovanta::Server::DataType
