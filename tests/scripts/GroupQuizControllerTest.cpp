/*
 * Checks the group quiz script, its lines, its next and option buttons and its predicates, on
 * facts built from the records of a ScriptWorld. Steps where the group quiz has wording or buttons
 * of its own are compared with a table of expected values, whose cases may first edit the world.
 * Steps it shares with the quiz are compared with what QuizController gives for the same facts.
 * Worlds are edited before their records are turned into facts, and each table case starts from a
 * new full world.
 */
#include "jovanta/scripts/GroupQuizController.h"

#include "jovanta/scripts/QuizController.h"
#include "ScriptWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Jovanta::Testing {
namespace {

using Server::Enum::QuestionType;
using Utility::ButtonInfo;
using Utility::ScriptViewTitles;
using Utility::Enum::OptionMenuType;
using Utility::Enum::ShowOptionButtonType;
using View::GroupQuizController;
using enum Utility::Enum::ActivateTiming;

// Expected lines are written in the form Render gives them: a prefix for the kind and timing, a
// colon, then the text with its colour markup. This line closes many steps, so it is shared.
const std::string NEXT = "INSTR/SECOND: <color=#BE4B4B>【次へ】</color>ボタンをタッチ";

// The disabled option button in its long form, with every field given. Buttons are compared as
// whole values, so a case has to name the form its step gives: codes 5 and 10000 expect this one,
// while 1052 and the chance theme at 100 expect the short one below.
const ButtonInfo kOff(ScriptViewTitles::OptionMenu, OptionMenuType::NONE,
                      ShowOptionButtonType::NONE, DISABLE, "", "", 1.0F);
const ButtonInfo kShortOff(DISABLE, "");
// Leads to the option list instead of the option menu. Its label is the second text; the first
// stays empty.
const ButtonInfo kFeatured(ScriptViewTitles::OptionList, OptionMenuType::LIST_FEATURED_GUEST,
                           ShowOptionButtonType::NONE, SECOND, "", "注目ゲスト変更", 1.0F);
// An option menu that becomes active at SECOND. An entry that is not offered is an empty text, and
// the layout is given separately: code 252 with three questions keeps FOUR with an empty first
// text, while code 5010 has the same texts with THREE.
ButtonInfo Menu(ShowOptionButtonType layout, std::string text1, std::string text2) {
    return ButtonInfo(ScriptViewTitles::OptionMenu, OptionMenuType::BUTTON, layout, SECOND,
                      std::move(text1), std::move(text2), 1.0F);
}

// The five lines for third and second place, which differ only in heading and name. The name
// appears twice, in the announcement and in the call to the front, so a wrong lookup breaks two
// lines.
std::vector<std::string> TopThree(const std::string& heading, const std::string& name) {
    return {"AUTO/FIRST: " + heading, "MOD/SECOND: " + name + "さんです！",
            "INSTR/SECOND: （↓賞品がある場合、贈呈します↓）",
            "MOD/SECOND: どうぞ、" + name +
                "さん、前の方にお越しください。\n\n新郎新婦のお二人に一言お願いします。",
            NEXT};
}

// Like the lines of the other top places, but with a closing thanks before the last instruction,
// six lines in all. They are expected at 10019, and at 10018 when the order is reversed.
std::vector<std::string> Winner(const std::string& name) {
    return {"AUTO/FIRST: ではいよいよ、本日の優勝者の発表です！\n\n第１位は！",
            "MOD/SECOND: " + name + "さんです！",
            "INSTR/SECOND: （↓賞品がある場合、贈呈します↓）",
            "MOD/SECOND: どうぞ、" + name +
                "さん、前の方にお越しください。\n\n新郎新婦のお二人に一言お願いします。",
            "MOD/SECOND: ありがとうございました。\nそれでは、上位入賞の皆様に\n"
            "改めて大きな拍手をお願いします",
            NEXT};
}

// `name` is the whole text expected before さん, with any group already in front. A guest of a named
// group gives チームAのやまだたろう, while a group named after its guest gives just さとう, so the name is not
// said twice.
std::vector<std::string> Fastest(const std::string& name) {
    return {"AUTO/FIRST: 早押しNo.1ゲストはこの方！",
            "MOD/SECOND: 最も早く正解したのは、\n" + name + "さんでした！", NEXT};
}

// Swaps the last two announcements: 10018 then expects the winner and a next button for second
// place, where it otherwise expects second place and a button for the first.
void Reverse(ScriptWorld& w) {
    w.contents->rankingReverse = true;
}
// Without prize pictures there is nothing to introduce, so the option button at 10019 changes from
// the menu with ・賞品紹介 to the disabled one.
void NoPictures(ScriptWorld& w) {
    w.quiz().rewards.clear();
}
// Cuts the quiz to three questions and marks the third as last, so the shortened quiz still ends
// on a flagged question. Question numbers count from 1. At 252 the menu then has no entry for the
// interim results.
void ThreeQuestions(ScriptWorld& w) {
    w.quiz().questions.resize(3);
    w.question(3).lastQuestion = true;
}
// With no ranking to take a name from, the fastest-answer step at 553 drops the line that names
// the guest and keeps its heading and closing instruction.
void NoGroupRanking(ScriptWorld& w) {
    w.groupRanking.reset();
}
// The group ranking stays, but its groups can no longer be looked up. The winner's step then
// leaves out both lines that would hold the name, so four lines remain of six.
void NoGroups(ScriptWorld& w) {
    w.groups.reset();
}
// Turns the theme step at 100 into one that runs on by itself: its lines are ENABLE, （つづく）
// replaces the instruction to press, and both buttons are disabled.
void FirstIsChance(ScriptWorld& w) {
    w.question(1).kind = QuestionType::CHANCE;
}

// One step of the script with all that is expected of it. The name goes into the failure trace,
// since the same code may occur more than once with different edits.
struct GroupCase {
    std::string name;
    int code;
    std::vector<std::string> lines;
    ButtonInfo next;
    ButtonInfo option;
    // Comes last and has a default, so a case on the unchanged world can leave it out; the test
    // calls it only when it is set.
    WorldEdit edit = {};
};

// Codes that occur twice, such as 100, 10018 and 10019, show how one change to the world alters a
// step. Codes 153, 253 and 353 expect the same buttons and lines and differ only in how the guest
// is named.
std::vector<GroupCase> Cases() {
    return {
        {"GroupForming",
         5,
         {"INSTR/ENABLE: （赤色フキダシ＝司会者セリフ例↓）",
          "MOD/ENABLE: "
          "グループごとで順位を競う、クイズ大会を始めます！近くの人と４人までのグループを"
          "つくりましょう。\nグループの代表者は、スマホアプリの「グループをつくる」を押してグループ"
          "名を"
          "決めてください！\n他のメンバーは、スマホアプリで「メンバーになる」を押してグループ名を"
          "選びましょう。\n４人以内であれば、グループは２人でも３人でもＯＫです。グループを作らなけ"
          "れば、"
          "お一人で参加ができます。\n最終ランキングは グループの平均点で決まりますので、協力して"
          "がんばりましょう！"},
         ButtonInfo(DISABLE, "グループ対抗開始"),
         kOff},
        {"ThemeNormal",
         100,
         {"AUTO/FIRST: 早速、最初の問題に参ります。\n最初の問題のテーマはこちら！", NEXT},
         ButtonInfo(SECOND, "次クイズ開始"),
         kFeatured},
        {"ThemeChance",
         100,
         {"AUTO/ENABLE: 早速、最初の問題に参ります。\n最初の問題のテーマはこちら！",
          "INSTR/ENABLE: （つづく）"},
         ButtonInfo(DISABLE, "次クイズ開始"),
         kShortOff,
         FirstIsChance},
        {"Multiplier",
         301,
         {"AUTO/FIRST: 正解するとポイント2倍です！",
          "MOD/SECOND: この問題は、ぜひみなさん気合をいれていってみましょう！", NEXT},
         ButtonInfo(SECOND, "出題"),
         kFeatured},
        {"FastestOfANamedGroup", 153, Fastest("チームAのやまだたろう"),
         ButtonInfo(SECOND, "次クイズ開始"),
         Menu(ShowOptionButtonType::FOUR, "・中間発表", "・問題設定")},
        {"FastestOfAGroupNamedAfterTheGuest", 253, Fastest("さとう"),
         ButtonInfo(SECOND, "次クイズ開始"),
         Menu(ShowOptionButtonType::FOUR, "・中間発表", "・問題設定")},
        {"FastestWithoutGroup", 353, Fastest("たなか"), ButtonInfo(SECOND, "次クイズ開始"),
         Menu(ShowOptionButtonType::FOUR, "・中間発表", "・問題設定")},
        {"FastestWithoutGroupRanking",
         553,
         {"AUTO/FIRST: 早押しNo.1ゲストはこの方！", NEXT},
         ButtonInfo(SECOND, "中間発表"),
         Menu(ShowOptionButtonType::FOUR, "", "・問題設定"),
         NoGroupRanking},
        {"ThreeQuestionsOfferNoInterim",
         252,
         {"AUTO/FIRST: 残念！全員不正解！", NEXT},
         ButtonInfo(SECOND, "次クイズ開始"),
         Menu(ShowOptionButtonType::FOUR, "", "・問題設定"),
         ThreeQuestions},
        {"AfterLastQuestion",
         1052,
         {"AUTO/FIRST: 残念！全員不正解！", NEXT},
         ButtonInfo(SECOND, "結果発表"),
         kShortOff},
        {"AfterInterim",
         5010,
         {"AUTO/FIRST: 順位はまだまだ変わります！\n\n逆転のチャンスもありますので、\n"
          "最後まであきらめずに、がんばってください！",
          "MOD/SECOND: ランキング上位の方には豪華賞品が待ってますよ！", NEXT},
         ButtonInfo(SECOND, "次クイズ開始"),
         Menu(ShowOptionButtonType::THREE, "", "・問題設定")},
        // The results decision reads the individual quiz ranking, as in the quiz.
        {"ResultsOfMoreThanThree",
         10000,
         {"AUTO/ENABLE: 結果発表～！\n\nさぁついにすべての問題が終了しました。\n"
          "順位はどうなっているのでしょうか！？",
          "INSTR/ENABLE: （つづく）"},
         ButtonInfo(DISABLE, "結果発表"),
         kOff},
        {"ElevenAndBelowHasNoRankingList",
         10001,
         {"AUTO/FIRST: １１位までを見てみましょう！", "INSTR/SECOND: （セリフ例↓）",
          "MOD/SECOND: 例）あーっと、●●●さんが\n第▲▲位！\n途中までは良い結果でしたが残念です！",
          "INSTR/SECOND: （１１位まで表示されたら↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ"
          "\nーーーーーーーーーーーーーーーー\n１０位から１位までは、<color=#BE4B4B>【次へ】</"
          "color>"
          "ボタンをタッチする度に１ランクづつ表示されます。"},
         ButtonInfo(SECOND, "第１０位発表"),
         kOff},
        {"Fourth",
         10016,
         {"AUTO/FIRST: さぁ、第４位は！", "INSTR/SECOND: （賞品がある場合↓）",
          "MOD/SECOND: ●●●さん前の方へお越しください！\n\n新郎新婦のお二人に一言お願いします。",
          "INSTR/SECOND: （ここから先はトップ３の発表です）",
          "INSTR/SECOND: <color=#0F8000>【オプション】</color>ボタンで、好きな順位を発表できます",
          "INSTR/SECOND: <color=#BE4B4B>【次へ】</color>ボタンをタッチすると第３位を発表します。"},
         ButtonInfo(SECOND, "第３位発表"),
         ButtonInfo(ScriptViewTitles::OptionMenu, OptionMenuType::RANKING_REVERSE,
                    ShowOptionButtonType::NONE, SECOND, "", "・発表順入替", 1.0F)},
        {"Third", 10017, TopThree("ここからはトップ３の発表です！\n第３位は！", "佐藤"),
         ButtonInfo(SECOND, "第２位発表"), kOff},
        {"Second", 10018, TopThree("第２位は！", "チームA"), ButtonInfo(SECOND, "第1位発表"), kOff},
        {"WinnerFirstWhenReversed", 10018, Winner("花組"), ButtonInfo(SECOND, "第２位発表"), kOff,
         Reverse},
        {"Winner", 10019, Winner("花組"), ButtonInfo(SECOND, "罰ゲーム告知"),
         Menu(ShowOptionButtonType::TWO, "", "・賞品紹介")},
        {"WinnerWithoutPrizePictures", 10019, Winner("花組"), ButtonInfo(SECOND, "罰ゲーム告知"),
         kOff, NoPictures},
        {"RankedGroupUnknown",
         10019,
         {"AUTO/FIRST: ではいよいよ、本日の優勝者の発表です！\n\n第１位は！",
          "INSTR/SECOND: （↓賞品がある場合、贈呈します↓）",
          "MOD/SECOND: ありがとうございました。\nそれでは、上位入賞の皆様に\n"
          "改めて大きな拍手をお願いします",
          NEXT},
         ButtonInfo(SECOND, "罰ゲーム告知"),
         Menu(ShowOptionButtonType::TWO, "", "・賞品紹介"),
         NoGroups},
        {"Worst",
         10110,
         {"AUTO/FIRST: 早速ワーストランキングを見てみましょう！\n\n最下位は！",
          "MOD/SECOND: 佐藤さんです！\n\n▲▲位以下の方が罰ゲームの対象です！\n"
          "呼ばれた方は前の方にお越しください！\n●●●さん！●●●さん！～～～",
          "INSTR/SECOND: （罰ゲームを行います）", "INSTR/SECOND: （罰ゲームが終わったら↓）",
          "MOD/SECOND: 罰ゲームを受けてくださった皆様に、盛大な拍手をお願いします！", NEXT},
         ButtonInfo(SECOND, "エンディング"),
         kOff},
    };
}

TEST(GroupQuizController, EveryCode_GivesTheLinesAndButtonsOfItsStep) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.name + " at " + std::to_string(c.code));
        auto world = ScriptWorld::Full();
        // The type is set before the case's edit, and the facts are built after both, so they
        // carry the two changes.
        world.contents->currentType = Server::Enum::ContentsType::GROUP_QUIZ;
        if (c.edit) {
            c.edit(world);
        }
        const auto facts = Model::ModelFacts::FromRecords(world.Records());
        const auto lines = Render(GroupQuizController::GetQuizMessages(facts, c.code));
        EXPECT_EQ(lines, c.lines) << Listing(lines);
        EXPECT_EQ(GroupQuizController::GetNextButtonInfo(facts, c.code), c.next);
        EXPECT_EQ(GroupQuizController::GetOptionButtonInfo(facts, c.code), c.option);
        // The expected flag is derived from the expected button instead of being listed: a button
        // at SECOND must give true, a disabled one false. This keeps the two answers of the
        // controller in agreement.
        EXPECT_EQ(GroupQuizController::GetActivateOption(facts, c.code),
                  c.option.activateTiming() != DISABLE);
    }
}

