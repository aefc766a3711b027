#pragma once

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

namespace Jovanta::Server::DataType {

/// A group of the group quiz with its members' guest ids.
struct Group {
    std::string name;
    std::vector<int> guests;
    std::string groupId;
};
BOOST_DESCRIBE_STRUCT(Group, (), (name, guests, groupId))

} // namespace Jovanta::Server::DataType
