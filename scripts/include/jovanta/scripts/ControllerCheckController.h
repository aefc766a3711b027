#pragma once

#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/enum/ContentsActionType.h"

namespace View {

/// The script of the controller check (`CONTROLLER_CHECK`): 0 not started, 10 introduction,
/// 20 checking. All its lines are lit at once; its presenter labels its own next button.
class ControllerCheckController {
public:
    static Jovanta::Utility::ContentsMessageList GetControllerCheckMessages(int progress);
    /// `ACTION1` and `ACTION2` show the next button, `ACTION3` the option button and the
    /// controller counters; `NONE` leaves them.
    static Jovanta::Utility::Enum::ContentsActionType GetContentsAction(int progress);
    static Jovanta::Utility::ButtonInfoList GetOptionButtonInfo(int progress);
};

} // namespace View
