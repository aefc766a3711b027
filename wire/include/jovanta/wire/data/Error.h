#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// An error code and a text for display, from the server.
struct Error {
    std::string code;
    std::string display;
};
BOOST_DESCRIBE_STRUCT(Error, (), (code, display))

} // namespace Jovanta::Server::DataType
