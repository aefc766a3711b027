/*
 * Pins the script of the all-guest quiz: for a progress code it expects certain lines, a next
 * button and an option button. A case starts from the full ScriptWorld, may change it through a
 * small edit, turns it into ModelFacts and compares what the QuizController functions return.
 * Lines are compared as rendered text of the form KIND/TIMING: message, so a wrong kind, timing or
 * wording fails alike. Edits have to run before the facts are built, because the controller is
 * given only the facts and the code. Separate tests cover the start condition, the code predicates
 * and the phrase that depends on the party.
 */
#include "jovanta/scripts/QuizController.h"

#include "ScriptWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Jovanta::Testing {
namespace {

using Server::Enum::Button;
using Server::Enum::QuestionType;
using Utility::ButtonInfo;
using Utility::ScriptViewTitles;
using Utility::Enum::OptionMenuType;
using Utility::Enum::ShowOptionButtonType;
using View::QuizController;
using enum Utility::Enum::ActivateTiming;

// Closes a step that waits for a touch; the cases ending in it expect a next button with SECOND
// timing.
const std::string NEXT = "INSTR/SECOND: <color=#BE4B4B>【次へ】</color>ボタンをタッチ";
// Closes a step that goes on without a touch; the cases ending in it expect a DISABLE next button.
const std::string CONT = "INSTR/ENABLE: （つづく）";

// Inactive option button that still names the OptionMenu view title. The cases outside the
// question codes expect this form, for example 10, 5000 and the unknown code 10200.
const ButtonInfo kOff(ScriptViewTitles::OptionMenu, OptionMenuType::NONE,
                      ShowOptionButtonType::NONE, DISABLE, "", "", 1.0F);
// The two-argument constructor leaves the view title at None and the wait time at 1, so this
// differs from kOff in the view title alone. It is the inactive form for codes 100 to 4999.
const ButtonInfo kShortOff(DISABLE, "");
// Expected at the theme and multiplier phases that wait for a touch: 100, 200, 301 and 1001. A
// theme that ends in CONT, such as 1000, gets kShortOff instead.
const ButtonInfo kFeatured(ScriptViewTitles::OptionList, OptionMenuType::LIST_FEATURED_GUEST,
                           ShowOptionButtonType::NONE, SECOND, "", "注目ゲスト変更", 1.0F);
// Leads straight to the ranking list. Steps that offer a second choice expect a Menu instead, such
// as 10016 with its order swap and single announcements.
const ButtonInfo kRankingList(ScriptViewTitles::OptionList, OptionMenuType::LIST_RANKING,
                              ShowOptionButtonType::NONE, SECOND, "", "・順位確認", 1.0F);
// Option button that opens a menu of buttons. Only the layout and the two labels vary between
// cases; the SECOND timing and the wait of 1 are fixed here, so a step with another timing can't
// use this helper.
ButtonInfo Menu(ShowOptionButtonType layout, std::string text1, std::string text2) {
    return ButtonInfo(ScriptViewTitles::OptionMenu, OptionMenuType::BUTTON, layout, SECOND,
                      std::move(text1), std::move(text2), 1.0F);
}

const std::string kPrizeHeading1 = "気になる賞品の中身ですが\n最初の賞品はこちら！";
// Lines of a prize step with another prize still to come. They are all ENABLE and go with a
// DISABLE next button, while the last prize waits for a touch. With two prizes, code 25 has this
// layout and code 26 the other one.
std::vector<std::string> MorePrizesLayout(const std::string& heading) {
    return {"AUTO/ENABLE: " + heading, "INSTR/ENABLE: 賞品を紹介して下さい。",
            "INSTR/ENABLE: <color=#BE4B4B>【次へ】</color>ボタンをタッチ"};
}
// Lines of the closing prize step, which adds a sample sentence for the host before NEXT. It is
// expected at 26 with two prizes, at 25 with one prize or none, and at 27 both with the full prize
// list and with an empty one.
std::vector<std::string> LastPrizeLayout(const std::string& heading) {
    return {"AUTO/FIRST: " + heading,
            "INSTR/SECOND: 賞品を紹介して下さい。\n（赤色フキダシ＝司会者セリフ例↓）",
            "MOD/SECOND: 皆様、賞品目指して頑張ってください！", NEXT};
}

// Lines for tenth down to fifth place, codes 10010 to 10015. closing names the place that the next
// touch announces, so it is one rank better than heading: 10010 passes 第１０位！ and 第９位. Fourth place
// has lines of its own because the top three follow it.
std::vector<std::string> PlaceLines(const std::string& heading, const std::string& closing) {
    return {"AUTO/FIRST: " + heading, "INSTR/SECOND: （賞品がある場合↓）",
            "MOD/SECOND: ●●●さん前の方へお越しください！\n\n新郎新婦のお二人に一言お願いします。",
            "INSTR/SECOND: （次の順位を発表する時↓）\n<color=#BE4B4B>【次へ】</color>ボタンを"
            "タッチ\n<color=#0F8000>【オプション】</color>ボタンで賞品も紹介できます",
            "INSTR/SECOND: <color=#BE4B4B>【次へ】</color>ボタンをタッチすると" + closing +
                "を発表します。"};
}

// Lines for third and second place. kana appears twice, to announce the guest and to call them
// forward, so both of those lines go when no name is known: ThirdWithoutRanking keeps the heading,
// the prize instruction and NEXT.
std::vector<std::string> TopThree(const std::string& heading, const std::string& kana) {
    return {"AUTO/FIRST: " + heading, "MOD/SECOND: " + kana + "さんです！",
            "INSTR/SECOND: （↓賞品がある場合、贈呈します↓）",
            "MOD/SECOND: どうぞ、" + kana +
                "さん、前の方にお越しください。\n\n新郎新婦のお二人に一言お願いします。",
            NEXT};
}

// Built like TopThree, with a fixed heading and one more line before NEXT that asks for applause
// for the top finishers. It follows the winner and not the code: 10019 in the usual order, 10018
// when the order is reversed.
std::vector<std::string> Winner(const std::string& kana) {
    return {"AUTO/FIRST: ではいよいよ、本日の優勝者の発表です！\n\n第１位は！",
            "MOD/SECOND: " + kana + "さんです！",
            "INSTR/SECOND: （↓賞品がある場合、贈呈します↓）",
            "MOD/SECOND: どうぞ、" + kana +
                "さん、前の方にお越しください。\n\n新郎新婦のお二人に一言お願いします。",
            "MOD/SECOND: ありがとうございました。\nそれでは、上位入賞の皆様に\n"
            "改めて大きな拍手をお願いします",
            NEXT};
}

// Shared by both cases at 10000, which differ in what surrounds the text: AUTO/ENABLE with CONT
// for the full ranking, AUTO/FIRST with NEXT when the display is cut to three entries.
const std::string kResults =
    "結果発表～！\n\nさぁついにすべての問題が終了しました。\n順位はどうなっているのでしょうか！？";

// World edits.
void NoRewards(ScriptWorld& w) {
    // The flag and the list change together, so no case using this edit depends on which of the
    // two is consulted. The penalty game stays as Full() sets it, which is why
    // PrizeNoticeWithoutPictures still leads to 罰ゲーム説明.
    w.quiz().showRewards = false;
    w.quiz().rewards.clear();
}
void NoPenalty(ScriptWorld& w) {
    w.quiz().batsuGame = false;
}
// Makes the same change as NoRewards, but its cases are about what remains: at 10 and 15 the next
// label moves from 賞品紹介タイトル to 罰ゲーム説明.
void PenaltyOnly(ScriptWorld& w) {
    w.quiz().showRewards = false;
    w.quiz().rewards.clear();
}
// With neither prizes nor a penalty the introduction has nothing left to explain, so 10, 15, 20
// and 27 all lead to クイズ待機.
void Plain(ScriptWorld& w) {
    NoRewards(w);
    NoPenalty(w);
}
// A single prize makes code 25 the last prize step. The penalty is switched off too, so the step
// after it is クイズ待機 and not 罰ゲーム説明.
void OneReward(ScriptWorld& w) {
    w.quiz().rewards = {"cHJpemUx"};
    NoPenalty(w);
}
// question counts from 1, as the codes do, so this changes the question behind code 100. Its theme
// then ends in CONT instead of NEXT, and the option button is off.
void FirstIsBonus(ScriptWorld& w) {
    w.question(1).kind = QuestionType::BONUS;
}
// Without a ranking third place loses its name lines, and 552 leads to the next question, where
// 553 with a ranking leads to the interim announcement.
void NoRanking(ScriptWorld& w) {
    w.ranking.reset();
}
// Writes through ranking, so it needs a world whose ranking is still present and can't follow
// NoRanking.
void ThreeDisplayed(ScriptWorld& w) {
    w.ranking->display.resize(3);
}
// Swaps the last two announcements: 10018 gives the winner and 10019 second place. 10017 is still
// third place, but its next button now promises 第1位 instead of 第２位.
void Reverse(ScriptWorld& w) {
    w.contents->rankingReverse = true;
}
// Taking the penalty away shows the end of the reversed order: 10019 leads to エンディング, whereas
// Winner at 10019, with the penalty on, leads to 罰ゲーム告知.
void ReversePlain(ScriptWorld& w) {
    Reverse(w);
    Plain(w);
}
// The third question is marked as last because cutting the list takes the old closing question
// away. At 252 the quiz then moves on to the next question, with no interim ranking.
void ThreeQuestions(ScriptWorld& w) {
    w.quiz().questions.resize(3);
    w.question(3).lastQuestion = true;
}
// Question 6 has no fixed answer, so the one shown at 650 comes from the contents record. NEUTRAL
// means none was chosen, and the line that names the answer is dropped.
void NoAnswerChosen(ScriptWorld& w) {
    w.contents->questionAnswer = Button::NEUTRAL;
}
// Empties the details but keeps the ranking itself. At 153 the heading and NEXT remain, and the
// line naming the fastest guest goes.
void NoDetails(ScriptWorld& w) {
    w.ranking->detail.clear();
}
// Changes what a called guest is asked for, from a word to the couple to a word about their own
// feelings.
void OtherParty(ScriptWorld& w) {
    w.party->partyType = Server::Enum::PartyType::OTHER;
}

// One expected step. edit stands last and has a default, so rows for the unedited world can leave
// it out.
struct QuizCase {
    std::string name;
    // From 100 to 4999 a code is the question times 100 plus the phase, so 553 is phase 53 of
    // question 5 and 1001 is phase 1 of question 10. Other codes stand for fixed steps of the
    // opening, the interim ranking and the results.
    int code;
    std::vector<std::string> lines;
    ButtonInfo next;
    ButtonInfo option;
    WorldEdit edit = {};
};

// The question rows use the phases 0 theme, 1 multiplier, 2 and 3 featured guest, 4 reading, 5
// answering, 6 before the answer, 50 answer, 51 correct guests, 52 nobody correct and 53 fastest
// guest. A question ends at 52 or 53, and what follows depends on its place: the next question
// after 153, the interim ranking after 553, the results after 1053. Rows that share a code differ
// in their edit, which shows what the configuration changes.
std::vector<QuizCase> Cases() {
    // Missing data removes the lines that need it and leaves the rest of the step, as in
    // FeaturedGuestMissing. Codes without a step still have a defined answer: 5, 4999 and 10200
    // give no lines and an ENABLE next button with an empty label. 1200 differs, because its phase
    // is known and only its question is absent, so the next button keeps its label and SECOND
    // timing.
    return {
        // Opening, prizes and penalty notice: the next label follows the configuration.
        {"Opening",
         10,
         {"INSTR/ENABLE: （青色フキダシ=自動音声）",
          "AUTO/ENABLE: 全員参加 クイズ王決定戦\nさぁお待たせいたしました\nクイズ大会の開催です！",
          CONT},
         ButtonInfo(DISABLE, "賞品紹介タイトル"),
         kOff},
        {"OpeningPenaltyOnly",
         10,
         {"INSTR/ENABLE: （青色フキダシ=自動音声）",
          "AUTO/ENABLE: 全員参加 クイズ王決定戦\nさぁお待たせいたしました\nクイズ大会の開催です！",
          CONT},
         ButtonInfo(DISABLE, "罰ゲーム説明"),
         kOff,
         PenaltyOnly},
        {"OpeningPlain",
         10,
         {"INSTR/ENABLE: （青色フキダシ=自動音声）",
          "AUTO/ENABLE: 全員参加 クイズ王決定戦\nさぁお待たせいたしました\nクイズ大会の開催です！",
          CONT},
         ButtonInfo(DISABLE, "クイズ待機"),
         kOff,
         Plain},
        {"Rules",
         15,
         {"AUTO/ENABLE: ルールは簡単\n・コントローラーボタン押すだけ\n・ポイントが多い方が優勝\n"
          "・早く答えた方が上位\n\nクイズ王目指して頑張りましょう",
          "INSTR/ENABLE: （自動音声が終了したら↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ"},
         ButtonInfo(SECOND, "賞品紹介タイトル"),
         kOff},
        {"RulesPenaltyOnly",
         15,
         {"AUTO/ENABLE: ルールは簡単\n・コントローラーボタン押すだけ\n・ポイントが多い方が優勝\n"
          "・早く答えた方が上位\n\nクイズ王目指して頑張りましょう",
          "INSTR/ENABLE: （自動音声が終了したら↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ"},
         ButtonInfo(SECOND, "罰ゲーム説明"),
         kOff,
         PenaltyOnly},
        {"RulesPlain",
         15,
         {"AUTO/ENABLE: ルールは簡単\n・コントローラーボタン押すだけ\n・ポイントが多い方が優勝\n"
          "・早く答えた方が上位\n\nクイズ王目指して頑張りましょう",
          "INSTR/ENABLE: （自動音声が終了したら↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ"},
         ButtonInfo(SECOND, "クイズ待機"),
         kOff,
         Plain},
        {"PrizeNotice",
         20,
         {"AUTO/FIRST: そしてなんと！\nランキング上位の方には、\n豪華賞品が贈られます！",
          "INSTR/SECOND: （賞品紹介を始める時は↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ"},
         ButtonInfo(SECOND, "各賞品紹介"),
         kOff},
        {"PrizeNoticeWithoutPictures",
         20,
         {"AUTO/FIRST: そしてなんと！\nランキング上位の方には、\n豪華賞品が贈られます！",
          "INSTR/SECOND: （賞品紹介を始める時は↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ"},
         ButtonInfo(SECOND, "罰ゲーム説明"),
         kOff,
         NoRewards},
        {"PrizeNoticeWithoutPicturesOrPenalty",
         20,
         {"AUTO/FIRST: そしてなんと！\nランキング上位の方には、\n豪華賞品が贈られます！",
          "INSTR/SECOND: （賞品紹介を始める時は↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ"},
         ButtonInfo(SECOND, "クイズ待機"),
         kOff,
         Plain},
        {"FirstOfTwoPrizes", 25, MorePrizesLayout(kPrizeHeading1),
         ButtonInfo(DISABLE, "各賞品紹介"), kOff},
        {"SecondOfTwoPrizesIsTheLast", 26, LastPrizeLayout("そして次の賞品がこちら！"),
         ButtonInfo(SECOND, "罰ゲーム説明"), kOff},
        {"OnlyPrize", 25, LastPrizeLayout(kPrizeHeading1), ButtonInfo(SECOND, "クイズ待機"), kOff,
         OneReward},
        {"ThirdPrizeIsAlwaysTheLast", 27, LastPrizeLayout("そして最後の賞品がこちら！"),
         ButtonInfo(SECOND, "罰ゲーム説明"), kOff},
        {"ThirdPrizePlain", 27, LastPrizeLayout("そして最後の賞品がこちら！"),
         ButtonInfo(SECOND, "クイズ待機"), kOff, Plain},
        // No prize list at a prize code: no further prize can follow, so the step closes.
        {"PrizeCodeWithoutPrizes", 25, LastPrizeLayout(kPrizeHeading1),
         ButtonInfo(SECOND, "罰ゲーム説明"), kOff, NoRewards},
        {"PenaltyNotice",
         30,
         {"AUTO/FIRST: 順位が低い方には、罰ゲームが待っています！\n\n"
          "最後まで気を抜かずに頑張ってください！",
          "INSTR/SECOND: （罰ゲームの内容を説明する場合は、この画面のまま、説明して下さい。）",
          "INSTR/SECOND: "
          "（罰ゲーム説明が終了したら↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ"},
         ButtonInfo(SECOND, "クイズ待機"),
         kOff},
        {"QuizStart",
         40,
         {"AUTO/FIRST: "
          "いよいよクイズスタートです！\n\nみなさまコントローラーアプリをご用意ください。"
          "\n準備はよろしいですか？",
          "INSTR/SECOND: （赤色フキダシ＝司会者セリフ例↓）",
          "MOD/SECOND: 皆さん！\nコントローラーは持ちましたか？\n始めますよ！", NEXT},
         ButtonInfo(SECOND, "クイズ開始"),
         kOff},

        // Question phases.
        {"FirstThemeNormal",
         100,
         {"AUTO/FIRST: 早速、最初の問題に参ります。\n最初の問題のテーマはこちら！", NEXT},
         ButtonInfo(SECOND, "次クイズ開始"),
         kFeatured},
        {"FirstThemeBonus",
         100,
         {"AUTO/ENABLE: 早速、最初の問題に参ります。\n最初の問題のテーマはこちら！", CONT},
         ButtonInfo(DISABLE, "次クイズ開始"),
         kShortOff,
         FirstIsBonus},
        {"LaterTheme",
         200,
         {"AUTO/FIRST: 次の問題のテーマはこちら！", NEXT},
         ButtonInfo(SECOND, "次クイズ開始"),
         kFeatured},
        {"LastThemeOfChanceQuestion",
         1000,
         {"AUTO/ENABLE: 次が最後の問題です！\n問題のテーマはこちら！", CONT},
         ButtonInfo(DISABLE, "次クイズ開始"),
         kShortOff},
        {"Multiplier",
         301,
         {"AUTO/FIRST: 正解するとポイント2倍です！",
          "MOD/SECOND: この問題は、ぜひみなさん気合をいれていってみましょう！", NEXT},
         ButtonInfo(SECOND, "出題"),
         kFeatured},
        {"MultiplierOfLastQuestion",
         1001,
         {"AUTO/FIRST: 正解するとポイント5倍です！",
          "MOD/SECOND: 皆様！いよいよ最後の問題です！\n大量ポイント獲得のチャンスです！", NEXT},
         ButtonInfo(SECOND, "出題"),
         kFeatured},
        {"FeaturedGuestAnnouncement",
         202,
         {"AUTO/ENABLE: 注目ゲストを紹介します！", CONT},
         ButtonInfo(DISABLE, "注目ゲスト紹介"),
         kShortOff},
        {"FeaturedGuestWithRelation",
         203,
         {"AUTO/FIRST: そのゲストは・・・この方です！",
          "MOD/SECOND: "
          "新郎友人、やまだたろうさんです！\nこの方なら答えを知っているかもしれません。\n"
          "やまだたろうさんの回答は画面に表示されます。\n皆様参考にしてみてください！",
          NEXT},
         ButtonInfo(SECOND, "出題"),
         kShortOff},
        {"FeaturedGuestWithoutRelation",
         303,
         {"AUTO/FIRST: そのゲストは・・・この方です！",
          "MOD/SECOND: すずきはなこさんです！\nこの方なら答えを知っているかもしれません。\n"
          "すずきはなこさんの回答は画面に表示されます。\n皆様参考にしてみてください！",
          NEXT},
         ButtonInfo(SECOND, "出題"),
         kShortOff},
        {"FeaturedGuestMissing",
         103,
         {"AUTO/FIRST: そのゲストは・・・この方です！", NEXT},
         ButtonInfo(SECOND, "出題"),
         kShortOff},
        {"QuestionRead",
         104,
         {"AUTO/FIRST: それでは問題です。", "MOD/SECOND: 第1問の前半、後半はどれ？",
          "INSTR/SECOND: （×２回読み上げます）",
          "MOD/SECOND: "
          "このあと、解答画面になります。\nみなさん、いいですかー？\nいきますよーー！？",
          NEXT},
         ButtonInfo(SECOND, "解答開始"),
         kShortOff},
        {"FirstAnswering",
         105,
         {"AUTO/ENABLE: レディーゴー！\n\nさぁ、正解だと思うボタンを押して下さい。\n"
          "ボタンは何度でも押し直せます。",
          "INSTR/ENABLE: （時間終了まで待ちます）", "AUTO/ENABLE: タイムアップ！", CONT},
         ButtonInfo(DISABLE, "解答開始"),
         kShortOff},
        {"LaterAnsweringWithFeaturedGuest",
         205,
         {"INSTR/ENABLE: （時間終了まで待ちます）", "INSTR/ENABLE: （セリフ例↓）",
          "MOD/ENABLE: さぁ、今のところ最も多い答えは、、、◆のようですね。\n　　　（または）\n"
          "さぁ、気になる注目ゲスト\n●●●さんの答えは、◆です！",
          CONT},
         ButtonInfo(DISABLE, "解答開始"),
         kShortOff},
        {"LaterAnsweringWithoutFeaturedGuest",
         405,
         {"INSTR/ENABLE: （時間終了まで待ちます）", "INSTR/ENABLE: （セリフ例↓）",
          "MOD/ENABLE: さぁ、今のところ最も多い答えは、、、◆のようですね。", CONT},
         ButtonInfo(DISABLE, "解答開始"),
         kShortOff},
        {"BeforeAnswer",
         106,
         {"AUTO/FIRST: さぁ、はたして正解は？？？", "MOD/SECOND: それでは、正解の発表です！", NEXT},
         ButtonInfo(SECOND, "正解発表"),
         kShortOff},
        {"FixedAnswer",
         150,
         {"AUTO/FIRST: 正解は、、、こちら！", "MOD/SECOND: 正解は A の「あ1」でした！！", NEXT},
         ButtonInfo(SECOND, "正解者発表"),
         kShortOff},
        {"AdLibAnswerFromContents",
         650,
         {"AUTO/FIRST: 正解は、、、こちら！", "MOD/SECOND: 正解は C の「う6」でした！！", NEXT},
         ButtonInfo(SECOND, "正解者発表"),
         kShortOff},
        {"AdLibAnswerNotChosen",
         650,
         {"AUTO/FIRST: 正解は、、、こちら！", NEXT},
         ButtonInfo(SECOND, "正解者発表"),
         kShortOff,
         NoAnswerChosen},
        {"CorrectAnswerers",
         151,
         {"AUTO/FIRST: 正解者の皆様、おめでとうございます！", NEXT},
         ButtonInfo(SECOND, "早押しNo.1ゲスト発表"),
         kShortOff},
        {"NobodyCorrect",
         152,
         {"AUTO/FIRST: 残念！全員不正解！", NEXT},
         ButtonInfo(SECOND, "次クイズ開始"),
         Menu(ShowOptionButtonType::FOUR, "・順位確認", "・問題設定")},
        {"FastestBeforeInterim",
         553,
         {"AUTO/FIRST: 早押しNo.1ゲストはこの方！",
          "MOD/SECOND: 最も早く正解したのは、\nいとうさんでした！", NEXT},
         ButtonInfo(SECOND, "中間発表"),
         Menu(ShowOptionButtonType::FOUR, "・順位確認", "・問題設定")},
        {"NobodyCorrectBeforeInterimWithoutRanking",
         552,
         {"AUTO/FIRST: 残念！全員不正解！", NEXT},
         ButtonInfo(SECOND, "次クイズ開始"),
         Menu(ShowOptionButtonType::FOUR, "・順位確認", "・問題設定"),
         NoRanking},
        {"AfterLastQuestion",
         1053,
         {"AUTO/FIRST: 早押しNo.1ゲストはこの方！",
          "MOD/SECOND: 最も早く正解したのは、\nいとうさんでした！", NEXT},
         ButtonInfo(SECOND, "結果発表"),
         kRankingList},
        {"ThreeQuestionsHaveNoInterim",
         252,
         {"AUTO/FIRST: 残念！全員不正解！", NEXT},
         ButtonInfo(SECOND, "次クイズ開始"),
         Menu(ShowOptionButtonType::FOUR, "・順位確認", "・問題設定"),
         ThreeQuestions},
        {"FastestMissing",
         153,
         {"AUTO/FIRST: 早押しNo.1ゲストはこの方！", NEXT},
         ButtonInfo(SECOND, "次クイズ開始"),
         Menu(ShowOptionButtonType::FOUR, "・順位確認", "・問題設定"),
         NoDetails},
        {"UnknownPhase", 4999, {}, ButtonInfo(ENABLE, ""), kShortOff},
        // Question 12 of 10: nothing of the question is shown.
        {"QuestionMissing", 1200, {}, ButtonInfo(SECOND, "次クイズ開始"), kShortOff},

        // Interim ranking and results.
        {"InterimRanking",
         5000,
         {"AUTO/ENABLE: 中間発表！\n\nそれでは、ここで現在の\nランキングを見てみましょう！", CONT},
         ButtonInfo(DISABLE, "中間発表"),
         kOff},
        {"AfterInterim",
         5010,
         {"AUTO/FIRST: 順位はまだまだ変わります！\n\n逆転のチャンスもありますので、\n"
          "最後まであきらめずに、がんばってください！",
          "MOD/SECOND: ランキング上位の方には豪華賞品が待ってますよ！", NEXT},
         ButtonInfo(SECOND, "次クイズ開始"),
         Menu(ShowOptionButtonType::THREE, "・順位確認", "・問題設定")},
        {"AfterInterimWithoutPrizes",
         5010,
         {"AUTO/FIRST: 順位はまだまだ変わります！\n\n逆転のチャンスもありますので、\n"
          "最後まであきらめずに、がんばってください！",
          NEXT},
         ButtonInfo(SECOND, "次クイズ開始"),
         Menu(ShowOptionButtonType::THREE, "・順位確認", "・問題設定"),
         NoRewards},
        {"ResultsOfMoreThanThree",
         10000,
         {"AUTO/ENABLE: " + kResults, CONT},
         ButtonInfo(DISABLE, "結果発表"),
         kOff},
        {"ResultsOfThree",
         10000,
         {"AUTO/FIRST: " + kResults, NEXT},
         ButtonInfo(SECOND, "結果発表"),
         kOff,
         ThreeDisplayed},
        {"ElevenAndBelow",
         10001,
         {"AUTO/FIRST: １１位までを見てみましょう！", "INSTR/SECOND: （セリフ例↓）",
          "MOD/SECOND: 例）あーっと、●●●さんが\n第▲▲位！\n途中までは良い結果でしたが残念です！",
          "INSTR/SECOND: （１１位まで表示されたら↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ"
          "\nーーーーーーーーーーーーーーーー\n１０位から１位までは、<color=#BE4B4B>【次へ】</"
          "color>"
          "ボタンをタッチする度に１ランクづつ表示されます。"},
         ButtonInfo(SECOND, "第１０位発表"),
         kRankingList},
        {"Tenth", 10010, PlaceLines("第１０位！", "第９位"), ButtonInfo(SECOND, "第９位発表"),
         kRankingList},
        {"Ninth", 10011, PlaceLines("第９位！", "第８位"), ButtonInfo(SECOND, "第８位発表"),
         kRankingList},
        {"Eighth", 10012, PlaceLines("第８位！", "第７位"), ButtonInfo(SECOND, "第７位発表"),
         kRankingList},
        {"Seventh", 10013, PlaceLines("第７位！", "第６位"), ButtonInfo(SECOND, "第６位発表"),
         kRankingList},
        {"Sixth", 10014, PlaceLines("第６位！", "第５位"), ButtonInfo(SECOND, "第５位発表"),
         kRankingList},
        {"Fifth", 10015, PlaceLines("第５位！", "第４位"), ButtonInfo(SECOND, "第４位発表"),
         kRankingList},
        {"Fourth",
         10016,
         {"AUTO/FIRST: さぁ、第４位は！", "INSTR/SECOND: （賞品がある場合↓）",
          "MOD/SECOND: ●●●さん前の方へお越しください！\n\n新郎新婦のお二人に一言お願いします。",
          "INSTR/SECOND: （ここから先はトップ３の発表です）",
          "INSTR/SECOND: <color=#0F8000>【オプション】</color>ボタンで、好きな順位を発表できます",
          "INSTR/SECOND: <color=#BE4B4B>【次へ】</color>ボタンをタッチすると第３位を発表します。"},
         ButtonInfo(SECOND, "第３位発表"),
         Menu(ShowOptionButtonType::TWO_REVERSE, "・発表順入替", "・個人発表")},
        {"FourthAtAnotherParty",
         10016,
         {"AUTO/FIRST: さぁ、第４位は！", "INSTR/SECOND: （賞品がある場合↓）",
          "MOD/SECOND: ●●●さん前の方へお越しください！\n\n今のお気持ちを一言お願いします。",
          "INSTR/SECOND: （ここから先はトップ３の発表です）",
          "INSTR/SECOND: <color=#0F8000>【オプション】</color>ボタンで、好きな順位を発表できます",
          "INSTR/SECOND: <color=#BE4B4B>【次へ】</color>ボタンをタッチすると第３位を発表します。"},
         ButtonInfo(SECOND, "第３位発表"),
         Menu(ShowOptionButtonType::TWO_REVERSE, "・発表順入替", "・個人発表"),
         OtherParty},
        {"Third", 10017, TopThree("ここからはトップ３の発表です！\n第３位は！", "さとう"),
         ButtonInfo(SECOND, "第２位発表"), kRankingList},
        {"ThirdReversed", 10017, TopThree("ここからはトップ３の発表です！\n第３位は！", "さとう"),
         ButtonInfo(SECOND, "第1位発表"), kRankingList, Reverse},
        {"ThirdWithoutRanking",
         10017,
         {"AUTO/FIRST: ここからはトップ３の発表です！\n第３位は！",
          "INSTR/SECOND: （↓賞品がある場合、贈呈します↓）", NEXT},
         ButtonInfo(SECOND, "第２位発表"),
         kRankingList,
         NoRanking},
        {"Second", 10018, TopThree("第２位は！", "すずきはなこ"), ButtonInfo(SECOND, "第1位発表"),
         kRankingList},
        {"WinnerFirstWhenReversed", 10018, Winner("やまだたろう"), ButtonInfo(SECOND, "第２位発表"),
         kRankingList, Reverse},
        {"Winner", 10019, Winner("やまだたろう"), ButtonInfo(SECOND, "罰ゲーム告知"),
         Menu(ShowOptionButtonType::TWO, "・順位確認", "・賞品紹介")},
        {"SecondLastWhenReversed", 10019, TopThree("第２位は！", "すずきはなこ"),
         ButtonInfo(SECOND, "エンディング"), kRankingList, ReversePlain},
        {"PenaltyAnnouncement",
         10100,
         {"AUTO/FIRST: ところで皆様、\n何か忘れてはいませんか・・・？\nお約束のアレです。\n\n"
          "そう罰ゲームです！",
          "INSTR/SECOND: （罰ゲームの内容をゲストの皆様にお知らせしてください。）", NEXT},
         ButtonInfo(SECOND, "下位ランキング発表"),
         kRankingList},
        {"Worst",
         10110,
         {"AUTO/FIRST: 早速ワーストランキングを見てみましょう！\n\n最下位は！",
          "MOD/SECOND: いとうさんです！\n\n▲▲位以下の方が罰ゲームの対象です！\n"
          "呼ばれた方は前の方にお越しください！\n●●●さん！●●●さん！～～～",
          "INSTR/SECOND: （罰ゲームを行います）", "INSTR/SECOND: （罰ゲームが終わったら↓）",
          "MOD/SECOND: 罰ゲームを受けてくださった皆様に、盛大な拍手をお願いします！", NEXT},
         ButtonInfo(SECOND, "エンディング"),
         kRankingList},
        {"PenaltyGame",
         10115,
         {"AUTO/FIRST: 早速ワーストランキングを見てみましょう！\n\n最下位は！",
          "MOD/SECOND: いとうさんです！\n\n▲▲位以下の方が罰ゲームの対象です！\n"
          "呼ばれた方は前の方にお越しください！\n●●●さん！●●●さん！～～～",
          "INSTR/SECOND: （罰ゲームを行います）", "INSTR/SECOND: （罰ゲームが終わったら↓）",
          "MOD/SECOND: 罰ゲームを受けてくださった皆様に、盛大な拍手をお願いします！", NEXT},
         ButtonInfo(SECOND, "エンディング"),
         kRankingList},
        {"Ending",
         10120,
         {"AUTO/FIRST: さぁ皆様、クイズはお楽しみいただけましたでしょうか？\n\n"
          "以上で全員参加クイズ王決定戦！を終了しま～す！",
          "MOD/SECOND: 皆様、お疲れ様でした！\nご参加ありがとうございました！", NEXT},
         ButtonInfo(SECOND, "クイズ終了"),
         kOff},
        // The group-forming step belongs to the group quiz only.
        {"GroupFormingIsUnknown", 5, {}, ButtonInfo(ENABLE, ""), kOff},
        {"UnknownCode", 10200, {}, ButtonInfo(ENABLE, ""), kOff},
    };
}

TEST(QuizController, EveryCode_GivesTheLinesAndButtonsOfItsStep) {
    for (const auto& c : Cases()) {
        // EXPECT_EQ doesn't end the test, so the remaining rows still run after a failure; the
        // trace tells which row it came from.
        SCOPED_TRACE(c.name + " at " + std::to_string(c.code));
        // A new world for each row keeps one row's edit from reaching the next.
        auto world = ScriptWorld::Full();
        // Rows without an edit hold an empty one, which must not be called.
        if (c.edit) {
            c.edit(world);
        }
        const auto facts = Model::ModelFacts::FromRecords(world.Records());
        const auto lines = Render(QuizController::GetQuizMessages(facts, c.code));
        // Listing adds the rendered lines to the failure message, so the actual script can be read
        // next to the expected one.
        EXPECT_EQ(lines, c.lines) << Listing(lines);
        EXPECT_EQ(QuizController::GetNextButtonInfo(facts, c.code), c.next);
        EXPECT_EQ(QuizController::GetOptionButtonInfo(facts, c.code), c.option);
        // The flag has no column in QuizCase because it has to agree with the option button: kOff
        // and kShortOff give false, kFeatured with its SECOND timing gives true.
        EXPECT_EQ(QuizController::GetActivateOption(facts, c.code),
                  c.option.activateTiming() != DISABLE);
    }
}

// Starting needs a party, a configuration and questions. Each failing row takes one of them out of
// the full world, which is enough to refuse the start.
TEST(QuizController, CanStartContents_NeedsQuestions) {
    struct Case {
        std::string name;
        WorldEdit edit;
        bool mayStart;
    };
    const std::vector<Case> cases = {
        {"Configured", {}, true},
        {"NoQuestions", [](ScriptWorld& w) { w.quiz().questions.clear(); }, false},
        {"NoConfiguration", [](ScriptWorld& w) { w.config.reset(); }, false},
        {"NoParty", [](ScriptWorld& w) { w.party.reset(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = ScriptWorld::Full();
        if (c.edit) {
            c.edit(world);
        }
        const auto facts = Model::ModelFacts::FromRecords(world.Records());
        const auto [mayStart, code] = QuizController::CanStartContents(facts);
        EXPECT_EQ(mayStart, c.mayStart);
        // The same code comes back whether or not the start is allowed, so a caller has to decide
        // by the first value and not by the presence of a code.
        EXPECT_EQ(code, Utility::ScriptErrorCodes::MO_10012);
    }
}

// IsAdlibQuiz needs the facts because it depends on the question: 606 is true, while 106, the same
// phase of a question with a fixed answer, is false. DoAdlibSelectInit takes the code alone, so it
// is false at phase 6 of both questions.
TEST(QuizController, Predicates_FollowTheCodeAndTheQuestion) {
    // The facts are const and no row edits the world, so one set serves the whole table.
    const auto facts = Model::ModelFacts::FromRecords((ScriptWorld::Full()).Records());
    struct Case {
        int code;
        // 10110 and 10115 show the same lines and buttons in the step table; this flag is what
        // tells them apart.
        bool stopUpdate;
        bool adlib;
        bool adlibSelectInit;
    };
    // 650 and 600 belong to question 6 as well, yet are not ad-lib at those phases. 6 and 5006 end
    // in the same digits as 606 but lie outside 100 to 4999, so testing the last two digits would
    // not be enough.
    const std::vector<Case> cases = {
        {10110, false, false, true},
        {10115, true, false, true},
        // Question 6 has no fixed answer; question 1 has one.
        {606, false, true, false},
        {106, false, false, false},
        {650, false, false, true},
        {600, false, false, true},
        // Not question codes.
        {6, false, false, true},
        {5006, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(QuizController::StopUpdateContents(c.code), c.stopUpdate);
        EXPECT_EQ(QuizController::IsAdlibQuiz(facts, c.code), c.adlib);
        EXPECT_EQ(QuizController::DoAdlibSelectInit(c.code), c.adlibSelectInit);
    }
}

// The two results rest on different records. Without a party the phrase falls back to the general
// one and there are no pictures; without a configuration only the pictures go, and the wedding
// phrase stays.
TEST(QuizController, PartyPhraseAndPrizePictures_FollowThePartyAndTheQuiz) {
    struct Case {
        std::string name;
        WorldEdit edit;
        // First half of a sentence: the lines for a called guest continue it with 一言お願いします。, so it
        // has to end where that text can follow.
        std::string phrase;
        bool rewardsImage;
    };
    const std::vector<Case> cases = {
        {"Wedding", {}, "新郎新婦のお二人に", true},
        {"OtherParty", OtherParty, "今のお気持ちを", true},
        {"NoParty", [](ScriptWorld& w) { w.party.reset(); }, "今のお気持ちを", false},
        {"NoPictures", NoRewards, "新郎新婦のお二人に", false},
        {"NoConfiguration", [](ScriptWorld& w) { w.config.reset(); }, "新郎新婦のお二人に", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = ScriptWorld::Full();
        if (c.edit) {
            c.edit(world);
        }
        const auto facts = Model::ModelFacts::FromRecords(world.Records());
        EXPECT_EQ(QuizController::GetPartyTypeMessage(facts), c.phrase);
        EXPECT_EQ(QuizController::existsRewardsImage(facts), c.rewardsImage);
    }
}

} // namespace
} // namespace Jovanta::Testing
