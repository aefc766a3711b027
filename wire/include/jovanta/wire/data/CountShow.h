#pragma once

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Settings of the count show.
struct CountShow {
    bool totalDisplay = false;
};
BOOST_DESCRIBE_STRUCT(CountShow, (), (totalDisplay))

} // namespace Jovanta::Server::DataType
