#pragma once

#include "jovanta/scripts/enum/ActivateTiming.h"
#include "jovanta/scripts/enum/OptionMenuType.h"
#include "jovanta/scripts/enum/ShowOptionButtonType.h"
#include "jovanta/scripts/ScriptViewTitles.h"
#include "jovanta/scripts/WaitItem.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Jovanta::Utility {

/// The state of one button for one step. Immutable once built.
class ButtonInfo {
public:
    ButtonInfo(ScreenTransition::ViewTitle viewTitle, Enum::OptionMenuType optionMenu,
               Enum::ShowOptionButtonType showOptionbuttonType, Enum::ActivateTiming activateTiming,
               std::string text1, std::string text2, float waitTime);
    /// No menu, no layout, `waitTime` 1 second.
    ButtonInfo(ScreenTransition::ViewTitle viewTitle, Enum::ActivateTiming activateTiming,
               std::string text1, std::string text2);
    /// A next or effect button: no screen, no menu, `text2` empty.
    ButtonInfo(Enum::ActivateTiming activateTiming, float waitTime, std::string text1);
    /// As above with `waitTime` 1 second.
    ButtonInfo(Enum::ActivateTiming activateTiming, std::string text1);
    /// Only a timing: both texts absent, `waitTime` 0.
    explicit ButtonInfo(Enum::ActivateTiming activateTiming);

    /// The screen an option button opens (`OptionList` or `OptionMenu`); unused otherwise.
    [[nodiscard]] ScreenTransition::ViewTitle viewTitle() const { return m_viewTitle; }
    [[nodiscard]] Enum::OptionMenuType optionMenu() const { return m_optionMenu; }
    [[nodiscard]] Enum::ShowOptionButtonType showOptionbuttonType() const {
        return m_showOptionbuttonType;
    }
    [[nodiscard]] Enum::ActivateTiming activateTiming() const { return m_activateTiming; }
    /// Next button: its label; option button: the first line of its caption.
    [[nodiscard]] const std::optional<std::string>& text1() const { return m_text1; }
    /// Option button: the second line of its caption.
    [[nodiscard]] const std::optional<std::string>& text2() const { return m_text2; }
    [[nodiscard]] float waitTime() const { return m_waitTime; }

    /// The same button with other texts.
    [[nodiscard]] ButtonInfo WithTexts(std::optional<std::string> text1,
                                       std::optional<std::string> text2) const;

    bool operator==(const ButtonInfo&) const = default;

private:
    ScreenTransition::ViewTitle m_viewTitle;
    Enum::OptionMenuType m_optionMenu;
    Enum::ShowOptionButtonType m_showOptionbuttonType;
    Enum::ActivateTiming m_activateTiming;
    std::optional<std::string> m_text1;
    std::optional<std::string> m_text2;
    float m_waitTime;
};

/// A button list item: a button state or a pause.
using ButtonInfoItem = std::variant<ButtonInfo, WaitItem>;
/// What a list-returning button operation gives, in order.
using ButtonInfoList = std::vector<ButtonInfoItem>;

} // namespace Jovanta::Utility
