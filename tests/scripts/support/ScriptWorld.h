#pragma once

// One party for the script tests: the records are plain values that a case
// edits before they are loaded into facts or a model.

#include "jovanta/model/ModelFacts.h"
#include "jovanta/model/ModelRecords.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/wire/data/Contents.h"
#include "jovanta/wire/data/GroupQuiz.h"
#include "jovanta/wire/data/GroupRanking.h"
#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/data/Ranking.h"

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <QDateTime>
#include <string>
#include <vector>

namespace Jovanta::Testing {

namespace DataType = Jovanta::Server::DataType;

/// Everything the scripts read, as records. `Full()` holds data for every code of every content.
struct ScriptWorld {
    std::optional<DataType::Party> party;
    std::optional<DataType::PartyConfig> config;
    std::optional<DataType::Contents> contents;
    std::optional<DataType::Ranking> ranking;
    std::optional<DataType::GroupRanking> groupRanking;
    std::optional<DataType::GroupQuiz> groups;

    static constexpr int kPartyId = 7;

    /// A wedding party of six guests; a quiz of ten questions (normal, bonus and chance ones, a
    /// featured guest with and one without a relation, an ad-lib answer, the last marked) with two
    /// prize pictures and a penalty game; an overall and a group ranking of five places with a
    /// fastest answerer for every question; three groups; the contents waiting for the moderator.
    static ScriptWorld Full();

    /// The records present, for facts or a model.
    Model::ModelRecords Records() const;

    DataType::Quiz& quiz() { return config->quiz; }
    DataType::Question& question(int number) {
        return config->quiz.questions[static_cast<std::size_t>(number - 1)];
    }
};

/// A world edit of one case.
using WorldEdit = std::function<void(ScriptWorld&)>;

/// A list in the notation of the line tables: "AUTO/FIRST: text", "SPACE", "WAIT 13"; a line
/// whose `waitTime` is not 1 ends with " @<seconds>".
std::vector<std::string> Render(const Utility::ContentsMessageList& list);
/// A button list: each state as `Describe`, each pause as "WAIT x".
std::vector<std::string> Render(const Utility::ButtonInfoList& list);
/// Raw text of a rendered list, one item a line, for failure messages (gtest escapes non-ASCII).
std::string Listing(const std::vector<std::string>& rendered);

/// A button state by the constructor that gives it: "SECOND 「label」", "DISABLE", or all seven
/// fields.
std::string Describe(const Utility::ButtonInfo& button);

} // namespace Jovanta::Testing

namespace Jovanta::Utility {
// Readable failure messages.
void PrintTo(const ButtonInfo& button, std::ostream* out);
} // namespace Jovanta::Utility
