// Reports of a real screen application: step states, button control, results and draws.
#include "internal/RankingBook.h"
#include "internal/RequestRouter.h"
#include "jovanta/wire/WireRecords.h"

namespace Jovanta::Rehearsal {
namespace {

using Act = Enum::ActionType;

} // namespace

// Applies one report of a screen to its party. The shared checks come first: the text must decode
// and the party must exist, otherwise the request is refused before anything is stored. Then each
// case decodes its own type, writes to the party's data and sets the change flags that say what to
// notify. A failed second decoding returns before that case has changed anything.
Handled RequestRouter::screenAction(Act act, const std::string& text) {
    Handled handled;
    // Every screen request names its party first; decode it once for the lookup.
    const auto base = decodeRequest<DataType::EditRespondentRequest>(text, handled);
    if (!base) {
        return handled;
    }
    auto* data = partyOrNull(base->partyId);
    if (!data) {
        handled.outcome = Outcome::refused("no party " + std::to_string(base->partyId));
        return handled;
    }
    // Set before the switch, so the early returns below name the party too.
    handled.partyId = base->partyId;
    switch (act) {
    case Act::EDIT_CONTENTS_RESULT: {
        const auto request = decodeRequest<DataType::EditContentsStatusRequest>(text, handled);
        if (!request) {
            return handled;
        }
        // The report may be partial: NOT_CHANGE, a negative count or an empty guest list leaves
        // the stored value as it is. A count of 0 is a real value and is stored.
        if (request->operationType != Enum::ContentsOperationType::NOT_CHANGE) {
            data->contents.operationType = request->operationType;
        }
        if (request->operationStatus != Enum::ContentsOperationStatus::NOT_CHANGE) {
            data->contents.operationStatus = request->operationStatus;
        }
        if (request->controllerCheckCount >= 0) {
            data->contents.controllerCheckCount = request->controllerCheckCount;
        }
        if (!request->joinedGuests.empty()) {
            data->contents.joinedGuests = request->joinedGuests;
        }
        // The fields above are already stored when the engine judges the step, so they stay
        // whatever outcome it returns.
        handled.outcome =
            m_engine.applyScreenStatus(request->partyId, request->status, request->progress);
        return handled;
    }
    case Act::MNG_CONTROLLER_CTRL_TYPE: {
        const auto request = decodeRequest<DataType::MngControllerCtrlTypeRequest>(text, handled);
        if (!request) {
            return handled;
        }
        data->contents.controllerCtrlType = request->type;
        handled.changes = kContents;
        return handled;
    }
    // The first decoding already used this request's type, so base holds the respondents and no
    // second one is needed.
    case Act::EDIT_RESPONDENT:
        data->contents.teamQuizRespondents = base->respondents;
        handled.changes = kContents;
        return handled;
    case Act::SEND_BINGO_RESULT: {
        const auto request = decodeRequest<DataType::SendBingoResultRequest>(text, handled);
        if (!request) {
            return handled;
        }
        // Appends, so earlier draws of the party remain in the list.
        data->bingo.result.push_back(request->bingoResult);
        handled.changes = kBingo;
        return handled;
    }
    case Act::SEND_QUIZ_RESULT:
    // Both reports are read as the same type and update the individual ranking; the group variant
    // goes one step further.
    case Act::SEND_GROUP_QUIZ_RESULT: {
        const auto request = decodeRequest<DataType::SendQuizResultRequest>(text, handled);
        if (!request) {
            return handled;
        }
        DataType::DetailResult detail;
        detail.questionIndex = request->questionIndex;
        // Points and times are taken as the screen reports them, without comparing answers here.
        detail.details = request->quizResults;
        RankingBook::setQuestionDetail(data->ranking, detail);
        handled.changes = kRanking;
        if (act == Act::SEND_GROUP_QUIZ_RESULT) {
            // Has to follow setQuestionDetail, because the group averages are made from the
            // individual totals it rebuilds. The flag is added with |= so that the individual
            // ranking is still announced.
            RankingBook::rebuildGroups(data->groupRanking, data->ranking, data->groups);
            handled.changes |= kGroupRanking;
        }
        return handled;
    }
    case Act::SEND_TEAM_QUIZ_RESULT: {
        const auto request = decodeRequest<DataType::SendTeamQuizResultRequest>(text, handled);
        if (!request) {
            return handled;
        }
        // The screen numbers the teams as the per-question results do, 1 to n.
        const auto colours = StoreState::teamColours(*data);
        // scoreTeamQuestion expects colours, so the numbers are translated first. With colours {3,
        // 5}, team 2 becomes colour 5; a number outside 1 to 2 is left out, which also keeps the
        // index in range.
        std::vector<DataType::TeamQuizResult> results;
        for (auto result : request->teamQuizResults) {
            if (result.teamId >= 1 && result.teamId <= static_cast<int>(colours.size())) {
                result.teamId = colours[static_cast<std::size_t>(result.teamId - 1)];
                results.push_back(result);
            }
        }
        RankingBook::scoreTeamQuestion(data->teamRanking, request->questionIndex, results, colours);
        handled.changes = kTeamRanking;
        return handled;
    }
    case Act::SEND_QUIZ_DISPLAY_RESULT: {
        const auto request = decodeRequest<DataType::SendQuizDisplayResultRequest>(text, handled);
        if (!request) {
            return handled;
        }
        // Replaces just the displayed lines; detail and totals stay. The next setQuestionDetail
        // computes the display anew and overwrites these.
        data->ranking.display = request->displayQuizResults;
        handled.changes = kRanking;
        return handled;
    }
    case Act::SEND_TEAM_QUIZ_DISPLAY_RESULT: {
        const auto request =
            decodeRequest<DataType::SendTeamQuizDisplayResultRequest>(text, handled);
        if (!request) {
            return handled;
        }
        // As with the guests, the lines hold until scoreTeamQuestion runs again for this ranking.
        data->teamRanking.display = request->displayTeamQuizResults;
        handled.changes = kTeamRanking;
        return handled;
    }
    case Act::SEND_GROUP_QUIZ_DISPLAY_RESULT: {
        const auto request =
            decodeRequest<DataType::SendGroupQuizDisplayResultRequest>(text, handled);
        if (!request) {
            return handled;
        }
        // These lines last until the next rebuildGroups.
        data->groupRanking.display = request->displayGroupQuizResults;
        handled.changes = kGroupRanking;
        return handled;
    }
    // Guards against an action that groupOf assigns to the screen but that has no case here.
    default:
        handled.outcome = Outcome::refused("not a screen request");
        return handled;
    }
}

} // namespace Jovanta::Rehearsal
