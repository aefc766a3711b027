/*
 * Makes facts for the scripts out of a party's records alone. The constructor builds the base
 * facts from copies, adding placeholder guests, groups and rankings for the contents that rank
 * guests; answeredRight swaps the team ranking in that base, and at lays a step's state over it
 * without changing it. A call of answeredRight therefore affects every later call of at until the
 * next switch.
 */
#include "internal/OfflineFacts.h"

#include <algorithm>

namespace Jovanta::Preview::internal {
namespace {

namespace DataType = Server::DataType;
namespace Enum = Server::Enum;

bool ranksGuests(Enum::ContentsType type) {
    return type == Enum::ContentsType::QUIZ || type == Enum::ContentsType::GROUP_QUIZ;
}

} // namespace

OfflineFacts::OfflineFacts(const PartyRecords& records, Enum::ContentsType type, int players)
    : m_type(type), m_partyId(records.party.partyId) {
    // A copy, because the status is changed and placeholder guests are appended, while the
    // caller's records serve the other contents too.
    DataType::Party party = records.party;
    // The party the moderator works on is the started one.
    party.status = Enum::PartyStatus::STARTED;
    DataType::GroupQuiz groups = records.groups;
    groups.partyId = m_partyId;
    DataType::Ranking ranking;
    DataType::GroupRanking groupRanking;
    ranking.partyId = m_partyId;
    groupRanking.partyId = m_partyId;
    if (ranksGuests(m_type)) {
        // Placeholder ids start above the highest real guest id, so they cannot collide. Guests 4
        // and 9 give 10, and three places then use 10, 11 and 12; without guests the ids start at
        // 1.
        int nextId = 1;
        for (const auto& guest : party.guests) {
            nextId = std::max(nextId, guest.guestId + 1);
        }
        // At least one place, so that nextId names an existing placeholder even with no players;
        // the question details below refer to it.
        const int places = std::max(players, 1);
        for (int place = 1; place <= places; ++place) {
            DataType::Guest guest;
            guest.guestId = nextId + place - 1;
            guest.name = kPlaceholder;
            guest.kana = kPlaceholder;
            guest.team = Enum::TeamColor::NO_SETTING;
            party.guests.push_back(guest);
            ranking.display.push_back({place, guest.guestId, 0, 0.0F});
            ranking.total.push_back({guest.guestId, 0, 0.0F});

            DataType::Group group;
            group.name = kPlaceholder;
            group.groupId = "preview-" + std::to_string(place);
            groups.groups.push_back(group);
            groupRanking.display.push_back({place, group.groupId, 0, 0.0F});
        }
        // The fastest right answer of every question, by a placeholder guest.
        const int questions = static_cast<int>(records.config.quiz.questions.size());
        for (int index = 0; index < questions; ++index) {
            DataType::DetailResult detail;
            detail.questionIndex = index;
            detail.details.push_back({nextId, 1, 1.0F});
            ranking.detail.push_back(detail);
        }
        // Copied only after both loops, when the individual ranking is complete.
        groupRanking.total = ranking.total;
        groupRanking.detail = ranking.detail;
    }

    Model::ModelRecords loaded;
    loaded.party = std::move(party);
    loaded.config = records.config;
    loaded.groups = std::move(groups);
    loaded.ranking = std::move(ranking);
    loaded.groupRanking = std::move(groupRanking);
    loaded.controllers = records.controllers;
    m_facts = Model::ModelFacts::FromRecords(std::move(loaded));
    // Needed before the call below, which makes one entry per team question and updates the facts
    // just built.
    m_teamQuestions = static_cast<int>(records.config.teamQuiz.questions.size());
    answeredRight(true);
}

void OfflineFacts::answeredRight(bool right) {
    if (m_type != Enum::ContentsType::TEAM_QUIZ) {
        return;
    }
    DataType::TeamRanking ranking;
    ranking.partyId = m_partyId;
    // When right is false no entry is made, and the empty ranking is still passed on to take the
    // place of a filled one. With two questions and right true, the indexes are 0 and 1.
    for (int index = 0; right && index < m_teamQuestions; ++index) {
        // The first team of the party answers right; which one the evening decides.
        ranking.detail.push_back({index, {{1, 1, 1, 1.0F}}});
    }
    Model::ModelRecords records;
    records.teamRanking = std::move(ranking);
    m_facts = m_facts.Updated(std::move(records));
}

Model::ModelFacts OfflineFacts::at(int progress, Enum::ContentsStatus status) const {
    Model::ModelRecords records;
    // The contents record has to be created before its fields can be set.
    records.contents.emplace();
    records.contents->partyId = m_partyId;
    records.contents->currentType = m_type;
    records.contents->progress = progress;
    records.contents->status = status;
    records.contents->questionAnswer = Enum::Button::NEUTRAL;
    return m_facts.Updated(std::move(records));
}

} // namespace Jovanta::Preview::internal
