/*
 * Pins down, code by code, what the count show, bingo, parade and controller check scripts give
 * the moderator: lines, button states and action modes. Each test holds a table of expected
 * values, asks the controller for each code and compares the results after Render has turned them
 * into plain strings. The count show also depends on the playing state, so its tests first build a
 * world, set the status and make the facts from its records; the other three are asked with the
 * code alone. The shared texts at the top serve several rows of the count show table, so changing
 * one changes the expectation for all of them.
 */
#include "jovanta/scripts/BingoController.h"
#include "jovanta/scripts/ControllerCheckController.h"
#include "jovanta/scripts/CountShowController.h"
#include "jovanta/scripts/ParadeController.h"
#include "ScriptWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Jovanta::Testing {
namespace {

using Server::Enum::ContentsStatus;
using Utility::Enum::ButtonType;
using Utility::Enum::ContentsActionType;
using View::BingoController;
using View::ControllerCheckController;
using View::CountShowController;

// Stands between the introduction and its wait, as the sign that the step goes on by itself.
const std::string CONT = "INSTR/ENABLE: （つづく）";
const std::string kNextQuestion = "「次の\n質問をする」";

// A single item: the literals have no commas between them and join into one text. The table
// expects this page for most codes, 40 included.
const std::vector<std::string> kCountExplanation = {
    "EXPL/ENABLE: <color=#BE4B4B>【次の質問をする】</color>\n　　次の質問をするときにタッチ。\n\n"
    "<color=#009245>【祝福♪】／【残念♪】</color>\n　　祝福／残念な音を鳴らす。\n\n"
    "<color=#FFFF00>【終了】</color>（左上↖）\n　　何人いるでショーを終了。"};
// Expected alone when code 10 waits for the moderator, and behind the introduction when code 10 is
// still playing.
const std::vector<std::string> kCountRules = {
    "INSTR/ENABLE: 会場の皆様にルールの説明をして下さい。\n（赤色フキダシ＝司会者セリフ例↓）",
    "MOD/ENABLE: はい皆様。\n今お聞きになった通り、\nこれから質問をしていきます！\n\n"
    "あてはまる方は、スイッチを押して下さい！",
    "INSTR/ENABLE: <color=#BE4B4B>【質問をする】</color>をタッチ"};
// Ends with the wait, so that whatever is joined behind it is due 13 seconds later.
const std::vector<std::string> kCountIntroduction = {
    "INSTR/ENABLE: （青色フキダシ＝自動音声）",
    "AUTO/ENABLE: 皆様スクリーンにご注目下さい。\nこれからコントローラーを～～～\n\n"
    "それでは司会者の方、よろしくお願いします。",
    CONT, "WAIT 13"};
const std::vector<std::string> kCountReady = {
    "INSTR/ENABLE: 準備が出来たら、カウントを開始します。\n質問と掛け声をお願いします。", "SPACE",
    "MOD/ENABLE: （セリフ例）\n今日〇〇〇〇だった人\n「スイッチオン！！」", "SPACE",
    "INSTR/ENABLE: <color=#BE4B4B>【カウントスタート】</color>をタッチ"};
// The one option button, expected unchanged in each row of the count show table.
const std::string kParticipants = "(12, SHOW_PARTICIPANTS_NUM, NONE, ENABLE, 「」, 「」, 1)";

// Takes the first list by value, so the shared constants stay as they are, and puts the second
// behind it. Introduction and rules give 4 + 3 = 7 items.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row: what the controller must give for a code in a given playing state. A button list with
// one entry is a fixed state; one with three is a state, a wait and the state that follows it.
struct CountCase {
    int code;
    ContentsStatus status;
    std::vector<std::string> lines;
    std::vector<std::string> next;
    std::vector<std::string> effect;
    bool activateEffect;
    bool forceNext;
    bool forceEffect;
};

// Asks the controller for everything it offers on each row. In the table a button may be forced
// exactly where its list starts with ENABLE: code 20 while playing starts with DISABLE and gives
// false, the same code while waiting gives true. FIRST, at code 30, does not count as ENABLE.
TEST(CountShowController, EveryCode_GivesItsPagesAndButtons) {
    const auto playing = ContentsStatus::STARTED;
    const auto waiting = ContentsStatus::WAIT_MODERATOR;
    const std::vector<CountCase> cases = {
        {0, playing, {}, {"DISABLE 「質問をする」"}, {"DISABLE"}, false, false, false},
        // While the screen plays the introduction, the rules follow 13 seconds later; the next
        // button is usable throughout.
        {10,
         playing,
         Joined(kCountIntroduction, kCountRules),
         {"ENABLE 「質問をする」", "WAIT 13", "ENABLE 「質問をする」"},
         {"DISABLE"},
         false,
         true,
         false},
        {10, waiting, kCountRules, {"ENABLE 「質問をする」"}, {"DISABLE"}, false, true, false},
        {20,
         playing,
         kCountExplanation,
         {"DISABLE " + kNextQuestion, "WAIT 7", "ENABLE " + kNextQuestion},
         {"DISABLE", "WAIT 7", "ENABLE"},
         true,
         false,
         false},
        {20, waiting, kCountExplanation, {"ENABLE " + kNextQuestion}, {"ENABLE"}, true, true, true},
        {30,
         waiting,
         kCountExplanation,
         {"FIRST " + kNextQuestion},
         {"DISABLE"},
         false,
         false,
         false},
        {100,
         playing,
         kCountExplanation,
         {"DISABLE " + kNextQuestion, "WAIT 5", "ENABLE " + kNextQuestion},
         {"DISABLE"},
         false,
         false,
         false},
        {200,
         waiting,
         kCountExplanation,
         {"ENABLE " + kNextQuestion},
         {"DISABLE"},
         false,
         true,
         false},
        {900,
         playing,
         kCountReady,
         {"ENABLE 「カウントスタート」"},
         {"DISABLE"},
         false,
         true,
         false},
        {40,
         playing,
         kCountExplanation,
         {"DISABLE 「質問をする」"},
         {"DISABLE"},
         false,
         false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.status == waiting ? " waiting" : " playing"));
        // A new world for each row, so no status carries over. Type and status have to be set
        // before the facts are made from the records.
        auto world = ScriptWorld::Full();
        world.contents->currentType = Server::Enum::ContentsType::COUNT_SHOW;
        world.contents->status = c.status;
        const auto facts = Model::ModelFacts::FromRecords(world.Records());
        // Kept in a variable because it is used twice: for the comparison and for the listing
        // printed when it fails.
        const auto lines = Render(CountShowController::GetCountShowMessages(facts, c.code));
        EXPECT_EQ(lines, c.lines) << Listing(lines);
        EXPECT_EQ(Render(CountShowController::GetNextButtonInfo(facts, c.code)), c.next);
        EXPECT_EQ(Render(CountShowController::GetEffectButtonInfo(facts, c.code)), c.effect);
        EXPECT_EQ(Render(CountShowController::GetOptionButtonInfo(facts, c.code)),
                  std::vector{kParticipants});
        // True in one row only, code 20 while waiting. While the same code is still playing, the
        // effect button becomes usable after 7 seconds, yet this stays false.
        EXPECT_EQ(CountShowController::GetActivateEffect(facts, c.code), c.activateEffect);
        EXPECT_EQ(CountShowController::DoForceActivateButton(facts, c.code, ButtonType::NEXT),
                  c.forceNext);
        EXPECT_EQ(CountShowController::DoForceActivateButton(facts, c.code, ButtonType::EFFECT),
                  c.forceEffect);
        // The option button may be forced in each row, so the table has no column for it.
        EXPECT_EQ(CountShowController::DoForceActivateButton(facts, c.code, ButtonType::OPTION),
                  true);
    }
}

