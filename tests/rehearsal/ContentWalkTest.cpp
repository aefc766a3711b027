// Walks every content through the server: start it, press next whenever the screen waits, and
// compare the progress codes with the orders the contents follow. After every walk the moderator's
// scripts check each step: the screen waits exactly where the script has the moderator press next.
#include "RehearsalHarness.h"
#include "ScriptSteps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Jovanta::Rehearsal::Testing {
namespace {

// Each test gets its own server, a logged-in moderator and a copy of the party's config, so one
// test's changes do not reach another. The tests compare Walk's text of progress codes with an
// expected string: a code with a star moves on by itself, one without a star waits for the
// moderator.
class ContentWalk : public testing::Test {
protected:
    void SetUp() override {
        m_server = startServer();
        ASSERT_TRUE(m_server);
        // Every guest answers A: questions whose answer is A have right answers, the others none.
        m_server->forceAnswer(0);
        m_client = Client::moderator(m_server->port());
        ASSERT_TRUE(m_client->waitLoggedIn());
        const auto configs = m_client->latest<DataType::RecievePartyConfig>(MT::PARTY_CONFIG);
        ASSERT_TRUE(configs && configs->partyConfigs);
        m_config = configs->partyConfigs->front();
    }

    // Runs even when an ASSERT has ended SetUp early, so m_client can still be null here.
    void TearDown() override {
        if (m_client) {
            EXPECT_THAT(stepsAgainstTheScript(m_client->received(), 0), testing::IsEmpty());
        }
    }

    // Applies the change to m_config and sends the whole config, so a second call builds on the
    // first. Waiting for the answer to this rid makes sure the server has dealt with the edit
    // before a walk starts. A failed ASSERT leaves only this helper; the calling test runs on.
    void changeConfig(const std::function<void(DataType::PartyConfig&)>& change) {
        change(m_config);
        DataType::EditPartyConfigRequest request;
        request.partyId = kPartyId;
        request.partyConfig = m_config;
        m_client->send(request);
        const auto answer = m_client->answerTo(request.rid);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->result, Enum::ApiResult::SUCCESS);
    }

    /// The ad-lib question (5 of the demo quiz) gets A as its answer before it is revealed.
    Walk::Hook adlibAnswer(int adlibCode) {
        // Returning false leaves the press to Walk; true, as in the count show and bingo hooks,
        // means the hook has sent the command itself. With 506 as the code, A is sent while 506
        // waits, so question 5 goes on as 550 551 553. A question without a right answer goes on
        // like 250 252.
        return [this, adlibCode](int code) {
            if (code == adlibCode) {
                DataType::EditAnswerRequest answer;
                answer.partyId = kPartyId;
                answer.answerButton = Enum::Button::A_BUTTON;
                m_client->send(answer);
            }
            return false;
        };
    }

    // Declared before m_client, so the client is destroyed first, while its server still exists.
    std::unique_ptr<RehearsalServer> m_server;
    std::unique_ptr<Client> m_client;
    DataType::PartyConfig m_config;
};

const std::string kAwardsAllPlaces =
    "10000* 10001 10010 10011 10012 10013 10014 10015 10016 10017 10018 10019";

TEST_F(ContentWalk, Quiz_DemoEvening_EveryStepInOrder) {
    Walk walk(*m_client);
    // The hundreds are the question number: 100 to 153 belong to question 1, 800 to 852 to
    // question 8. The interim steps 5000* 5010 come between questions 4 and 5.
    EXPECT_EQ(walk.run(Type::QUIZ, adlibAnswer(506)),
              "10* 15 20 25 26 30 40 "
              "100 104 105* 106 150 151 153 200 202* 203 204 205* 206 250 252 "
              "300* 301 304 305* 306 350 352 400 404 405* 406 450 452 5000* 5010 "
              "500 504 505* 506 550 551 553 600 604 605* 606 650 652 "
              "700 704 705* 706 750 751 753 800 804 805* 806 850 852 " +
                  kAwardsAllPlaces + " 10100 10110 10115* 10120");
}

