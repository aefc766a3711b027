#pragma once

#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/enum/ContentsActionType.h"

namespace View {

/// The script of bingo (`BINGO`): 0 not started, 5 preparation, 10 and 20 ready to draw, any other
/// code a draw or an appeal being played. Reads nothing but the code; each button list holds one
/// state.
class BingoController {
public:
    static Jovanta::Utility::ContentsMessageList GetBingoMessages(int progress);
    /// `ACTION1` before the draws (effect and option buttons hidden), `ACTION2` ready to draw
    /// (shown), `NONE` while a draw plays (left as they are).
    static Jovanta::Utility::Enum::ContentsActionType GetContentsAction(int progress);
    static Jovanta::Utility::ButtonInfoList GetOptionButtonInfo(int progress);
    static Jovanta::Utility::ButtonInfoList GetNextButtonInfo(int progress);
    /// The dramatic draw "あおり抽選" and the bingo appeal "ビンゴアピール".
    static Jovanta::Utility::ButtonInfoList GetEffectButtonInfo(int progress);
};

} // namespace View
