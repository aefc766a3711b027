#pragma once

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// Bingo numbers drawn so far, in drawing order; empty when none has been drawn.
struct BingoResult {
    int partyId = 0;
    std::vector<int> result;
};
BOOST_DESCRIBE_STRUCT(BingoResult, (), (partyId, result))

} // namespace Jovanta::Server::DataType
