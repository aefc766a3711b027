/*
 * Drives one content per party from step to step, on the moderator's commands and on a play timer.
 * `apply` checks a command against the party's state and then starts, ends, advances, jumps or
 * replays; `enter` sets a step, announces it and starts the timer, and when that runs out `played`
 * goes on or waits for the moderator. Moves within a content call `onLeave` before `enter`. The
 * current step is kept both as `index` in the run and as `contents.progress`; the timer belongs to
 * the run and ends with it.
 */
#include "internal/ContentEngine.h"

#include "internal/ContentPlans.h"
#include "internal/ScriptReader.h"
#include "jovanta/rehearsal/RehearsalOptions.h"
#include "jovanta/scripts/ProgressCode.h"

#include <algorithm>
#include <QDateTime>

namespace Jovanta::Rehearsal {
namespace {

using Op = Enum::ContentsOperationType;
using Type = Enum::ContentsType;
using Utility::ProgressCode;

// These codes are looked up in tables that `ContentPlans` builds, so they have to agree with the
// codes used there.
constexpr int kInterimCode = 5000;
constexpr int kInterimEndCode = 5010;
constexpr int kResultsCode = 10000;
constexpr int kAllQuestionsDoneCode = 199000;
constexpr int kCountReadyCode = 900;
constexpr int kCelebrateCode = 100;
constexpr int kDisappointCode = 200;

} // namespace

ContentEngine::ContentEngine(StoreState& state, GuestSimulator& guests, QObject* parent)
    : QObject(parent), m_state(state), m_guests(guests) {}

ContentEngine::~ContentEngine() = default;

void ContentEngine::setPlayTime(double seconds) {
    // Callers check the value; one that is not a play time keeps the one in force.
    if (RehearsalOptions::validPlayTime(seconds)) {
        // The cast drops fractions, so 0.0015 seconds become 1 ms, and `max` keeps a product just
        // under 1 from becoming 0. The value is read when a step's timer starts, so the step now
        // playing keeps its old time.
        m_playTimeMs = std::max(1, static_cast<int>(seconds * 1000.0));
    }
}

Outcome ContentEngine::apply(const DataType::MngContentsRequest& request) {
    auto* data = m_state.party(request.partyId);
    if (!data) {
        return Outcome::refused("no party " + std::to_string(request.partyId));
    }
    const auto it = m_runs.find(request.partyId);
    Run* run = it == m_runs.end() ? nullptr : it->second.get();
    const auto status = data->contents.status;
    // A run alone does not mean that something is running: a quiz that has played to its end stays
    // in `m_runs` with the status DONE until it is ended or replaced.
    const bool running = run && status != Enum::ContentsStatus::DONE;

    if (request.operation == Op::START) {
        const auto partyStatus = data->party.status;
        if (partyStatus != Enum::PartyStatus::STARTED &&
            partyStatus != Enum::PartyStatus::REHEARSAL) {
            return Outcome::refused("the party has not started");
        }
        // A start without a type runs the content type the party had last.
        const Type type =
            request.type == Type::NOT_CHANGE ? data->contents.currentType : request.type;
        // A programme line stays on the screen only until the next line or content replaces it.
        if (running && run->type != Type::PROGRAM) {
            return Outcome::refused("another content is running");
        }
        if (type == Type::PROGRAM) {
            const auto& lines = data->config.program;
            // For a programme line `progress` carries the line's id, not a step code.
            if (std::none_of(lines.begin(), lines.end(), [&request](const auto& line) {
                    return line.programId == request.progress;
                })) {
                return Outcome::refused("no programme line " + std::to_string(request.progress));
            }
        }
        return start(*data, type, request.progress);
    }
    if (request.operation == Op::END || request.operation == Op::KILL) {
        // The type is compared only while something is running. Ending a content that is already
        // over, or none at all, succeeds and announces DONE again.
        if (running && request.type != Type::NOT_CHANGE && request.type != run->type) {
            return Outcome::refused("another content is running");
        }
        finish(*data, request.operation);
        return {};
    }
    if (!run) {
        return Outcome::refused("no content is running");
    }
    if (request.type != Type::NOT_CHANGE && request.type != run->type) {
        return Outcome::refused("another content is running");
    }
    if (!running) {
        return Outcome::refused("the content is over");
    }
    const bool waiting = status == Enum::ContentsStatus::WAIT_MODERATOR;
    switch (request.operation) {
    case Op::NEXT:
        // The count show's "カウントスタート" is usable while its step still plays.
        if (!waiting && !ScriptReader::nextUsableWhilePlaying(m_state, *data)) {
            return Outcome::refused("the screen is still playing the step");
        }
        return next(*data, *run);
    case Op::PRIZE_DISPLAY:
        if (!waiting) {
            return Outcome::refused("the screen is still playing the step");
        }
        return showPrize(*data, *run, request.rewardNo);
    case Op::RANKING_DISPLAY:
        if (!waiting) {
            return Outcome::refused("the screen is still playing the step");
        }
        return showInterim(*data, *run);
    case Op::SKIP_LAST_QUESTION:
        if (!waiting) {
            return Outcome::refused("the screen is still playing the step");
        }
        return skipToLast(*data, *run);
    case Op::BINGO_START:
    case Op::SUPER_BINGO_START:
    case Op::BINGO_APPEAL:
        return bingoButton(*data, *run, request.operation);
    default:
        break;
    }
    // A command without an operation handled above is told apart by its fields. A progress of 0 or
    // more names a step and takes precedence over a guest id.
    if (request.progress >= 0) {
        return named(*data, *run, request.progress);
    }
    if (request.guestId > 0) {
        if (!StoreState::guest(*data, request.guestId)) {
            return Outcome::refused("no guest " + std::to_string(request.guestId));
        }
        data->contents.guestId = request.guestId;
        // Choosing a guest does not change the step; the current one is played again with the new
        // `guestId`.
        return replay(*data, *run);
    }
    return Outcome::refused("the command asks for nothing");
}

// Prizes are numbered from 1 to the size of the content's reward list. The step stays the same and
// is replayed with `rewardNo` set.
Outcome ContentEngine::showPrize(PartyData& data, Run& run, int rewardNo) {
    const auto& config = data.config;
    const std::size_t prizes = run.type == Type::TEAM_QUIZ ? config.teamQuiz.rewards.size()
                               : run.type == Type::QUIZ || run.type == Type::GROUP_QUIZ
                                   ? config.quiz.rewards.size()
                                   : 0;
    if (prizes == 0) {
        return Outcome::refused("this content has no prizes");
    }
    if (rewardNo < 1 || rewardNo > static_cast<int>(prizes)) {
        return Outcome::refused("no prize " + std::to_string(rewardNo) + " of " +
                                std::to_string(prizes));
    }
    data.contents.rewardNo = rewardNo;
    data.contents.operationType = Op::PRIZE_DISPLAY;
    return replay(data, run);
}

// Makes a detour to the interim ranking from the step the run is on. `resumeAfter` and `detourEnd`
// remember where to go on, and `advance` uses them when the ranking's end step is left.
Outcome ContentEngine::showInterim(PartyData& data, Run& run) {
    const auto interim = run.table.indexOf(kInterimCode);
    const auto interimEnd = run.table.indexOf(kInterimEndCode);
    if (!interim || !interimEnd) {
        return Outcome::refused("only a quiz shows an interim ranking");
    }
    if (data.ranking.detail.empty()) {
        return Outcome::refused("no question has results yet");
    }
    if (data.contents.progress >= kResultsCode) {
        return Outcome::refused("the results are being announced");
    }
    if (run.index == *interim || run.index == *interimEnd) {
        return Outcome::refused("the interim ranking is being shown");
    }
    // Shown early, the regular interim ranking still comes in its place; asked for where it
    // comes next anyway, it is shown once.
    std::size_t resume = run.index + 1;
    // Suppose the interim steps have indexes 7 and 8. From index 6, when the scan from 7 finds 7
    // itself, the run resumes at 9 and the ranking is not repeated. From index 3 it resumes at 4
    // and reaches the regular ranking later.
    if (run.table.scanFrom(resume, facts(data, run)) == interim) {
        resume = *interimEnd + 1;
    }
    run.resumeAfter = resume;
    run.detourEnd = *interimEnd;
    data.contents.operationType = Op::RANKING_DISPLAY;
    onLeave(data, run, data.contents.progress);
    enter(data, run, *interim);
    return {};
}

Outcome ContentEngine::skipToLast(PartyData& data, Run& run) {
    const bool team = run.type == Type::TEAM_QUIZ;
    if (!team && run.type != Type::QUIZ && run.type != Type::GROUP_QUIZ) {
        return Outcome::refused("only a quiz skips to its last question");
    }
    const auto& questions = team ? data.config.teamQuiz.questions : data.config.quiz.questions;
    // The first question marked as last counts; without a mark it is the final one in the list.
    int last = static_cast<int>(questions.size());
    for (int q = 1; q <= static_cast<int>(questions.size()); ++q) {
        if (questions[static_cast<std::size_t>(q - 1)].lastQuestion) {
            last = q;
            break;
        }
    }
    const int code = data.contents.progress;
    int current = 0;
    if (team) {
        const auto question = ProgressCode::AnyTeamQuizQuestion(code);
        current = question ? question->number : 0;
    } else if (const auto question = ProgressCode::QuizQuestion(code)) {
        current = question->number;
    } else if (code == kInterimCode || code == kInterimEndCode) {
        // The interim steps name no question, so the middle one counts as reached: with 5
        // questions up to the last that is (5 + 1) / 2 = 3, with 4 it is 2. With a single question
        // the result is 1 and the skip is refused.
        current = (last + last % 2) / 2;
    }
    // Codes from the results on are checked by themselves, because `current` stays 0 where the
    // code names no question and the skip would then lead backwards.
    if ((team && code >= kAllQuestionsDoneCode) || (!team && code >= kResultsCode) ||
        current >= last) {
        return Outcome::refused("the last question has been reached");
    }
    data.contents.operationType = Op::SKIP_LAST_QUESTION;
    // A skip out of an interim ranking gives up the way back. If `detourEnd` stayed set, `played`
    // would not close the quiz after its last step.
    run.resumeAfter.reset();
    run.detourEnd.reset();
    if (!team) {
        return jump(data, run, ProgressCode::QuizQuestionCode({.number = last, .phase = 0}));
    }
    const int normal = ProgressCode::TeamQuizQuestionCode({.number = last, .phase = 0});
    // The last question may be in the table as a normal one or as repeated hits, so the normal
    // code is tried first.
    if (run.table.indexOf(normal)) {
        return jump(data, run, normal);
    }
    return jump(data, run, ProgressCode::RepeatedHitsQuestionCode({.number = last, .phase = 100}));
}

// Checks for a waiting screen itself, since `apply` passes the three bingo operations on without
// doing so.
Outcome ContentEngine::bingoButton(PartyData& data, Run& run, Op operation) {
    const int code = data.contents.progress;
    if (run.type != Type::BINGO) {
        return Outcome::refused("only bingo draws");
    }
    if (data.contents.status != Enum::ContentsStatus::WAIT_MODERATOR) {
        return Outcome::refused("the screen is still playing the step");
    }
    if (code != 10 && code != 20) {
        return Outcome::refused("bingo is not ready to draw");
    }
    data.contents.operationType = operation;
    // Whatever is neither of the two draws leads to the appeal, which relies on `apply` sending
    // only the three bingo operations here.
    const int target = operation == Op::BINGO_START         ? ContentPlans::kBingoDraw
                       : operation == Op::SUPER_BINGO_START ? ContentPlans::kBingoSuperDraw
                                                            : ContentPlans::kBingoAppeal;
    return jump(data, run, target);
}

// Handles commands that name a step by its code, which only the count show takes. The ready step
// is refused while it is the current one; the two sound steps depend on `soundsUsable`.
Outcome ContentEngine::named(PartyData& data, Run& run, int code) {
    if (run.type != Type::COUNT_SHOW) {
        return Outcome::refused("only the count show's buttons name a step");
    }
    const int current = data.contents.progress;
    if (code == kCountReadyCode) {
        if (current == kCountReadyCode) {
            return Outcome::refused("the count is ready already");
        }
        return jump(data, run, code);
    }
    if (code == kCelebrateCode || code == kDisappointCode) {
        if (!ScriptReader::soundsUsable(m_state, data)) {
            return Outcome::refused("the sound buttons are not usable now");
        }
        return jump(data, run, code);
    }
    return Outcome::refused("the count show has no button for step " + std::to_string(code));
}

// Enters what the screen reports about itself. NOT_CHANGE leaves the status and a negative number
// the progress as they are; the run with its index and timer is not touched.
Outcome ContentEngine::applyScreenStatus(int partyId, Enum::ContentsStatus status, int progress) {
    auto* data = m_state.party(partyId);
    if (!data) {
        return Outcome::refused("no party " + std::to_string(partyId));
    }
    if (status != Enum::ContentsStatus::NOT_CHANGE) {
        data->contents.status = status;
    }
    if (progress >= 0) {
        data->contents.progress = progress;
    }
    touch(*data);
    emit contentsChanged(partyId);
    return {};
}

// Drops the run without announcing anything. Its timer is destroyed with it, so no further step is
// played.
void ContentEngine::stop(int partyId) {
    m_runs.erase(partyId);
}

// Unlike `stop`, this first marks and announces a content still under way as killed. The second
// erase is for a run that was already DONE; after `finish` it finds nothing.
void ContentEngine::end(int partyId) {
    auto* data = m_state.party(partyId);
    if (data && m_runs.contains(partyId) && data->contents.status != Enum::ContentsStatus::DONE) {
        finish(*data, Op::KILL);
    }
    m_runs.erase(partyId);
}

Outcome ContentEngine::start(PartyData& data, Type type, int progress) {
    auto table = ContentPlans::forContent(data, type, progress);
    if (!table) {
        return Outcome::refused("this content cannot be started");
    }
    auto run = std::make_unique<Run>();
    run->type = type;
    run->table = std::move(*table);
    run->timer.setSingleShot(true);
    const int partyId = data.party.partyId;
    // The lambda keeps the party's id instead of references, so `played` looks up party and run
    // afresh and does nothing if either is gone.
    connect(&run->timer, &QTimer::timeout, this, [this, partyId] { played(partyId); });

    auto& contents = data.contents;
    contents.currentType = type;
    contents.operationType = Op::START;
    contents.operationStatus = Enum::ContentsOperationStatus::DONE;
    contents.controllerCtrlType = Enum::ControllerCtrlType::BUTTON_INVALID;
    contents.questionAnswer = Enum::Button::NEUTRAL;
    contents.teamQuizRespondents.clear();
    contents.guestId = 0;
    contents.rewardNo = 0;
    contents.controllerCheckCount = 0;
    contents.joinedGuests = StoreState::playingGuests(data);
    // Has to come after `joinedGuests` is filled, because a team quiz replaces that list, and
    // before the facts for the first step are taken.
    onStart(data, *run);

    const auto first = run->table.first(facts(data, *run));
    if (!first) {
        return Outcome::refused("this content has no steps");
    }
    auto& placed = m_runs[partyId];
    // Replaces a finished run or the programme line on the screen, whose timer goes with it. `run`
    // is empty from here on, so the step is entered through `placed`.
    placed = std::move(run);
    enter(data, *placed, *first);
    return {};
}

Outcome ContentEngine::next(PartyData& data, Run& run) {
    data.contents.operationType = Op::NEXT;
    advance(data, run);
    return {};
}

Outcome ContentEngine::jump(PartyData& data, Run& run, int code) {
    // The step is looked up before `onLeave`, so that a refused jump leaves the current step
    // without its closing effects.
    const auto index = run.table.indexOf(code);
    if (!index) {
        return Outcome::refused("no step " + std::to_string(code) + " in this content");
    }
    onLeave(data, run, data.contents.progress);
    enter(data, run, *index);
    return {};
}

// Plays the current step again without `onLeave` or `onEnter`; when the timer runs out, `played`
// and with it `onPlayed` run once more for the same step.
Outcome ContentEngine::replay(PartyData& data, Run& run) {
    data.contents.status = Enum::ContentsStatus::STARTED;
    touch(data);
    emit contentsChanged(data.party.partyId);
    run.timer.start(m_playTimeMs);
    return {};
}

void ContentEngine::finish(PartyData& data, Op operation) {
    // Destroys the run, so a reference to it must not be used after `finish`.
    m_runs.erase(data.party.partyId);
    data.contents.status = Enum::ContentsStatus::DONE;
    data.contents.operationType = operation;
    data.contents.operationStatus = Enum::ContentsOperationStatus::DONE;
    data.contents.controllerCtrlType = Enum::ControllerCtrlType::BUTTON_INVALID;
    touch(data);
    emit contentsChanged(data.party.partyId);
}

void ContentEngine::enter(PartyData& data, Run& run, std::size_t index) {
    run.index = index;
    const int code = run.table.at(index).code;
    data.contents.progress = code;
    data.contents.status = Enum::ContentsStatus::STARTED;
    onEnter(data, run, code);
    touch(data);
    emit contentsChanged(data.party.partyId);
    // Starting a timer that is still running restarts it. When the moderator moves on before a
    // step has played out, the old step's timeout therefore does not cut the new one short.
    run.timer.start(m_playTimeMs);
}

// Decides what follows a step's play time: go on by itself, close a quiz, or wait for the
// moderator.
void ContentEngine::played(int partyId) {
    auto* data = m_state.party(partyId);
    const auto it = m_runs.find(partyId);
    if (!data || it == m_runs.end()) {
        return;
    }
    Run& run = *it->second;
    onPlayed(*data, run, data->contents.progress);
    if (ScriptReader::goesOnByItself(m_state, *data)) {
        advance(*data, run);
        return;
    }
    // A quiz is over once its ending has played: the moderator's next press closes it. The other
    // contents stay on their last step until the moderator ends them.
    const bool quiz =
        run.type == Type::QUIZ || run.type == Type::GROUP_QUIZ || run.type == Type::TEAM_QUIZ;
    // While `detourEnd` is set the quiz is not over even if the table has nothing further, because
    // the run still has to return to `resumeAfter`.
    if (quiz && !run.detourEnd && !run.table.next(run.index, facts(*data, run))) {
        data->contents.status = Enum::ContentsStatus::DONE;
        data->contents.controllerCtrlType = Enum::ControllerCtrlType::BUTTON_INVALID;
        touch(*data);
        emit contentsChanged(partyId);
        return;
    }
    data->contents.status = Enum::ContentsStatus::WAIT_MODERATOR;
    touch(*data);
    emit contentsChanged(partyId);
}

void ContentEngine::advance(PartyData& data, Run& run) {
    onLeave(data, run, data.contents.progress);
    // Taken after `onLeave`, which may just have counted the guests or judged the respondent.
    const auto now = facts(data, run);
    std::optional<std::size_t> following;
    // An empty `detourEnd` equals no index, so without a detour the table's own order applies.
    // With the interim steps at 7 and 8 and `resumeAfter` 4, step 7 is followed by 8 in the usual
    // way, and only on leaving 8 does the scan start at 4.
    if (run.detourEnd == run.index && run.resumeAfter) {
        following = run.table.scanFrom(*run.resumeAfter, now);
        run.detourEnd.reset();
        run.resumeAfter.reset();
    } else {
        following = run.table.next(run.index, now);
    }
    if (following) {
        enter(data, run, *following);
        return;
    }
    // The last step is over: the content stays on its final code, done.
    data.contents.status = Enum::ContentsStatus::DONE;
    data.contents.controllerCtrlType = Enum::ControllerCtrlType::BUTTON_INVALID;
    touch(data);
    emit contentsChanged(data.party.partyId);
}

// Collects what the steps' conditions are asked with, anew for each decision, from the
// configuration and the party's present results.
ProgressFacts ContentEngine::facts(const PartyData& data, const Run& run) const {
    ProgressFacts f = ContentPlans::configurationFacts(data, run.type);
    const bool team = run.type == Type::TEAM_QUIZ;
    f.rankingEntries = static_cast<int>(data.ranking.display.size());
    // The awards go by the ranking the content ends with: groups, teams or single guests.
    f.awardEntries = run.type == Type::GROUP_QUIZ
                         ? static_cast<int>(data.groupRanking.display.size())
                     : team ? static_cast<int>(data.teamRanking.total.size())
                            : f.rankingEntries;
    if (team) {
        for (const auto& detail : data.teamRanking.detail) {
            for (const auto& result : detail.details) {
                if (result.correctCount > 0) {
                    // The ranking counts questions from 0, the steps from 1. The collection is a
                    // set, so a question several teams got right is entered once.
                    f.correctQuestions.insert(detail.questionIndex + 1);
                }
            }
        }
    } else {
        for (const auto& detail : data.ranking.detail) {
            for (const auto& result : detail.details) {
                if (result.point > 0) {
                    f.correctQuestions.insert(detail.questionIndex + 1);
                }
            }
        }
    }
    f.respondentChose = data.leaderChose;
    f.respondentRight = data.leaderRight;
    f.someoneCounted = !data.counted.empty();
    return f;
}

// Called before each `contentsChanged` here, so that listeners see the new time, in milliseconds,
// along with the change.
void ContentEngine::touch(PartyData& data) {
    data.contents.lastUpdateTime = QDateTime::currentMSecsSinceEpoch();
}

} // namespace Jovanta::Rehearsal
