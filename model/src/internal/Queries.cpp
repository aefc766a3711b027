/*
 * Searches, filters and ranks the contents of one ModelState without changing it. Most functions
 * narrow the state to its current party, find that party's config or ranking entry, and derive
 * guests, questions or result rows from it. A returned Ref points at an element but shares
 * ownership of the record or list that contains it, so no element is copied and none can dangle.
 * Rankings are returned as sorted copies, and lookups by place run on those copies. Missing data
 * ends in null, an empty list, 0, false or NO_SETTING rather than an exception.
 */
#include "internal/Queries.h"

#include <algorithm>
#include <limits>

namespace Jovanta::Model::internal {

using namespace Server::DataType;
using Server::Enum::TeamColor;

namespace {

// The party's entry of one of the per-party lists: the first whose partyId matches.
template <class T> Ref<T> PartyEntry(const std::vector<Ref<T>>& list, int partyId) {
    // Entries are dereferenced unchecked, so the per-party lists must not contain null. If a party
    // occurs twice, the earlier entry hides the later one.
    const auto it = std::find_if(list.begin(), list.end(), [partyId](const Ref<T>& entry) {
        return entry->partyId == partyId;
    });
    return it == list.end() ? nullptr : *it;
}

// A position in display order: 1-based, and 0 selects the last row.
template <class T> const T* AtPlace(const std::vector<T>& rows, int rank) {
    // With three rows, 0 to 3 are accepted while -1 and 4 give null. The empty check comes first
    // because rank 0 would otherwise reach back() on an empty vector.
    if (rows.empty() || rank < 0 || rank > static_cast<int>(rows.size())) {
        return nullptr;
    }
    // The pointer refers into the caller's vector, so the caller must keep that vector alive while
    // using the row.
    return rank == 0 ? &rows.back() : &rows[static_cast<std::size_t>(rank - 1)];
}

// Works on its own copy because the state is immutable. The stable sort leaves rows of equal rank
// in the order the server sent them.
template <class T> std::vector<T> ByRank(std::vector<T> rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const T& a, const T& b) { return a.rank < b.rank; });
    return rows;
}

template <class R> int LastQuestionNumber(const Ref<R>& ranking) {
    // A missing ranking and one without details both count as question 0, meaning none so far.
    if (!ranking || ranking->detail.empty()) {
        return 0;
    }
    // An index the server sent as the largest int has no successor; it must not wrap negative.
    const int index = ranking->detail.back().questionIndex;
    // Indexes start at 0 and question numbers at 1, so a last index of 4 gives question 5. The
    // last entry is used, not the largest index, so the result relies on the order of the details.
    return index == std::numeric_limits<int>::max() ? index : index + 1;
}

// The fastest answer that scored, in a ranking whose details are QuizResult rows.
template <class R> Ref<QuizResult> FastestCorrect(const Ref<R>& ranking, int questionIndex) {
    if (!ranking) {
        return nullptr;
    }
    const auto detail = std::find_if(
        ranking->detail.begin(), ranking->detail.end(),
        [questionIndex](const DetailResult& d) { return d.questionIndex == questionIndex; });
    if (detail == ranking->detail.end()) {
        return nullptr;
    }
    const QuizResult* best = nullptr;
    for (const QuizResult& result : detail->details) {
        // Answers without points never compete, and the strict comparison keeps the earlier of two
        // equal times. For times 30, 41 and 50 where the first scored 0 points, the one with 41
        // wins.
        if (result.point > 0 && (best == nullptr || result.time < best->time)) {
            best = &result;
        }
    }
    // The result lives inside the ranking, so the returned Ref keeps the whole ranking alive.
    return best == nullptr ? nullptr : Ref<QuizResult>(ranking, best);
}

GuestList AllOf(const Ref<Party>& party) {
    GuestList guests;
    if (!party) {
        return guests;
    }
    guests.reserve(party->guests.size());
    for (const Guest& guest : party->guests) {
        // Each Ref shares ownership of the party and points at one guest in it. The party is
        // const, so its guest vector cannot reallocate under these pointers.
        guests.emplace_back(party, &guest);
    }
    return guests;
}

