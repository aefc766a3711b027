// What the server refuses while contents run, each with its reason, and what it must accept: the
// count show's start while its step plays, the interim ranking asked for early, the end of the
// party in the middle of a content, team results numbered as the moderator reads them, and one
// video address per run.
#include "RehearsalHarness.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QStandardPaths>
#include <set>

namespace Jovanta::Rehearsal::Testing {
namespace {

// Brings a content to a known progress code and checks how the server answers the next request
// there. Tests usually call reach, which starts a content and presses next, then send the request
// in question through answer, or wait with contentsWhen for the state that must follow. SetUp
// makes a new server and client for each test, so no running content carries over. The helpers are
// public because the refusal table's set-up functions call them from outside the class. The video
// test stands apart and builds its own servers.
class ContentRules : public testing::Test {
public:
    void SetUp() override {
        m_server = startServer();
        ASSERT_TRUE(m_server);
        m_server->forceAnswer(0);
        m_client = Client::moderator(m_server->port());
        ASSERT_TRUE(m_client->waitLoggedIn());
    }

    /// The latest contents state of the party, waiting until `accept` holds for it.
    std::optional<DataType::Contents>
    contentsWhen(const std::function<bool(const DataType::Contents&)>& accept) {
        // Carries the accepted state out of the poll, since waitUntil reports only whether the
        // condition held. It stays empty when accept never held, and callers test for that.
        std::optional<DataType::Contents> found;
        waitUntil([&] {
            // The search covers messages from index 0 on, so a state that arrived before this call
            // can satisfy accept. Only the newest state of the party is offered on each poll, so a
            // state that was quickly replaced may never be seen.
            const auto latest = m_client->latest<DataType::RecieveContentsInfo>(
                MT::CONTENTS_INFO, 0,
                [](const auto& info) { return info.contents.partyId == kPartyId; });
            if (latest && accept(latest->contents)) {
                found = latest->contents;
                return true;
            }
            return false;
        });
        return found;
    }

    /// Starts `type` at `startProgress` and presses next at every wait until the screen waits
    /// at `code`.
    void reach(Type type, int code, int startProgress = 0) {
        m_client->send(command(type, Op::START, startProgress));
        // Remembers the code of the last press. The poll sees the same waiting state again until
        // the server moves on, and without this each poll would send another NEXT and run past
        // later waits. -1 is none of the codes used here, so the first wait is pressed.
        int pressed = -1;
        const auto state = contentsWhen([&](const DataType::Contents& c) {
            // Tested before the press, so the content is left waiting at the wanted code and the
            // caller decides what comes next. With reach(Type::PROGRAM, 3, 3) the first wait is
            // already the target and nothing is pressed.
            if (c.status == Status::WAIT_MODERATOR && c.progress == code) {
                return true;
            }
            if (c.status == Status::WAIT_MODERATOR && c.progress != pressed) {
                pressed = c.progress;
                m_client->send(command(Type::NOT_CHANGE, Op::NEXT));
            }
            return false;
        });
        ASSERT_TRUE(state) << "never waited at " << code;
    }

