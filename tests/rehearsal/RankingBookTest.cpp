/*
 * Checks how scored quiz questions turn into per-question details, running totals and ranked
 * display lists, for single guests, groups and teams. Each test starts from an empty ranking and
 * scores question after question into it, so later expectations build on what earlier calls left
 * behind. A group ranking is derived from an individual ranking that has already been scored,
 * while a team ranking is fed with ready per-question results instead of answers.
 */
#include "internal/RankingBook.h"

#include <gtest/gtest.h>

namespace Jovanta::Rehearsal {
namespace {

using Enum::Button;

// Keeps the order of the display list, so one comparison covers both the sorting and the shared
// places.
std::vector<std::pair<int, int>> placesOf(const DataType::Ranking& ranking) {
    std::vector<std::pair<int, int>> places;
    for (const auto& line : ranking.display) {
        places.emplace_back(line.guestId, line.rank);
    }
    return places;
}

TEST(RankingBook, TwoQuestions_TotalsOrderAndSharedPlaces) {
    DataType::Ranking ranking;
    // Guests 2 and 4 tie on 10 points and 1.2 s. Their shared first place uses up two places, so
    // guest 1 comes third rather than second, and guest 3 with 0 points fourth.
    const auto right = RankingBook::scoreQuestion(ranking, 0,
                                                  {{1, {Button::A_BUTTON, 2.5F}},
                                                   {2, {Button::A_BUTTON, 1.2F}},
                                                   {3, {Button::B_BUTTON, 0.5F}},
                                                   {4, {Button::A_BUTTON, 1.2F}}},
                                                  Button::A_BUTTON, 10);
    // The list follows guest ids, not answer times: guest 1 was the slowest and still stands
    // first.
    EXPECT_EQ(right, (std::vector<int>{1, 2, 4}));
    // Equal points and equal time share a place; a wrong answer scores nothing and no time.
    EXPECT_EQ(placesOf(ranking),
              (std::vector<std::pair<int, int>>{{2, 1}, {4, 1}, {1, 3}, {3, 4}}));

    // Guests 2 and 4 do not answer and keep 10 points at 1.2 s. Guest 3 now has 10 points at 1.0 s
    // and passes them only because the 0.5 s of its earlier wrong answer was not added; 1.5 s
    // would have put it behind.
    RankingBook::scoreQuestion(ranking, 1,
                               {{1, {Button::A_BUTTON, 1.0F}}, {3, {Button::A_BUTTON, 1.0F}}},
                               Button::A_BUTTON, 10);
    EXPECT_EQ(placesOf(ranking),
              (std::vector<std::pair<int, int>>{{1, 1}, {3, 2}, {2, 3}, {4, 3}}));
    EXPECT_EQ(ranking.detail.size(), 2U);
    EXPECT_EQ(ranking.display.front().point, 20);
    // 2.5 s from question 0 plus 1.0 s from question 1, both answered correctly by guest 1.
    EXPECT_FLOAT_EQ(ranking.display.front().time, 3.5F);

    // Scoring a question again replaces it: nothing is counted twice.
    RankingBook::scoreQuestion(ranking, 1, {{1, {Button::B_BUTTON, 1.0F}}}, Button::A_BUTTON, 10);
    EXPECT_EQ(ranking.detail.size(), 2U);
    // Guest 1 is wrong in the new version of question 1, so only the 10 points of question 0
    // remain.
    EXPECT_EQ(ranking.display.front().point, 10);
}

TEST(RankingBook, Groups_AverageOfMembers_OrderedByIt) {
    DataType::Ranking ranking;
    RankingBook::scoreQuestion(ranking, 0,
                               {{1, {Button::A_BUTTON, 1.0F}},
                                {2, {Button::B_BUTTON, 1.0F}},
                                {3, {Button::A_BUTTON, 2.0F}},
                                {4, {Button::A_BUTTON, 2.0F}}},
                               Button::A_BUTTON, 10);
    DataType::GroupQuiz groups;
    DataType::Group pair;
    pair.groupId = "g-pair";
    pair.guests = {1, 2};
    DataType::Group duo;
    duo.groupId = "g-duo";
    duo.guests = {3, 4};
    // g-pair averages (10 + 0) / 2 = 5 and g-duo (10 + 10) / 2 = 10, so g-duo must lead although
    // it is added second.
    groups.groups = {pair, duo};
    DataType::GroupRanking groupRanking;
    RankingBook::rebuildGroups(groupRanking, ranking, groups);
    ASSERT_EQ(groupRanking.display.size(), 2U);
    EXPECT_EQ(groupRanking.display[0].groupId, "g-duo");
    EXPECT_EQ(groupRanking.display[0].point, 10);
    EXPECT_EQ(groupRanking.display[1].groupId, "g-pair");
    EXPECT_EQ(groupRanking.display[1].point, 5);
    EXPECT_EQ(groupRanking.total.size(), 4U) << "the individual totals stay with the groups";
}

TEST(RankingBook, Teams_SumOverQuestions_EveryTeamListed) {
    // The correct count is derived from the points, so a result with 0 points also counts no
    // correct answer.
    const auto result = [](int team, int point, float time) {
        DataType::TeamQuizResult r;
        r.teamId = team;
        r.correctCount = point > 0 ? 1 : 0;
        r.point = point;
        r.time = time;
        return r;
    };
    // Blue, yellow and purple play: they are teams 1, 2 and 3 of the per-question results.
    const std::vector<int> colours = {1, 2, 4};
    DataType::TeamRanking ranking;
    RankingBook::scoreTeamQuestion(
        ranking, 0, {result(1, 10, 2.0F), result(2, 0, 0), result(4, 0, 0)}, colours);
    RankingBook::scoreTeamQuestion(
        ranking, 1, {result(1, 0, 0), result(2, 20, 3.0F), result(4, 0, 0)}, colours);
    ASSERT_EQ(ranking.detail.size(), 2U);
    ASSERT_EQ(ranking.detail[0].details.size(), 3U);
    // The position in the colour list gives the team number of a detail: colour 4 is third in {1,
    // 2, 4} and shows up there as team 3, while totals and display keep 4.
    EXPECT_EQ(ranking.detail[0].details[0].teamId, 1) << "blue is team 1, not colour 1";
    EXPECT_EQ(ranking.detail[0].details[0].point, 10);
    EXPECT_EQ(ranking.detail[1].details[1].teamId, 2);
    EXPECT_EQ(ranking.detail[1].details[2].teamId, 3);
    ASSERT_EQ(ranking.total.size(), 3U);
    EXPECT_EQ(ranking.total[0].teamId, 2) << "totals name teams by colour";
    EXPECT_EQ(ranking.total[0].point, 20);
    EXPECT_EQ(ranking.total[2].point, 0) << "a team without points is still ranked";
    ASSERT_EQ(ranking.display.size(), 3U);
    EXPECT_EQ(ranking.display[0].teamId, 2);
    EXPECT_EQ(ranking.display[0].rank, 1);
    EXPECT_EQ(ranking.display[1].teamId, 1);
    EXPECT_EQ(ranking.display[2].teamId, 4);
    EXPECT_EQ(ranking.display[2].rank, 3);
}

} // namespace
} // namespace Jovanta::Rehearsal