// A sorted set of ids, built once per query so that filtering a party of n guests against m
// controllers costs n log m rather than n times m.
class IdSet {
public:
    void Add(int id) { m_ids.push_back(id); }
    // Must run after the last Add and before the first Contains, since the binary search needs
    // sorted ids. Duplicate ids do no harm.
    void Seal() { std::sort(m_ids.begin(), m_ids.end()); }
    bool Contains(int id) const { return std::binary_search(m_ids.begin(), m_ids.end(), id); }

private:
    std::vector<int> m_ids;
};

IdSet GuestsWithController(const ModelState& state) {
    IdSet guestIds;
    for (const Controller& controller : *state.controllers) {
        // Controllers that have joined another party are left out, so a guest counts as attending
        // only through a controller in the current one.
        if (controller.partyId == state.partyId) {
            guestIds.Add(controller.guestId);
        }
    }
    guestIds.Seal();
    return guestIds;
}

bool HasAnyController(const ModelState& state, int guestId) {
    const auto& controllers = *state.controllers;
    return std::any_of(controllers.begin(), controllers.end(),
                       [guestId](const Controller& c) { return c.guestId == guestId; });
}

} // namespace

Ref<Party> FindParty(const ModelState& state, int partyId) {
    if (!state.parties) {
        return nullptr;
    }
    for (const Party& party : *state.parties) {
        if (party.partyId == partyId) {
            // Shares ownership of the whole party list while pointing at one party, so the result
            // outlives the ModelState it came from.
            return {state.parties, &party};
        }
    }
    return nullptr;
}

Ref<PartyConfig> FindPartyConfig(const ModelState& state, int partyId) {
    if (!state.partyConfigs) {
        return nullptr;
    }
    for (const PartyConfig& config : *state.partyConfigs) {
        if (config.partyId == partyId) {
            return {state.partyConfigs, &config};
        }
    }
    return nullptr;
}

Ref<Controller> FindController(const ModelState& state, int controllerId) {
    for (const Controller& controller : *state.controllers) {
        if (controller.controllerId == controllerId) {
            return {state.controllers, &controller};
        }
    }
    return nullptr;
}

Ref<Controller> FindControllerByGuestId(const ModelState& state, int guestId) {
    for (const Controller& controller : *state.controllers) {
        // The guest id alone is not enough: a controller in another party may carry the same one.
        if (controller.guestId == guestId && controller.partyId == state.partyId) {
            return {state.controllers, &controller};
        }
    }
    return nullptr;
}

GuestList FilterByController(const ModelState& state, const GuestList& guests,
                             bool controllerExist) {
    const auto attending = GuestsWithController(state);
    GuestList kept;
    for (const auto& guest : guests) {
        // Comparing with the flag serves both directions: true keeps guests that have a
        // controller, false keeps those without. The input order is preserved.
        if (attending.Contains(guest->guestId) == controllerExist) {
            kept.push_back(guest);
        }
    }
    return kept;
}

GuestList CurrentGuests(const ModelState& state) {
    // Party id 0 means no party is selected, so the list is empty even if a record with id 0
    // exists.
    if (state.partyId == 0) {
        return {};
    }
    return AllOf(FindParty(state, state.partyId));
}

GuestList TeamGuests(const ModelState& state) {
    const auto attending = GuestsWithController(state);
    GuestList kept;
    // CurrentGuests returns a fresh vector, so its Refs can be moved out instead of copied.
    for (auto& guest : CurrentGuests(state)) {
        if (guest->team != TeamColor::NO_ENTRY && attending.Contains(guest->guestId)) {
            kept.push_back(std::move(guest));
        }
    }
    return kept;
}

Ref<Guest> FindGuest(const ModelState& state, int guestId) {
    const auto party = FindParty(state, state.partyId);
    if (!party) {
        return nullptr;
    }
    for (const Guest& guest : party->guests) {
        if (guest.guestId == guestId) {
            return {party, &guest};
        }
    }
    return nullptr;
}

Ref<Group> FindGroup(const ModelState& state, const std::string& groupId) {
    // Unlike PartyEntry, this goes on through further entries of the same party when the first
    // lacks the group.
    for (const auto& entry : state.groupQuizList) {
        if (entry->partyId != state.partyId) {
            continue;
        }
        for (const Group& group : entry->groups) {
            if (group.groupId == groupId) {
                return {entry, &group};
            }
        }
    }
    return nullptr;
}