TEST_F(ContentWalk, Quiz_ThreeQuestionsNoPrizesNoPenalty_NoInterimNoPrizeSteps) {
    changeConfig([](DataType::PartyConfig& config) {
        config.quiz.showRewards = false;
        config.quiz.batsuGame = false;
        config.quiz.questions.resize(3);
        // resize keeps the first three questions, so the last-question mark has to be set on index
        // 2.
        config.quiz.questions[2].lastQuestion = true;
    });
    Walk walk(*m_client);
    // Against the demo evening, 20 25 26 30 drop out of the opening and 10100 10110 10115* out of
    // the end. The walk ends before question 5, so it needs no ad-lib hook.
    EXPECT_EQ(walk.run(Type::QUIZ),
              "10* 15 40 100 104 105* 106 150 151 153 200 202* 203 204 205* 206 250 252 "
              "300* 301 304 305* 306 350 352 " +
                  kAwardsAllPlaces + " 10120");
}

TEST_F(ContentWalk, GroupQuiz_DemoGroups_GroupFormingFirstAndGroupPlaces) {
    Walk walk(*m_client);
    const auto text = walk.run(Type::GROUP_QUIZ, adlibAnswer(506));
    // The 27 characters stop after the first two digits of question 1's code 100. They cover the
    // whole opening, with 5* ahead of the quiz's usual 10*.
    EXPECT_EQ(text.substr(0, 27), "5* 10* 15 20 25 26 30 40 10");
    // The three groups of the fixture and the one the guests left alone formed: four places.
    const std::string tail = "852 10000* 10016 10017 10018 10019 10100 10110 10115* 10120";
    // A text shorter than the tail would wrap the unsigned subtraction below, and substr would
    // throw instead of reporting a failed comparison.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    const auto groups = m_client->latest<DataType::RecieveGroupQuiz>(MT::GROUP_QUIZ);
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->groupQuizzes.front().groups.size(), 4U);
    // The group formed from the leftover guests is expected at the end of the list, after the
    // fixture's three.
    EXPECT_EQ(groups->groupQuizzes.front().groups.back().guests.size(), 4U);
}

const std::string kTeamBuilding =
    "10 20 30 100 101* 102 200 201* 202 300 301* 302 400 401* 402 900";

/// A normal team question; after the last one "全問終了" leads on without the team points.
std::string teamQuestion(int q, bool last = false) {
    // Each code is 1000 * q + phase: question 1 with phase 11 gives "1011*". For the last question
    // 90 and 100 are left out, so teamQuestion(6, true) ends in "6070 6080*".
    std::vector<std::pair<int, bool>> phases = {{0, false},  {11, true}, {12, true}, {20, false},
                                                {30, false}, {40, true}, {50, true}, {60, false},
                                                {70, false}, {80, true}};
    if (!last) {
        phases.insert(phases.end(), {{90, false}, {100, false}});
    }
    std::string out;
    for (const auto& [phase, automatic] : phases) {
        // The space goes in front of each code but the first, so callers add their own space
        // between questions.
        out += (out.empty() ? "" : " ") + std::to_string(1000 * q + phase) + (automatic ? "*" : "");
    }
    return out;
}

TEST_F(ContentWalk, TeamQuiz_DemoEvening_RepeatedHitsInTheMiddle) {
    Walk walk(*m_client);
    // The repeated hits, 103100 to 103230, take the place of question 3, which is why
    // teamQuestion(3) is not called. Only question 6 is built as the last one.
    EXPECT_EQ(walk.run(Type::TEAM_QUIZ),
              kTeamBuilding + " 910 920 935 940 " + teamQuestion(1) + " " + teamQuestion(2) +
                  " 103100 103110 103120 103130 103140* 103150 103160* 103162 103166 103210 "
                  "103230 " +
                  teamQuestion(4) + " " + teamQuestion(5) + " " + teamQuestion(6, true) +
                  " 199000 200000 200010 200015 200020 200050");
}

TEST_F(ContentWalk, TeamQuiz_PenaltyNoPrizesNoRepeatedHits_PenaltySteps) {
    changeConfig([](DataType::PartyConfig& config) {
        config.teamQuiz.showRewards = false;
        config.teamQuiz.rewards.clear();
        config.teamQuiz.repeatedHits = false;
        config.teamQuiz.batsuGame = true;
        config.teamQuiz.questions.resize(2);
        config.teamQuiz.questions[1].lastQuestion = true;
    });
    Walk walk(*m_client);
    // Against the demo evening, 930 stands in place of 910 920, and 200030 200040 come in before
    // 200050. With repeated hits off and two questions left, question 2 ends at 2080*.
    EXPECT_EQ(walk.run(Type::TEAM_QUIZ),
              kTeamBuilding + " 930 935 940 " + teamQuestion(1) + " " + teamQuestion(2, true) +
                  " 199000 200000 200010 200015 200020 200030 200040 200050");
}

