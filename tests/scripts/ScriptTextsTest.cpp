// An independent check of every text the scripts can produce: every code of every content on a
// fully populated model, for both playing states. It knows nothing of the tables; it only knows
// what a shown text must look like.

#include "jovanta/scripts/BingoController.h"
#include "jovanta/scripts/ControllerCheckController.h"
#include "jovanta/scripts/CountShowController.h"
#include "jovanta/scripts/FixedPhrases.h"
#include "jovanta/scripts/GroupQuizController.h"
#include "jovanta/scripts/QuizController.h"
#include "jovanta/scripts/TeamQuizController.h"
#include "ScriptWorld.h"
#include "TeamQuizWorld.h"

#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace Jovanta::Testing {
namespace {

using Server::Enum::ContentsStatus;
using Server::Enum::ContentsType;
using Utility::ButtonInfo;
using Utility::ContentsMessage;
using Utility::Enum::ContentsMessageType;
using Utility::Enum::StepCue;

/// Empty when the text is sound; else what is wrong with it.
std::string TextFault(const std::string& text) {
    // Anchored, so only the tag at the position under test counts; without the ^ a sound tag
    // further on would excuse a broken one here. Static, so the pattern is compiled once for all
    // calls.
    static const std::regex opening("^<color=#[0-9A-Fa-f]{6}>");
    bool open = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Near the end of the text, compare takes just the characters that are left, and these
        // differ from the tag, so no length check is needed.
        if (text.compare(at, 7, "<color=") == 0) {
            // Asked before the form of the tag, so a second opening inside an open one is reported
            // as nested even when it is malformed too.
            if (open) {
                return "nested colour tag";
            }
            if (!std::regex_search(text.substr(at), opening)) {
                return "malformed colour tag";
            }
            open = true;
        } else if (text.compare(at, 8, "</color>") == 0) {
            if (!open) {
                return "closing tag without opening";
            }
            open = false;
        }
    }
    if (open) {
        return "unclosed colour tag";
    }
    // Reached only when the tags are in order, so a text with both faults reports the tag. One
    // brace of either kind is enough to fail.
    if (text.find('{') != std::string::npos || text.find('}') != std::string::npos) {
        return "unfilled field";
    }
    return {};
}

// Walks the list item by item: a wait must last longer than zero seconds, a SPACE must carry no
// text, and each other line needs a text that is not empty, passes TextFault and fits its step
// cue. It returns void because ASSERT_TRUE can only be used in such a function.
void CheckLines(const Utility::ContentsMessageList& list) {
    for (const auto& item : list) {
        if (const auto* wait = std::get_if<Utility::WaitItem>(&item)) {
            EXPECT_GT(wait->seconds, 0.0F);
            continue;
        }
        const auto& line = std::get<ContentsMessage>(item);
        if (line.contentsMessageType() == ContentsMessageType::SPACE) {
            EXPECT_FALSE(line.message().has_value());
            continue;
        }
        // Guards the dereferences below. On failure it leaves CheckLines, so the rest of this list
        // goes unchecked, but the calling loop carries on with the next code.
        ASSERT_TRUE(line.message().has_value());
        EXPECT_FALSE(line.message()->empty());
        EXPECT_EQ(TextFault(*line.message()), "") << *line.message();
        // The stand-in reads the cue where the moderator reads the text: they must agree.
        const std::string& text = *line.message();
        // Comparing two truth values tests both directions: the cue without the text fails, and so
        // does the text without the cue. （つづく） has to be the whole text, while 【次へ】 below may
        // stand anywhere in it.
        EXPECT_EQ(line.stepCue() == StepCue::GOES_ON_BY_ITSELF, text == "（つづく）") << text;
        EXPECT_EQ(line.stepCue() == StepCue::ASKS_FOR_NEXT,
                  text.find("【次へ】") != std::string::npos)
            << text;
    }
}

// Either text may be absent. An empty text passes as well, unlike in CheckLines, since TextFault
// finds nothing wrong with it.
void CheckButton(const ButtonInfo& button) {
    for (const auto& text : {button.text1(), button.text2()}) {
        if (text) {
            EXPECT_EQ(TextFault(*text), "") << *text;
        }
    }
}

// For contents whose buttons come as a list. An empty list is a failure; items that are no
// ButtonInfo, such as waits, are passed over.
void CheckButtons(const Utility::ButtonInfoList& list) {
    EXPECT_FALSE(list.empty());
    for (const auto& item : list) {
        if (const auto* button = std::get_if<ButtonInfo>(&item)) {
            CheckButton(*button);
        }
    }
}

/// Every code a content can reach, and a margin of codes around them that it does not know.
std::vector<int> Codes(ContentsType type) {
    std::vector<int> codes;
    // Both ends are included: the two quizzes get -1 to 10200, which is 10202 codes, the other
    // contents -1 to 1000, which is 1002.
    const int last = type == ContentsType::QUIZ || type == ContentsType::GROUP_QUIZ ? 10200 : 1000;
    for (int code = -1; code <= last; ++code) {
        codes.push_back(code);
    }
    return codes;
}