Ref<Quiz> CurrentQuiz(const ModelState& state) {
    const auto config = FindPartyConfig(state, state.partyId);
    // The quiz is a member of the config, so the Ref shares ownership of the config list and
    // points at that member.
    return config ? Ref<Quiz>(config, &config->quiz) : nullptr;
}

Ref<TeamQuiz> CurrentTeamQuiz(const ModelState& state) {
    const auto config = FindPartyConfig(state, state.partyId);
    return config ? Ref<TeamQuiz>(config, &config->teamQuiz) : nullptr;
}

Ref<Question> QuestionAt(const Ref<std::vector<Question>>& questions, int questionNum) {
    // Question numbers start at 1. With three questions, 1 gives element 0 and 3 gives element 2,
    // while 0 and 4 give null.
    if (!questions || questionNum < 1 || questionNum > static_cast<int>(questions->size())) {
        return nullptr;
    }
    return {questions, &(*questions)[static_cast<std::size_t>(questionNum - 1)]};
}

GuestList TeamMembers(const ModelState& state, TeamColor teamColor, bool onlyAttending) {
    GuestList members;
    for (auto& guest : CurrentGuests(state)) {
        if (guest->team == teamColor) {
            members.push_back(std::move(guest));
        }
    }
    // Attendance here requires a controller in the current party, a narrower test than the one
    // Leaders applies.
    return onlyAttending ? FilterByController(state, members, true) : members;
}

GuestList Leaders(const ModelState& state, bool onlyAttending) {
    GuestList leaders;
    for (auto& guest : CurrentGuests(state)) {
        if (guest->teamLeader == 1) {
            leaders.push_back(std::move(guest));
        }
    }
    // Teams are ordered by the numeric value of TeamColor, so renumbering that enum would change
    // the order of leaders. Leaders of the same team stay in guest list order.
    std::stable_sort(leaders.begin(), leaders.end(), [](const auto& a, const auto& b) {
        return static_cast<int>(a->team) < static_cast<int>(b->team);
    });
    if (onlyAttending) {
        // Any controller of the store counts here, whatever party it has joined.
        std::erase_if(leaders, [&state](const auto& leader) {
            return !HasAnyController(state, leader->guestId);
        });
    }
    return leaders;
}

Ref<BingoResult> FindBingoResult(const ModelState& state, int partyId) {
    return PartyEntry(state.bingoResults, partyId);
}

std::vector<DisplayQuizResult> QuizRankingAllDisplay(const ModelState& state) {
    const auto ranking = PartyEntry(state.quizRankingAllList, state.partyId);
    return ranking ? ByRank(ranking->display) : std::vector<DisplayQuizResult>{};
}

std::vector<QuizResult> QuizRankingAllWithoutRank(const ModelState& state) {
    const auto ranking = PartyEntry(state.quizRankingAllList, state.partyId);
    if (!ranking) {
        return {};
    }
    std::vector<QuizResult> unranked;
    for (const QuizResult& result : ranking->total) {
        // Total holds the results to report on and display the rows that have a rank, so a guest
        // found in display is skipped here.
        const bool ranked = std::any_of(
            ranking->display.begin(), ranking->display.end(),
            [&result](const DisplayQuizResult& d) { return d.guestId == result.guestId; });
        if (!ranked) {
            unranked.push_back(result);
        }
    }
    std::stable_sort(unranked.begin(), unranked.end(),
                     [](const QuizResult& a, const QuizResult& b) {
                         // More points come first, and equal points are settled by the shorter
                         // time. Points and times of 10/50, 10/40 and 20/90 come out as 20/90,
                         // 10/40, 10/50.
                         return a.point != b.point ? a.point > b.point : a.time < b.time;
                     });
    return unranked;
}

std::vector<DisplayGroupQuizResult> GroupQuizRankingAllDisplay(const ModelState& state) {
    const auto ranking = PartyEntry(state.quizRankingGroupList, state.partyId);
    return ranking ? ByRank(ranking->display) : std::vector<DisplayGroupQuizResult>{};
}

