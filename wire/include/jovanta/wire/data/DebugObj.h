#pragma once

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// Debugging information from the server; carries no fields.
struct DebugObj {};
BOOST_DESCRIBE_STRUCT(DebugObj, (), ())

} // namespace Jovanta::Server::DataType
