#pragma once

#include "internal/StoreState.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <vector>

namespace Jovanta::Rehearsal {

/// The simulated guests behind the controllers: random but reproducible from one seed.
class GuestSimulator {
public:
    explicit GuestSimulator(std::uint32_t seed) : m_random(seed) {}

    /// From now on every guest answers this button (none: back to mostly right answers).
    void forceButton(std::optional<Enum::Button> button) { m_forced = button; }

    /// Each guest's answer: mostly `correct` (a random choice of `choiceCount` when the answer is
    /// not known yet), with an answer time between 1 and 9 seconds.
    std::map<int, GuestAnswer> answer(const std::vector<int>& guests, Enum::Button correct,
                                      int choiceCount);
    /// One button chosen like a guest's answer.
    Enum::Button choose(Enum::Button correct, int choiceCount);
    /// The guests who press their switch at a count.
    std::vector<int> pressers(const std::vector<int>& guests);
    /// A bingo number from 1 to 75 not drawn yet; none when all are drawn.
    std::optional<int> draw(const std::vector<int>& drawn);
    /// One of the given items, chosen at random.
    int pick(const std::vector<int>& items);
    /// True with the given probability.
    bool chance(double probability);

private:
    std::mt19937 m_random;
    std::optional<Enum::Button> m_forced;
};

} // namespace Jovanta::Rehearsal
