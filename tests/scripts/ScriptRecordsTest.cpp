/*
 * Pins the small building blocks the scripts are made of: the defaults of message and button
 * records, the numbers and display texts of the enumerations, the arithmetic of progress codes and
 * the fixed texts of each contents type. Nearly all checks compare plain values and need no world.
 * Only the last test builds ModelFacts, to see that a contents type together with a progress
 * number reaches the right script.
 */
#include "jovanta/scripts/ActivateObjectSet.h"
#include "jovanta/scripts/ButtonInfo.h"
#include "jovanta/scripts/ContentsMessage.h"
#include "jovanta/scripts/enum/ActivateTiming.h"
#include "jovanta/scripts/enum/AutoTransitionType.h"
#include "jovanta/scripts/enum/ButtonType.h"
#include "jovanta/scripts/enum/ContentsActionType.h"
#include "jovanta/scripts/enum/ContentsMessageType.h"
#include "jovanta/scripts/enum/ControllerIDUsageStatus.h"
#include "jovanta/scripts/enum/DisplayTitle.h"
#include "jovanta/scripts/enum/OptionMenuType.h"
#include "jovanta/scripts/enum/ShowOptionButtonType.h"
#include "jovanta/scripts/enum/SortType.h"
#include "jovanta/scripts/EnumUtils.h"
#include "jovanta/scripts/FixedPhrases.h"
#include "jovanta/scripts/ProgressCode.h"
#include "ScriptWorld.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Jovanta::Testing {
namespace {

using Server::Enum::ContentsType;
using Utility::ButtonInfo;
using Utility::ContentsMessage;
using Utility::FixedPhrases;
using Utility::ProgressCode;
using Utility::ScriptViewTitles;
using namespace Utility::Enum;

// The default wait depends on the constructor: 1 when timing and text are given, 0 when the type
// stands alone.
TEST(ContentsMessage, Constructors_FillTheUnnamedFields) {
    const ContentsMessage full(ContentsMessageType::AUTO_READING, ActivateTiming::FIRST, 20.0F,
                               "a");
    EXPECT_EQ(full.waitTime(), 20.0F);
    EXPECT_EQ(full.message(), "a");

    const ContentsMessage usual(ContentsMessageType::INSTRUCTION, ActivateTiming::SECOND, "b");
    EXPECT_EQ(usual.contentsMessageType(), ContentsMessageType::INSTRUCTION);
    EXPECT_EQ(usual.activateTiming(), ActivateTiming::SECOND);
    EXPECT_EQ(usual.waitTime(), 1.0F);

    const ContentsMessage space(ContentsMessageType::SPACE);
    EXPECT_EQ(space.activateTiming(), ActivateTiming::ENABLE);
    // An absent message, not an empty one; code that reads the text of a SPACE has to allow for
    // nullopt.
    EXPECT_EQ(space.message(), std::nullopt);
    EXPECT_EQ(space.waitTime(), 0.0F);
}

// Each row uses SECOND, so the loop checks the timing against a constant and the table has no
// column for it.
TEST(ButtonInfo, Constructors_FillTheUnnamedFields) {
    struct Case {
        std::string name;
        ButtonInfo button;
        ScreenTransition::ViewTitle viewTitle;
        OptionMenuType menu;
        ShowOptionButtonType layout;
        // Optional because an absent text and an empty one are different results: a button built
        // with one label has "" as text2, while a button built from a timing alone has neither
        // text.
        std::optional<std::string> text1;
        std::optional<std::string> text2;
        float waitTime;
    };
    // The last three rows show the wait: 5 when it is passed, 1 when only a label follows the
    // timing, 0 for the timing alone.
    const std::vector<Case> cases = {
        {"Seven",
         ButtonInfo(ScriptViewTitles::OptionList, OptionMenuType::LIST_RANKING,
                    ShowOptionButtonType::FOUR, ActivateTiming::SECOND, "x", "y", 3.0F),
         ScriptViewTitles::OptionList, OptionMenuType::LIST_RANKING, ShowOptionButtonType::FOUR,
         "x", "y", 3.0F},
        {"ViewTitleAndTexts",
         ButtonInfo(ScriptViewTitles::OptionMenu, ActivateTiming::SECOND, "x", "y"),
         ScriptViewTitles::OptionMenu, OptionMenuType::NONE, ShowOptionButtonType::NONE, "x", "y",
         1.0F},
        {"TimingWaitAndLabel", ButtonInfo(ActivateTiming::SECOND, 5.0F, "x"),
         ScriptViewTitles::None, OptionMenuType::NONE, ShowOptionButtonType::NONE, "x", "", 5.0F},
        {"TimingAndLabel", ButtonInfo(ActivateTiming::SECOND, "x"), ScriptViewTitles::None,
         OptionMenuType::NONE, ShowOptionButtonType::NONE, "x", "", 1.0F},
        {"TimingOnly", ButtonInfo(ActivateTiming::SECOND), ScriptViewTitles::None,
         OptionMenuType::NONE, ShowOptionButtonType::NONE, std::nullopt, std::nullopt, 0.0F},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.button.viewTitle(), c.viewTitle);
        EXPECT_EQ(c.button.optionMenu(), c.menu);
        EXPECT_EQ(c.button.showOptionbuttonType(), c.layout);
        EXPECT_EQ(c.button.activateTiming(), ActivateTiming::SECOND);
        EXPECT_EQ(c.button.text1(), c.text1);
        EXPECT_EQ(c.button.text2(), c.text2);
        EXPECT_EQ(c.button.waitTime(), c.waitTime);
    }
}

