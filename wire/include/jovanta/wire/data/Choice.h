#pragma once

#include <boost/describe/class.hpp>
#include <string>

namespace Jovanta::Server::DataType {

/// The answer choice of one button.
struct Choice {
    std::string text;
    std::string image;
};
BOOST_DESCRIBE_STRUCT(Choice, (), (text, image))

} // namespace Jovanta::Server::DataType