    /// Sends a request and returns the server's answer.
    template <class T> DataType::RecieveActiveApiResponse answer(const T& request) {
        m_client->send(request);
        const auto response = m_client->answerTo(request.rid);
        // A fatal assertion needs a function returning void, so a missing answer is recorded here
        // and a default response goes back to the caller, whose own checks still run.
        EXPECT_TRUE(response);
        return response.value_or(DataType::RecieveActiveApiResponse{});
    }

protected:
    std::unique_ptr<RehearsalServer> m_server;
    std::unique_ptr<Client> m_client;
};

// One row of the refusal table. An empty setUp means the request is sent with no content started.
// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores; PrintTo shows it in place of a byte dump of the row.
struct Refusal {
    const char* name;
    std::function<void(ContentRules&)> setUp;
    DataType::MngContentsRequest request;
    std::string reason;
    friend void PrintTo(const Refusal& c, std::ostream* out) { *out << c.name; }
};

// Takes the request by value and hands back the changed copy, so a table row can set a field that
// command has no argument for within one expression. inParty does the same for the party.
DataType::MngContentsRequest withReward(DataType::MngContentsRequest request, int rewardNo) {
    request.rewardNo = rewardNo;
    return request;
}

DataType::MngContentsRequest inParty(DataType::MngContentsRequest request, int partyId) {
    request.partyId = partyId;
    return request;
}

// Takes testing::Test from ContentRules and adds only the parameter. TestWithParam would bring in
// a second testing::Test base.
class Refusals : public ContentRules, public testing::WithParamInterface<Refusal> {};

TEST_P(Refusals, Request_ImpossibleNow_RefusedWithItsReason) {
    const auto& c = GetParam();
    // Calling an empty std::function throws, and the rows that need no running content leave setUp
    // empty.
    if (c.setUp) {
        c.setUp(*this);
    }
    const auto response = answer(c.request);
    EXPECT_EQ(response.result, Enum::ApiResult::ERROR);
    EXPECT_EQ(response.message, c.reason);
}

const auto kAtQuizRules = [](ContentRules& t) {
    t.reach(Type::QUIZ, 15);
};
const auto kAtCountShowStart = [](ContentRules& t) {
    t.reach(Type::COUNT_SHOW, 10);
};
// Presses next at the parade's wait at 10 and waits for the answer, so the server has dealt with
// that press before the row's own NEXT is sent and refused.
const auto kParadeDone = [](ContentRules& t) {
    t.reach(Type::PARADE, 10);
    t.answer(command(Type::NOT_CHANGE, Op::NEXT));
};

// Each row is built so that the expected reason is the one that applies. The count show is asked
// for prize 1, an ordinary number, so the refusal comes from the kind of content; the quiz is
// asked for prize 3 where there are two, which gives "no prize 3 of 2". The message is compared in
// full, so a changed wording on the server has to be changed here too.
INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    testing::Values(
        Refusal{"StartWhileAnotherRuns", kAtQuizRules, command(Type::COUNT_SHOW, Op::START, 0),
                "another content is running"},
        Refusal{"StartInAPartyNotStarted",
                {},
                inParty(command(Type::QUIZ, Op::START, 0), 2),
                "the party has not started"},
        Refusal{"JumpToAQuestion", kAtQuizRules, command(Type::QUIZ, Op::NOT_CHANGE, 300),
                "only the count show's buttons name a step"},
        Refusal{"PrizeInACountShow", kAtCountShowStart,
                withReward(command(Type::COUNT_SHOW, Op::PRIZE_DISPLAY), 1),
                "this content has no prizes"},
        Refusal{"PrizeBeyondThePrizes", kAtQuizRules,
                withReward(command(Type::QUIZ, Op::PRIZE_DISPLAY), 3), "no prize 3 of 2"},
        Refusal{"RankingBeforeAnyQuestion", kAtQuizRules, command(Type::QUIZ, Op::RANKING_DISPLAY),
                "no question has results yet"},
        Refusal{"NextAfterTheEnd", kParadeDone, command(Type::NOT_CHANGE, Op::NEXT),
                "the content is over"},
        Refusal{"SkipInACountShow", kAtCountShowStart,
                command(Type::COUNT_SHOW, Op::SKIP_LAST_QUESTION),
                "only a quiz skips to its last question"},
        Refusal{"SoundBeforeACount", kAtCountShowStart,
                command(Type::COUNT_SHOW, Op::NOT_CHANGE, 100),
                "the sound buttons are not usable now"},
        Refusal{"ProgrammeLineUnknown",
                {},
                command(Type::PROGRAM, Op::START, 99),
                "no programme line 99"},
        Refusal{"EndOfAnotherContent", kAtQuizRules, command(Type::COUNT_SHOW, Op::KILL, 0),
                "another content is running"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentRules, CountStart_WhileTheQuestionStepPlays_Accepted) {
    reach(Type::COUNT_SHOW, 10);
    // Set after reach, so the way to code 10 runs with the play time the server started with, and
    // step 900, begun afterwards, gets the new one. The test needs that step still in STARTED when
    // NEXT is sent.
    m_server->setPlayTime(60);
    ASSERT_EQ(answer(command(Type::COUNT_SHOW, Op::NOT_CHANGE, 900)).result,
              Enum::ApiResult::SUCCESS);
    ASSERT_TRUE(contentsWhen(
        [](const auto& c) { return c.progress == 900 && c.status == Status::STARTED; }));
    const auto response = answer(command(Type::NOT_CHANGE, Op::NEXT));
    EXPECT_EQ(response.result, Enum::ApiResult::SUCCESS) << response.message;
    // contentsWhen looks at the newest state only, so either code counts as proof that the count
    // show has moved on from 900.
    EXPECT_TRUE(contentsWhen([](const auto& c) { return c.progress == 20 || c.progress == 30; }));
}

// For a programme the start progress is the line to show: starting 3 waits at 3, and starting 5
// over it waits at 5. A running quiz refuses the start of a count show, but a programme line gives
// way both to another line and to a quiz.
TEST_F(ContentRules, ProgrammeDisplay_NextLineWhileOneIsShown_Replaces) {
    reach(Type::PROGRAM, 3, 3);
    ASSERT_EQ(answer(command(Type::PROGRAM, Op::START, 5)).result, Enum::ApiResult::SUCCESS);
    ASSERT_TRUE(contentsWhen(
        [](const auto& c) { return c.progress == 5 && c.status == Status::WAIT_MODERATOR; }));
    ASSERT_EQ(answer(command(Type::PROGRAM, Op::END, 5)).result, Enum::ApiResult::SUCCESS);
    EXPECT_TRUE(contentsWhen([](const auto& c) {
        // The operation type tells how a content came to DONE: END when it is taken down here,
        // NEXT when a quiz plays to its ending, KILL when the party is ended.
        return c.status == Status::DONE && c.operationType == Op::END;
    })) << "the display is taken down";
    reach(Type::PROGRAM, 2, 2);
    EXPECT_EQ(answer(command(Type::QUIZ, Op::START, 0)).result, Enum::ApiResult::SUCCESS)
        << "a content takes the screen from a programme line";
}

TEST_F(ContentRules, InterimAskedInItsOwnPlace_ShownOnce) {
    reach(Type::QUIZ, 452);
    // Created before the request goes out, so the first state the ranking causes belongs to the
    // walk.
    Walk walk(*m_client);
    ASSERT_EQ(answer(command(Type::QUIZ, Op::RANKING_DISPLAY)).result, Enum::ApiResult::SUCCESS);
    int presses = 0;
    while (const auto state = walk.nextState()) {
        // Despite its name, presses counts the states read before 504, whether or not one is
        // pressed. The 41st such state ends the loop, so a content that never gets to 504 cannot
        // keep the test running.
        if (state->progress == 504 || ++presses > 40) {
            break;
        }
        if (state->status == Status::WAIT_MODERATOR) {
            m_client->send(command(Type::NOT_CHANGE, Op::NEXT));
        }
    }
    // The expected text is 18 characters long. Comparing the whole start shows that 500 and 504
    // follow the ranking's 5000 and 5010 directly; a ranking shown a second time would put other
    // codes between them.
    EXPECT_EQ(walk.text().substr(0, 18), "5000* 5010 500 504") << walk.text();
}

// The ending is the progress code at which the content must be DONE: 10120 for the quiz and the
// group quiz, 200050 for the team quiz.
struct EndingCase {
    const char* name;
    Type type;
    int ending;
};

class ContentEnding : public ContentRules, public testing::WithParamInterface<EndingCase> {};

TEST_P(ContentEnding, EndingPlayed_DoneAtOnceWithoutAWait_TheEndThenAccepted) {
    Walk walk(*m_client);
    walk.run(GetParam().type);
    const auto done = contentsWhen([](const auto& c) { return c.status == Status::DONE; });
    ASSERT_TRUE(done);
    EXPECT_EQ(done->progress, GetParam().ending);
    EXPECT_EQ(done->operationType, Op::NEXT);
    // Goes through the whole history, because the newest state is DONE by now and would hide a
    // wait at the ending that came before it.
    for (const auto& message : m_client->received()) {
        if (message.type != MT::CONTENTS_INFO) {
            continue;
        }
        const auto info = DataType::Decode<DataType::RecieveContentsInfo>(message.text);
        ASSERT_TRUE(info.ok());
        EXPECT_FALSE(info.value().contents.progress == GetParam().ending &&
                     info.value().contents.status == Status::WAIT_MODERATOR)
            << "the ending waited for a press that does nothing but end it";
    }
    const auto next = answer(command(Type::NOT_CHANGE, Op::NEXT));
    EXPECT_EQ(next.result, Enum::ApiResult::ERROR);
    EXPECT_EQ(answer(command(GetParam().type, Op::END)).result, Enum::ApiResult::SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(Quizzes, ContentEnding,
                         testing::Values(EndingCase{"quiz", Type::QUIZ, 10120},
                                         EndingCase{"group_quiz", Type::GROUP_QUIZ, 10120},
                                         EndingCase{"team_quiz", Type::TEAM_QUIZ, 200050}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentRules, ControllerCheck_LastStepPlayed_WaitsUntilEnded) {
    reach(Type::CONTROLLER_CHECK, 20);
    // Accepts whatever state is newest, so a state received after the wait at 20 would be the one
    // compared below.
    const auto state = contentsWhen([](const auto&) { return true; });
    ASSERT_TRUE(state);
    EXPECT_EQ(state->status, Status::WAIT_MODERATOR) << "the check has no end of its own";
}

TEST_F(ContentRules, PartyEnded_MidContent_ContentsEndAndNextIsRefused) {
    reach(Type::QUIZ, 15);
    QUrlQuery query;
    // The vector's type is written out because nested braces alone give the loop no element type
    // to deduce.
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{
             {"t", "1"}, {"v", "v0.1.0"}, {"s", kStore}, {"w", kPassword}, {"d", "office-pc"}}) {
        query.addQueryItem(key, value);
    }
    // The party is ended over a second connection, logged in as manager, while the moderator's
    // client stays connected. The state awaited below therefore reaches the moderator without a
    // request of its own.
    Client manager(m_server->port(), QStringLiteral("manager"), query);
    ASSERT_TRUE(manager.waitLoggedIn());
    DataType::PartyOperationRequest end;
    end.partyId = kPartyId;
    end.operation = Enum::PartyOperation::END;
    manager.send(end);
    const auto ok = manager.answerTo(end.rid);
    ASSERT_TRUE(ok);
    ASSERT_EQ(ok->result, Enum::ApiResult::SUCCESS) << ok->message;
    const auto ended = contentsWhen([](const auto& c) { return c.status == Status::DONE; });
    ASSERT_TRUE(ended) << "the moderator is told the content is over";
    EXPECT_EQ(ended->operationType, Op::KILL);
    const auto next = answer(command(Type::NOT_CHANGE, Op::NEXT));
    EXPECT_EQ(next.result, Enum::ApiResult::ERROR);
    // Differs from the reason after a content that played out, which is "the content is over":
    // once the party has ended, no content is left to be over.
    EXPECT_EQ(next.message, "no content is running");
}

TEST_F(ContentRules, TeamResults_PerQuestion_TeamsNumberedOneToN) {
    reach(Type::TEAM_QUIZ, 1090);
    // Asks for a ranking with a non-empty detail list, which makes the call to front below valid.
    const auto ranking = m_client->latest<DataType::RecieveRankingTeamInfo>(
        MT::RANKING_TEAM_INFO, 0, [](const auto& r) { return !r.ranking.detail.empty(); });
    ASSERT_TRUE(ranking);
    // Sets drop repeated rows and their order, so only the numbering counts. The same message uses
    // two: the details of a question number the teams 1 to 4, the display rows 0 to 3.
    std::set<int> perQuestion;
    for (const auto& result : ranking->ranking.detail.front().details) {
        perQuestion.insert(result.teamId);
    }
    EXPECT_EQ(perQuestion, (std::set<int>{1, 2, 3, 4})) << "the four teams of the demo";
    std::set<int> displayed;
    for (const auto& row : ranking->ranking.display) {
        displayed.insert(row.teamId);
    }
    EXPECT_EQ(displayed, (std::set<int>{0, 1, 2, 3})) << "the display names the colours";
}

TEST(RehearsalVideo, TwoRuns_EachItsOwnPort_HandedToTheModerator) {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) {
        GTEST_SKIP() << "ffmpeg is not installed";
    }
    ensureApplication();
    const auto addressOf = [](RehearsalServer& server) {
        auto client = Client::moderator(server.port());
        const auto store = client->latest<DataType::RecieveStoreMaster>(MT::STORE_MASTER);
        return store && !store->stores.empty() ? store->stores[0].multicastAddress : "";
    };
    RehearsalOptions options;
    // Port 0 lets the system choose a free one, which port() reports later. The three servers run
    // at the same time and could not share a fixed port.
    options.port = 0;
    options.fixturePath = RehearsalOptions::demoFixturePath();
    options.video = true;
    RehearsalServer first(options);
    RehearsalServer second(options);
    // Assigned between the constructors, so the first two servers are built without an address
    // from this test and only the third is given one.
    options.videoAddress = QStringLiteral("127.0.0.1:47123");
    RehearsalServer named(options);
    for (auto* server : {&first, &second, &named}) {
        // start returns an error text on failure and nothing on success, hence the inverted check.
        const auto error = server->start();
        ASSERT_FALSE(error) << error->toStdString();
    }
    const auto one = addressOf(first);
    const auto two = addressOf(second);
    EXPECT_TRUE(one.starts_with("127.0.0.1:")) << one;
    EXPECT_NE(one, two) << "two rehearsals on one machine never share a picture";
    EXPECT_EQ(addressOf(named), "127.0.0.1:47123");
}

} // namespace
} // namespace Jovanta::Rehearsal::Testing