// Outside the group-forming step, the awards, the fastest answerer and the option button, the
// group quiz shows what the quiz shows.
TEST(GroupQuizController, SharedSteps_AreTheQuizSteps) {
    const auto facts = Model::ModelFacts::FromRecords((ScriptWorld::Full()).Records());
    // Both controllers read the same facts, so a difference can only come from the controllers.
    // Codes 10000 and 10016 are in the table as well, which fixes their wording; the others are
    // held to whatever the quiz says, and a text changed in only one controller fails here.
    for (const int code :
         {10,  15,  20,  25,  26,  27,   30,    40,    102,   202,   203,   104,  205,
          106, 150, 650, 151, 152, 5000, 10000, 10010, 10015, 10016, 10100, 10120}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Render(GroupQuizController::GetQuizMessages(facts, code)),
                  Render(View::QuizController::GetQuizMessages(facts, code)));
        EXPECT_EQ(GroupQuizController::GetNextButtonInfo(facts, code),
                  View::QuizController::GetNextButtonInfo(facts, code));
    }
}

TEST(GroupQuizController, Predicates_AreThoseOfTheQuiz) {
    auto world = ScriptWorld::Full();
    // A quiz without questions must be refused with its error code. The later checks use a second,
    // full world because this one has lost its questions.
    world.quiz().questions.clear();
    const auto empty = Model::ModelFacts::FromRecords(world.Records());
    EXPECT_FALSE(GroupQuizController::CanStartContents(empty).first);
    EXPECT_EQ(GroupQuizController::CanStartContents(empty).second,
              Utility::ScriptErrorCodes::MO_10012);

    const auto facts = Model::ModelFacts::FromRecords((ScriptWorld::Full()).Records());
    EXPECT_TRUE(GroupQuizController::CanStartContents(facts).first);
    // The predicates on codes are checked with one code on each side, such as 10115 against 10110
    // and 606 against 506, so an answer that ignores the code cannot pass.
    EXPECT_TRUE(GroupQuizController::StopUpdateContents(10115));
    EXPECT_FALSE(GroupQuizController::StopUpdateContents(10110));
    EXPECT_TRUE(GroupQuizController::IsAdlibQuiz(facts, 606));
    EXPECT_FALSE(GroupQuizController::IsAdlibQuiz(facts, 506));
    EXPECT_FALSE(GroupQuizController::DoAdlibSelectInit(506));
    EXPECT_TRUE(GroupQuizController::DoAdlibSelectInit(5));
    EXPECT_EQ(GroupQuizController::GetPartyTypeMessage(facts), "新郎新婦のお二人に");
    EXPECT_TRUE(GroupQuizController::existsRewardsImage(facts));
}

} // namespace
} // namespace Jovanta::Testing
