/*
 * Carries a guest's identity, controller and result as one plain value, so rows can be copied and
 * compared without access to the model.
 */
#pragma once

#include "jovanta/scripts/enum/ControllerIDUsageStatus.h"
#include "jovanta/wire/enum/Button.h"
#include "jovanta/wire/enum/Gender.h"
#include "jovanta/wire/enum/GuestCategory.h"
#include "jovanta/wire/enum/TeamColor.h"

#include <optional>
#include <string>

namespace Jovanta::Utility {

/// One row of the option list: a guest with its controller and, where known, its result.
struct ListStruct {
    Enum::ControllerIDUsageStatus usageStatus = Enum::ControllerIDUsageStatus::BEFORE_RECEPTION;
    int controllerId = 0;
    int guestId = 0;
    // Empty means not known, which differs from false here and from 0 in the result fields below.
    std::optional<bool> picture;
    std::string nameKana;
    Jovanta::Server::Enum::GuestCategory guestCategory{};
    std::optional<int> point;
    std::optional<float> time;
    std::optional<int> rank;
    Jovanta::Server::Enum::Button button = Jovanta::Server::Enum::Button::NEUTRAL;
    Jovanta::Server::Enum::Gender gender{};
    Jovanta::Server::Enum::TeamColor teamColor{};

    // Compares every member, so a change in any one of them, even the time, makes two rows differ.
    bool operator==(const ListStruct&) const = default;
};

} // namespace Jovanta::Utility
