#pragma once

#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/enum/ButtonType.h"

#include <optional>

namespace Jovanta::Model {
class ModelFacts;
}

namespace View {

/// The script of the count show (`COUNT_SHOW`): the moderator asks a yes/no question and the
/// screen counts the guests who press. Its presenter switches lines and buttons by time; the lists
/// show a first page only while the screen still plays the step.
class CountShowController {
public:
    using Facts = Jovanta::Model::ModelFacts;

    static Jovanta::Utility::ContentsMessageList GetCountShowMessages(const Facts& facts,
                                                                      int progress);
    static Jovanta::Utility::ButtonInfoList GetNextButtonInfo(const Facts& facts, int progress);
    static Jovanta::Utility::ButtonInfoList GetOptionButtonInfo(const Facts& facts, int progress);
    /// The celebration and disappointment sound buttons "祝福♪" and "残念♪".
    static Jovanta::Utility::ButtonInfoList GetEffectButtonInfo(const Facts& facts, int progress);
    /// Whether a sound button may become usable at this code.
    static bool GetActivateEffect(const Facts& facts, int progress);
    /// Whether every state in the list of `buttonType` is `ENABLE`, so the presenter makes the
    /// button usable whatever the status. None when `buttonType` names no button (an argument
    /// out of range).
    static std::optional<bool> DoForceActivateButton(const Facts& facts, int progress,
                                                     Jovanta::Utility::Enum::ButtonType buttonType);
};

} // namespace View
