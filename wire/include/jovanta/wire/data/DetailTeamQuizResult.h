/*
 * Team counterpart of DetailResult, with the same two field names but TeamQuizResult entries, so
 * the two types are not interchangeable.
 */
#pragma once

#include "jovanta/wire/data/TeamQuizResult.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// Results of one team question.
struct DetailTeamQuizResult {
    int questionIndex = 0;
    std::vector<TeamQuizResult> details;
};
BOOST_DESCRIBE_STRUCT(DetailTeamQuizResult, (), (questionIndex, details))

} // namespace Jovanta::Server::DataType
