#pragma once

#include "jovanta/platform/Subscription.h"
#include "jovanta/platform/ui/UiElement.h"
#include "jovanta/util/ui/DropdownType.h"
#include "jovanta/util/ui/EventStream.h"

#include <optional>
#include <QString>
#include <QStringList>

namespace Jovanta::Platform {
class FrameLoop;
}

namespace Jovanta::Ui {

/// A drop-down whose first entry is a prompt ("選択して下さい"): valid once anything else is
/// chosen. It reports the chosen index on `OnChage`, looked at once per frame.
class DropdownController {
public:
    DropdownController(Platform::FrameLoop& loop, Platform::UiElement dropdown,
                       DropdownType dropdownTypeValue);
    DropdownController(const DropdownController&) = delete;
    DropdownController& operator=(const DropdownController&) = delete;

    /// The prompt, then the options; the prompt is chosen.
    void SetOptions(const QString& defaultLabel, const QStringList& optionLabelList);
    [[nodiscard]] bool IsSuccessValidation() const;
    /// Empty when valid; otherwise the drop-down's label followed by "を選択して下さい。".
    [[nodiscard]] QString GetErrorMessageValidation() const;
    /// The chosen index: first when the control starts (its first frame), then at every change.
    EventStream<int>& OnChage() { return m_onChage; }

private:
    void Update();

    Platform::UiElement dropdown;
    DropdownType dropdownTypeValue;
    EventStream<int> m_onChage;
    std::optional<int> m_shownIndex;
    Platform::Subscription m_frame;
};

} // namespace Jovanta::Ui