TEST_F(ContentWalk, ParadeControllerCheckProgram_NextUntilDone) {
    Walk parade(*m_client);
    EXPECT_EQ(parade.run(Type::PARADE), "10");
    Walk check(*m_client);
    EXPECT_EQ(check.run(Type::CONTROLLER_CHECK), "10 20");
    // The predicate passes over contents notifications whose count is still zero.
    const auto counted =
        m_client->latest<DataType::RecieveContentsInfo>(MT::CONTENTS_INFO, 0, [](const auto& info) {
            return info.contents.controllerCheckCount > 0;
        });
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->contents.controllerCheckCount, 38) << "every guest with a controller";
    Walk program(*m_client);
    // The 3 handed to run comes back as the only progress code.
    EXPECT_EQ(program.run(Type::PROGRAM, {}, 3), "3");
}

TEST_F(ContentWalk, CountShow_Buttons_SendTheirCodes) {
    Walk walk(*m_client);
    int presses = 0;
    // Each entry pairs the code at which the screen waits with the command sent there. A command
    // with Op::NOT_CHANGE and a code jumps to that code, as from 10 to 900; NEXT at 900 leads to
    // 20.
    const std::vector<std::pair<int, DataType::MngContentsRequest>> script = {
        {10, command(Type::COUNT_SHOW, Op::NOT_CHANGE, 900)},
        {900, command(Type::NOT_CHANGE, Op::NEXT)},
        {20, command(Type::COUNT_SHOW, Op::NOT_CHANGE, 100)},
        {100, command(Type::COUNT_SHOW, Op::NOT_CHANGE, 900)},
        {900, command(Type::NOT_CHANGE, Op::NEXT)},
        {20, command(Type::COUNT_SHOW, Op::NOT_CHANGE, 200)},
        {200, command(Type::COUNT_SHOW, Op::NOT_CHANGE, 900)},
        {900, command(Type::COUNT_SHOW, Op::END)},
    };
    const auto text = walk.run(Type::COUNT_SHOW, [&](int code) {
        EXPECT_LT(presses, static_cast<int>(script.size()));
        // EXPECT_LT does not stop the hook, so this check keeps the index inside the script, and
        // KILL ends a walk that waits more often than planned.
        if (presses >= static_cast<int>(script.size())) {
            m_client->send(command(Type::COUNT_SHOW, Op::KILL));
            return true;
        }
        EXPECT_EQ(code, script[static_cast<std::size_t>(presses)].first);
        m_client->send(script[static_cast<std::size_t>(presses++)].second);
        return true;
    });
    EXPECT_EQ(text, "10 900 20 100 900 20 200 900");
}

TEST_F(ContentWalk, Bingo_DrawsAndAppeal_ResultsKeptInDrawOrder) {
    Walk walk(*m_client);
    int presses = 0;
    // One button for each wait: 5, 10 and the four times at 20. The starred codes 30*, 40* and 50*
    // call no hook and use up no button.
    const std::vector<Op> buttons = {Op::NEXT,         Op::BINGO_START, Op::SUPER_BINGO_START,
                                     Op::BINGO_APPEAL, Op::BINGO_START, Op::END};
    const std::size_t before = m_client->received().size();
    const auto text = walk.run(Type::BINGO, [&](int) {
        m_client->send(command(Type::NOT_CHANGE, buttons[static_cast<std::size_t>(presses++)]));
        return true;
    });
    EXPECT_EQ(text, "5 10 30* 20 40* 20 50* 20 30* 20");
    // BINGO_START twice and SUPER_BINGO_START once give three numbers; the appeal at 50* adds
    // none. Starting at `before` leaves out notifications from before the walk.
    const auto drawn = m_client->latest<DataType::RecieveBingoResult>(
        MT::BINGO_RESULT_INFO, before,
        [](const auto& b) { return b.bingoResult.result.size() == 3; });
    ASSERT_TRUE(drawn);
    for (const int number : drawn->bingoResult.result) {
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 75);
    }
}

} // namespace
} // namespace Jovanta::Rehearsal::Testing
