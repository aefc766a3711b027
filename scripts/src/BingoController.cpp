/*
 * Answers what the bingo screen shows at a progress code: its lines, UI mode and next, option and
 * effect buttons. Each is looked up in its own table, so the functions share no changing state and
 * can be called in any order. The step facts are built from the code alone, so equal codes give
 * equal answers. A code given its own row in one table may fall to the `kAnyOther` row in another,
 * so a new step must be checked against all five.
 */
#include "jovanta/scripts/BingoController.h"

#include "internal/ScriptRows.h"
#include "internal/StepFacts.h"
#include "jovanta/scripts/ScriptViewTitles.h"

namespace View {
namespace {

using namespace Jovanta::Utility;
using namespace Jovanta::Utility::internal;
using enum Enum::ActivateTiming;
using Enum::ContentsActionType;

using LineTable = Table<ContentsMessage, StepFacts>;
using ButtonTable = Table<ButtonInfo, StepFacts>;

// Seconds passed to every text line of code 5; the lines of the later steps name no wait.
constexpr float kPreparationWait = 20.0F;

// Codes 10 and 20 have no row here: they share the drawing help with every code other than 0 and
// 5. Code 0 has a row with no lines, which keeps that help off the screen before the start.
const LineTable& Lines() {
    static const LineTable table = {
        {{0}, {}},
        {{5},
         {
             Instr(ENABLE, "ビンゴの準備をして下さい。", kPreparationWait),
             Space(),
             Instr(ENABLE,
                   "会場の皆様にルールの説明をして下さい。\n（赤色フキダシ＝司会者セリフ例↓）",
                   kPreparationWait),
             Mod(ENABLE, "みなさんビンゴカードはお持ちでしょうか？\nこれからビンゴを始めます！",
                 kPreparationWait),
             Mod(ENABLE,
                 "ルールはみなさんご存じの通り。\n画面のビンゴマシンで数字を抽選していきます"
                 "ので、\n１列そろいましたら大きな声で「ビンゴ！」と叫んでください。",
                 kPreparationWait),
             Mod(ENABLE, "それでは行ってみましょう！", kPreparationWait),
             Space(),
             AsksForNext(
                 Instr(ENABLE, "<color=#BE4B4B>【次へ】</color>ボタンをタッチ", kPreparationWait)),
         }},
        {{kAnyOther},
         {
             Expl(ENABLE, "<color=#BE4B4B>【抽選スタート】</color>\n　　通常抽選を開始。"),
             Space(),
             Expl(ENABLE,
                  "<color=#BE4B4B>【あおり抽選】</color>\n　　あおり演出の入った抽選を開始。"
                  "\n　　（もうすぐビンゴの時などに使用）"),
             Space(),
             Expl(ENABLE,
                  "<color=#009245>【履歴確認】</color>\n　　今までに抽選された履歴を確認。"),
             Space(),
             Expl(ENABLE, "<color=#009245>【ビンゴアピール】</"
                          "color>\n　　ビンゴが出たことをスクリーンに表示。"),
             Space(),
             Expl(ENABLE, "<color=#FFFF00>【終了】</color>（左上↖）\n　　ビンゴを終了"),
         }},
    };
    return table;
}

// For example, 5 gives `ACTION1`, 10 gives `ACTION2` and 15 gives `NONE`, although 10 and 15 show
// the same lines.
const std::vector<Keyed<ContentsActionType>>& Actions() {
    static const std::vector<Keyed<ContentsActionType>> table = {
        {{0, 5}, ContentsActionType::ACTION1},
        {{10, 20}, ContentsActionType::ACTION2},
        {{kAnyOther}, ContentsActionType::NONE},
    };
    return table;
}

// The label changes once preparation is over, while the timing decides usability: 10 gives an
// enabled draw button, 15 the same label disabled.
const ButtonTable& NextButtons() {
    static const ButtonTable table = {
        {{0}, {Labelled(DISABLE, "次へ")}},
        {{5}, {Labelled(ENABLE, "次へ")}},
        {{10, 20}, {Labelled(ENABLE, "抽選スタート")}},
        {{kAnyOther}, {Labelled(DISABLE, "抽選スタート")}},
    };
    return table;
}

const ButtonTable& EffectButtons() {
    static const ButtonTable table = {
        {{10, 20}, {Bare(ENABLE)}},
        {{kAnyOther}, {Bare(DISABLE)}},
    };
    return table;
}

const ButtonTable& OptionButtons() {
    static const ButtonTable table = {
        {{kAnyOther},
         {Target(ScriptViewTitles::OptionMenu, Enum::OptionMenuType::BINGO_HISTORY,
                 Enum::ShowOptionButtonType::NONE, ENABLE, "", "")}},
    };
    return table;
}

} // namespace

ContentsMessageList BingoController::GetBingoMessages(int progress) {
    return Walk(Lines(), progress, StepFacts::OfCode(progress));
}

// The fallback argument repeats the table's `kAnyOther` value, so change both together.
Enum::ContentsActionType BingoController::GetContentsAction(int progress) {
    return ValueFor(Actions(), progress, ContentsActionType::NONE);
}

ButtonInfoList BingoController::GetOptionButtonInfo(int progress) {
    return Walk(OptionButtons(), progress, StepFacts::OfCode(progress));
}

ButtonInfoList BingoController::GetNextButtonInfo(int progress) {
    return Walk(NextButtons(), progress, StepFacts::OfCode(progress));
}

ButtonInfoList BingoController::GetEffectButtonInfo(int progress) {
    return Walk(EffectButtons(), progress, StepFacts::OfCode(progress));
}

} // namespace View
