// The moderator's options while a quiz runs: interim ranking on request, skip to the last
// question, individual award and prize display, and the rankings the guests' answers make.
#include "RehearsalHarness.h"

#include <gtest/gtest.h>
#include <set>

namespace Jovanta::Rehearsal::Testing {
namespace {

// Gives each test its own server and a logged-in moderator, so no test sees a quiz left over from
// another.
class QuizOptions : public testing::Test {
protected:
    void SetUp() override {
        m_server = startServer();
        ASSERT_TRUE(m_server);
        // Set in this fixture only. The rankings test below starts its server without it, because
        // there some guests must be right and others wrong.
        m_server->forceAnswer(0);
        m_client = Client::moderator(m_server->port());
        ASSERT_TRUE(m_client->waitLoggedIn());
    }

    // The server is declared first, so the client is destroyed before the server it is connected
    // to.
    std::unique_ptr<RehearsalServer> m_server;
    std::unique_ptr<Client> m_client;
};

// Walks a whole quiz and steps in at four places. The handler returns true when it has sent a
// command of its own for a step and false to leave the step to the walk. The step codes come back
// as one text, in which the expected stretches are looked up.
TEST_F(QuizOptions, OptionsAtTheirSteps_ContentDetoursAndComesBack) {
    std::set<int> acted;
    // True only the first time a code is seen, because insert reports whether the value was new.
    // Some options come back to the same step: at the first 10016 the award is sent, at the second
    // the handler returns false and the walk goes on to 10017. Without this the award would be
    // sent again on each return.
    const auto once = [&acted](int code) {
        return acted.insert(code).second;
    };
    Walk walk(*m_client);
    const auto text = walk.run(Type::QUIZ, [&](int code) {
        if (!once(code)) {
            return false;
        }
        switch (code) {
        case 252:
            m_client->send(command(Type::QUIZ, Op::RANKING_DISPLAY));
            return true;
        case 552:
            m_client->send(command(Type::QUIZ, Op::SKIP_LAST_QUESTION));
            return true;
        case 10016: {
            auto award = command(Type::QUIZ, Op::NOT_CHANGE);
            award.guestId = 12;
            m_client->send(award);
            return true;
        }
        case 10019: {
            auto prize = command(Type::QUIZ, Op::PRIZE_DISPLAY);
            prize.rewardNo = 2;
            m_client->send(prize);
            return true;
        }
        default:
            return false;
        }
    });
    // The ranking asked for at 252 shows as a detour through 5000 and 5010, after which the quiz
    // goes on with 300 as usual.
    EXPECT_NE(text.find("250 252 5000* 5010 300* 301"), std::string::npos) << text;
    EXPECT_NE(text.find("450 452 5000* 5010 500"), std::string::npos)
        << "asked for early, the regular interim ranking still comes in its place: " << text;
    // From 552 the skip leads straight to 800, and the next line checks that 600 is never reached.
    // That check is a plain text search, so a longer code containing 600 would fail it too.
    EXPECT_NE(text.find("552 800 804"), std::string::npos) << text;
    EXPECT_EQ(text.find("600"), std::string::npos) << text;
    EXPECT_NE(text.find("10016 10016 10017"), std::string::npos) << text;
    EXPECT_NE(text.find("10019 10019 10100"), std::string::npos) << text;

    // Searches from message 0, since the walk is long past this step by now and newer states have
    // followed it.
    EXPECT_TRUE(m_client->latest<DataType::RecieveContentsInfo>(
        MT::CONTENTS_INFO, 0,
        [](const auto& c) {
            return c.contents.progress == 10019 && c.contents.rewardNo == 2 &&
                   c.contents.operationType == Op::PRIZE_DISPLAY;
        }))
        << "the prize shown is the one asked for";
    EXPECT_TRUE(m_client->latest<DataType::RecieveContentsInfo>(
        MT::CONTENTS_INFO, 0,
        [](const auto& c) { return c.contents.progress == 10016 && c.contents.guestId == 12; }))
        << "the award names the chosen guest";
}

// Sends two next commands back to back and expects the first to be accepted and the second
// refused. Each command carries its own rid, which is how the two answers are told apart.
TEST_F(QuizOptions, NextWhileThePlayIsRunning_Refused) {
    m_client->send(command(Type::QUIZ, Op::START, 0));
    ASSERT_TRUE(m_client->latest<DataType::RecieveContentsInfo>(
        MT::CONTENTS_INFO, 0, [](const auto& c) { return c.contents.progress == 15; }));
    // 15 waits for the moderator. The next step then plays far longer than the test runs, so the
    // second next always finds the screen playing.
    auto first = command(Type::NOT_CHANGE, Op::NEXT);
    auto second = command(Type::NOT_CHANGE, Op::NEXT);
    ASSERT_TRUE(
        m_client->latest<DataType::RecieveContentsInfo>(MT::CONTENTS_INFO, 0, [](const auto& c) {
            return c.contents.status == Status::WAIT_MODERATOR;
        }));
    // Set only once the quiz waits at 15. Set earlier, it would also stretch the steps that lead
    // there.
    m_server->setPlayTime(60);
    m_client->send(first);
    m_client->send(second);
    const auto accepted = m_client->answerTo(first.rid);
    const auto refused = m_client->answerTo(second.rid);
    ASSERT_TRUE(accepted && refused);
    EXPECT_EQ(accepted->result, Enum::ApiResult::SUCCESS);
    EXPECT_EQ(refused->result, Enum::ApiResult::ERROR);
}

TEST_F(QuizOptions, KillThenStartAgain_FreshRunAndRanking) {
    m_client->send(command(Type::QUIZ, Op::START, 0));
    ASSERT_TRUE(m_client->latest<DataType::RecieveContentsInfo>(
        MT::CONTENTS_INFO, 0, [](const auto& c) { return c.contents.progress == 15; }));
    auto kill = command(Type::QUIZ, Op::KILL, 0);
    m_client->send(kill);
    // Matches on status and operation together, so a content that is merely done does not pass for
    // a killed one.
    const auto killed =
        m_client->latest<DataType::RecieveContentsInfo>(MT::CONTENTS_INFO, 0, [](const auto& c) {
            return c.contents.status == Status::DONE && c.contents.operationType == Op::KILL;
        });
    ASSERT_TRUE(killed);
    EXPECT_EQ(killed->contents.currentType, Type::QUIZ) << "the menu tells a killed content apart";
    // Taken after the kill has been seen, so the states of the first run lie before this index and
    // cannot be mistaken for the restart.
    const std::size_t before = m_client->received().size();
    m_client->send(command(Type::QUIZ, Op::START, 0));
    // The first state after the start; the run may have gone on from it already.
    ASSERT_TRUE(m_client->latest<DataType::RecieveContentsInfo>(MT::CONTENTS_INFO, before));
    std::optional<DataType::Contents> restarted;
    // Takes the first matching message, not the newest: a fresh run starts at 10 but may already
    // have reached 15 when the loop runs.
    for (std::size_t i = before; i < m_client->received().size() && !restarted; ++i) {
        const auto& message = m_client->received()[i];
        if (message.type == MT::CONTENTS_INFO) {
            restarted =
                DataType::Decode<DataType::RecieveContentsInfo>(message.text).value().contents;
        }
    }
    ASSERT_TRUE(restarted);
    EXPECT_EQ(restarted->progress, 10);
    EXPECT_EQ(restarted->operationType, Op::START);
}

// Plays one question, ends the quiz and checks that the ranking agrees with itself: one result for
// each guest with a controller, and an order that follows points and time.
TEST(Rankings, QuizWithSeededGuests_RankingsFollowTheAnswers) {
    auto server = startServer();
    ASSERT_TRUE(server);
    auto client = Client::moderator(server->port());
    ASSERT_TRUE(client->waitLoggedIn());
    Walk walk(*client);
    // Walk question 1 and stop at its last step.
    walk.run(Type::QUIZ, [&](int code) {
        if (code == 153 || code == 152) {
            client->send(command(Type::QUIZ, Op::END));
            return true;
        }
        return false;
    });
    // The predicate passes over rankings without details, such as one pushed at login before
    // anything was answered.
    const auto ranking = client->latest<DataType::RecieveRankingAllInfo>(
        MT::RANKING_ALL_INFO, 0, [](const auto& r) { return !r.ranking.detail.empty(); });
    ASSERT_TRUE(ranking);
    const auto& r = ranking->ranking;
    ASSERT_EQ(r.detail.size(), 1U);
    EXPECT_EQ(r.detail[0].questionIndex, 0);
    EXPECT_EQ(r.detail[0].details.size(), 38U) << "every guest with a controller answers";
    int right = 0;
    for (const auto& result : r.detail[0].details) {
        right += result.point > 0 ? 1 : 0;
    }
    // With 38 results, 20 to 37 right answers pass. Exactly half is too few, and all of them is
    // too many.
    EXPECT_GT(right, 19) << "mostly right";
    EXPECT_LT(right, 38) << "but not all";
    ASSERT_EQ(r.display.size(), 38U);
    EXPECT_EQ(r.display.front().rank, 1);
    for (std::size_t i = 1; i < r.display.size(); ++i) {
        const auto& a = r.display[i - 1];
        const auto& b = r.display[i];
        // More points come first, and with equal points the shorter time does. A guest with 10
        // points in 3 goes before one with 10 points in 5, and both before one with 0 points. Full
        // ties may stand in either order.
        EXPECT_TRUE(a.point > b.point || (a.point == b.point && a.time <= b.time)) << i;
        // Ranks may repeat but must not fall along the list.
        EXPECT_LE(a.rank, b.rank);
    }
}

} // namespace
} // namespace Jovanta::Rehearsal::Testing
