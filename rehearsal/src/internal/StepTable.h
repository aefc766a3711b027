#pragma once

#include "internal/ProgressFacts.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace Jovanta::Rehearsal {

using FactsPredicate = std::function<bool(const ProgressFacts&)>;

/// One step of a content: its progress code, whether it comes at all, and where a step that loops
/// back continues. Whether the screen waits after a step is the moderator's script's to say
/// (StepRule), not the table's.
struct Step {
    int code = 0;
    FactsPredicate occurs;
    std::optional<int> continueAt;
};

/// The ordered steps of one content run. The walker scans forward from a step to the next one that
/// occurs under the facts of the moment; a step with `continueAt` resumes the scan at that code.
class StepTable {
public:
    void add(int code, FactsPredicate occurs = {}, std::optional<int> continueAt = std::nullopt);

    std::size_t size() const { return m_steps.size(); }
    const Step& at(std::size_t index) const { return m_steps.at(index); }
    std::optional<std::size_t> indexOf(int code) const;

    /// First step of the run.
    std::optional<std::size_t> first(const ProgressFacts& facts) const;
    /// The step after `index`; none when the run is over.
    std::optional<std::size_t> next(std::size_t index, const ProgressFacts& facts) const;
    /// The first occurring step at or after `index`.
    std::optional<std::size_t> scanFrom(std::size_t index, const ProgressFacts& facts) const;

private:
    std::vector<Step> m_steps;
};

} // namespace Jovanta::Rehearsal
