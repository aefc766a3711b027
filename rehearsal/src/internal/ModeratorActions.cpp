// Contents commands and the moderator's edits of questions, leaders and display options.
#include "internal/RequestRouter.h"
#include "jovanta/wire/WireRecords.h"

namespace Jovanta::Rehearsal {
namespace {

using Act = Enum::ActionType;

// Returns a pointer into the vector, or null when the index is outside it: with three questions, 0
// to 2 are found, −1 and 3 are not. The size is cast to int so that the comparison stays signed.
// The pointer holds only until the vector grows or is replaced.
DataType::Question* questionAt(std::vector<DataType::Question>& questions, int index) {
    if (index < 0 || index >= static_cast<int>(questions.size())) {
        return nullptr;
    }
    return &questions[static_cast<std::size_t>(index)];
}

/// Applies the optional fields of a question edit; −1 and NOT_CHANGE leave a value as it is.
void editQuestion(DataType::Question& question, int point, Enum::QuestionType kind, bool changeLast,
                  bool last) {
    // Zero is a real value here: a point of 0 sets the question to 0, and only a negative one
    // keeps the old value.
    if (point >= 0) {
        question.point = point;
    }
    if (kind != Enum::QuestionType::NOT_CHANGE) {
        question.kind = kind;
    }
    // A bool has no spare value for "leave as it is", so a separate flag says whether `last`
    // counts. With `changeLast` false, `last` is ignored.
    if (changeLast) {
        question.lastQuestion = last;
    }
}

} // namespace

// Each case decodes its request, looks up what it names, writes, and then records in `handled`
// what changed and for which party. Refusals return before the first write, so a refused edit
// leaves the state as it was and reports no changes. When decoding gives nothing, `handled` goes
// back as `decodeRequest` left it.
Handled RequestRouter::moderatorAction(Act act, const std::string& text) {
    Handled handled;
    // Writes the refusal into the shared `handled` and returns a copy, so a case can leave with
    // one return statement.
    const auto noParty = [&handled](int partyId) {
        handled.outcome = Outcome::refused("no party " + std::to_string(partyId));
        return handled;
    };
    switch (act) {
    case Act::MNG_CONTENTS: {
        const auto request = decodeRequest<DataType::MngContentsRequest>(text, handled);
        if (!request) {
            return handled;
        }
        // The engine announces every change of the contents itself.
        handled.outcome = m_engine.apply(*request);
        // The party number is set whatever the engine's outcome was. `changes` stays untouched,
        // because setting it as well would report the same change twice.
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::EDIT_QUESTION: {
        const auto request = decodeRequest<DataType::EditQuestionRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data) {
            return noParty(request->partyId);
        }
        auto* question = questionAt(data->config.quiz.questions, request->questionIndex);
        if (!question) {
            handled.outcome =
                Outcome::refused("no question " + std::to_string(request->questionIndex));
            return handled;
        }
        // The featured guest's lines are read from the guest record: it must exist.
        if (request->featuredGuestId > 0 && !StoreState::guest(*data, request->featuredGuestId)) {
            handled.outcome =
                Outcome::refused("no guest " + std::to_string(request->featuredGuestId));
            return handled;
        }
        editQuestion(*question, request->point, request->kind, request->isChangeLastQuestion,
                     request->isLastQuestion);
        // A negative number keeps the featured guest, 0 removes it, and a positive one sets it.
        // With 7, guest 7 has already been found above; with 0 that lookup is skipped, and
        // `ContentPlans::configurationFacts` then sees no featured guest.
        if (request->featuredGuestId >= 0) {
            question->featuredGuestId = request->featuredGuestId;
        }
        handled.changes = kConfigs;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::EDIT_TEAM_QUESTION: {
        const auto request = decodeRequest<DataType::EditTeamQuestionRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data) {
            return noParty(request->partyId);
        }
        // The team quiz has its own question list, so the same index names a different question
        // than in EDIT_QUESTION.
        auto* question = questionAt(data->config.teamQuiz.questions, request->questionIndex);
        if (!question) {
            handled.outcome =
                Outcome::refused("no team question " + std::to_string(request->questionIndex));
            return handled;
        }
        editQuestion(*question, request->point, request->kind, request->isChangeLastQuestion,
                     request->isLastQuestion);
        handled.changes = kConfigs;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::EDIT_TEAM_LEADER: {
        const auto request = decodeRequest<DataType::EditTeamLeaderRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data) {
            return noParty(request->partyId);
        }
        auto* leader = StoreState::guest(*data, request->guestId);
        if (!leader) {
            handled.outcome = Outcome::refused("no guest " + std::to_string(request->guestId));
            return handled;
        }
        const auto team = static_cast<Enum::TeamColor>(request->teamId);
        // The team's marks are cleared before the new one is set. If guest 4 leads the team and
        // guest 9 of that team is chosen, both end the loop with 0 and 9 then gets 1. In the
        // reverse order the loop would wipe the new mark again.
        for (auto& guest : data->party.guests) {
            if (guest.team == team) {
                guest.teamLeader = 0;
            }
        }
        // The guest may come from another team and joins this one by becoming its leader. The team
        // left behind is given no replacement.
        leader->team = team;
        leader->teamLeader = 1;
        handled.changes = kParties;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::EDIT_COUNT_SHOW: {
        const auto request = decodeRequest<DataType::EditCountShowRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data) {
            return noParty(request->partyId);
        }
        // This option belongs to the party's configuration, unlike the ranking direction and the
        // answer below, which belong to the running contents. The change flag follows the part
        // that was written.
        data->config.countShow.totalDisplay = request->isTotalDisplay;
        handled.changes = kConfigs;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::EDIT_RANKING_REVERSE: {
        const auto request = decodeRequest<DataType::EditRankingReverseRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data) {
            return noParty(request->partyId);
        }
        // Only the display direction is stored; the ranking tables themselves keep their order.
        data->contents.rankingReverse = request->rankingReverse;
        handled.changes = kContents;
        handled.partyId = request->partyId;
        return handled;
    }
    case Act::EDIT_ANSWER: {
        const auto request = decodeRequest<DataType::EditAnswerRequest>(text, handled);
        if (!request) {
            return handled;
        }
        auto* data = partyOrNull(request->partyId);
        if (!data) {
            return noParty(request->partyId);
        }
        // Replaces the answer held in the contents, which `newParty` starts as NEUTRAL. No ranking
        // is recalculated in this case.
        data->contents.questionAnswer = request->answerButton;
        handled.changes = kContents;
        handled.partyId = request->partyId;
        return handled;
    }
    default:
        handled.outcome = Outcome::refused("not a moderator request");
        return handled;
    }
}

} // namespace Jovanta::Rehearsal