int CurrentQuizNum(const ModelState& state) {
    return LastQuestionNumber(PartyEntry(state.quizRankingAllList, state.partyId));
}

int CurrentTeamQuizNum(const ModelState& state) {
    return LastQuestionNumber(PartyEntry(state.quizRankingTeamList, state.partyId));
}

int CurrentGroupQuizNum(const ModelState& state) {
    return LastQuestionNumber(PartyEntry(state.quizRankingGroupList, state.partyId));
}

Ref<QuizResult> RankingDetailResult(const ModelState& state, int questionIndex) {
    return FastestCorrect(PartyEntry(state.quizRankingAllList, state.partyId), questionIndex);
}

Ref<QuizResult> GroupRankingDetailResult(const ModelState& state, int questionIndex) {
    return FastestCorrect(PartyEntry(state.quizRankingGroupList, state.partyId), questionIndex);
}

Ref<Guest> RankingAllGuest(const ModelState& state, int rank) {
    const auto rows = QuizRankingAllDisplay(state);
    // The argument is a place in the sorted rows, not the stored rank: with ranks 1, 1 and 3,
    // place 2 selects the second row of rank 1.
    const auto* row = AtPlace(rows, rank);
    return row ? FindGuest(state, row->guestId) : nullptr;
}

Ref<Group> RankingAllGroup(const ModelState& state, int rank) {
    const auto rows = GroupQuizRankingAllDisplay(state);
    const auto* row = AtPlace(rows, rank);
    // The group is looked up in the groupQuizList entries, so a ranking row whose group is not
    // there gives null.
    return row ? FindGroup(state, row->groupId) : nullptr;
}

std::vector<DisplayTeamQuizResult> RankingTeamTotal(const ModelState& state) {
    const auto ranking = PartyEntry(state.quizRankingTeamList, state.partyId);
    std::vector<DisplayTeamQuizResult> rows;
    // Attending leaders decide which teams are listed. A team in the server's ranking without such
    // a leader gets no row.
    for (const auto& leader : Leaders(state, true)) {
        const int teamId = static_cast<int>(leader->team);
        // These values stay when the ranking is missing or has no row for the team, so the team is
        // still listed with rank 0 and 0 points.
        DisplayTeamQuizResult row{.rank = 0, .teamId = teamId, .point = 0};
        if (ranking) {
            const auto found = std::find_if(
                ranking->display.begin(), ranking->display.end(),
                [teamId](const DisplayTeamQuizResult& d) { return d.teamId == teamId; });
            if (found != ranking->display.end()) {
                row.rank = found->rank;
                row.point = found->point;
            }
        }
        rows.push_back(row);
    }
    return ByRank(std::move(rows));
}

int TeamIdByRank(const ModelState& state, int rank) {
    const auto rows = RankingTeamTotal(state);
    const auto* row = AtPlace(rows, rank);
    // A place outside the rows yields the numeric value of NO_SETTING, so the caller gets a
    // TeamColor value in either case.
    return row ? row->teamId : static_cast<int>(TeamColor::NO_SETTING);
}

bool HasCorrectAnswerer(const ModelState& state, int questionNum) {
    const auto ranking = PartyEntry(state.quizRankingTeamList, state.partyId);
    if (!ranking || ranking->detail.empty()) {
        return false;
    }
    const auto detail = std::find_if(ranking->detail.begin(), ranking->detail.end(),
                                     [questionNum](const DetailTeamQuizResult& d) {
                                         // The caller counts questions from 1 and the server from
                                         // 0, so question 3 matches index 2.
                                         return d.questionIndex == questionNum - 1;
                                     });
    if (detail == ranking->detail.end()) {
        return false;
    }
    // Team results of a question are numbered 1 to n here, n being the number of attending leaders.
    const int n = static_cast<int>(Leaders(state, true).size());
    // With three attending leaders, a result for team 2 with points counts, while one for team 4
    // is ignored whatever it scored. With no attending leader n is 0 and the answer is false.
    return std::any_of(
        detail->details.begin(), detail->details.end(),
        [n](const TeamQuizResult& r) { return r.teamId >= 1 && r.teamId <= n && r.point > 0; });
}

} // namespace Jovanta::Model::internal
