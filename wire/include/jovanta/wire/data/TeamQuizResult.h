#pragma once

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// One team's result; `teamId` is the team's TeamColor value.
struct TeamQuizResult {
    int teamId = 0;
    int correctCount = 0;
    int point = 0;
    float time = 0.0F;
};
BOOST_DESCRIBE_STRUCT(TeamQuizResult, (), (teamId, correctCount, point, time))

} // namespace Jovanta::Server::DataType