TEST(CountShowController, ForceActivateOfAnUnknownButton_IsRefused) {
    // The value 3 is cast in as a button type the controller does not know. The answer must be
    // nullopt, which is different from false, the answer for a known button that may not be forced
    // now.
    const auto facts = Model::ModelFacts::FromRecords((ScriptWorld::Full()).Records());
    EXPECT_EQ(CountShowController::DoForceActivateButton(facts, 10, static_cast<ButtonType>(3)),
              std::nullopt);
}

// Before the first contents state the status is unknown; the step counts as still playing.
TEST(CountShowController, NoContentsState_ShowsTheFirstPage) {
    auto world = ScriptWorld::Full();
    // Takes the whole contents record away, not just its status. The expected page is the one code
    // 10 shows while playing.
    world.contents.reset();
    const auto facts = Model::ModelFacts::FromRecords(world.Records());
    EXPECT_EQ(Render(CountShowController::GetCountShowMessages(facts, 10)),
              Joined(kCountIntroduction, kCountRules));
}

// The lines, the action and the buttons are chosen separately, which code 7 shows: it gets the
// explanation page like codes 10 and 20, but the action NONE and disabled buttons. Code 0 gets no
// lines, yet shares ACTION1 with the preparation at code 5.
TEST(BingoController, EveryCode_GivesItsLinesModeAndButtons) {
    const std::vector<std::string> explanation = {
        "EXPL/ENABLE: <color=#BE4B4B>【抽選スタート】</color>\n　　通常抽選を開始。",
        "SPACE",
        "EXPL/ENABLE: <color=#BE4B4B>【あおり抽選】</color>\n　　あおり演出の入った抽選を開始。\n"
        "　　（もうすぐビンゴの時などに使用）",
        "SPACE",
        "EXPL/ENABLE: <color=#009245>【履歴確認】</color>\n　　今までに抽選された履歴を確認。",
        "SPACE",
        "EXPL/ENABLE: <color=#009245>【ビンゴアピール】</color>\n　　ビンゴが出たことをスクリーンに"
        "表示。",
        "SPACE",
        "EXPL/ENABLE: <color=#FFFF00>【終了】</color>（左上↖）\n　　ビンゴを終了"};
    // Each text line here ends in @20, which the explanation lines do not have; the SPACE items
    // carry no such suffix.
    const std::vector<std::string> preparation = {
        "INSTR/ENABLE: ビンゴの準備をして下さい。 @20",
        "SPACE",
        "INSTR/ENABLE: 会場の皆様にルールの説明をして下さい。\n（赤色フキダシ＝司会者セリフ例↓） "
        "@20",
        "MOD/ENABLE: みなさんビンゴカードはお持ちでしょうか？\nこれからビンゴを始めます！ @20",
        "MOD/ENABLE: "
        "ルールはみなさんご存じの通り。\n画面のビンゴマシンで数字を抽選していきますので、"
        "\n１列そろいましたら大きな声で「ビンゴ！」と叫んでください。 @20",
        "MOD/ENABLE: それでは行ってみましょう！ @20",
        "SPACE",
        "INSTR/ENABLE: <color=#BE4B4B>【次へ】</color>ボタンをタッチ @20"};
    struct Case {
        int code;
        std::vector<std::string> lines;
        ContentsActionType action;
        std::string next;
        std::string effect;
    };
    const std::vector<Case> cases = {
        {0, {}, ContentsActionType::ACTION1, "DISABLE 「次へ」", "DISABLE"},
        {5, preparation, ContentsActionType::ACTION1, "ENABLE 「次へ」", "DISABLE"},
        {10, explanation, ContentsActionType::ACTION2, "ENABLE 「抽選スタート」", "ENABLE"},
        {20, explanation, ContentsActionType::ACTION2, "ENABLE 「抽選スタート」", "ENABLE"},
        {7, explanation, ContentsActionType::NONE, "DISABLE 「抽選スタート」", "DISABLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Render(BingoController::GetBingoMessages(c.code)), c.lines);
        EXPECT_EQ(BingoController::GetContentsAction(c.code), c.action);
        EXPECT_EQ(Render(BingoController::GetNextButtonInfo(c.code)), std::vector{c.next});
        EXPECT_EQ(Render(BingoController::GetEffectButtonInfo(c.code)), std::vector{c.effect});
        // The history button does not depend on the code: it is enabled even at 0 and 7, where the
        // other two are disabled.
        EXPECT_EQ(Render(BingoController::GetOptionButtonInfo(c.code)),
                  std::vector<std::string>{"(12, BINGO_HISTORY, NONE, ENABLE, 「」, 「」, 1)"});
    }
}

TEST(ParadeController, AnyCode_GivesTheSafetyNotice) {
    // Four items: literals without a comma between them form one text, so a comma added inside the
    // long moderator line would change the count.
    const std::vector<std::string> notice = {
        "INSTR/ENABLE: コンテンツを始める前に\n必ず以下の注意喚起を行ってください。",
        "MOD/ENABLE: 本日行われるコンテンツは\n映像点滅に十分な配慮を行い製作しておりますが、"
        "ごくまれに、\n点滅により具合が悪くなる方がいらっしゃいます。\n視聴中に気分が悪くなられた場"
        "合は"
        "、すぐに視聴を止め、休憩をお取りください。",
        "SPACE",
        "INSTR/ENABLE: <color=#FFFF00>【終了】</color>（左上↖）\n　　待受けパレードを終了。"};
    // Zero, a negative and a very large code are among them, to show that the code has no
    // influence on the notice.
    for (const int code : {0, 1, 10, 99999, -1}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Render(View::ParadeController::GetParadeMessages(code)), notice);
    }
}

