#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// A maintenance notice for display.
struct Maintenance {
    std::string display;
};
BOOST_DESCRIBE_STRUCT(Maintenance, (), (display))

} // namespace Jovanta::Server::DataType
