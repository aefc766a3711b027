/*
 * Supplies the lines of the waiting parade: a warning about flashing images for the host to read
 * out, and how to end the parade.
 */
#include "jovanta/scripts/ParadeController.h"

#include "internal/ScriptRows.h"
#include "internal/StepFacts.h"

namespace View {
namespace {

using namespace Jovanta::Utility;
using namespace Jovanta::Utility::internal;
using enum Enum::ActivateTiming;

// The single row is keyed kAnyOther, so the warning does not depend on a particular step.
const Table<ContentsMessage, StepFacts>& Lines() {
    static const Table<ContentsMessage, StepFacts> table = {
        {{kAnyOther},
         {
             Instr(ENABLE, "コンテンツを始める前に\n必ず以下の注意喚起を行ってください。"),
             Mod(ENABLE,
                 "本日行われるコンテンツは\n映像点滅に十分な配慮を行い製作しておりますが、"
                 "ごくまれに、\n点滅により具合が悪くなる方がいらっしゃいます。\n"
                 "視聴中に気分が悪くなられた場合は、すぐに視聴を止め、休憩をお取りください。"),
             Space(),
             Instr(ENABLE, "<color=#FFFF00>【終了】</color>（左上↖）\n　　待受けパレードを終了。"),
         }},
    };
    return table;
}

} // namespace

ContentsMessageList ParadeController::GetParadeMessages(int progress) {
    return Walk(Lines(), progress, StepFacts::OfCode(progress));
}

} // namespace View