TEST(ControllerCheckController, EveryCode_GivesItsLinesAndMode) {
    struct Case {
        int code;
        std::vector<std::string> lines;
        ContentsActionType action;
    };
    // Code 15 lies between two known steps and gives no lines and NONE: codes are matched exactly,
    // not rounded down to the step before. Code 0 has no lines either, but keeps ACTION1.
    const std::vector<Case> cases = {
        {0, {}, ContentsActionType::ACTION1},
        {10,
         {"INSTR/ENABLE: （青色フキダシ＝自動音声）",
          "AUTO/ENABLE: "
          "ご歓談中失礼します！\n皆様スクリーンにご注目ください！\nこれからコントローラー"
          "の\nチェックを始めます！\n皆様コントローラーアプリをご用意下さい！",
          "SPACE", "INSTR/ENABLE: （赤色フキダシ＝司会者セリフ例↓）",
          "MOD/ENABLE: みなさん！コントローラーはもちましたか！？",
          "INSTR/ENABLE: 全員持ったことを確認したら↓\n<color=#BE4B4B>【開始】</color>をタッチして"
          "ください。"},
         ContentsActionType::ACTION2},
        {20,
         {"AUTO/ENABLE: "
          "それではどれでも好きなボタンを押してください！\n通信が正常な場合は画面が光り、"
          "振動します。\nボタンを押しても反応がない場合はお知らせください。",
          "MOD/ENABLE: 皆さん！画面は光っていますか？光ってない場合はお知らせください！",
          "INSTR/ENABLE: 全コントローラーが正常なのを確認したら↓\n<color=#FFFF00>【終了】</color>"
          "（左上）をタッチしてください。"},
         ContentsActionType::ACTION3},
        {15, {}, ContentsActionType::NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(Render(ControllerCheckController::GetControllerCheckMessages(c.code)), c.lines);
        EXPECT_EQ(ControllerCheckController::GetContentsAction(c.code), c.action);
        // Expected for each code, the unknown 15 included.
        EXPECT_EQ(
            Render(ControllerCheckController::GetOptionButtonInfo(c.code)),
            std::vector<std::string>{"(11, LIST_CONTROLLER_DETAILS, NONE, ENABLE, 「」, 「」, 1)"});
    }
}

} // namespace
} // namespace Jovanta::Testing
