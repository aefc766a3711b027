/*
 * Builds the whole script of a party from its stored records, by asking the content scripts what
 * they would show at each step. Build goes through the content types in menu order: the
 * ContentOrder supplies the steps and the player count, an OfflineFacts made for that content
 * stands in for the running party, and readStep copies the lines and buttons for one code into a
 * step. A content that the party cannot start is listed as skipped with its reason. The status
 * matters when facts are requested: STARTED to read a step, WAIT_MODERATOR to ask whether it goes
 * on by itself.
 */
#include "jovanta/preview/ScriptPreview.h"

#include "internal/OfflineFacts.h"
#include "internal/StepPlan.h"
#include "jovanta/rehearsal/ContentOrder.h"
#include "jovanta/scripts/BingoController.h"
#include "jovanta/scripts/ControllerCheckController.h"
#include "jovanta/scripts/CountShowController.h"
#include "jovanta/scripts/FixedPhrases.h"
#include "jovanta/scripts/GroupQuizController.h"
#include "jovanta/scripts/ProgressCode.h"
#include "jovanta/scripts/QuizController.h"
#include "jovanta/scripts/TeamQuizController.h"
#include "jovanta/shell/ErrorCode.h"
#include "jovanta/wire/EnumUtils.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <string>

namespace Jovanta::Preview {
namespace {

using Type = Server::Enum::ContentsType;
using Status = Server::Enum::ContentsStatus;
using Utility::ButtonInfo;
using Utility::ButtonInfoList;
using Utility::ContentsMessage;
using Utility::WaitItem;

/// The contents in the order the main menu offers them.
constexpr Type kContents[] = {
    Type::CONTROLLER_CHECK, Type::QUIZ,  Type::TEAM_QUIZ, Type::GROUP_QUIZ,
    Type::COUNT_SHOW,       Type::BINGO, Type::PARADE};

// A wait item yields no line but turns the page for those after it. Text, wait, text, text gives
// pages 0, 1, 1, and two waits in a row leave a page number unused.
std::vector<PartyScript::Line> linesOf(const Utility::ContentsMessageList& list) {
    std::vector<PartyScript::Line> lines;
    int page = 0;
    for (const auto& item : list) {
        if (std::holds_alternative<WaitItem>(item)) {
            ++page;
            continue;
        }
        const auto& line = std::get<ContentsMessage>(item);
        lines.push_back(
            {line.contentsMessageType(), line.activateTiming(), line.message().value_or(""), page});
    }
    return lines;
}

// The page comes from the caller, since it depends on the waits before the button in its list.
// Missing texts become empty strings.
PartyScript::Button buttonOf(const ButtonInfo& button, int page) {
    return {button.activateTiming(), button.text1().value_or(""),   button.text2().value_or(""),
            button.optionMenu(),     button.showOptionbuttonType(), page};
}

// Counts waits exactly as linesOf does, so a button and a line with equal page numbers stand
// behind equally many waits in their own lists.
std::vector<PartyScript::Button> buttonsOf(const ButtonInfoList& list) {
    std::vector<PartyScript::Button> buttons;
    int page = 0;
    for (const auto& item : list) {
        if (std::holds_alternative<WaitItem>(item)) {
            ++page;
            continue;
        }
        buttons.push_back(buttonOf(std::get<ButtonInfo>(item), page));
    }
    return buttons;
}

/// Lines and buttons of one step, read while the screen still plays it, so that every page is
/// in the lists. What the scripts ask of a live model does not apply: the facts hold the
/// party's controllers already.
void readStep(const Model::ModelFacts& facts, Type type, PartyScript::Step& step) {
    const int code = step.code;
    // Lines are read for every type, so a type without a case below, such as PARADE, still gets
    // its lines but no buttons. Assigning rather than appending lets a step that was already read
    // be read again with other facts.
    step.lines = linesOf(Utility::FixedPhrases::GetContentsMessages(facts, type, code).value);
    switch (type) {
    case Type::QUIZ:
        // The quiz script answers with one button instead of a list, so there are no waits to
        // count and the page is 0.
        step.next = {buttonOf(View::QuizController::GetNextButtonInfo(facts, code), 0)};
        step.option = {buttonOf(View::QuizController::GetOptionButtonInfo(facts, code), 0)};
        step.adlib = View::QuizController::IsAdlibQuiz(facts, code);
        step.keepsDisplay = View::QuizController::StopUpdateContents(code);
        break;
    case Type::GROUP_QUIZ:
        step.next = {buttonOf(View::GroupQuizController::GetNextButtonInfo(facts, code), 0)};
        step.option = {buttonOf(View::GroupQuizController::GetOptionButtonInfo(facts, code), 0)};
        step.adlib = View::GroupQuizController::IsAdlibQuiz(facts, code);
        step.keepsDisplay = View::GroupQuizController::StopUpdateContents(code);
        break;
    case Type::TEAM_QUIZ:
        // Build reads a team question twice, the second time into a copy of the first result;
        // these assignments replace the copied buttons.
        step.next = buttonsOf(View::TeamQuizController::GetNextButtonInfo(facts, code).value);
        step.option = buttonsOf(View::TeamQuizController::GetOptionButtonInfo(facts, code).value);
        step.adlib = View::TeamQuizController::IsAdlibQuiz(facts, code);
        step.keepsDisplay = View::TeamQuizController::StopUpdateContents(code);
        break;
    case Type::COUNT_SHOW:
        step.next = buttonsOf(View::CountShowController::GetNextButtonInfo(facts, code));
        step.option = buttonsOf(View::CountShowController::GetOptionButtonInfo(facts, code));
        step.effect = buttonsOf(View::CountShowController::GetEffectButtonInfo(facts, code));
        break;
    case Type::BINGO:
        step.next = buttonsOf(View::BingoController::GetNextButtonInfo(code));
        step.option = buttonsOf(View::BingoController::GetOptionButtonInfo(code));
        step.effect = buttonsOf(View::BingoController::GetEffectButtonInfo(code));
        break;
    case Type::CONTROLLER_CHECK:
        step.option = buttonsOf(View::ControllerCheckController::GetOptionButtonInfo(code));
        break;
    default:
        break;
    }
}

// Lengths may differ, because the four-iterator form of std::equal then returns false. Buttons
// play no part in the comparison.
bool sameLines(const PartyScript::Step& a, const PartyScript::Step& b) {
    return std::equal(a.lines.begin(), a.lines.end(), b.lines.begin(), b.lines.end(),
                      [](const auto& x, const auto& y) {
                          return x.kind == y.kind && x.timing == y.timing && x.text == y.text &&
                                 x.page == y.page;
                      });
}

/// Why the party cannot run `type`, or nothing when it can.
std::optional<std::string> refusal(const Model::ModelFacts& facts, Type type) {
    // Starts out as a pass, so types without a start check below are never refused. The error code
    // here is only read after a check has replaced the pair with a failed one.
    Utility::StartCheck check{true, Error::ErrorCode::MO_10001};
    if (type == Type::QUIZ) {
        check = View::QuizController::CanStartContents(facts);
    } else if (type == Type::GROUP_QUIZ) {
        check = View::GroupQuizController::CanStartContents(facts);
    } else if (type == Type::TEAM_QUIZ) {
        check = View::TeamQuizController::CanStartContents(facts).value;
    }
    if (check.first) {
        return std::nullopt;
    }
    // The text is the code's enumerator name, a space and its description. A value without a
    // described enumerator appears as UNKNOWN.
    std::string text = boost::describe::enum_to_string(check.second, "UNKNOWN");
    text += " ";
    text += Server::Enum::EnumUtils::GetDescription(check.second);
    return text;
}

// The quiz and the group quiz share one question list, while the team quiz has its own. Other
// types count as having no questions when their steps are planned.
int questionCount(const PartyRecords& records, Type type) {
    if (type == Type::QUIZ || type == Type::GROUP_QUIZ) {
        return static_cast<int>(records.config.quiz.questions.size());
    }
    if (type == Type::TEAM_QUIZ) {
        return static_cast<int>(records.config.teamQuiz.questions.size());
    }
    return 0;
}

// The conditions overlap: QUIZ gets two notes, GROUP_QUIZ only the one about placeholder names,
// TEAM_QUIZ its own, and the rest none.
std::vector<std::string> notesFor(Type type, const Rehearsal::ContentOrder& order) {
    std::vector<std::string> notes;
    if (type == Type::QUIZ) {
        // This is the same player count that Build gives OfflineFacts for the number of ranked
        // places.
        notes.push_back("順位の発表は、コントローラーをお持ちのゲスト全員（" +
                        std::to_string(order.players()) + "人）が答えた場合です。");
    }
    if (type == Type::QUIZ || type == Type::GROUP_QUIZ) {
        notes.push_back(std::string("当日決まるお名前は「") + internal::kPlaceholder +
                        "」で示しています。");
    }
    if (type == Type::TEAM_QUIZ) {
        notes.push_back("チームの順位や解答権を得たチームなど、当日の結果で決まるセリフは、"
                        "当日の画面にだけ表示されます。");
    }
    return notes;
}

} // namespace

PartyScript ScriptPreview::Build(const PartyRecords& records) {
    PartyScript script;
    script.partyId = records.party.partyId;
    script.partyName = records.party.name;
    script.source = records.source;
    for (const Type type : kContents) {
        // A type without an order is left out silently; only a refused one is listed in skipped.
        const auto order = Rehearsal::ContentOrder::of(type, records.party, records.config);
        if (!order) {
            continue;
        }
        // Made anew for each content, because the placeholder guests and the team ranking depend
        // on the type.
        internal::OfflineFacts offline(records, type, order->players());
        const std::string title = Utility::FixedPhrases::GetPhrases(type).title;
        if (const auto why = refusal(offline.facts(), type)) {
            script.skipped.push_back(title + ": " + *why);
            continue;
        }
        PartyScript::Content content{type, title, {}, notesFor(type, *order)};
        // The reference is not const because the conditions are moved out of each planned step.
        for (auto& planned : internal::PlanSteps(*order, type, questionCount(records, type))) {
            PartyScript::Step step;
            step.code = planned.code;
            step.conditions = std::move(planned.conditions);
            step.continueAt = planned.continueAt;
            readStep(offline.at(step.code, Status::STARTED), type, step);
            // The step itself stays in the script with its code, conditions and continueAt, so the
            // sequence has no gap.
            if (step.keepsDisplay) {
                // The moderator still sees the step before; this step's own lists never show.
                step.lines.clear();
                step.next.clear();
                step.option.clear();
                step.effect.clear();
            }
            // Set before the copy for the other outcome is made below, so both variants of a team
            // question carry the same answer.
            step.goesOnByItself = Rehearsal::ContentOrder::goesOnByItself(
                offline.at(step.code, Status::WAIT_MODERATOR), type, step.code);
            // A team question's lines may differ with whether some team answered right.
            if (const auto question = Utility::ProgressCode::TeamQuizQuestion(step.code);
                question && type == Type::TEAM_QUIZ && !step.keepsDisplay) {
                // Up to here the step was read as if every question had been answered right, the
                // state OfflineFacts starts in. The copy is taken before any outcome condition is
                // added, so it holds just the planned ones.
                offline.answeredRight(false);
                PartyScript::Step nobody = step;
                readStep(offline.at(step.code, Status::STARTED), type, nobody);
                // Must be restored before the next step is read, or the rest of the content would
                // be read as if nobody had answered right.
                offline.answeredRight(true);
                // Differing lines make two steps with the same code. For question 3, the first
                // gets SomeoneCorrect 3 and the second NobodyCorrect 3, each after the planned
                // conditions. With equal lines the copy is dropped and the step goes in once,
                // without an outcome condition.
                if (!sameLines(nobody, step)) {
                    step.conditions.push_back(
                        {PartyScript::Condition::Kind::SomeoneCorrect, question->number});
                    nobody.conditions.push_back(
                        {PartyScript::Condition::Kind::NobodyCorrect, question->number});
                    content.steps.push_back(std::move(step));
                    content.steps.push_back(std::move(nobody));
                    // The step has been moved from, so it must not reach the push below.
                    continue;
                }
            }
            content.steps.push_back(std::move(step));
        }
        script.contents.push_back(std::move(content));
    }
    return script;
}

} // namespace Jovanta::Preview
