#pragma once

#include "jovanta/scripts/enum/OptionMenuType.h"

#include <any>

namespace Jovanta::Utility {

/// What the option menu and option list screens are opened with.
struct OptionModalInfo {
    Enum::OptionMenuType optionMenuType = Enum::OptionMenuType::NONE;
    /// From a content's option button: the `ShowOptionButtonType` of its `ButtonInfo`; other
    /// openers pass a menu-specific value or nothing.
    std::any dataObject;
};

} // namespace Jovanta::Utility
