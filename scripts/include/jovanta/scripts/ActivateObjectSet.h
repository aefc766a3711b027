#pragma once

#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/scripts/enum/ActivateTiming.h"

namespace Jovanta::Utility {

/// One shown line of a status-switched presenter: the dimming overlay over its bubble and the
/// line's timing, kept so that the second stage can light or dim it.
struct ActivateObjectSet {
    Platform::UiElement targetObject;
    Enum::ActivateTiming activateTiming = Enum::ActivateTiming::ENABLE;
};

} // namespace Jovanta::Utility
