#pragma once

#include "jovanta/wire/data/Question.h"

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

namespace Jovanta::Server::DataType {

/// The all-guest quiz: prizes (Base64 images, prize n is entry n-1) and questions in order.
struct Quiz {
    bool showRewards = false;
    std::vector<std::string> rewards;
    bool batsuGame = false;
    std::vector<Question> questions;
};
BOOST_DESCRIBE_STRUCT(Quiz, (), (showRewards, rewards, batsuGame, questions))

} // namespace Jovanta::Server::DataType
