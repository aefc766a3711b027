/*
 * Gathers the programme lines, both quizzes and the count show of one party under its id, holding
 * each part by value.
 */
#pragma once

#include "jovanta/wire/data/CountShow.h"
#include "jovanta/wire/data/Program.h"
#include "jovanta/wire/data/Quiz.h"
#include "jovanta/wire/data/TeamQuiz.h"

#include <boost/describe/class.hpp>
#include <vector>

namespace Jovanta::Server::DataType {

/// Configuration of one party's contents.
struct PartyConfig {
    int partyId = 0;
    std::vector<Program> program;
    Quiz quiz;
    TeamQuiz teamQuiz;
    CountShow countShow;
};
// A member missing from this list is invisible to code that walks the description.
BOOST_DESCRIBE_STRUCT(PartyConfig, (), (partyId, program, quiz, teamQuiz, countShow))

} // namespace Jovanta::Server::DataType
