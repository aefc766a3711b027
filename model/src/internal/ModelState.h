#pragma once

#include "jovanta/wire/data/BingoResult.h"
#include "jovanta/wire/data/Contents.h"
#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/GroupQuiz.h"
#include "jovanta/wire/data/GroupRanking.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/Ranking.h"
#include "jovanta/wire/data/RecieveActiveApiResponse.h"
#include "jovanta/wire/data/TeamRanking.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Jovanta::Model::internal {

template <class T> using Ref = std::shared_ptr<const T>;

/// Everything the model holds about the server, as one immutable value. A writer builds the next
/// value from the current one and publishes it whole; a reader keeps the value it took for as long
/// as it needs it, so it never sees a half-applied notification.
struct ModelState {
    Ref<std::vector<Server::DataType::Party>> parties;
    Ref<std::vector<Server::DataType::PartyConfig>> partyConfigs;
    Ref<std::vector<Server::DataType::Controller>> controllers =
        std::make_shared<const std::vector<Server::DataType::Controller>>();
    /// Whether `controllers` came from the server at all: the empty list before the first
    /// answer says nothing about how many controllers there are.
    bool controllersFetched = false;
    Ref<Server::DataType::Contents> contents;
    std::optional<std::string> multicastAddress;
    std::vector<Ref<Server::DataType::Ranking>> quizRankingAllList;
    std::vector<Ref<Server::DataType::TeamRanking>> quizRankingTeamList;
    std::vector<Ref<Server::DataType::GroupRanking>> quizRankingGroupList;
    std::vector<Ref<Server::DataType::BingoResult>> bingoResults;
    std::vector<Ref<Server::DataType::GroupQuiz>> groupQuizList;
    int partyId = 0;
    std::optional<std::string> srvAppDeviceUniqueId;
    std::string deviceUniqueId;
    int screenAppConnection = 0;
    Ref<Server::DataType::RecieveActiveApiResponse> activeApiResponse;
    std::string moderatorContentsInfoMessage;
    std::string storeCode;
};

} // namespace Jovanta::Model::internal
