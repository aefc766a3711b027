#pragma once

#include "internal/StepTable.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <optional>

namespace Jovanta::Rehearsal {

struct PartyData;

/// The step tables of every content, built when a content starts. The question counts are those
/// of the configuration at the start; everything else is decided by the facts at each move.
class ContentPlans {
public:
    /// The table of `type` for the party's configuration; none for a type that has no steps
    /// (a programme line is played by its id, `progress`).
    static std::optional<StepTable> forContent(const PartyData& data,
                                               Server::Enum::ContentsType type, int progress);
    /// The facts the party's configuration fixes before the content starts; the evening's own
    /// facts (answers, rankings, counts) are left at their defaults.
    static ProgressFacts configurationFacts(const PartyData& data, Server::Enum::ContentsType type);
    /// Quiz, or group quiz when `group` is set (which opens with the group forming step 5).
    static StepTable quiz(int questionCount, bool group);
    static StepTable teamQuiz(int questionCount, bool repeatedHits);
    /// Count show: the moderator's buttons jump to 900, 100 and 200; next at 900 counts.
    static StepTable countShow();
    /// Bingo: the draw buttons jump to 30 (draw), 40 (dramatic draw) and 50 (appeal).
    static StepTable bingo();
    static StepTable parade();
    static StepTable controllerCheck();
    /// Programme display of one programme line; its code is the programme id.
    static StepTable program(int programId);

    static constexpr int kBingoDraw = 30;
    static constexpr int kBingoSuperDraw = 40;
    static constexpr int kBingoAppeal = 50;
};

} // namespace Jovanta::Rehearsal
