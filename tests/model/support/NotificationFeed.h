/*
 * Turns one set of optional records into direct handler calls on a model, with no network between
 * them. An absent record produces no message at all, rather than an empty one, so its handler is
 * not called. The handlers are called one after another in a fixed order, from the party and its
 * config to the controllers, before the function returns.
 */
#pragma once

#include "jovanta/model/ModelRecords.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/wire/data/GetControllersResponse.h"
#include "jovanta/wire/data/RecieveContentsInfo.h"
#include "jovanta/wire/data/RecieveGroupQuiz.h"
#include "jovanta/wire/data/RecievePartyConfig.h"
#include "jovanta/wire/data/RecievePartyInfo.h"
#include "jovanta/wire/data/RecieveRankingAllInfo.h"
#include "jovanta/wire/data/RecieveRankingGroupInfo.h"
#include "jovanta/wire/data/RecieveRankingTeamInfo.h"

namespace Jovanta::Testing {

/// Feeds the records present to the model's notification handlers, one notification each, the way
/// the client hands them over: the path that `ModeratorModel::Load` and `ModelFacts::FromRecords`
/// must agree with.
inline void FeedAsNotifications(Model::ModeratorModel& model, const Model::ModelRecords& records) {
    namespace DataType = Server::DataType;
    if (records.party) {
        DataType::RecievePartyInfo message;
        // The message carries a list of parties, so the single record goes in as a list of one;
        // the config and the groups below are wrapped the same way.
        message.parties = std::vector{*records.party};
        model.HandlePartyInfo(message);
    }
    if (records.config) {
        DataType::RecievePartyConfig message;
        message.partyConfigs = std::vector{*records.config};
        model.HandlePartyConfig(message);
    }
    if (records.contents) {
        DataType::RecieveContentsInfo message;
        message.contents = *records.contents;
        model.HandleContentsInfo(message);
    }
    if (records.ranking) {
        DataType::RecieveRankingAllInfo message;
        message.ranking = *records.ranking;
        model.HandleRankingAllInfo(message);
    }
    if (records.teamRanking) {
        DataType::RecieveRankingTeamInfo message;
        message.ranking = *records.teamRanking;
        model.HandleRankingTeamInfo(message);
    }
    if (records.groupRanking) {
        DataType::RecieveRankingGroupInfo message;
        message.ranking = *records.groupRanking;
        model.HandleRankingGroupInfo(message);
    }
    if (records.groups) {
        DataType::RecieveGroupQuiz message;
        message.groupQuizzes = {*records.groups};
        model.HandleGroupQuiz(message);
    }
    // Controllers reach the model as the answer to a request, so this step fills a response type
    // and calls the response handler.
    if (records.controllers) {
        DataType::GetControllersResponse response;
        response.controllers = *records.controllers;
        model.HandleControllersResponse(response);
    }
}

} // namespace Jovanta::Testing
