/*
 * Plays the guests by drawing button answers, answer times, switch presses and bingo numbers from
 * one random generator. All draws advance that generator, so the same seed gives the same results
 * only if the calls come in the same order with the same input. A forced button skips the draw in
 * choose(), which also shifts what follows.
 */
#include "internal/GuestSimulator.h"

#include <algorithm>

namespace Jovanta::Rehearsal {
namespace {

constexpr double kRightAnswerRate = 0.7;
constexpr double kPressRate = 0.45;
constexpr int kBingoNumbers = 75;

} // namespace

Enum::Button GuestSimulator::choose(Enum::Button correct, int choiceCount) {
    if (m_forced) {
        return *m_forced;
    }
    const int choices = std::clamp(choiceCount, 1, 4);
    // A correct answer outside the offered choices counts as not known yet, and the guest then
    // picks at random.
    const bool known = static_cast<int>(correct) >= 0 && static_cast<int>(correct) < choices;
    if (known && chance(kRightAnswerRate)) {
        return correct;
    }
    // This pick can hit the right answer too: with four choices a known answer comes up in 0.7 +
    // 0.3 / 4 = 77.5 percent of cases.
    std::uniform_int_distribution<int> any(0, choices - 1);
    return static_cast<Enum::Button>(any(m_random));
}

std::map<int, GuestAnswer> GuestSimulator::answer(const std::vector<int>& guests,
                                                  Enum::Button correct, int choiceCount) {
    std::uniform_real_distribution<float> time(1.0F, 9.0F);
    std::map<int, GuestAnswer> answers;
    for (const int guest : guests) {
        const auto button = choose(correct, choiceCount);
        // Two decimals, as the screens show them.
        const float seconds = static_cast<float>(static_cast<int>(time(m_random) * 100)) / 100;
        answers[guest] = GuestAnswer{button, seconds};
    }
    return answers;
}

std::vector<int> GuestSimulator::pressers(const std::vector<int>& guests) {
    std::vector<int> pressed;
    for (const int guest : guests) {
        if (chance(kPressRate)) {
            pressed.push_back(guest);
        }
    }
    return pressed;
}

std::optional<int> GuestSimulator::draw(const std::vector<int>& drawn) {
    std::vector<int> left;
    for (int number = 1; number <= kBingoNumbers; ++number) {
        if (std::find(drawn.begin(), drawn.end(), number) == drawn.end()) {
            left.push_back(number);
        }
    }
    if (left.empty()) {
        return std::nullopt;
    }
    return pick(left);
}

int GuestSimulator::pick(const std::vector<int>& items) {
    // Without this, size() - 1 would wrap around to a huge index.
    if (items.empty()) {
        return 0;
    }
    std::uniform_int_distribution<std::size_t> index(0, items.size() - 1);
    return items[index(m_random)];
}

bool GuestSimulator::chance(double probability) {
    std::bernoulli_distribution coin(probability);
    return coin(m_random);
}

} // namespace Jovanta::Rehearsal
