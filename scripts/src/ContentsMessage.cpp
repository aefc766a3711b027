/*
 * Builds scripted lines and derives changed copies of them; a line is never altered in place, so
 * one held in a shared table stays as it was.
 */
#include "jovanta/scripts/ContentsMessage.h"

#include <utility>

namespace Jovanta::Utility {

ContentsMessage::ContentsMessage(Enum::ContentsMessageType contentsMessageType,
                                 Enum::ActivateTiming activateTiming, float waitTime,
                                 std::string message)
    : m_contentsMessageType(contentsMessageType), m_activateTiming(activateTiming),
      m_message(std::move(message)), m_waitTime(waitTime) {}

ContentsMessage::ContentsMessage(Enum::ContentsMessageType contentsMessageType,
                                 Enum::ActivateTiming activateTiming, std::string message)
    : ContentsMessage(contentsMessageType, activateTiming, 1.0F, std::move(message)) {}

// The message stays absent rather than becoming an empty string, and equality tells the two apart.
ContentsMessage::ContentsMessage(Enum::ContentsMessageType contentsMessageType)
    : m_contentsMessageType(contentsMessageType), m_activateTiming(Enum::ActivateTiming::ENABLE),
      m_waitTime(0.0F) {}

// Called on a spacer, this gives it text but keeps its kind and its zero `waitTime`.
ContentsMessage ContentsMessage::WithMessage(std::string message) const {
    ContentsMessage copy = *this;
    copy.m_message = std::move(message);
    return copy;
}

// No constructor takes a cue, so a line has `NONE` until it passes through here.
ContentsMessage ContentsMessage::WithStepCue(Enum::StepCue cue) const {
    ContentsMessage copy = *this;
    copy.m_stepCue = cue;
    return copy;
}

} // namespace Jovanta::Utility
