/*
 * Holds the ordered steps of a run and picks which one comes next. A caller gets an index from
 * first() and passes it back to next(). Conditions are tested during each scan against the facts
 * given, so the same index can lead elsewhere once the facts change.
 */
#include "internal/StepTable.h"

#include <algorithm>

namespace Jovanta::Rehearsal {

// Numbers start at 1. Zero, negative or too large numbers give one shared default object, so the
// returned reference is valid either way.
const QuestionFacts& ProgressFacts::question(int number) const {
    static const QuestionFacts kNone;
    if (number < 1 || number > questionCount()) {
        return kNone;
    }
    return questions[static_cast<std::size_t>(number - 1)];
}

// With question 2 marked last, asked(2) is true and asked(3) is false, since only earlier
// questions are looked at.
bool ProgressFacts::asked(int number) const {
    for (int earlier = 1; earlier < number && earlier <= questionCount(); ++earlier) {
        if (question(earlier).last) {
            return false;
        }
    }
    return true;
}

void StepTable::add(int code, FactsPredicate occurs, std::optional<int> continueAt) {
    m_steps.push_back(Step{code, std::move(occurs), continueAt});
}

std::optional<std::size_t> StepTable::indexOf(int code) const {
    const auto it = std::find_if(m_steps.begin(), m_steps.end(),
                                 [code](const Step& step) { return step.code == code; });
    if (it == m_steps.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - m_steps.begin());
}

std::optional<std::size_t> StepTable::scanFrom(std::size_t index,
                                               const ProgressFacts& facts) const {
    for (std::size_t i = index; i < m_steps.size(); ++i) {
        // The empty test must come first, because calling an empty std::function throws.
        if (!m_steps[i].occurs || m_steps[i].occurs(facts)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> StepTable::first(const ProgressFacts& facts) const {
    return scanFrom(0, facts);
}

std::optional<std::size_t> StepTable::next(std::size_t index, const ProgressFacts& facts) const {
    if (index >= m_steps.size()) {
        return std::nullopt;
    }
    // If no step has the target code, control falls through to the ordinary forward scan.
    if (const auto target = m_steps[index].continueAt) {
        // A step that names its successor goes there whatever that step's own condition says.
        if (const auto targetIndex = indexOf(*target)) {
            return targetIndex;
        }
    }
    return scanFrom(index + 1, facts);
}

} // namespace Jovanta::Rehearsal
