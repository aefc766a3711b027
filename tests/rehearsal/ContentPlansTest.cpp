/*
 * Checks the order of steps in each content's plan without a server or a clock. A plan is a
 * StepTable, and the facts of an evening decide which of its steps come; the walks ask the table
 * for the first step and then for the next until there is none or a limit is reached. The codes
 * passed are joined into one text and compared with the expected sequence. The facts stay the same
 * throughout a walk, so a plan that returns to an earlier step would go round without end but for
 * the limit.
 */
#include "internal/ContentPlans.h"

#include <gtest/gtest.h>
#include <string>

namespace Jovanta::Rehearsal {
namespace {

/// The codes a run passes through when the moderator presses next wherever asked.
std::string walkText(const StepTable& table, const ProgressFacts& facts, std::size_t limit = 200) {
    std::string text;
    std::size_t count = 0;
    // first and next give an index into the table, or nothing at the end. The limit counts the
    // codes written, so with 3 a plan that goes round ends after its third code.
    for (auto index = table.first(facts); index && count < limit;
         index = table.next(*index, facts), ++count) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(table.at(*index).code);
    }
    return text;
}

ProgressFacts questions(std::vector<QuestionFacts> list) {
    ProgressFacts facts;
    facts.questions = std::move(list);
    return facts;
}

// The first value false brings the step ending in 01, as 201 for the bonus question in
// fullEvening(); the second value true brings 02 and 03, as 302 and 303 for the featured one.
constexpr QuestionFacts kNormal{};
constexpr QuestionFacts kBonus{false, false};
constexpr QuestionFacts kFeatured{true, true};
// The results follow the question marked last.
constexpr QuestionFacts kLast{true, false, true};

struct QuizCase {
    const char* name;
    ProgressFacts facts;
    bool group;
    std::string expected;
    friend void PrintTo(const QuizCase& c, std::ostream* out) { *out << c.name; }
};

class QuizWalk : public testing::TestWithParam<QuizCase> {};

TEST_P(QuizWalk, Walk_NextWheneverAsked_CodesInOrder) {
    const auto& c = GetParam();
    // The table is built for a number of questions, so it has to be given the same count as the
    // facts it is walked with.
    const auto table = ContentPlans::quiz(c.facts.questionCount(), c.group);
    EXPECT_EQ(walkText(table, c.facts), c.expected);
}

ProgressFacts twoPlainQuestions() {
    auto f = questions({kNormal, kLast});
    f.rankingEntries = f.awardEntries = 2;
    // Only question 1 had a right answer, so it goes on with 151 and 153 while question 2 takes
    // 252.
    f.correctQuestions = {1};
    return f;
}

// Turns on as much as possible. The two prizes give 25 and 26, the penalty gives 30 and 10100 to
// 10115, and the twelve entries fill the ten award steps from 10010 to 10019.
ProgressFacts fullEvening() {
    auto f = questions({kNormal, kBonus, kFeatured, kLast});
    f.showRewards = true;
    f.rewardCount = 2;
    f.batsuGame = true;
    f.rankingEntries = f.awardEntries = 12;
    f.correctQuestions = {1, 2, 3, 4};
    return f;
}

ProgressFacts threePrizesFewGuests() {
    auto f = questions({kNormal, kNormal, kNormal, kNormal, kLast});
    f.showRewards = true;
    f.rewardCount = 3;
    // Five entries leave only the last five award steps, 10015 to 10019, and 10001 is passed over
    // as well.
    f.rankingEntries = f.awardEntries = 5;
    f.correctQuestions = {1, 2, 3, 4, 5};
    return f;
}

// The entry counts and the right answers stay at their defaults. No step of 5000 or of the awards
// comes, each question takes its 52 step, and of the penalty only 10100 remains.
ProgressFacts noRankingYet() {
    auto f = questions({kNormal, kNormal, kNormal, kLast});
    f.showRewards = true;
    f.batsuGame = true;
    return f;
}

// The interim ranking, 5000 and 5010, follows question 2 of four and question 3 of five, and is
// missing with two questions. The group quiz begins with 5, which the other rows don't have.
INSTANTIATE_TEST_SUITE_P(
    Configurations, QuizWalk,
    testing::Values(
        QuizCase{"FewerThanFourQuestionsNoPrizes", twoPlainQuestions(), false,
                 "10 15 40 100 104 105 106 150 151 153 200 204 205 206 250 252 "
                 "10000 10018 10019 10120"},
        QuizCase{"PrizesPenaltyBonusFeaturedInterim", fullEvening(), false,
                 "10 15 20 25 26 30 40 100 104 105 106 150 151 153 "
                 "200 201 204 205 206 250 251 253 5000 5010 "
                 "300 302 303 304 305 306 350 351 353 400 404 405 406 450 451 453 "
                 "10000 10001 10010 10011 10012 10013 10014 10015 10016 10017 10018 10019 "
                 "10100 10110 10115 10120"},
        QuizCase{"ThreePrizesOnlyExistingPlaces", threePrizesFewGuests(), false,
                 "10 15 20 25 26 27 40 100 104 105 106 150 151 153 200 204 205 206 250 "
                 "251 253 300 304 305 306 350 351 353 5000 5010 400 404 405 406 450 451 453 "
                 "500 504 505 506 550 551 553 10000 10015 10016 10017 10018 10019 10120"},
        QuizCase{"GroupQuizWithoutRankingSkipsInterimAndAwards", noRankingYet(), true,
                 "5 10 15 20 30 40 100 104 105 106 150 152 200 204 205 206 250 252 "
                 "300 304 305 306 350 352 400 404 405 406 450 452 10000 10100 10120"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TeamCase {
    const char* name;
    ProgressFacts facts;
    // The number of codes to walk; the cases that mash again never reach an end by themselves.
    std::size_t limit;
    std::string expected;
    friend void PrintTo(const TeamCase& c, std::ostream* out) { *out << c.name; }
};

class TeamQuizWalk : public testing::TestWithParam<TeamCase> {};

TEST_P(TeamQuizWalk, Walk_NextWheneverAsked_CodesInOrder) {
    const auto& c = GetParam();
    const auto table = ContentPlans::teamQuiz(c.facts.questionCount(), c.facts.repeatedHits);
    EXPECT_EQ(walkText(table, c.facts, c.limit), c.expected);
}

// A question played without mashing that isn't the last. 1090 and 1100 are the team points, which
// the last question leaves out, so this text can't be reused for it.
const std::string kTeamQuestion1 = "1000 1011 1012 1020 1030 1040 1050 1060 1070 1080 1090 1100";

ProgressFacts teams(int count, bool repeatedHits, std::vector<QuestionFacts> list) {
    auto f = questions(std::move(list));
    // Awards and teams are set together, so each team has an award entry. In the walk every team
    // has three steps, such as 300, 301 and 302 for team 3.
    f.teamCount = f.awardEntries = count;
    f.repeatedHits = repeatedHits;
    return f;
}

ProgressFacts teamsWithPrizesAndPenalty() {
    auto f = teams(6, false, {kNormal, kLast});
    f.showRewards = true;
    f.rewardCount = 2;
    f.batsuGame = true;
    return f;
}

ProgressFacts wrongChoice() {
    auto f = teams(2, true, {kNormal, kLast});
    // With two questions the mashing falls on question 1. The wrong choice leads from 101166 to
    // 101170 and back to 101140.
    f.respondentRight = false;
    return f;
}

ProgressFacts noChoice() {
    auto f = teams(2, true, {kNormal, kLast});
    // Without a choice 101160 goes on to 101164 and from there back to 101140, without 101170.
    f.respondentChose = false;
    return f;
}

// A mashed question runs in its own range instead of its usual one: question 2 of four has 102100
// to 102230 and no 2000. In the endless cases 16 codes come before the round begins. A round after
// a wrong choice has 6 codes, so the limit of 40 shows four of them; without a choice it has 4,
// and 22 shows one round and the start of the second.
INSTANTIATE_TEST_SUITE_P(
    Configurations, TeamQuizWalk,
    testing::Values(
        TeamCase{"RepeatedHitsAsMiddleQuestion", teams(3, true, {kNormal, kNormal, kNormal, kLast}),
                 200,
                 "10 20 30 100 101 102 200 201 202 300 301 302 900 935 940 " + kTeamQuestion1 +
                     " 102100 102110 102120 102130 102140 102150 102160 102162 102166 102210 "
                     "102230 3000 3011 3012 3020 3030 3040 3050 3060 3070 3080 3090 3100 "
                     "4000 4011 4012 4020 4030 4040 4050 4060 4070 4080 "
                     "199000 200000 200015 200020 200050"},
        TeamCase{"SixTeamsPrizesPenaltyNoRepeatedHits", teamsWithPrizesAndPenalty(), 200,
                 "10 20 30 100 101 102 200 201 202 300 301 302 400 401 402 500 501 502 "
                 "600 601 602 900 910 920 923 930 935 940 " +
                     kTeamQuestion1 +
                     " 2000 2011 2012 2020 2030 2040 2050 2060 2070 2080 "
                     "199000 200000 200003 200006 200010 200015 200020 200030 200040 200050"},
        TeamCase{"WrongChoiceMashesAgain", wrongChoice(), 40,
                 "10 20 30 100 101 102 200 201 202 900 935 940 101100 101110 101120 101130 "
                 "101140 101150 101160 101162 101166 101170 101140 101150 101160 101162 "
                 "101166 101170 101140 101150 101160 101162 101166 101170 101140 101150 "
                 "101160 101162 101166 101170"},
        TeamCase{"NoChoiceInTimeMashesAgain", noChoice(), 22,
                 "10 20 30 100 101 102 200 201 202 900 935 940 101100 101110 101120 101130 "
                 "101140 101150 101160 101164 101140 101150"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShortContentPlans, Next_FromEachStep_FollowsTheButtons) {
    ProgressFacts counted;
    counted.someoneCounted = true;
    ProgressFacts nobody;

    const auto count = ContentPlans::countShow();
    // Reads the index without a check, so it may only be asked for codes the table has.
    const auto at = [](const StepTable& table, int code) {
        return *table.indexOf(code);
    };
    // Gives -1 at the end of a plan, which is none of the codes expected below.
    const auto nextCode = [](const StepTable& table, std::size_t index, const ProgressFacts& f) {
        const auto next = table.next(index, f);
        return next ? table.at(*next).code : -1;
    };
    // 900 is the step that branches: after a count it leads to 20, otherwise to 30. The plan keeps
    // coming back to 900, hence the limit of 3.
    EXPECT_EQ(walkText(count, counted, 3), "10 900 20");
    EXPECT_EQ(nextCode(count, at(count, 900), nobody), 30);
    for (const int code : {20, 30, 100, 200}) {
        EXPECT_EQ(nextCode(count, at(count, code), counted), 900) << code;
    }

    const auto bingo = ContentPlans::bingo();
    // 20 follows itself, so pressing next leaves the bingo waiting there.
    EXPECT_EQ(walkText(bingo, nobody, 4), "5 10 20 20");
    for (const int draw :
         {ContentPlans::kBingoDraw, ContentPlans::kBingoSuperDraw, ContentPlans::kBingoAppeal}) {
        EXPECT_EQ(nextCode(bingo, at(bingo, draw), nobody), 20);
    }

    EXPECT_EQ(walkText(ContentPlans::parade(), nobody), "10");
    EXPECT_EQ(walkText(ContentPlans::controllerCheck(), nobody), "10 20");
    // The program plan has a single step whose code is the number passed in.
    EXPECT_EQ(walkText(ContentPlans::program(3), nobody), "3");
}

// The mark decides where the questions end, not their number: with four questions and the second
// one marked, 252 is followed by 10000 and no step of question 3 comes.
TEST(QuizPlan, LastQuestionMarkedEarly_ResultsFollowIt) {
    auto f = questions({kNormal, kLast, kNormal, kNormal});
    f.awardEntries = 1;
    const auto text = walkText(ContentPlans::quiz(f.questionCount(), false), f);
    EXPECT_NE(text.find("252 10000"), std::string::npos) << text;
    // A search in the whole text is enough, because no code expected in this walk contains the
    // digits 300.
    EXPECT_EQ(text.find("300"), std::string::npos) << text;
}

// Checks both sides of the rule: question 1 ends with 1090 and 1100, while question 2, marked
// last, goes from 2080 straight to 199000.
TEST(TeamQuizPlan, LastQuestion_NoTeamPointsAfterIt) {
    const auto f = teams(2, false, {kNormal, kLast});
    const auto text = walkText(ContentPlans::teamQuiz(f.questionCount(), false), f);
    EXPECT_NE(text.find("1090 1100 2000"), std::string::npos) << text;
    EXPECT_NE(text.find("2070 2080 199000"), std::string::npos) << text;
}

} // namespace
} // namespace Jovanta::Rehearsal
