// What the simulated guests and the screen do at the steps of each content.
#include "internal/ContentEngine.h"
#include "internal/ContentPlans.h"
#include "internal/RankingBook.h"
#include "jovanta/scripts/ProgressCode.h"

#include <algorithm>
#include <QDateTime>

namespace Jovanta::Rehearsal {
namespace {

using Type = Enum::ContentsType;
using Ctrl = Enum::ControllerCtrlType;
using Utility::ProgressCode;

// Team values from 0 to this one take part in a team quiz; guests with a value outside that range
// are neither leaders nor joined guests.
constexpr int kMaxTeamColour = 5;
constexpr std::size_t kMaxGroupMembers = 4;

// Questions are numbered from 1, so question 3 is element 2. A number outside the list gives null,
// which the callers take as nothing to do.
const DataType::Question* questionAt(const std::vector<DataType::Question>& questions, int q) {
    if (q < 1 || q > static_cast<int>(questions.size())) {
        return nullptr;
    }
    return &questions[static_cast<std::size_t>(q - 1)];
}

// For an ad-lib question the answer is whatever `contents.questionAnswer` holds at the moment of
// the call, so the same press can be judged differently before and after that answer is set.
Enum::Button correctAnswer(const DataType::Question& question, const DataType::Contents& contents) {
    return question.answer == Enum::Button::ADLIB ? contents.questionAnswer : question.answer;
}

// Guests without a controller are left out, as they have nothing to press. The order is that of
// the guest list, which the rotation of challengers in `teamEnter` relies on.
std::vector<int> membersOf(const PartyData& data, Enum::TeamColor team) {
    std::vector<int> members;
    for (const auto& guest : data.party.guests) {
        if (guest.team == team && guest.controllerId > 0) {
            members.push_back(guest.guestId);
        }
    }
    return members;
}

} // namespace

// Gives at most one leader per team, in ascending order of colour. If guests 7 and 4 both lead
// team 2 and 7 comes first in the guest list, 7 is taken and 4 is passed over.
std::vector<int> ContentEngine::teamLeaders(const PartyData& data) const {
    std::vector<std::pair<int, int>> byColour;
    for (const auto& guest : data.party.guests) {
        const int colour = static_cast<int>(guest.team);
        if (guest.teamLeader != 1 || guest.controllerId <= 0 || colour < 0 ||
            colour > kMaxTeamColour) {
            continue;
        }
        const bool taken =
            std::any_of(byColour.begin(), byColour.end(),
                        [colour](const auto& entry) { return entry.first == colour; });
        if (!taken) {
            byColour.emplace_back(colour, guest.guestId);
        }
    }
    // Each colour occurs once by now, so the pairs are ordered by colour alone and the guest ids
    // have no say.
    std::sort(byColour.begin(), byColour.end());
    std::vector<int> leaders;
    for (const auto& [colour, guestId] : byColour) {
        leaders.push_back(guestId);
    }
    return leaders;
}

// A question without positive points counts 1. In a quiz that matters beyond the score: `facts`
// recognises a correctly answered question by a result with more than 0 points.
int ContentEngine::questionPoint(const DataType::Question& question) const {
    return question.point > 0 ? question.point : 1;
}

// Puts the simulated answers on the guests' controllers as if they had been pressed. A guest
// without a controller is skipped, yet the signal goes out whenever there was an answer to enter.
void ContentEngine::pressButtons(PartyData& data, const std::map<int, GuestAnswer>& answers) {
    const auto now = QDateTime::currentSecsSinceEpoch();
    for (const auto& [guestId, answer] : answers) {
        if (auto* controller = m_state.controllerOfGuest(data.party.partyId, guestId)) {
            controller->button = answer.button;
            // This stamp is in seconds, the next one in milliseconds.
            controller->userLastUpdateTime = now;
            controller->lastUpdateTime = QDateTime::currentMSecsSinceEpoch();
        }
    }
    if (!answers.empty()) {
        emit controllersChanged();
    }
}

void ContentEngine::formGroup(PartyData& data) {
    // Guests still on their own get together while the group forming is explained.
    std::vector<int> alone;
    for (const auto& guest : data.party.guests) {
        if (guest.controllerId > 0 && guest.groupId.empty()) {
            alone.push_back(guest.guestId);
        }
    }
    // A group takes two guests at least, so a single one stays alone and nothing is announced.
    if (alone.size() < 2) {
        return;
    }
    DataType::Group group;
    // Starts one past the number of groups and moves on while the id is taken. With only "grp-1"
    // and "grp-3" present it starts at 3, finds that taken and settles on 4.
    int number = static_cast<int>(data.groups.groups.size()) + 1;
    const auto taken = [&data](const std::string& id) {
        return std::any_of(data.groups.groups.begin(), data.groups.groups.end(),
                           [&id](const auto& g) { return g.groupId == id; });
    };
    while (taken("grp-" + std::to_string(number))) {
        ++number;
    }
    group.groupId = "grp-" + std::to_string(number);
    group.name = "グループ" + std::to_string(number);
    while (group.guests.size() < kMaxGroupMembers && !alone.empty()) {
        // The picked guest leaves `alone` at once, so nobody joins twice. Of seven guests on their
        // own four form this group and three stay alone; the first one picked becomes the leader.
        const int member = m_guests.pick(alone);
        std::erase(alone, member);
        group.guests.push_back(member);
        // Used without a null check because the id was taken from this same party's guest list.
        auto* guest = StoreState::guest(data, member);
        guest->groupId = group.groupId;
        guest->groupLeader = group.guests.size() == 1 ? 1 : 0;
    }
    data.groups.groups.push_back(group);
    emit groupsChanged(data.party.partyId);
}

// `start` calls this before it picks the first step, so that the facts deciding on that step do
// not rest on the rankings or the count of an earlier run of the same content.
void ContentEngine::onStart(PartyData& data, Run& run) {
    const int partyId = data.party.partyId;
    data.answers.clear();
    switch (run.type) {
    case Type::QUIZ:
    case Type::GROUP_QUIZ:
        data.ranking = {};
        data.ranking.partyId = partyId;
        data.groupRanking = {};
        data.groupRanking.partyId = partyId;
        emit rankingChanged(partyId);
        if (run.type == Type::GROUP_QUIZ) {
            emit groupRankingChanged(partyId);
        }
        break;
    case Type::TEAM_QUIZ: {
        data.teamRanking = {};
        data.teamRanking.partyId = partyId;
        data.sittingOut.clear();
        std::vector<int> joined;
        for (const auto& guest : data.party.guests) {
            const int colour = static_cast<int>(guest.team);
            if (guest.controllerId > 0 && colour >= 0 && colour <= kMaxTeamColour) {
                joined.push_back(guest.guestId);
            }
        }
        // Replaces the list of playing guests that `start` has just stored: here a guest needs a
        // controller and a team from 0 to 5.
        data.contents.joinedGuests = joined;
        emit teamRankingChanged(partyId);
        break;
    }
    case Type::BINGO:
        data.bingo.result.clear();
        emit bingoChanged(partyId);
        break;
    case Type::COUNT_SHOW:
        data.counted.clear();
        break;
    default:
        break;
    }
}

// `enter` calls this once progress and status are set but before it announces the change, so
// whatever is altered in `contents` here goes out with that same announcement.
void ContentEngine::onEnter(PartyData& data, Run& run, int code) {
    switch (run.type) {
    case Type::QUIZ:
    case Type::GROUP_QUIZ:
        if (const auto q = ProgressCode::QuizQuestion(code)) {
            quizEnter(data, run, q->number, q->phase);
        }
        break;
    case Type::TEAM_QUIZ:
        if (const auto q = ProgressCode::TeamQuizQuestion(code)) {
            teamEnter(data, q->number, q->phase, false);
        } else if (const auto r = ProgressCode::RepeatedHitsQuestion(code)) {
            teamEnter(data, r->number, r->phase, true);
        }
        break;
    case Type::COUNT_SHOW:
        if (code == 900) {
            // Coming back to the ready step begins a new count, so the guests counted before no
            // longer make `someoneCounted` true.
            data.counted.clear();
            data.contents.controllerCtrlType = Ctrl::BUTTON_VALID;
        }
        break;
    case Type::BINGO:
        if (code == ContentPlans::kBingoDraw || code == ContentPlans::kBingoSuperDraw) {
            // The numbers drawn so far are passed in. When no number comes back, the result list
            // stays as it is and no bingo change is announced.
            if (const auto number = m_guests.draw(data.bingo.result)) {
                data.bingo.result.push_back(*number);
                emit bingoChanged(data.party.partyId);
            }
        }
        break;
    case Type::CONTROLLER_CHECK:
        if (code == 20) {
            data.contents.controllerCheckCount = 0;
            data.contents.controllerCtrlType = Ctrl::BUTTON_VALID;
        }
        break;
    default:
        break;
    }
}

// `played` calls this when the play time has run out, ahead of its question whether the step goes
// on by itself. Answers and choices made here are therefore in place when the next step is chosen.
void ContentEngine::onPlayed(PartyData& data, Run& run, int code) {
    switch (run.type) {
    case Type::QUIZ:
    case Type::GROUP_QUIZ:
        if (run.type == Type::GROUP_QUIZ && code == 5) {
            formGroup(data);
        }
        if (const auto q = ProgressCode::QuizQuestion(code)) {
            quizPlayed(data, q->number, q->phase);
        }
        break;
    case Type::TEAM_QUIZ:
        if (const auto q = ProgressCode::TeamQuizQuestion(code)) {
            teamPlayed(data, q->number, q->phase, false);
        } else if (const auto r = ProgressCode::RepeatedHitsQuestion(code)) {
            teamPlayed(data, r->number, r->phase, true);
        }
        break;
    case Type::CONTROLLER_CHECK:
        if (code == 20) {
            const auto players = StoreState::playingGuests(data);
            std::map<int, GuestAnswer> presses;
            for (const int guest : players) {
                presses[guest] = GuestAnswer{m_guests.choose(Enum::Button::NEUTRAL, 4), 0};
            }
            pressButtons(data, presses);
            // The count is the number of entries in `presses`, one per player, whatever button was
            // chosen for them.
            data.contents.controllerCheckCount = static_cast<int>(presses.size());
        }
        break;
    default:
        break;
    }
}

// Runs before another step of the same content is entered. `advance` gathers its facts only
// afterwards, so the count and the judgement made here have a say in which step follows.
void ContentEngine::onLeave(PartyData& data, Run& run, int code) {
    if (run.type == Type::COUNT_SHOW && code == 900) {
        // The count is settled on leaving the ready step, not when its play time ends, so it
        // covers the time until the moderator moves on.
        data.counted = m_guests.pressers(StoreState::playingGuests(data));
        std::map<int, GuestAnswer> presses;
        for (const int guest : data.counted) {
            presses[guest] = GuestAnswer{Enum::Button::A_BUTTON, 0};
        }
        pressButtons(data, presses);
        data.contents.controllerCtrlType = Ctrl::BUTTON_INVALID;
    }
    const auto repeated =
        run.type == Type::TEAM_QUIZ ? ProgressCode::RepeatedHitsQuestion(code) : std::nullopt;
    if (repeated && repeated->phase == 162) {
        // An ad-lib answer is decided at 162; the choice is judged against it.
        const auto* question = questionAt(data.config.teamQuiz.questions, repeated->number);
        const auto* leader = data.contents.teamQuizRespondents.empty()
                                 ? nullptr
                                 : m_state.controllerOfGuest(data.party.partyId,
                                                             data.contents.teamQuizRespondents[0]);
        // Overrides the judgement made when phase 160 had played, using the button that
        // `pressButtons` left on the controller. Without a respondent or a controller the earlier
        // judgement stands.
        if (question && leader) {
            data.leaderRight = leader->button == correctAnswer(*question, data.contents);
        }
    }
}

// Prepares phase 0, opens the buttons at phase 5 and scores at phase 50. The answers scored are
// those `quizPlayed` stored at the end of phase 5.
void ContentEngine::quizEnter(PartyData& data, Run& run, int q, int phase) {
    const auto* question = questionAt(data.config.quiz.questions, q);
    if (!question) {
        return;
    }
    switch (phase) {
    case 0:
        data.answers.clear();
        // Without this reset the ad-lib answer of the previous question would still be there to
        // judge this one.
        data.contents.questionAnswer = Enum::Button::NEUTRAL;
        data.contents.controllerCtrlType = Ctrl::BUTTON_INVALID;
        break;
    case 5:
        data.contents.controllerCtrlType = Ctrl::BUTTON_VALID;
        break;
    case 50: {
        // `q - 1` turns the question number into the index the ranking keeps; `facts` adds the 1
        // again when it collects the correctly answered questions.
        RankingBook::scoreQuestion(data.ranking, q - 1, data.answers,
                                   correctAnswer(*question, data.contents),
                                   questionPoint(*question));
        emit rankingChanged(data.party.partyId);
        if (run.type == Type::GROUP_QUIZ) {
            // The group ranking is derived from the individual one, so it can only be rebuilt
            // after the question has been scored.
            RankingBook::rebuildGroups(data.groupRanking, data.ranking, data.groups);
            emit groupRankingChanged(data.party.partyId);
        }
        break;
    }
    default:
        break;
    }
}

void ContentEngine::quizPlayed(PartyData& data, int q, int phase) {
    const auto* question = questionAt(data.config.quiz.questions, q);
    if (!question || phase != 5) {
        return;
    }
    // The answers come at the end of the step, so the buttons stay open for its whole play time
    // and are closed right after.
    data.answers = m_guests.answer(data.contents.joinedGuests, question->answer,
                                   static_cast<int>(question->choices.size()));
    pressButtons(data, data.answers);
    data.contents.controllerCtrlType = Ctrl::BUTTON_INVALID;
}

// A team question runs in one of two ways. The normal one uses phases 0, 40 and 70 with one
// challenger per team; the repeated hits use 100, 140, 160 and 166 with one respondent among the
// leaders.
void ContentEngine::teamEnter(PartyData& data, int q, int phase, bool repeatedHits) {
    const auto* question = questionAt(data.config.teamQuiz.questions, q);
    if (!question) {
        return;
    }
    const auto leaders = teamLeaders(data);
    auto teamOf = [&data](int guestId) {
        const auto* guest = StoreState::guest(data, guestId);
        return guest ? guest->team : Enum::TeamColor::NO_SETTING;
    };
    if (!repeatedHits) {
        switch (phase) {
        case 0: {
            data.answers.clear();
            data.contents.questionAnswer = Enum::Button::NEUTRAL;
            data.challengers.clear();
            for (const int leader : leaders) {
                const auto members = membersOf(data, teamOf(leader));
                if (!members.empty()) {
                    // Members take turns by question number. In a team of three, question 1 gives
                    // index 0, question 3 index 2, and question 4 gives 3 % 3 = 0, the first
                    // member again. The check for an empty team also keeps this from dividing by
                    // zero.
                    data.challengers.push_back(
                        members[static_cast<std::size_t>(q - 1) % members.size()]);
                }
            }
            data.contents.teamQuizRespondents = data.challengers;
            data.contents.controllerCtrlType = Ctrl::FIX_RESPONDENT;
            break;
        }
        case 40:
            data.contents.controllerCtrlType = Ctrl::BUTTON_VALID;
            break;
        case 70: {
            const auto correct = correctAnswer(*question, data.contents);
            std::vector<DataType::TeamQuizResult> results;
            for (const int challenger : data.challengers) {
                DataType::TeamQuizResult result;
                result.teamId = static_cast<int>(teamOf(challenger));
                const auto it = data.answers.find(challenger);
                // A challenger who was wrong or did not answer still gets an entry for the team,
                // with `correctCount`, `point` and `time` left at their defaults.
                if (it != data.answers.end() && it->second.button == correct) {
                    result.correctCount = 1;
                    result.point = questionPoint(*question);
                    result.time = it->second.time;
                }
                results.push_back(result);
            }
            RankingBook::scoreTeamQuestion(data.teamRanking, q - 1, results,
                                           StoreState::teamColours(data));
            emit teamRankingChanged(data.party.partyId);
            break;
        }
        default:
            break;
        }
        return;
    }
    switch (phase) {
    case 100:
        // Sitting out lasts for one question only, so a team that failed at the previous one may
        // mash again here.
        data.sittingOut.clear();
        data.contents.questionAnswer = Enum::Button::NEUTRAL;
        // Both flags are provisional until `teamPlayed` sets them at the end of phase 160; up to
        // then `facts` reports a respondent who chose and was right.
        data.leaderChose = true;
        data.leaderRight = true;
        break;
    case 140:
    case 160:
        data.contents.controllerCtrlType = Ctrl::BUTTON_VALID;
        break;
    case 166:
        // A right choice gives the point to the respondent's team and enters the other led teams
        // without one. A wrong choice puts the team's colour on the list that `teamPlayed` checks
        // at the next mashing. Without a respondent neither happens.
        if (data.leaderRight && !data.contents.teamQuizRespondents.empty()) {
            const int winner = static_cast<int>(teamOf(data.contents.teamQuizRespondents[0]));
            std::vector<DataType::TeamQuizResult> results;
            for (const int leader : leaders) {
                DataType::TeamQuizResult result;
                result.teamId = static_cast<int>(teamOf(leader));
                if (result.teamId == winner) {
                    result.correctCount = 1;
                    result.point = questionPoint(*question);
                }
                results.push_back(result);
            }
            RankingBook::scoreTeamQuestion(data.teamRanking, q - 1, results,
                                           StoreState::teamColours(data));
            emit teamRankingChanged(data.party.partyId);
        } else if (!data.contents.teamQuizRespondents.empty()) {
            data.sittingOut.push_back(
                static_cast<int>(teamOf(data.contents.teamQuizRespondents[0])));
        }
        break;
    default:
        break;
    }
}

// Plays the guests' part at the end of a step: the challengers answer after phase 40, a respondent
// is found after 140 and chooses after 160.
void ContentEngine::teamPlayed(PartyData& data, int q, int phase, bool repeatedHits) {
    const auto* question = questionAt(data.config.teamQuiz.questions, q);
    if (!question) {
        return;
    }
    const int choices = static_cast<int>(question->choices.size());
    if (!repeatedHits) {
        if (phase == 40) {
            data.answers = m_guests.answer(data.challengers, question->answer, choices);
            pressButtons(data, data.answers);
            data.contents.controllerCtrlType = Ctrl::BUTTON_INVALID;
        }
        return;
    }
    const auto leaders = teamLeaders(data);
    if (phase == 140 && !leaders.empty()) {
        std::vector<int> mashing;
        for (const int leader : leaders) {
            const auto* guest = StoreState::guest(data, leader);
            const int colour = guest ? static_cast<int>(guest->team) : -1;
            // With leaders of teams 0, 2 and 4 and only 2 sitting out, the respondent is picked
            // from the leaders of 0 and 4.
            if (std::find(data.sittingOut.begin(), data.sittingOut.end(), colour) ==
                data.sittingOut.end()) {
                mashing.push_back(leader);
            }
        }
        if (mashing.empty()) {
            // Every team has sat out once: all mash again.
            data.sittingOut.clear();
            mashing = leaders;
        }
        data.contents.teamQuizRespondents = {m_guests.pick(mashing)};
        data.contents.controllerCtrlType = Ctrl::FIX_RESPONDENT;
    }
    if (phase == 160 && !data.contents.teamQuizRespondents.empty()) {
        const int leader = data.contents.teamQuizRespondents[0];
        const auto button = m_guests.choose(question->answer, choices);
        // A leader has chosen only with a real button and a controller to press it on.
        data.leaderChose = button != Enum::Button::NEUTRAL &&
                           m_state.controllerOfGuest(data.party.partyId, leader) != nullptr;
        // `leaderChose` is needed here: an ad-lib answer not yet given is NEUTRAL, and a leader
        // who pressed nothing would otherwise match it. For such a question `onLeave` judges again
        // at phase 162.
        data.leaderRight = data.leaderChose && button == correctAnswer(*question, data.contents);
        pressButtons(data, {{leader, GuestAnswer{button, 0}}});
        data.contents.controllerCtrlType = Ctrl::BUTTON_INVALID;
    }
}

} // namespace Jovanta::Rehearsal
