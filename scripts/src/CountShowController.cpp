/*
 * Answers what to show and which buttons to offer at a progress step of the count show, from
 * static tables of lines and buttons. The list queries wrap the facts in StepFacts and walk one
 * table with them; the two yes/no queries build a button list through those same queries and then
 * test the timings in it. Nothing is kept between calls but the tables, which are built once and
 * only read afterwards, so the queries depend on no order of calls.
 */
#include "jovanta/scripts/CountShowController.h"

#include "internal/ScriptRows.h"
#include "internal/StepFacts.h"
#include "jovanta/scripts/ScriptViewTitles.h"

#include <algorithm>

namespace View {
namespace {

using namespace Jovanta::Utility;
using namespace Jovanta::Utility::internal;
using enum Enum::ActivateTiming;

using LineTable = Table<ContentsMessage, StepFacts>;
using ButtonTable = Table<ButtonInfo, StepFacts>;

// Must be constructed before NextButtons() first runs, because that table is filled from it; calls
// made after static initialisation meet this.
const std::string kNextQuestion = "次の\n質問をする";

// Built on the first call and handed out by reference from then on. The row for 0 lists no
// entries, unlike the kAnyOther row with its explanation text, so removing it would change what
// the table says about step 0.
const LineTable& Lines() {
    static const LineTable table = {
        {{0}, {}},
        {{10},
         {
             Instr(ENABLE, "（青色フキダシ＝自動音声）").When(Playing),
             Auto(ENABLE, "皆様スクリーンにご注目下さい。\nこれからコントローラーを～～～\n\n"
                          "それでは司会者の方、よろしくお願いします。")
                 .When(Playing),
             ContinuesLine().When(Playing),
             Wait<ContentsMessage>(13).When(Playing),
             Instr(ENABLE, "会場の皆様にルールの説明をして下さい。\n"
                           "（赤色フキダシ＝司会者セリフ例↓）"),
             Mod(ENABLE, "はい皆様。\n今お聞きになった通り、\nこれから質問をしていきます！\n\n"
                         "あてはまる方は、スイッチを押して下さい！"),
             Instr(ENABLE, "<color=#BE4B4B>【質問をする】</color>をタッチ"),
         }},
        {{900},
         {
             Instr(ENABLE, "準備が出来たら、カウントを開始します。\n質問と掛け声をお願いします。"),
             Space(),
             Mod(ENABLE, "（セリフ例）\n今日〇〇〇〇だった人\n「スイッチオン！！」"),
             Space(),
             Instr(ENABLE, "<color=#BE4B4B>【カウントスタート】</color>をタッチ"),
         }},
        {{kAnyOther},
         {
             Expl(ENABLE,
                  "<color=#BE4B4B>【次の質問をする】</color>\n　　次の質問をするときにタッチ。\n\n"
                  "<color=#009245>【祝福♪】／【残念♪】</color>\n　　祝福／残念な音を鳴らす。\n\n"
                  "<color=#FFFF00>【終了】</color>（左上↖）\n　　何人いるでショーを終了。"),
         }},
    };
    return table;
}

// Where a row has entries marked Playing, they stand before the unmarked one: a button, a wait,
// then the lasting button. The wait of 13 at step 10 equals the one in Lines(), and the wait of 7
// at step 20 equals the one in EffectButtons(), so a change to one of a pair puts the two out of
// step.
const ButtonTable& NextButtons() {
    static const ButtonTable table = {
        {{10},
         {
             Labelled(ENABLE, "質問をする").When(Playing),
             Wait<ButtonInfo>(13).When(Playing),
             Labelled(ENABLE, "質問をする"),
         }},
        {{20},
         {
             Labelled(DISABLE, kNextQuestion).When(Playing),
             Wait<ButtonInfo>(7).When(Playing),
             Labelled(ENABLE, kNextQuestion),
         }},
        {{30}, {Labelled(FIRST, kNextQuestion)}},
        {{100, 200},
         {
             Labelled(DISABLE, kNextQuestion).When(Playing),
             Wait<ButtonInfo>(5).When(Playing),
             Labelled(ENABLE, kNextQuestion),
         }},
        {{900}, {Labelled(ENABLE, "カウントスタート")}},
        {{kAnyOther}, {Labelled(DISABLE, "質問をする")}},
    };
    return table;
}

// Only step 20 holds an ENABLE entry. GetActivateEffect() and the EFFECT case of
// DoForceActivateButton() draw on this table too, so a new row affects them as well.
const ButtonTable& EffectButtons() {
    static const ButtonTable table = {
        {{20},
         {
             Bare(DISABLE).When(Playing),
             Wait<ButtonInfo>(7).When(Playing),
             Bare(ENABLE),
         }},
        {{kAnyOther}, {Bare(DISABLE)}},
    };
    return table;
}

// With kAnyOther as its single row, the table makes no difference between steps.
const ButtonTable& OptionButtons() {
    static const ButtonTable table = {
        {{kAnyOther},
         {Target(ScriptViewTitles::OptionMenu, Enum::OptionMenuType::SHOW_PARTICIPANTS_NUM,
                 Enum::ShowOptionButtonType::NONE, ENABLE, "", "")}},
    };
    return table;
}

// A list mixes buttons with other items such as waits; get_if yields null for those and they are
// passed over. A list without buttons gives false.
template <class Predicate> bool AnyButton(const ButtonInfoList& list, Predicate predicate) {
    return std::any_of(list.begin(), list.end(), [&predicate](const ButtonInfoItem& item) {
        const auto* button = std::get_if<ButtonInfo>(&item);
        return button && predicate(*button);
    });
}

} // namespace

ContentsMessageList CountShowController::GetCountShowMessages(const Facts& facts, int progress) {
    return Walk(Lines(), progress, StepFacts::Of(facts, progress));
}

ButtonInfoList CountShowController::GetNextButtonInfo(const Facts& facts, int progress) {
    return Walk(NextButtons(), progress, StepFacts::Of(facts, progress));
}

ButtonInfoList CountShowController::GetOptionButtonInfo(const Facts& facts, int progress) {
    return Walk(OptionButtons(), progress, StepFacts::Of(facts, progress));
}

ButtonInfoList CountShowController::GetEffectButtonInfo(const Facts& facts, int progress) {
    return Walk(EffectButtons(), progress, StepFacts::Of(facts, progress));
}

// Tests the whole list and not just its first entry: DISABLE, wait, ENABLE gives true because one
// button is not DISABLE. Timings such as FIRST count as active here.
bool CountShowController::GetActivateEffect(const Facts& facts, int progress) {
    return AnyButton(GetEffectButtonInfo(facts, progress),
                     [](const ButtonInfo& button) { return button.activateTiming() != DISABLE; });
}

// An empty optional means that the button type is not handled here, which callers must keep apart
// from false.
std::optional<bool> CountShowController::DoForceActivateButton(const Facts& facts, int progress,
                                                               Enum::ButtonType buttonType) {
    ButtonInfoList list;
    switch (buttonType) {
    case Enum::ButtonType::NEXT:
        list = GetNextButtonInfo(facts, progress);
        break;
    case Enum::ButtonType::OPTION:
        list = GetOptionButtonInfo(facts, progress);
        break;
    case Enum::ButtonType::EFFECT:
        list = GetEffectButtonInfo(facts, progress);
        break;
    default:
        return std::nullopt;
    }
    // True when no button has a timing other than ENABLE. A lone ENABLE gives true, a lone FIRST
    // gives false, and so does DISABLE, wait, ENABLE. A list without buttons gives true, since
    // nothing in it objects.
    return !AnyButton(list,
                      [](const ButtonInfo& button) { return button.activateTiming() != ENABLE; });
}

} // namespace View
