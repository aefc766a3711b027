/*
 * Groups the quiz result entries of one question under its index; GroupRanking holds a list of
 * these.
 */
#pragma once

#include "jovanta/wire/data/QuizResult.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// Results of one question.
struct DetailResult {
    int questionIndex = 0;
    std::vector<QuizResult> details;
};
BOOST_DESCRIBE_STRUCT(DetailResult, (), (questionIndex, details))

} // namespace Jovanta::Server::DataType
