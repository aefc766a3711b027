/*
 * Supplies the script of the controller check: the lines, the UI mode and the option button for a
 * progress code. The content lies in static tables that are built on first use and read through
 * Walk or ValueFor. The check runs over the codes 0, 10 and 20, and the line and action tables
 * must use the same ones. There is no next or effect button here; the lines themselves tell the
 * host what to touch.
 */
#include "jovanta/scripts/ControllerCheckController.h"

#include "internal/ScriptRows.h"
#include "internal/StepFacts.h"
#include "jovanta/scripts/ScriptViewTitles.h"

namespace View {
namespace {

using namespace Jovanta::Utility;
using namespace Jovanta::Utility::internal;
using enum Enum::ActivateTiming;
using Enum::ContentsActionType;

// Step 10 asks the guests to get their controllers ready and step 20 has them press a button.
// Unlike the option table, this one has no kAnyOther row, so code 0 has a UI mode but no lines of
// its own.
const Table<ContentsMessage, StepFacts>& Lines() {
    static const Table<ContentsMessage, StepFacts> table = {
        {{10},
         {
             Instr(ENABLE, "（青色フキダシ＝自動音声）"),
             Auto(ENABLE, "ご歓談中失礼します！\n皆様スクリーンにご注目ください！\n"
                          "これからコントローラーの\nチェックを始めます！\n"
                          "皆様コントローラーアプリをご用意下さい！"),
             Space(),
             Instr(ENABLE, "（赤色フキダシ＝司会者セリフ例↓）"),
             Mod(ENABLE, "みなさん！コントローラーはもちましたか！？"),
             Instr(ENABLE, "全員持ったことを確認したら↓\n<color=#BE4B4B>【開始】</"
                           "color>をタッチしてください。"),
         }},
        {{20},
         {
             Auto(ENABLE, "それではどれでも好きなボタンを押してください！\n"
                          "通信が正常な場合は画面が光り、振動します。\n"
                          "ボタンを押しても反応がない場合はお知らせください。"),
             Mod(ENABLE, "皆さん！画面は光っていますか？光ってない場合はお知らせください！"),
             Instr(ENABLE, "全コントローラーが正常なのを確認したら↓\n"
                           "<color=#FFFF00>【終了】</color>（左上）をタッチしてください。"),
         }},
    };
    return table;
}

// Each step has its own mode: 0 gives ACTION1, 10 gives ACTION2 and 20 gives ACTION3.
const std::vector<Keyed<ContentsActionType>>& Actions() {
    static const std::vector<Keyed<ContentsActionType>> table = {
        {{0}, ContentsActionType::ACTION1},
        {{10}, ContentsActionType::ACTION2},
        {{20}, ContentsActionType::ACTION3},
        {{kAnyOther}, ContentsActionType::NONE},
    };
    return table;
}

// A single kAnyOther row, so the list of controller details is offered whatever the step.
const Table<ButtonInfo, StepFacts>& OptionButtons() {
    static const Table<ButtonInfo, StepFacts> table = {
        {{kAnyOther},
         {Target(ScriptViewTitles::OptionList, Enum::OptionMenuType::LIST_CONTROLLER_DETAILS,
                 Enum::ShowOptionButtonType::NONE, ENABLE, "", "")}},
    };
    return table;
}

} // namespace

ContentsMessageList ControllerCheckController::GetControllerCheckMessages(int progress) {
    return Walk(Lines(), progress, StepFacts::OfCode(progress));
}

Enum::ContentsActionType ControllerCheckController::GetContentsAction(int progress) {
    return ValueFor(Actions(), progress, ContentsActionType::NONE);
}

ButtonInfoList ControllerCheckController::GetOptionButtonInfo(int progress) {
    return Walk(OptionButtons(), progress, StepFacts::OfCode(progress));
}

} // namespace View
