/*
 * Builds the party, guest, controller, question, group and bingo records that tests pass to the
 * model. Inner builders feed outer ones, for example guests into a party or questions into a
 * config. Lists are taken by value and moved in, and fields a builder leaves out keep their type's
 * defaults.
 */
#pragma once

#include "jovanta/wire/data/BingoResult.h"
#include "jovanta/wire/data/Controller.h"
#include "jovanta/wire/data/GroupQuiz.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"

#include <string>
#include <utility>
#include <vector>

// Small builders for the records the tests feed the model; only the fields the model reads.
namespace Jovanta::Testing {

namespace DataType = Server::DataType;
namespace Enum = Server::Enum;

// The name follows from the id: guest 3 is called "guest 3".
inline DataType::Guest MakeGuest(int guestId, Enum::TeamColor team = Enum::TeamColor::NO_SETTING,
                                 int teamLeader = 0) {
    DataType::Guest guest;
    guest.guestId = guestId;
    guest.name = "guest " + std::to_string(guestId);
    guest.team = team;
    guest.teamLeader = teamLeader;
    return guest;
}

// The last argument, 1, marks the guest as leader; a plain MakeGuest passes 0.
inline DataType::Guest MakeLeader(int guestId, Enum::TeamColor team) {
    return MakeGuest(guestId, team, 1);
}

inline DataType::Party MakeParty(int partyId, Enum::PartyStatus status,
                                 std::vector<DataType::Guest> guests = {}) {
    DataType::Party party;
    party.partyId = partyId;
    party.name = "party " + std::to_string(partyId);
    party.status = status;
    party.guests = std::move(guests);
    return party;
}

// Three plain ints that the compiler cannot tell apart: controller, party, guest.
// MakeController(21, 2, 1) gives guest 1 of party 2 controller 21.
inline DataType::Controller MakeController(int controllerId, int partyId, int guestId) {
    DataType::Controller controller;
    controller.controllerId = controllerId;
    controller.partyId = partyId;
    controller.guestId = guestId;
    return controller;
}

// MakeQuestion(10) is a NORMAL question worth 10 points that is not the last one.
inline DataType::Question MakeQuestion(int point, int featuredGuestId = 0,
                                       Enum::QuestionType kind = Enum::QuestionType::NORMAL,
                                       bool lastQuestion = false) {
    DataType::Question question;
    question.point = point;
    question.featuredGuestId = featuredGuestId;
    question.kind = kind;
    question.lastQuestion = lastQuestion;
    return question;
}

// Quiz and team quiz keep separate question lists; the team list is empty unless given.
inline DataType::PartyConfig MakeConfig(int partyId, std::vector<DataType::Question> questions,
                                        std::vector<DataType::Question> teamQuestions = {}) {
    DataType::PartyConfig config;
    config.partyId = partyId;
    config.quiz.questions = std::move(questions);
    config.teamQuiz.questions = std::move(teamQuestions);
    return config;
}

// Group ids are strings, and ranking rows refer to a group by this id, not by its name.
inline DataType::Group MakeGroup(std::string groupId, std::string name) {
    DataType::Group group;
    group.groupId = std::move(groupId);
    group.name = std::move(name);
    return group;
}

inline DataType::GroupQuiz MakeGroupQuiz(int partyId, std::vector<DataType::Group> groups) {
    DataType::GroupQuiz entry;
    entry.partyId = partyId;
    entry.groups = std::move(groups);
    return entry;
}

inline DataType::BingoResult MakeBingo(int partyId, std::vector<int> result) {
    DataType::BingoResult bingo;
    bingo.partyId = partyId;
    bingo.result = std::move(result);
    return bingo;
}

} // namespace Jovanta::Testing
