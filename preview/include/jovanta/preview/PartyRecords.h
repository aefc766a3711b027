#pragma once

#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/GroupQuiz.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/Store.h"

#include <string>
#include <vector>

namespace Jovanta::Preview {

/// What a moderator receives about one party at login: all a script preview reads.
struct PartyRecords {
    Server::DataType::Party party;
    Server::DataType::PartyConfig config;
    Server::DataType::GroupQuiz groups;
    std::vector<Server::DataType::Controller> controllers;
    /// The store master as the moderator receives it (no passwords); empty when none came.
    Server::DataType::Store store;
    /// Where the records came from (a fixture file or a server address), for the heading.
    std::string source;
};

} // namespace Jovanta::Preview
