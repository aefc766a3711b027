/*
 * Sends the moderator's commands through the client m_moderator, adding the current party id where
 * a command takes one. Some commands go through SendKept and others call the client directly, and
 * both ways hand back a string. Commands that return an optional send nothing when the party,
 * contents or question they depend on is absent. A guest's change of team is not sent here but
 * queued in m_teamEdits.
 */
#include "internal/ModelState.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/model/ModeratorModel.h"

namespace Jovanta::Model {

using namespace Server::DataType;
using namespace Server::Enum;

std::optional<std::string> ModeratorModel::MngContents(
    std::optional<ContentsType> contents, std::optional<ContentsOperationType> operationType,
    std::optional<int> progress, std::optional<int> guestId, std::optional<int> rewardNo) {
    // The id is read once, so the check against 0 and the message use the same party.
    const int party = partyId();
    if (party == 0) {
        NoPartyHandler handler;
        {
            // The handler is copied under its mutex and called after the lock is released, so a
            // slow handler, or one that needs m_noPartyMutex itself, cannot block on this call.
            std::lock_guard lock(m_noPartyMutex);
            handler = m_noPartyHandler;
        }
        if (handler) {
            handler();
        }
        return std::nullopt;
    }
    return SendKept([&] {
        return m_moderator.mngContents(party, contents, operationType, progress, guestId, rewardNo);
    });
}

std::string ModeratorModel::EditTeamLeader(TeamColor teamColor, int guestId) {
    const int party = partyId();
    return SendKept([&] { return m_moderator.editTeamLeader(party, teamColor, guestId); });
}

std::string ModeratorModel::EditCountShow(bool isTotalDisplay) {
    return m_moderator.editCountShow(partyId(), isTotalDisplay);
}

std::string ModeratorModel::EditQuestion(int questionIndex, std::optional<int> point,
                                         std::optional<int> featuredGuestId,
                                         std::optional<bool> isLastQuestion,
                                         std::optional<QuestionType> questionType) {
    const int party = partyId();
    return SendKept([&] {
        return m_moderator.editQuestion(party, questionIndex, point, featuredGuestId,
                                        isLastQuestion, questionType);
    });
}

std::string ModeratorModel::EditTeamQuestion(int questionIndex, std::optional<int> point,
                                             std::optional<bool> isLastQuestion,
                                             std::optional<QuestionType> questionType) {
    const int party = partyId();
    return SendKept([&] {
        return m_moderator.editTeamQuestion(party, questionIndex, point, isLastQuestion,
                                            questionType);
    });
}

std::string ModeratorModel::EditRankingReverse(bool rankingReverse) {
    const int party = partyId();
    return SendKept([&] { return m_moderator.editRankingReverse(party, rankingReverse); });
}

std::string ModeratorModel::CallController(int controllerId) {
    return m_moderator.callController(controllerId);
}

std::optional<std::string> ModeratorModel::EditParty() {
    // An empty record would make the server store a party 0, so without a party nothing goes.
    const auto party = GetParty();
    if (!party) {
        return std::nullopt;
    }
    return SendKept([&] { return m_moderator.editParty(*party); });
}

std::string ModeratorModel::EditAnswer(std::optional<Button> answerButton) {
    return m_moderator.editAnswer(partyId(), answerButton);
}

std::optional<std::string> ModeratorModel::ChangeFeaturedGuest(int featuredGuestId) {
    const auto contents = GetContents();
    if (!contents) {
        return std::nullopt;
    }
    // Progress carries the question number in its hundreds: 312 / 100 gives question 3, which goes
    // out below as index 2. A progress under 100 gives 0, for which GetQuestion returns null, so
    // nothing is sent.
    const int questionNum = contents->progress / 100;
    const auto question = GetQuestion(questionNum);
    if (!question) {
        return std::nullopt;
    }
    // The question's present point, last flag and kind are passed along unchanged, so the featured
    // guest is the only new value.
    return EditQuestion(questionNum - 1, question->point, featuredGuestId, question->lastQuestion,
                        question->kind);
}

void ModeratorModel::ChangeGuestTeam(int guestId, TeamColor teamColor) {
    // The lock covers both the read of m_state and the append, so the edit is filed under the
    // party current at that moment.
    std::lock_guard lock(m_stateMutex);
    m_teamEdits.push_back(TeamEdit{m_state->partyId, guestId, teamColor});
}

} // namespace Jovanta::Model
