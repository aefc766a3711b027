#pragma once

#include "jovanta/scripts/ContentsMessage.h"

namespace View {

/// The script of the standby parade (`PARADE`): one display, whatever the code.
class ParadeController {
public:
    static Jovanta::Utility::ContentsMessageList GetParadeMessages(int progress);
};

} // namespace View
