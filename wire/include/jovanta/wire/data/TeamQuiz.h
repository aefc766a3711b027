#pragma once

#include "jovanta/wire/data/Question.h"

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

namespace Jovanta::Server::DataType {

/// The team quiz; like Quiz, plus the button-mashing tie-break.
struct TeamQuiz {
    bool showRewards = false;
    std::vector<std::string> rewards;
    bool repeatedHits = false;
    bool batsuGame = false;
    std::vector<Question> questions;
};
BOOST_DESCRIBE_STRUCT(TeamQuiz, (), (showRewards, rewards, repeatedHits, batsuGame, questions))

} // namespace Jovanta::Server::DataType
