#pragma once

namespace Jovanta::ScreenTransition {

/// The screen titles belong to the screen manager, a layer above the scripts; the scripts only name
/// the screens an option button opens, so they see the type without its member list.
enum class ViewTitle : int;

} // namespace Jovanta::ScreenTransition

namespace Jovanta::Utility {

/// The screen titles the scripts use, by their fixed values.
struct ScriptViewTitles {
    static constexpr auto None = static_cast<ScreenTransition::ViewTitle>(0);
    static constexpr auto OptionList = static_cast<ScreenTransition::ViewTitle>(11);
    static constexpr auto OptionMenu = static_cast<ScreenTransition::ViewTitle>(12);
};

} // namespace Jovanta::Utility
