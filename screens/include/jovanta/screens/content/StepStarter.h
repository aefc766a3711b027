#pragma once

#include "jovanta/platform/TimedStep.h"

#include <functional>

namespace Jovanta::Presenter {

/// Starts a timed step of the screen; a screen whose steps `ResetCoroutine` may cancel also
/// keeps the step in its `coroutineList`.
using StepStarter = std::function<void(Platform::TimedStep)>;

} // namespace Jovanta::Presenter
