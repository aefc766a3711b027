#pragma once

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// One line of the team ranking as displayed.
struct DisplayTeamQuizResult {
    int rank = 0;
    int teamId = 0;
    int point = 0;
};
BOOST_DESCRIBE_STRUCT(DisplayTeamQuizResult, (), (rank, teamId, point))

} // namespace Jovanta::Server::DataType
