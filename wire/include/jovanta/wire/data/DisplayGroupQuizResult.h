#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// One line of the group ranking as displayed.
struct DisplayGroupQuizResult {
    int rank = 0;
    std::string groupId;
    int point = 0;
    float time = 0.0F;
};
BOOST_DESCRIBE_STRUCT(DisplayGroupQuizResult, (), (rank, groupId, point, time))

} // namespace Jovanta::Server::DataType
