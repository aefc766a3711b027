#pragma once

#include "internal/StoreState.h"

#include <map>
#include <vector>

namespace Jovanta::Rehearsal {

/// Computes the three kinds of ranking from the answers of each question: per-question detail,
/// totals and the display order (more points first, then less answer time).
class RankingBook {
public:
    /// Scores one question of the quiz and rebuilds totals and display; a question scored again
    /// replaces its earlier detail. Returns the guests who answered right.
    static std::vector<int> scoreQuestion(DataType::Ranking& ranking, int questionIndex,
                                          const std::map<int, GuestAnswer>& answers,
                                          Enum::Button correct, int point);
    /// Sets one question's results as reported by a screen and rebuilds totals and display.
    static void setQuestionDetail(DataType::Ranking& ranking, const DataType::DetailResult& detail);
    /// The group ranking from the individual one: each group's average points and time.
    static void rebuildGroups(DataType::GroupRanking& groupRanking,
                              const DataType::Ranking& individual,
                              const DataType::GroupQuiz& groups);
    /// Records the teams' results of one team question and rebuilds totals and display.
    /// `results` name their team by colour value; `teamColours` are the colours of the playing
    /// teams in colour order. The per-question details number the teams 1 to n in that order,
    /// totals and display name them by colour, as the moderator's queries read them.
    static void scoreTeamQuestion(DataType::TeamRanking& ranking, int questionIndex,
                                  const std::vector<DataType::TeamQuizResult>& results,
                                  const std::vector<int>& teamColours);
};

} // namespace Jovanta::Rehearsal
