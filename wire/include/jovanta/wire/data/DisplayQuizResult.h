#pragma once

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// One line of the ranking as displayed.
struct DisplayQuizResult {
    int rank = 0;
    int guestId = 0;
    int point = 0;
    float time = 0.0F;
};
BOOST_DESCRIBE_STRUCT(DisplayQuizResult, (), (rank, guestId, point, time))

} // namespace Jovanta::Server::DataType
