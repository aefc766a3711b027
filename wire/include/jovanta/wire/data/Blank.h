#pragma once

#include <boost/describe/class.hpp>

namespace Jovanta::Server::DataType {

/// An empty record.
struct Blank {};
BOOST_DESCRIBE_STRUCT(Blank, (), ())

} // namespace Jovanta::Server::DataType
