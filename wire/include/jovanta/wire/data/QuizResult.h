#pragma once

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// One guest's points and answer time.
struct QuizResult {
    int guestId = 0;
    int point = 0;
    float time = 0.0F;
};
BOOST_DESCRIBE_STRUCT(QuizResult, (), (guestId, point, time))

} // namespace Jovanta::Server::DataType
