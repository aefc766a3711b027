/*
 * Starts timed steps on a frame loop and keeps their controls in a map by id until they finish or
 * are cancelled. Taking an entry out of the map drops the owner's reference to that control.
 */
#include "jovanta/platform/TimedStepOwner.h"

#include "internal/TimedStepControl.h"

#include <vector>

namespace Jovanta::Platform {

TimedStepOwner::TimedStepOwner(FrameLoop& loop) : m_loop(loop) {}

TimedStepOwner::~TimedStepOwner() {
    CancelAll();
}

TimedStepId TimedStepOwner::Start(TimedStep step) {
    const TimedStepId id = m_nextId++;
    // Empties the handle in the step, so the coroutine passes to the control alone.
    auto control = std::make_shared<Detail::TimedStepControl>(std::exchange(step.m_handle, {}));
    control->owner = this;
    control->id = id;
    auto& promise = control->handle.promise();
    promise.m_control = control;
    promise.m_loop = &m_loop;
    // Must come before Resume, which runs the step up to its first suspension; a step that
    // finishes there has to be found to be removed.
    m_steps.emplace(id, control);
    control->Resume();
    return id;
}

void TimedStepOwner::Cancel(TimedStepId id) {
    const auto found = m_steps.find(id);
    if (found == m_steps.end()) {
        return;
    }
    // Detach first: the step's frame may run destructors that reach back into this owner.
    const auto control = std::move(found->second);
    m_steps.erase(found);
    control->owner = nullptr;
}

void TimedStepOwner::Cancel(std::span<const TimedStepId> ids) {
    for (const TimedStepId id : ids) {
        Cancel(id);
    }
}

void TimedStepOwner::CancelAll() {
    // The map is emptied first, so a destructor that calls back into this owner finds no
    // half-cleared entries.
    auto steps = std::exchange(m_steps, {});
    for (auto& [id, control] : steps) {
        control->owner = nullptr;
    }
}

bool TimedStepOwner::IsRunning(TimedStepId id) const {
    return m_steps.contains(id);
}

std::size_t TimedStepOwner::RunningCount() const {
    return m_steps.size();
}

void TimedStepOwner::Finished(TimedStepId id) {
    Cancel(id);
}

} // namespace Jovanta::Platform
