#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// One programme line: `upperText`, and `lowerText` below it when not empty.
struct Program {
    int programId = 0;
    std::string upperText;
    std::string lowerText;
};
BOOST_DESCRIBE_STRUCT(Program, (), (programId, upperText, lowerText))

} // namespace Jovanta::Server::DataType
