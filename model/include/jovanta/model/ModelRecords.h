#pragma once

#include "jovanta/wire/data/Contents.h"
#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/GroupQuiz.h"
#include "jovanta/wire/data/GroupRanking.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/Ranking.h"
#include "jovanta/wire/data/TeamRanking.h"

#include <optional>
#include <vector>

namespace Jovanta::Model {

/// One party's server data as plain records, for facts or a model that no server feeds (the
/// stand-in's own reading of the scripts, the preview, tests). Each record present stands for
/// the notification that carries it: the party for a party list of that one party (its status
/// decides whether it is the current party), the configuration for a configuration list of one,
/// the rankings and the groups merged by party id, the controllers for a successful controller
/// refresh. An absent record leaves what was held.
struct ModelRecords {
    std::optional<Server::DataType::Party> party;
    std::optional<Server::DataType::PartyConfig> config;
    std::optional<Server::DataType::Contents> contents;
    std::optional<Server::DataType::Ranking> ranking;
    std::optional<Server::DataType::TeamRanking> teamRanking;
    std::optional<Server::DataType::GroupRanking> groupRanking;
    std::optional<Server::DataType::GroupQuiz> groups;
    std::optional<std::vector<Server::DataType::Controller>> controllers;
};

} // namespace Jovanta::Model
