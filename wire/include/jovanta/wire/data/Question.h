#pragma once

#include "jovanta/wire/data/Choice.h"
#include "jovanta/wire/enum/Button.h"
#include "jovanta/wire/enum/QuestionType.h"

#include <boost/describe/class.hpp>
#include <string>
#include <vector>

namespace Jovanta::Server::DataType {

/// One quiz question; `answer` ADLIB means the moderator decides the answer on the spot.
struct Question {
    Enum::QuestionType kind{};
    std::string theme;
    std::string text1;
    std::string text2;
    std::string image;
    std::vector<Choice> choices;
    Enum::Button answer{};
    int point = 0;
    int featuredGuestId = 0;
    bool lastQuestion = false;
};
BOOST_DESCRIBE_STRUCT(Question, (),
                      (kind, theme, text1, text2, image, choices, answer, point, featuredGuestId,
                       lastQuestion))

} // namespace Jovanta::Server::DataType
