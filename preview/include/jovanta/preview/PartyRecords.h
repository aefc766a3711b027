#pragma once

#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/GroupQuiz.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"

#include <string>
#include <vector>

namespace Jovanta::Preview {

/// What a moderator receives about one party at login: all a script preview reads.
struct PartyRecords {
    Server::DataType::Party party;
    Server::DataType::PartyConfig config;
    Server::DataType::GroupQuiz groups;
    std::vector<Server::DataType::Controller> controllers;
    /// Where the records came from (a fixture file or a server address), for the heading.
    std::string source;
};

} // namespace Jovanta::Preview
