/*
 * Turns per-question results into totals and ranked display lines for guests, groups and teams.
 * The stored details are the source: a new result replaces the detail of its question, and totals
 * and display are then computed again from what is stored. Guests and teams go through the same
 * steps, while groups are derived from finished individual totals and so have to be rebuilt after
 * them. The ranking objects belong to the caller, and nothing is kept here between calls.
 */
#include "internal/RankingBook.h"

#include <algorithm>
#include <cmath>

namespace Jovanta::Rehearsal {
namespace {

// Compares strictly, so entries with equal points and time count as equivalent, as the standard
// sorts require.
template <class Entry> bool ahead(const Entry& a, const Entry& b) {
    if (a.point != b.point) {
        return a.point > b.point;
    }
    return a.time < b.time;
}

/// Places in display order; equal points and time share a place.
template <class Display, class Total, class Fill>
std::vector<Display> rank(std::vector<Total> totals, Fill fill) {
    // Works on a copy, so the caller's totals keep their order. The stable sort leaves tied
    // entries in the order they came in.
    std::stable_sort(totals.begin(), totals.end(), ahead<Total>);
    std::vector<Display> display;
    for (std::size_t i = 0; i < totals.size(); ++i) {
        Display line;
        // Ties sit next to each other after the sort, so one look back is enough. Two leaders
        // level on points and time followed by a third entry get places 1, 1 and 3.
        const bool tied =
            i > 0 && totals[i].point == totals[i - 1].point && totals[i].time == totals[i - 1].time;
        line.rank = tied ? display.back().rank : static_cast<int>(i) + 1;
        fill(line, totals[i]);
        display.push_back(line);
    }
    return display;
}

// Rounds to hundredths, so 3.14159 becomes 3.14. Ties are found by exact comparison, and rounding
// after an addition keeps small float errors from splitting them.
float roundedTime(float time) {
    return std::round(time * 100.0F) / 100.0F;
}

} // namespace

std::vector<int> RankingBook::scoreQuestion(DataType::Ranking& ranking, int questionIndex,
                                            const std::map<int, GuestAnswer>& answers,
                                            Enum::Button correct, int point) {
    DataType::DetailResult detail;
    detail.questionIndex = questionIndex;
    std::vector<int> right;
    // A wrong answer still gives its guest a result, with point and time left at their defaults. A
    // guest without an entry in the map gets none. The map's order makes the returned ids ascend.
    for (const auto& [guestId, answer] : answers) {
        DataType::QuizResult result;
        result.guestId = guestId;
        if (answer.button == correct) {
            result.point = point;
            result.time = answer.time;
            right.push_back(guestId);
        }
        detail.details.push_back(result);
    }
    setQuestionDetail(ranking, detail);
    return right;
}

void RankingBook::setQuestionDetail(DataType::Ranking& ranking,
                                    const DataType::DetailResult& detail) {
    const int questionIndex = detail.questionIndex;
    // Removing the earlier detail first keeps one entry per question index, so a question scored
    // twice is not counted twice.
    std::erase_if(ranking.detail, [questionIndex](const DataType::DetailResult& d) {
        return d.questionIndex == questionIndex;
    });
    ranking.detail.push_back(detail);
    std::sort(ranking.detail.begin(), ranking.detail.end(),
              [](const auto& a, const auto& b) { return a.questionIndex < b.questionIndex; });

    // Sums from scratch over the stored questions, since a replaced detail may have lowered a
    // guest's points. The totals end up in guest id order, and only the display is ranked.
    std::map<int, DataType::QuizResult> totals;
    for (const auto& question : ranking.detail) {
        for (const auto& result : question.details) {
            auto& total = totals[result.guestId];
            total.guestId = result.guestId;
            total.point += result.point;
            total.time = roundedTime(total.time + result.time);
        }
    }
    ranking.total.clear();
    for (const auto& [guestId, total] : totals) {
        ranking.total.push_back(total);
    }
    ranking.display = rank<DataType::DisplayQuizResult>(
        ranking.total, [](DataType::DisplayQuizResult& line, const DataType::QuizResult& total) {
            line.guestId = total.guestId;
            line.point = total.point;
            line.time = total.time;
        });
}

// Only the display is per group; total and detail are copies of the individual ranking, which must
// already be up to date.
void RankingBook::rebuildGroups(DataType::GroupRanking& groupRanking,
                                const DataType::Ranking& individual,
                                const DataType::GroupQuiz& groups) {
    groupRanking.total = individual.total;
    groupRanking.detail = individual.detail;
    struct GroupTotal {
        std::string groupId;
        int point = 0;
        float time = 0;
    };
    std::vector<GroupTotal> totals;
    for (const auto& group : groups.groups) {
        int points = 0;
        float time = 0;
        int members = 0;
        for (const int guestId : group.guests) {
            const auto it = std::find_if(individual.total.begin(), individual.total.end(),
                                         [guestId](const auto& t) { return t.guestId == guestId; });
            if (it != individual.total.end()) {
                points += it->point;
                time += it->time;
            }
            // Members without a total count too and pull the average down. With 10 and 10 points
            // and one such member, integer division gives 20 / 3 = 6.
            ++members;
        }
        // An empty group gets no line, which also avoids a division by zero.
        if (members > 0) {
            totals.push_back({group.groupId, points / members, roundedTime(time / members)});
        }
    }
    groupRanking.display = rank<DataType::DisplayGroupQuizResult>(
        totals, [](DataType::DisplayGroupQuizResult& line, const GroupTotal& total) {
            line.groupId = total.groupId;
            line.point = total.point;
            line.time = total.time;
        });
}

void RankingBook::scoreTeamQuestion(DataType::TeamRanking& ranking, int questionIndex,
                                    const std::vector<DataType::TeamQuizResult>& results,
                                    const std::vector<int>& teamColours) {
    // With colours {2, 5, 7}, colour 5 becomes team number 2, and colourOf turns 2 back into 5. An
    // unknown colour gives 0, and its result is dropped below.
    const auto numberOf = [&teamColours](int colour) {
        const auto it = std::find(teamColours.begin(), teamColours.end(), colour);
        return it == teamColours.end() ? 0 : static_cast<int>(it - teamColours.begin()) + 1;
    };
    const auto colourOf = [&teamColours](int number) {
        return number >= 1 && number <= static_cast<int>(teamColours.size())
                   ? teamColours[static_cast<std::size_t>(number - 1)]
                   : -1;
    };
    std::erase_if(ranking.detail, [questionIndex](const DataType::DetailTeamQuizResult& d) {
        return d.questionIndex == questionIndex;
    });
    DataType::DetailTeamQuizResult detail;
    detail.questionIndex = questionIndex;
    for (auto result : results) {
        result.teamId = numberOf(result.teamId);
        if (result.teamId > 0) {
            detail.details.push_back(result);
        }
    }
    ranking.detail.push_back(detail);
    std::sort(ranking.detail.begin(), ranking.detail.end(),
              [](const auto& a, const auto& b) { return a.questionIndex < b.questionIndex; });

    std::map<int, DataType::TeamQuizResult> totals;
    for (const auto& question : ranking.detail) {
        for (const auto& result : question.details) {
            // Details of earlier questions hold numbers too and are read with the colours of this
            // call, so a changed team list changes whom they count for.
            const int colour = colourOf(result.teamId);
            if (colour < 0) {
                continue;
            }
            auto& total = totals[colour];
            total.teamId = colour;
            total.correctCount += result.correctCount;
            total.point += result.point;
            total.time = roundedTime(total.time + result.time);
        }
    }
    ranking.total.clear();
    for (const auto& [teamId, total] : totals) {
        ranking.total.push_back(total);
    }
    ranking.display = rank<DataType::DisplayTeamQuizResult>(
        ranking.total,
        [](DataType::DisplayTeamQuizResult& line, const DataType::TeamQuizResult& total) {
            line.teamId = total.teamId;
            line.point = total.point;
        });
    // Sorted after the display was built, with the same comparison and starting order, so both
    // list the teams alike and ties stay in colour order.
    std::stable_sort(ranking.total.begin(), ranking.total.end(), ahead<DataType::TeamQuizResult>);
}

} // namespace Jovanta::Rehearsal
