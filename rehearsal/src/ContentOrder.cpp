/*
 * Works out which steps a content goes through for a party and which of them occur, without
 * running it. `of` builds the step table from the party and its configuration and copies out the
 * `code` and `continueAt` of each step; `occurs` joins the facts fixed by the configuration with
 * the results the caller supplies and asks the step's own condition. The table and the configured
 * facts are set once in `of`, so one order can be asked about many evenings.
 */
#include "jovanta/rehearsal/ContentOrder.h"

#include "internal/ContentPlans.h"
#include "internal/StepRule.h"
#include "internal/StoreState.h"

namespace Jovanta::Rehearsal {

struct ContentOrder::Parts {
    StepTable table;
    ProgressFacts configured;
};

std::optional<ContentOrder> ContentOrder::of(Enum::ContentsType type, const DataType::Party& party,
                                             const DataType::PartyConfig& config) {
    PartyData data;
    data.party = party;
    data.config = config;
    // A programme line is played by its id; it is no content of its own.
    if (type == Enum::ContentsType::PROGRAM) {
        return std::nullopt;
    }
    // The 0 stands where `ContentEngine::start` passes the progress of the start command.
    auto table = ContentPlans::forContent(data, type, 0);
    if (!table) {
        return std::nullopt;
    }
    auto parts = std::make_unique<Parts>(Parts{std::move(*table), {}});
    parts->configured = ContentPlans::configurationFacts(data, type);
    ContentOrder order(std::move(parts));
    for (std::size_t i = 0; i < order.m_parts->table.size(); ++i) {
        const auto& step = order.m_parts->table.at(i);
        order.m_steps.push_back(Step{step.code, step.continueAt});
    }
    order.m_players = static_cast<int>(StoreState::playingGuests(data).size());
    return order;
}

ContentOrder::ContentOrder(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}
ContentOrder::ContentOrder(ContentOrder&&) noexcept = default;
ContentOrder& ContentOrder::operator=(ContentOrder&&) noexcept = default;
ContentOrder::~ContentOrder() = default;

// `index` counts in table order, which is also the order in which `of` filled `m_steps`.
bool ContentOrder::occurs(std::size_t index, const Evening& evening) const {
    ProgressFacts facts = m_parts->configured;
    facts.correctQuestions = evening.correctQuestions;
    facts.rankingEntries = evening.rankingEntries;
    facts.awardEntries = evening.awardEntries;
    facts.respondentChose = evening.respondentChose;
    facts.respondentRight = evening.respondentRight;
    facts.someoneCounted = evening.someoneCounted;
    const auto& step = m_parts->table.at(index);
    // A step without a condition occurs whatever the evening brought.
    return !step.occurs || step.occurs(facts);
}

int ContentOrder::teams() const {
    return m_parts->configured.teamCount;
}

bool ContentOrder::goesOnByItself(const Model::ModelFacts& facts, Enum::ContentsType type,
                                  int progress) {
    return StepRule::goesOnByItself(facts, type, progress);
}

} // namespace Jovanta::Rehearsal
