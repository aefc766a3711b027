/*
 * Builds and copies the description of one script button: its target view, menu, layout, timing,
 * texts and wait time. Most of the shorter constructors end in the seven-argument one and fill in
 * NONE and a wait of 1, while the timing-only constructor sets the fields itself. The texts are
 * optional, so an absent text and an empty one are different states.
 */
#include "jovanta/scripts/ButtonInfo.h"

#include <utility>

namespace Jovanta::Utility {

using Enum::OptionMenuType;
using Enum::ShowOptionButtonType;

ButtonInfo::ButtonInfo(ScreenTransition::ViewTitle viewTitle, Enum::OptionMenuType optionMenu,
                       Enum::ShowOptionButtonType showOptionbuttonType,
                       Enum::ActivateTiming activateTiming, std::string text1, std::string text2,
                       float waitTime)
    : m_viewTitle(viewTitle), m_optionMenu(optionMenu),
      m_showOptionbuttonType(showOptionbuttonType), m_activateTiming(activateTiming),
      m_text1(std::move(text1)), m_text2(std::move(text2)), m_waitTime(waitTime) {}

ButtonInfo::ButtonInfo(ScreenTransition::ViewTitle viewTitle, Enum::ActivateTiming activateTiming,
                       std::string text1, std::string text2)
    : ButtonInfo(viewTitle, OptionMenuType::NONE, ShowOptionButtonType::NONE, activateTiming,
                 std::move(text1), std::move(text2), 1.0F) {}

// The second text is set to an empty string here, not left absent.
ButtonInfo::ButtonInfo(Enum::ActivateTiming activateTiming, float waitTime, std::string text1)
    : ButtonInfo(ScriptViewTitles::None, OptionMenuType::NONE, ShowOptionButtonType::NONE,
                 activateTiming, std::move(text1), std::string(), waitTime) {}

ButtonInfo::ButtonInfo(Enum::ActivateTiming activateTiming, std::string text1)
    : ButtonInfo(activateTiming, 1.0F, std::move(text1)) {}

// Does not delegate, because the full constructor would give both texts a value; the wait is 0
// here, not 1.
ButtonInfo::ButtonInfo(Enum::ActivateTiming activateTiming)
    : m_viewTitle(ScriptViewTitles::None), m_optionMenu(OptionMenuType::NONE),
      m_showOptionbuttonType(ShowOptionButtonType::NONE), m_activateTiming(activateTiming),
      m_waitTime(0.0F) {}

// Replaces both texts at once: passing nullopt for one clears it and does not keep the old value.
ButtonInfo ButtonInfo::WithTexts(std::optional<std::string> text1,
                                 std::optional<std::string> text2) const {
    ButtonInfo copy = *this;
    copy.m_text1 = std::move(text1);
    copy.m_text2 = std::move(text2);
    return copy;
}

} // namespace Jovanta::Utility
