#pragma once

// Row builders shared by the script tables, named after the notation of the line tables
// (AUTO, MOD, INSTR, EXPL, SPACE, WAIT) and after the button constructors.

#include "internal/ScriptTable.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"

#include <string>

namespace Jovanta::Utility::internal {

using LineProto = Proto<ContentsMessage>;
using ButtonProto = Proto<ButtonInfo>;

inline LineProto Line(Enum::ContentsMessageType kind, Enum::ActivateTiming timing, std::string text,
                      float waitTime = 1.0F) {
    return {ContentsMessage(kind, timing, waitTime, std::move(text))};
}
/// What the screen's automatic voice says.
inline LineProto Auto(Enum::ActivateTiming timing, std::string text, float waitTime = 1.0F) {
    return Line(Enum::ContentsMessageType::AUTO_READING, timing, std::move(text), waitTime);
}
/// An example line for the moderator.
inline LineProto Mod(Enum::ActivateTiming timing, std::string text, float waitTime = 1.0F) {
    return Line(Enum::ContentsMessageType::MODERATOR_READING, timing, std::move(text), waitTime);
}
/// An instruction to the moderator.
inline LineProto Instr(Enum::ActivateTiming timing, std::string text, float waitTime = 1.0F) {
    return Line(Enum::ContentsMessageType::INSTRUCTION, timing, std::move(text), waitTime);
}
/// The explanation of a button.
inline LineProto Expl(Enum::ActivateTiming timing, std::string text, float waitTime = 1.0F) {
    return Line(Enum::ContentsMessageType::EXPLANATION, timing, std::move(text), waitTime);
}
/// An empty spacer line.
inline LineProto Space() {
    return {ContentsMessage(Enum::ContentsMessageType::SPACE)};
}

/// `line`, which asks the moderator to press 【次へ】.
inline LineProto AsksForNext(LineProto line) {
    line.item = std::get<ContentsMessage>(line.item).WithStepCue(Enum::StepCue::ASKS_FOR_NEXT);
    return line;
}
/// "Press next" once the screen has finished the step.
inline LineProto NextLine() {
    return AsksForNext(
        Instr(Enum::ActivateTiming::SECOND, "<color=#BE4B4B>【次へ】</color>ボタンをタッチ"));
}
/// The step goes on by itself; the screen application advances it.
inline LineProto ContinuesLine() {
    LineProto line = Instr(Enum::ActivateTiming::ENABLE, "（つづく）");
    line.item = std::get<ContentsMessage>(line.item).WithStepCue(Enum::StepCue::GOES_ON_BY_ITSELF);
    return line;
}

/// A pause in a list of lines or buttons.
template <class T> Proto<T> Wait(float seconds) {
    return {WaitItem{seconds}};
}

/// A next or effect button with a label: (activateTiming, text1).
inline ButtonProto Labelled(Enum::ActivateTiming timing, std::string text1) {
    return {ButtonInfo(timing, std::move(text1))};
}
/// An effect button: (activateTiming) only.
inline ButtonProto Bare(Enum::ActivateTiming timing) {
    return {ButtonInfo(timing)};
}
/// An option button with its target: the seven-argument form with `waitTime` 1.
inline ButtonProto Target(ScreenTransition::ViewTitle viewTitle, Enum::OptionMenuType menu,
                          Enum::ShowOptionButtonType layout, Enum::ActivateTiming timing,
                          std::string text1, std::string text2) {
    return {ButtonInfo(viewTitle, menu, layout, timing, std::move(text1), std::move(text2), 1.0F)};
}

} // namespace Jovanta::Utility::internal
