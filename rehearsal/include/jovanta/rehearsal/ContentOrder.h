#pragma once

#include "jovanta/wire/data/Party.h"
#include "jovanta/wire/data/PartyConfig.h"
#include "jovanta/wire/enum/ContentsType.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Jovanta::Model {
class ModelFacts;
}

namespace Jovanta::Rehearsal {

/// The order in which this server plays the steps of one content for a party's configuration,
/// for tools that show a content ahead of the evening. The same tables and rules as a run.
class ContentOrder {
public:
    /// What the evening decides rather than the configuration.
    struct Evening {
        /// Questions (1-based) that someone answers right.
        std::set<int> correctQuestions;
        /// Entries of the individual ranking.
        int rankingEntries = 0;
        /// Places the awards announce: guests, groups or teams by content.
        int awardEntries = 0;
        /// Repeated hits: the answering team's leader chooses in time, and right.
        bool respondentChose = true;
        bool respondentRight = true;
        /// Count show: someone presses at a count.
        bool someoneCounted = false;
    };

    /// One step of the table, in code order.
    struct Step {
        int code = 0;
        /// Where the walk goes on after this step, whatever the following steps are.
        std::optional<int> continueAt;
    };

    /// The order of `type` for the party; none for a type this server does not play.
    static std::optional<ContentOrder> of(Server::Enum::ContentsType type,
                                          const Server::DataType::Party& party,
                                          const Server::DataType::PartyConfig& config);

    ContentOrder(ContentOrder&&) noexcept;
    ContentOrder& operator=(ContentOrder&&) noexcept;
    ~ContentOrder();

    const std::vector<Step>& steps() const { return m_steps; }
    /// Whether step `index` comes on the way by next under the configuration and `evening`;
    /// a step that only a request or a `continueAt` leads to never does.
    bool occurs(std::size_t index, const Evening& evening) const;
    /// Guests that take part in the contents (those with a controller).
    int players() const { return m_players; }
    /// Teams of the team quiz (attending leaders of distinct colours).
    int teams() const;

    /// Whether the screen goes on by itself after playing `progress`, as this server decides it
    /// from the moderator's script; `facts` hold the party with that step waiting.
    static bool goesOnByItself(const Model::ModelFacts& facts, Server::Enum::ContentsType type,
                               int progress);

private:
    struct Parts;
    explicit ContentOrder(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> m_parts;
    std::vector<Step> m_steps;
    int m_players = 0;
};

} // namespace Jovanta::Rehearsal
