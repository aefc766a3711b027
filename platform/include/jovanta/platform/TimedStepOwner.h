#pragma once

#include "jovanta/platform/TimedStep.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>

namespace Jovanta::Platform {

class FrameLoop;

/// Identifies a timed step started by a TimedStepOwner; 0 is never used.
using TimedStepId = std::uint64_t;

/// Holds the timed steps of one presenter (or any other UI-side object). Destroying the owner
/// destroys its steps: none of them resumes afterwards. Cancelling works from anywhere on the
/// loop's thread, also from inside one of the owner's own steps (that step is then destroyed as
/// soon as it has suspended, and never resumes).
class TimedStepOwner {
public:
    explicit TimedStepOwner(FrameLoop& loop);
    ~TimedStepOwner();
    TimedStepOwner(const TimedStepOwner&) = delete;
    TimedStepOwner& operator=(const TimedStepOwner&) = delete;

    /// Runs `step` at once up to its first wait and keeps it until it ends or is cancelled.
    TimedStepId Start(TimedStep step);
    /// Stops one step; unknown or finished ids are ignored.
    void Cancel(TimedStepId id);
    /// Stops a set of steps (a presenter's list of cancellable steps).
    void Cancel(std::span<const TimedStepId> ids);
    /// Stops every step of this owner.
    void CancelAll();

    /// Whether `id` names a step of this owner that has neither ended nor been cancelled.
    bool IsRunning(TimedStepId id) const;
    /// Steps of this owner that have neither ended nor been cancelled.
    std::size_t RunningCount() const;

    FrameLoop& Loop() const { return m_loop; }

private:
    friend struct Detail::TimedStepControl;
    void Finished(TimedStepId id);

    FrameLoop& m_loop;
    TimedStepId m_nextId = 1;
    std::map<TimedStepId, std::shared_ptr<Detail::TimedStepControl>> m_steps;
};

} // namespace Jovanta::Platform