// The presenters keep these in lists before any element is attached.
static_assert(std::is_default_constructible_v<Utility::ActivateObjectSet>);

// Collects the numbers of an enumeration in the order of its code table. E{} is passed to select
// the table by type, and the cast gives all enumerations the same vector type to compare. Order
// counts, so moving an entry fails even if its number stays the same.
template <class E> std::vector<std::int32_t> Values() {
    std::vector<std::int32_t> values;
    for (const auto& entry : jovantaCodeTable(E{})) {
        values.push_back(static_cast<std::int32_t>(entry.value));
    }
    return values;
}

// The values are shared with the presenters and the option screens; none may move.
TEST(ScriptEnumerations, Members_KeepTheirValues) {
    using V = std::vector<std::int32_t>;
    EXPECT_EQ(Values<ContentsMessageType>(), (V{0, 1, 2, 3, 4}));
    EXPECT_EQ(Values<ActivateTiming>(), (V{0, 1, 2, 3, 4}));
    EXPECT_EQ(Values<AutoTransitionType>(), (V{0, 1, 2, 3}));
    EXPECT_EQ(Values<SortType>(), (V{0, 1, 2, 3, 4}));
    EXPECT_EQ(Values<DisplayTitle>(), (V{0, 1, 2, 3, 4}));
    EXPECT_EQ(Values<ShowOptionButtonType>(), (V{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Values<ButtonType>(), (V{0, 1, 2}));
    EXPECT_EQ(Values<ContentsActionType>(), (V{0, 1, 2, 3}));
    EXPECT_EQ(Values<ControllerIDUsageStatus>(), (V{0, 1, 2}));
    // For this longer enumeration two numbers and the size are pinned. An added entry fails the
    // size check even when both numbers hold.
    EXPECT_EQ(static_cast<int>(OptionMenuType::LIST_FEATURED_GUEST), 10);
    EXPECT_EQ(static_cast<int>(OptionMenuType::RANKING_REVERSE), 17);
    EXPECT_EQ(Values<OptionMenuType>().size(), 18U);
}

TEST(ScriptEnumerations, Descriptions_AreTheDisplayTexts) {
    EXPECT_EQ(EnumUtils::GetDescription(ControllerIDUsageStatus::BEFORE_RECEPTION), "受付前");
    EXPECT_EQ(EnumUtils::GetDescription(ControllerIDUsageStatus::ACCEPTED), "受付済");
    EXPECT_EQ(EnumUtils::GetDescription(ControllerIDUsageStatus::IN_USE), "使用中");
    // 5 lies beyond the values 0 to 2 of this enumeration and yields a text, not an error.
    EXPECT_EQ(EnumUtils::GetDescription(static_cast<ControllerIDUsageStatus>(5)), "UNKNOWN");
    // A member without a display text reads as the wire tables do.
    EXPECT_EQ(EnumUtils::GetDescription(ActivateTiming::FIRST), "UNKNOWN");
}

TEST(ProgressCode, Decoders_AnswerOnlyInsideTheirRange) {
    using Q = ProgressCode::Question;
    using T = ProgressCode::TeamBuilding;
    // The question is the code divided by 100 and the phase is the remainder, so 4999 gives 49 and
    // 99. Outside 100 to 4999 the answer is nullopt, which callers have to test first.
    EXPECT_EQ(ProgressCode::QuizQuestion(99), std::nullopt);
    EXPECT_EQ(ProgressCode::QuizQuestion(100), (Q{1, 0}));
    EXPECT_EQ(ProgressCode::QuizQuestion(4999), (Q{49, 99}));
    EXPECT_EQ(ProgressCode::QuizQuestion(5000), std::nullopt);

    // Here the phase takes three digits, so 1000 is question 1, while the quiz decoder reads the
    // same number as question 10. The caller has to know the contents type to pick the decoder.
    EXPECT_EQ(ProgressCode::TeamQuizQuestion(999), std::nullopt);
    EXPECT_EQ(ProgressCode::TeamQuizQuestion(1000), (Q{1, 0}));
    EXPECT_EQ(ProgressCode::TeamQuizQuestion(99999), (Q{99, 999}));
    EXPECT_EQ(ProgressCode::TeamQuizQuestion(100000), std::nullopt);

    // An offset of 100000 comes off first: 105162 leaves 5162, which is question 5 and phase 162.
    // The range stops at 198999, so the highest question is 98.
    EXPECT_EQ(ProgressCode::RepeatedHitsQuestion(99999), std::nullopt);
    EXPECT_EQ(ProgressCode::RepeatedHitsQuestion(105162), (Q{5, 162}));
    EXPECT_EQ(ProgressCode::RepeatedHitsQuestion(198999), (Q{98, 999}));
    EXPECT_EQ(ProgressCode::RepeatedHitsQuestion(199000), std::nullopt);

    // Takes both team forms: 3060 is read directly as question 3 and phase 60, 105162 only after
    // the offset is removed. Without that step it would read as question 105.
    EXPECT_EQ(ProgressCode::AnyTeamQuizQuestion(999), std::nullopt);
    EXPECT_EQ(ProgressCode::AnyTeamQuizQuestion(3060), (Q{3, 60}));
    EXPECT_EQ(ProgressCode::AnyTeamQuizQuestion(105162), (Q{5, 162}));
    EXPECT_EQ(ProgressCode::AnyTeamQuizQuestion(199000), std::nullopt);

    // Same arithmetic as the quiz codes, but the range ends at 699. The quiz decoder would accept
    // 302 as well, so the range alone doesn't tell the two apart.
    EXPECT_EQ(ProgressCode::TeamBuildingStep(99), std::nullopt);
    EXPECT_EQ(ProgressCode::TeamBuildingStep(302), (T{3, 2}));
    EXPECT_EQ(ProgressCode::TeamBuildingStep(699), (T{6, 99}));
    EXPECT_EQ(ProgressCode::TeamBuildingStep(700), std::nullopt);
}

TEST(ProgressCode, Encoders_GiveTheCodesTheirDecodersReadBack) {
    using Q = ProgressCode::Question;
    using T = ProgressCode::TeamBuilding;
    // Holds an encoder and its decoder as function pointers, so one loop serves the three kinds of
    // code that share the Question type.
    struct Case {
        const char* kind;
        int (*encode)(Q);
        std::optional<Q> (*decode)(int);
        Q question;
        int code;
    };
    // The larger rows work out as 49 * 100 + 53 = 4953, 99 * 1000 + 100 = 99100 and 100000 + 98 *
    // 1000 + 162 = 198162.
    const Case cases[] = {
        {"quiz", &ProgressCode::QuizQuestionCode, &ProgressCode::QuizQuestion, {1, 0}, 100},
        {"quiz", &ProgressCode::QuizQuestionCode, &ProgressCode::QuizQuestion, {49, 53}, 4953},
        {"team",
         &ProgressCode::TeamQuizQuestionCode,
         &ProgressCode::TeamQuizQuestion,
         {1, 0},
         1000},
        {"team",
         &ProgressCode::TeamQuizQuestionCode,
         &ProgressCode::TeamQuizQuestion,
         {99, 100},
         99100},
        {"repeated hits",
         &ProgressCode::RepeatedHitsQuestionCode,
         &ProgressCode::RepeatedHitsQuestion,
         {1, 100},
         101100},
        {"repeated hits",
         &ProgressCode::RepeatedHitsQuestionCode,
         &ProgressCode::RepeatedHitsQuestion,
         {98, 162},
         198162},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.encode(c.question), c.code) << c.kind;
        // Decodes the code written in the row and not the encoder's result, so two mistakes that
        // cancel each other out can't pass.
        EXPECT_EQ(c.decode(c.code), c.question) << c.kind << " " << c.code;
    }
    // Team steps have their own type, which the pointers in Case can't take, so they get a
    // separate loop; 6 * 100 + 2 gives 602.
    for (const auto& [team, code] : {std::pair{T{1, 0}, 100}, std::pair{T{6, 2}, 602}}) {
        EXPECT_EQ(ProgressCode::TeamBuildingCode(team), code);
        EXPECT_EQ(ProgressCode::TeamBuildingStep(code), team);
    }
}

TEST(FixedPhrases, GetPhrases_GivesEachContentsTexts) {
    // The three quiz types mention penalty games as well as prizes, the others with a supplement
    // only prizes. Line breaks are carriage return plus line feed and are part of the compared
    // text.
    const std::string prizes = "※賞品や罰ゲームなどがある場合は、\r\n　あらかじめご用意下さい。";
    const std::string gifts = "※賞品などがある場合は、あらかじめ\r\n　ご用意下さい。";
    struct Case {
        ContentsType type;
        std::string title;
        std::optional<std::string> explanation;
        std::optional<std::string> supplement;
        // Optional, so that the 0 of BINGO stays distinct from PARADE and PROGRAM, which have no
        // number.
        std::optional<int> minNum;
    };
    // The last row casts 99 to the type and expects the title UNKNOWN with the other fields
    // absent, so an unlisted type still gets a usable record.
    const std::vector<Case> cases = {
        {ContentsType::PARADE, "待受けパレード", std::nullopt, std::nullopt, std::nullopt},
        {ContentsType::QUIZ, "全員参加　クイズ王決定戦！",
         "各種問題を会場の皆様で答えて、順位を決めるクイズです。", prizes, 1},
        {ContentsType::GROUP_QUIZ, "グループ対抗！クイズ王決定戦",
         "【グループ対抗クイズ】各種問題を会場の皆様で答えて、順位を決めるクイズです。", prizes, 1},
        {ContentsType::TEAM_QUIZ, "チーム対抗　クイズNo.1決定戦！",
         "ゲストの皆様をチームに分けて、チーム毎に順位を競うクイズです。",
         prizes + "\r\n\r\n※起動後にチーム編成の最終調整を行い、\r\n　コンテンツを開始します。", 6},
        {ContentsType::COUNT_SHOW, "何人いるでショー！",
         "ゲストの皆様に質問をして、ＹＥＳの人が何人いるかをカウントして表示します。", gifts, 1},
        {ContentsType::BINGO, "BINGO", "数字を１つずつ抽選して、ビンゴカードの列を揃えます。",
         gifts, 0},
        {ContentsType::CONTROLLER_CHECK, "コントローラーチェック",
         "ゲストの皆様がお持ちのコントローラーに異常がないかを確認するコンテンツです。",
         std::nullopt, 1},
        {ContentsType::PROGRAM, "演目表示", std::nullopt, std::nullopt, std::nullopt},
        {static_cast<ContentsType>(99), "UNKNOWN", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        const auto phrases = FixedPhrases::GetPhrases(c.type);
        EXPECT_EQ(phrases.title, c.title);
        EXPECT_EQ(phrases.explanation, c.explanation);
        EXPECT_EQ(phrases.supplement, c.supplement);
        EXPECT_EQ(phrases.minNum, c.minNum);
    }
}

// Most checks count lines, which is enough to tell the scripts apart. Progress 5 gives nothing for
// QUIZ, two lines for GROUP_QUIZ and eight for BINGO, so a progress number means something only
// together with its type.
TEST(FixedPhrases, GetContentsMessages_PicksTheScriptOfTheType) {
    const auto facts = Model::ModelFacts::FromRecords((ScriptWorld::Full()).Records());
    const auto lines = [&facts](ContentsType type, int progress) {
        return Render(FixedPhrases::GetContentsMessages(facts, type, progress).value);
    };
    // Types without a script give an empty list, so callers need no special case for them.
    EXPECT_EQ(lines(ContentsType::PROGRAM, 10), std::vector<std::string>{});
    EXPECT_EQ(lines(ContentsType::NOT_CHANGE, 10), std::vector<std::string>{});
    EXPECT_EQ(lines(ContentsType::PARADE, 0).size(), 4U);
    EXPECT_EQ(lines(ContentsType::QUIZ, 5), std::vector<std::string>{});
    EXPECT_EQ(lines(ContentsType::GROUP_QUIZ, 5).size(), 2U);
    EXPECT_EQ(lines(ContentsType::QUIZ, 10).front(), "INSTR/ENABLE: （青色フキダシ=自動音声）");
    EXPECT_EQ(lines(ContentsType::COUNT_SHOW, 900).size(), 5U);
    EXPECT_EQ(lines(ContentsType::BINGO, 5).size(), 8U);
    EXPECT_EQ(lines(ContentsType::CONTROLLER_CHECK, 20).size(), 3U);
}

} // namespace
} // namespace Jovanta::Testing