TEST(ScriptTexts, EveryCodeOfEveryContent_GivesSoundTexts) {
    for (const auto status : {ContentsStatus::STARTED, ContentsStatus::WAIT_MODERATOR}) {
        // Built afresh for each status, and the status is set before the facts are made from the
        // records.
        auto world = ScriptWorld::Full();
        world.contents->status = status;
        const auto facts = Model::ModelFacts::FromRecords(world.Records());
        for (const auto type :
             {ContentsType::QUIZ, ContentsType::GROUP_QUIZ, ContentsType::COUNT_SHOW,
              ContentsType::BINGO, ContentsType::PARADE, ContentsType::CONTROLLER_CHECK}) {
            for (const int code : Codes(type)) {
                // The checks sit in shared helpers, so without this trace a failure would not tell
                // which content and code it belongs to.
                SCOPED_TRACE(std::to_string(static_cast<int>(type)) + " at " +
                             std::to_string(code));
                // An exception ends the whole test here, while a faulty text is only recorded, so
                // one run can list the faults of many codes.
                ASSERT_NO_THROW(CheckLines(
                    Utility::FixedPhrases::GetContentsMessages(facts, type, code).value));
                ASSERT_NO_THROW({
                    switch (type) {
                    case ContentsType::QUIZ:
                        CheckButton(View::QuizController::GetNextButtonInfo(facts, code));
                        CheckButton(View::QuizController::GetOptionButtonInfo(facts, code));
                        break;
                    case ContentsType::GROUP_QUIZ:
                        CheckButton(View::GroupQuizController::GetNextButtonInfo(facts, code));
                        CheckButton(View::GroupQuizController::GetOptionButtonInfo(facts, code));
                        break;
                    case ContentsType::COUNT_SHOW:
                        CheckButtons(View::CountShowController::GetNextButtonInfo(facts, code));
                        CheckButtons(View::CountShowController::GetOptionButtonInfo(facts, code));
                        CheckButtons(View::CountShowController::GetEffectButtonInfo(facts, code));
                        break;
                    case ContentsType::BINGO:
                        CheckButtons(View::BingoController::GetNextButtonInfo(code));
                        CheckButtons(View::BingoController::GetOptionButtonInfo(code));
                        CheckButtons(View::BingoController::GetEffectButtonInfo(code));
                        break;
                    case ContentsType::CONTROLLER_CHECK:
                        CheckButtons(View::ControllerCheckController::GetOptionButtonInfo(code));
                        break;
                    // PARADE lands here: its lines were checked above, and no button is asked for.
                    default:
                        break;
                    }
                });
            }
        }
    }
}

/// Every code the team quiz can reach (team building, every phase of every question and of the
/// repeated-hits question, the results) and a margin of codes around them that it does not know.
std::vector<int> TeamQuizCodes(int questions, int repeatedHits) {
    std::vector<int> codes;
    const auto range = [&codes](int from, int to) {
        for (int code = from; code <= to; ++code) {
            codes.push_back(code);
        }
    };
    // With 10 questions and 5 repeated hits the ranges are -1 to 1000, 1000 to 11010, 105000 to
    // 105999, 198990 to 199010 and 199990 to 200100. Code 1000 comes twice, which only repeats its
    // check.
    range(-1, 1000);
    range(1000, 1000 * (questions + 1) + 10);
    range(100000 + 1000 * repeatedHits, 100000 + 1000 * repeatedHits + 999);
    range(198990, 199010);
    range(199990, 200100);
    return codes;
}

TEST(ScriptTexts, EveryCodeOfTheTeamQuiz_GivesSoundTexts) {
    for (const auto status : {ContentsStatus::STARTED, ContentsStatus::WAIT_MODERATOR}) {
        auto world = TeamQuizWorld::Full();
        world.contents->status = status;
        const auto facts = Model::ModelFacts::FromRecords(world.Records());
        // The trace needs the code alone, as there is one content. Lines and buttons are both
        // unwrapped with value before they are checked.
        for (const int code : TeamQuizCodes(10, 5)) {
            SCOPED_TRACE(std::to_string(code));
            ASSERT_NO_THROW(CheckLines(
                Utility::FixedPhrases::GetContentsMessages(facts, ContentsType::TEAM_QUIZ, code)
                    .value));
            ASSERT_NO_THROW(
                CheckButtons(View::TeamQuizController::GetNextButtonInfo(facts, code).value));
            ASSERT_NO_THROW(
                CheckButtons(View::TeamQuizController::GetOptionButtonInfo(facts, code).value));
        }
    }
}

// The check itself must catch the faults it is there for.
TEST(ScriptTexts, TextFault_FindsBrokenTags) {
    EXPECT_EQ(TextFault("<color=#BE4B4B>【次へ】</color>ボタンをタッチ"), "");
    EXPECT_EQ(TextFault("<color=#BE4B4B>【次へ】ボタンをタッチ"), "unclosed colour tag");
    EXPECT_EQ(TextFault("【次へ】</color>"), "closing tag without opening");
    // Four hex digits instead of six: the pattern meets the > too early.
    EXPECT_EQ(TextFault("<color=#BE4B>【次へ】</color>"), "malformed colour tag");
    // The scan stops at the second opening, so the missing second closing tag is not what gets
    // reported.
    EXPECT_EQ(TextFault("<color=#BE4B4B><color=#BE4B4B>a</color>"), "nested colour tag");
    EXPECT_EQ(TextFault("{kana}さんです！"), "unfilled field");
}

} // namespace
} // namespace Jovanta::Testing
