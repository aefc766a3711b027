#pragma once

#include "jovanta/wire/data/DisplayTeamQuizResult.h"
#include "jovanta/wire/data/Guest.h"

#include <QString>
#include <vector>

namespace Jovanta::Presenter::Internal {

/// The operation panel's question for the bonus setting, with the next question's state.
QString BonusText(bool bonus, int point);
/// The operation panel's question for the reversal chance; `point` as shown to the moderator.
QString ChanceText(bool chance, int point);
/// The operation panel's question for swapping the announcement of first and second place.
QString RankingReverseText(bool rankingReverse);
/// The ad-lib menu's instruction for a question with `choiceCount` choices.
QString AdLibInstruction(int choiceCount);
/// The ad-lib panel's text when the running question or its choices are not known.
QString AdLibQuestionMissing();
/// The featured-guest confirmation: the relation (when there is one) over the reading of the name.
QString FeaturedGuestText(const Server::DataType::Guest& guest);

/// The text board of the button-list panel: a title over three columns.
struct BoardTexts {
    QString title;
    QString text1;
    QString text2;
    QString text3;
};

/// Team ranking after question `questionNum`: place, team and points, one row per team.
BoardTexts TeamRankingBoard(int questionNum,
                            const std::vector<Server::DataType::DisplayTeamQuizResult>& ranking);
/// Bingo draws in draw order (`sortAsc`, numbered from 1) or latest first (numbered from n).
BoardTexts BingoHistoryBoard(const std::vector<int>& draws, bool sortAsc);

} // namespace Jovanta::Presenter::Internal
