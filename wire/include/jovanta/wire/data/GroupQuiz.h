#pragma once

#include "jovanta/wire/data/Group.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// The groups of one party.
struct GroupQuiz {
    int partyId = 0;
    std::vector<Group> groups;
};
BOOST_DESCRIBE_STRUCT(GroupQuiz, (), (partyId, groups))

} // namespace Jovanta::Server::DataType
