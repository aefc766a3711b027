#pragma once

#include "jovanta/scripts/enum/ActivateTiming.h"
#include "jovanta/scripts/enum/ContentsMessageType.h"
#include "jovanta/scripts/enum/StepCue.h"
#include "jovanta/scripts/WaitItem.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Jovanta::Utility {

/// One scripted line. Immutable once built.
class ContentsMessage {
public:
    ContentsMessage(Enum::ContentsMessageType contentsMessageType,
                    Enum::ActivateTiming activateTiming, float waitTime, std::string message);
    /// `waitTime` 1 second.
    ContentsMessage(Enum::ContentsMessageType contentsMessageType,
                    Enum::ActivateTiming activateTiming, std::string message);
    /// A line without text (a spacer): `ENABLE`, no message, `waitTime` 0.
    explicit ContentsMessage(Enum::ContentsMessageType contentsMessageType);

    [[nodiscard]] Enum::ContentsMessageType contentsMessageType() const {
        return m_contentsMessageType;
    }
    [[nodiscard]] Enum::ActivateTiming activateTiming() const { return m_activateTiming; }
    /// May hold line breaks and "<color=#RRGGBB>…</color>" tags; absent for a spacer.
    [[nodiscard]] const std::optional<std::string>& message() const { return m_message; }
    /// Seconds after which a time-switched presenter switches a `FIRST` or `SECOND` line.
    [[nodiscard]] float waitTime() const { return m_waitTime; }
    /// Set by the script tables beside the text that says it, so that a reader of the steps need
    /// not match the prose; `NONE` unless set.
    [[nodiscard]] Enum::StepCue stepCue() const { return m_stepCue; }

    /// The same line with another text (kind, timing, `waitTime` and cue kept).
    [[nodiscard]] ContentsMessage WithMessage(std::string message) const;
    /// The same line with the cue `cue`.
    [[nodiscard]] ContentsMessage WithStepCue(Enum::StepCue cue) const;

    bool operator==(const ContentsMessage&) const = default;

private:
    Enum::ContentsMessageType m_contentsMessageType;
    Enum::ActivateTiming m_activateTiming;
    std::optional<std::string> m_message;
    float m_waitTime;
    Enum::StepCue m_stepCue = Enum::StepCue::NONE;
};

/// A message list item: a line or a pause.
using ContentsMessageItem = std::variant<ContentsMessage, WaitItem>;
/// What a script returns for the message area, in display order.
using ContentsMessageList = std::vector<ContentsMessageItem>;

} // namespace Jovanta::Utility
