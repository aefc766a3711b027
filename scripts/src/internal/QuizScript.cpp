/*
 * Keeps the spoken lines and the button states of the quiz as tables and looks one step up in
 * them. Condition functions on QuizFacts guard the rows, and the Build functions assemble rows
 * into tables keyed by progress code or by question phase. When the facts hold a decoded question
 * code, the phase tables are used, otherwise the step tables. Walk returns each line that applies,
 * while Pick returns the first button that applies, so row order is priority in the button tables.
 * Lines, next button and option button of one code sit in separate tables and have to be changed
 * together.
 */
#include "internal/QuizScript.h"

#include "internal/ScriptRows.h"
#include "jovanta/scripts/ScriptViewTitles.h"

#include <array>
#include <string>
#include <string_view>

namespace Jovanta::Utility::internal {
namespace {

using enum Enum::ActivateTiming;
using Enum::OptionMenuType;
using Enum::ShowOptionButtonType;
using Lines = Rows<ContentsMessage, QuizFacts>;
using Buttons = Rows<ButtonInfo, QuizFacts>;
using LineTable = Table<ContentsMessage, QuizFacts>;
using ButtonTable = Table<ButtonInfo, QuizFacts>;
using Jovanta::Server::Enum::QuestionType;

// Conditions of the tables. Those about the question are false when the facts do not hold it.
bool Group(const QuizFacts& f) {
    return f.flavour == QuizFlavour::Group;
}
bool ShowRewards(const QuizFacts& f) {
    return f.showRewards;
}
bool BatsuGame(const QuizFacts& f) {
    return f.batsuGame;
}
bool HasRewards(const QuizFacts& f) {
    return f.rewardCount > 0;
}
bool RewardsShown(const QuizFacts& f) {
    return f.showRewards && f.rewardCount > 0;
}
/// At prize code 24 + k: further prizes follow prize k.
bool MorePrizesFollow(const QuizFacts& f) {
    // With three prizes, code 25 gives 3 > 1 and code 26 gives 3 > 2, so more follow; code 27
    // gives 3 > 3, which is false.
    return f.rewardCount > f.progress - 24;
}
// The plain opposite, so it also holds without prizes: at code 25, 0 > 1 is false and the closing
// rows are shown.
bool LastPrize(const QuizFacts& f) {
    return !MorePrizesFollow(f);
}
bool MoreThanThreeDisplayed(const QuizFacts& f) {
    return f.displayCount > 3;
}
// The exact opposite of MoreThanThreeDisplayed; the two pairs of rows at code 10000 rely on one
// and only one of them holding.
bool AtMostThreeDisplayed(const QuizFacts& f) {
    return f.displayCount <= 3;
}
bool Reversed(const QuizFacts& f) {
    return f.rankingReverse;
}
bool InOrder(const QuizFacts& f) {
    return !f.rankingReverse;
}
bool NormalQuestion(const QuizFacts& f) {
    return f.question && f.question->kind == QuestionType::NORMAL;
}
// Covers each kind other than NORMAL. It is not the opposite of NormalQuestion: without a question
// both are false, and rows guarded by either one disappear.
bool SpecialQuestion(const QuizFacts& f) {
    return f.question && f.question->kind != QuestionType::NORMAL;
}
bool LastQuestion(const QuizFacts& f) {
    return f.question && f.question->lastQuestion;
}
// Checks for the question again instead of negating LastQuestion, which would take a missing
// question for one with more to come.
bool NotLastQuestion(const QuizFacts& f) {
    return f.question && !f.question->lastQuestion;
}
// Reads the decoded number, not the question's data, so it works even when the facts do not hold
// the question.
bool FirstQuestion(const QuizFacts& f) {
    return f.code && f.code->number == 1;
}
bool LaterQuestion(const QuizFacts& f) {
    return f.code && f.code->number > 1;
}
/// The interim ranking comes after question ⌈n/2⌉ when n > 3 and a ranking exists.
bool InterimFollows(const QuizFacts& f) {
    // Adding n % 2 makes the integer division round up: n = 7 gives (7 + 1) / 2 = 4, n = 6 gives 6
    // / 2 = 3. The result is below n for each n > 3, so the interim ranking never falls on
    // question n.
    const int n = f.questionCount;
    return n > 3 && f.code && f.code->number == (n + n % 2) / 2 && f.displayCount > 0;
}
// The same test as HasRewards: it counts prizes and does not look for an image.
bool ExistsRewardsImage(const QuizFacts& f) {
    return f.rewardCount > 0;
}
bool NoRewardsImage(const QuizFacts& f) {
    return f.rewardCount == 0;
}
// Unlike InterimFollows it does not depend on the question number, and it counts the groups to
// display, not the single players' displayCount.
bool GroupInterimOffered(const QuizFacts& f) {
    return f.hasQuiz && f.questionCount > 3 && f.groupDisplayCount > 0;
}
// A true negation, so it also holds without a quiz. With it, exactly one of the two group menus
// after a question that is not the last can apply.
bool GroupInterimNotOffered(const QuizFacts& f) {
    return !GroupInterimOffered(f);
}

const std::string kRankingHeading = "さぁ、第４位は！";
const std::string kPrizeIfAny = "（賞品がある場合↓）";
// Only {partyPhrase} is a field; the circles are plain text that nothing fills in. When the phrase
// has no value, the whole line is left out.
const std::string kComeForward =
    "●●●さん前の方へお越しください！\n\n{partyPhrase}一言お願いします。";
// Shared by both forms of code 10000, which differ in timing and in whether the step goes on by
// itself.
const std::string kResults =
    "結果発表～！\n\nさぁついにすべての問題が終了しました。\n順位はどうなっているのでしょうか！？";

// Rows of one prize code. With `alwaysLast` false both forms are returned under opposite
// conditions, and the facts choose between them at lookup: a single prize at code 25 already gets
// the closing form. With `alwaysLast` true the closing rows come unguarded, since no further prize
// code follows 27; with five prizes the script still closes there.
Lines PrizeStep(std::string heading, bool alwaysLast) {
    // `heading` is copied here, not moved, because the block for further prizes reads it again
    // below.
    const Lines last = {
        Auto(FIRST, heading),
        Instr(SECOND, "賞品を紹介して下さい。\n（赤色フキダシ＝司会者セリフ例↓）"),
        Mod(SECOND, "皆様、賞品目指して頑張ってください！"),
        NextLine(),
    };
    if (alwaysLast) {
        return last;
    }
    // Guarded needs its types spelled out for a braced list, from which the row type cannot be
    // deduced; `last` already has its type.
    return Joined<ContentsMessage, QuizFacts>({
        Guarded<ContentsMessage, QuizFacts>(
            {
                Auto(ENABLE, heading),
                Instr(ENABLE, "賞品を紹介して下さい。"),
                AsksForNext(Instr(ENABLE, "<color=#BE4B4B>【次へ】</color>ボタンをタッチ")),
            },
            MorePrizesFollow),
        Guarded(last, LastPrize),
    });
}

/// Place `place` of the top three, announced with `heading`.
Lines TopThreeBlock(int place, std::string heading) {
    // Both name rows read {rankName} with `place`. If the field has no value for that place, they
    // are left out, while the heading and the request to press next remain.
    return {
        Auto(FIRST, std::move(heading)),
        Mod(SECOND, "{rankName}さんです！").At(place),
        Instr(SECOND, "（↓賞品がある場合、贈呈します↓）"),
        Mod(SECOND,
            "どうぞ、{rankName}さん、前の方にお越しください。\n\n{partyPhrase}一言お願いします。")
            .At(place),
        NextLine(),
    };
}

// The block for place 1. It is kept apart from TopThreeBlock because it adds a line of thanks and
// applause for all the top places.
Lines WinnerBlock() {
    return {
        Auto(FIRST, "ではいよいよ、本日の優勝者の発表です！\n\n第１位は！"),
        Mod(SECOND, "{rankName}さんです！").At(1),
        Instr(SECOND, "（↓賞品がある場合、贈呈します↓）"),
        Mod(SECOND,
            "どうぞ、{rankName}さん、前の方にお越しください。\n\n{partyPhrase}一言お願いします。")
            .At(1),
        Mod(SECOND,
            "ありがとうございました。\nそれでは、上位入賞の皆様に\n改めて大きな拍手をお願いします"),
        NextLine(),
    };
}

// The parts in which the steps for tenth to fifth place differ. The views point at string
// literals, which live as long as the program; a view of a temporary string would dangle.
struct PlaceAnnouncement {
    int code;
    std::string_view heading;
    std::string_view closing;
};

// The announced place is 10020 - code: 10010 gives tenth and 10015 gives fifth. `closing` names
// the place one better, which has to match the label that BuildStepNext gives the same code.
// Fourth place, 10016, has its own step because its text also leads over to the top three.
constexpr std::array kPlaceAnnouncements = {
    PlaceAnnouncement{10010, "第１０位！",
                      "<color=#BE4B4B>【次へ】</color>ボタンをタッチすると第９位を発表します。"},
    PlaceAnnouncement{10011, "第９位！",
                      "<color=#BE4B4B>【次へ】</color>ボタンをタッチすると第８位を発表します。"},
    PlaceAnnouncement{10012, "第８位！",
                      "<color=#BE4B4B>【次へ】</color>ボタンをタッチすると第７位を発表します。"},
    PlaceAnnouncement{10013, "第７位！",
                      "<color=#BE4B4B>【次へ】</color>ボタンをタッチすると第６位を発表します。"},
    PlaceAnnouncement{10014, "第６位！",
                      "<color=#BE4B4B>【次へ】</color>ボタンをタッチすると第５位を発表します。"},
    PlaceAnnouncement{10015, "第５位！",
                      "<color=#BE4B4B>【次へ】</color>ボタンをタッチすると第４位を発表します。"},
};

// Lines keyed by the whole progress code. There is no kAnyOther step, so an unlisted code yields
// an empty list, as does code 5 in the single quiz, where each row is guarded by Group. Code 10017
// announces third place; then 10018 and 10019 announce second and first, or first and second when
// the ranking is reversed. Codes 10110 and 10115 read {rankName} with argument 0 for the lowest
// place, where the top three pass 1 to 3.
LineTable BuildStepLines() {
    LineTable table = {
        {{5},
         Guarded<ContentsMessage, QuizFacts>(
             {
                 Instr(ENABLE, "（赤色フキダシ＝司会者セリフ例↓）"),
                 Mod(ENABLE,
                     "グループごとで順位を競う、クイズ大会を始めます！近くの人と４人までのグループ"
                     "を"
                     "つくりましょう。\nグループの代表者は、スマホアプリの「グループをつくる」を押"
                     "して"
                     "グループ名を決めてください！\n他のメンバーは、スマホアプリで「メンバーになる"
                     "」を"
                     "押してグループ名を選びましょう。\n４人以内であれば、グループは２人でも３人で"
                     "も"
                     "ＯＫです。グループを作らなければ、お一人で参加ができます。\n最終ランキングは "
                     "グループの平均点で決まりますので、協力してがんばりましょう！"),
             },
             Group)},
        {{10},
         {
             Instr(ENABLE, "（青色フキダシ=自動音声）"),
             Auto(ENABLE,
                  "全員参加 クイズ王決定戦\nさぁお待たせいたしました\nクイズ大会の開催です！"),
             ContinuesLine(),
         }},
        {{15},
         {
             Auto(ENABLE, "ルールは簡単\n・コントローラーボタン押すだけ\n・ポイントが多い方が優勝\n"
                          "・早く答えた方が上位\n\nクイズ王目指して頑張りましょう"),
             AsksForNext(
                 Instr(ENABLE,
                       "（自動音声が終了したら↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ")),
         }},
        {{20},
         {
             Auto(FIRST, "そしてなんと！\nランキング上位の方には、\n豪華賞品が贈られます！"),
             AsksForNext(
                 Instr(SECOND,
                       "（賞品紹介を始める時は↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ")),
         }},
        {{25}, PrizeStep("気になる賞品の中身ですが\n最初の賞品はこちら！", false)},
        {{26}, PrizeStep("そして次の賞品がこちら！", false)},
        {{27}, PrizeStep("そして最後の賞品がこちら！", true)},
        {{30},
         {
             Auto(FIRST, "順位が低い方には、罰ゲームが待っています！\n\n"
                         "最後まで気を抜かずに頑張ってください！"),
             Instr(SECOND, "（罰ゲームの内容を説明する場合は、この画面のまま、説明して下さい。）"),
             AsksForNext(Instr(
                 SECOND,
                 "（罰ゲーム説明が終了したら↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ")),
         }},
        {{40},
         {
             Auto(FIRST, "いよいよクイズスタートです！\n\nみなさまコントローラーアプリを"
                         "ご用意ください。\n準備はよろしいですか？"),
             Instr(SECOND, "（赤色フキダシ＝司会者セリフ例↓）"),
             Mod(SECOND, "皆さん！\nコントローラーは持ちましたか？\n始めますよ！"),
             NextLine(),
         }},
        {{5000},
         {
             Auto(ENABLE, "中間発表！\n\nそれでは、ここで現在の\nランキングを見てみましょう！"),
             ContinuesLine(),
         }},
        {{5010},
         {
             Auto(FIRST, "順位はまだまだ変わります！\n\n逆転のチャンスもありますので、\n"
                         "最後まであきらめずに、がんばってください！"),
             Mod(SECOND, "ランキング上位の方には豪華賞品が待ってますよ！").When(RewardsShown),
             NextLine(),
         }},
        {{10000},
         {
             Auto(ENABLE, kResults).When(MoreThanThreeDisplayed),
             ContinuesLine().When(MoreThanThreeDisplayed),
             Auto(FIRST, kResults).When(AtMostThreeDisplayed),
             NextLine().When(AtMostThreeDisplayed),
         }},
        {{10001},
         {
             Auto(FIRST, "１１位までを見てみましょう！"),
             Instr(SECOND, "（セリフ例↓）"),
             Mod(SECOND, "例）あーっと、●●●さんが\n第▲▲位！\n途中までは良い結果でしたが残念です！"),
             AsksForNext(Instr(
                 SECOND, "（１１位まで表示されたら↓）\n<color=#BE4B4B>【次へ】</color>ボタンを"
                         "タッチ\nーーーーーーーーーーーーーーーー\n１０位から１位までは、"
                         "<color=#BE4B4B>【次へ】</color>ボタンをタッチする度に１ランクづつ"
                         "表示されます。")),
         }},
        {{10016},
         {
             Auto(FIRST, kRankingHeading),
             Instr(SECOND, kPrizeIfAny),
             Mod(SECOND, kComeForward),
             Instr(SECOND, "（ここから先はトップ３の発表です）"),
             Instr(SECOND,
                   "<color=#0F8000>【オプション】</color>ボタンで、好きな順位を発表できます"),
             AsksForNext(
                 Instr(SECOND,
                       "<color=#BE4B4B>【次へ】</color>ボタンをタッチすると第３位を発表します。")),
         }},
        {{10017}, TopThreeBlock(3, "ここからはトップ３の発表です！\n第３位は！")},
        {{10018},
         Joined<ContentsMessage, QuizFacts>({
             Guarded(TopThreeBlock(2, "第２位は！"), InOrder),
             Guarded(WinnerBlock(), Reversed),
         })},
        {{10019},
         Joined<ContentsMessage, QuizFacts>({
             Guarded(WinnerBlock(), InOrder),
             Guarded(TopThreeBlock(2, "第２位は！"), Reversed),
         })},
        {{10100},
         {
             Auto(FIRST, "ところで皆様、\n何か忘れてはいませんか・・・？\nお約束のアレです。\n\n"
                         "そう罰ゲームです！"),
             Instr(SECOND, "（罰ゲームの内容をゲストの皆様にお知らせしてください。）"),
             NextLine(),
         }},
        {{10110, 10115},
         {
             Auto(FIRST, "早速ワーストランキングを見てみましょう！\n\n最下位は！"),
             Mod(SECOND, "{rankName}さんです！\n\n▲▲位以下の方が罰ゲームの対象です！\n"
                         "呼ばれた方は前の方にお越しください！\n●●●さん！●●●さん！～～～")
                 .At(0),
             Instr(SECOND, "（罰ゲームを行います）"),
             Instr(SECOND, "（罰ゲームが終わったら↓）"),
             Mod(SECOND, "罰ゲームを受けてくださった皆様に、盛大な拍手をお願いします！"),
             NextLine(),
         }},
        {{10120},
         {
             Auto(FIRST, "さぁ皆様、クイズはお楽しみいただけましたでしょうか？\n\n"
                         "以上で全員参加クイズ王決定戦！を終了しま～す！"),
             Mod(SECOND, "皆様、お疲れ様でした！\nご参加ありがとうございました！"),
             NextLine(),
         }},
    };
    // Appending at the end is fine because steps are found by key, not by position. None of these
    // codes may also be listed above: the search stops at the first step that holds the key, so
    // the generated one would never be reached.
    for (const auto& place : kPlaceAnnouncements) {
        table.push_back(
            {{place.code},
             {
                 Auto(FIRST, std::string(place.heading)),
                 Instr(SECOND, kPrizeIfAny),
                 Mod(SECOND, kComeForward),
                 AsksForNext(Instr(SECOND, "（次の順位を発表する時↓）\n<color=#BE4B4B>【次へ】"
                                           "</color>ボタンをタッチ\n<color=#0F8000>【オプション】"
                                           "</color>ボタンで賞品も紹介できます")),
                 AsksForNext(Instr(SECOND, std::string(place.closing))),
             }});
    }
    return table;
}

// Lines keyed by question phase, not by progress: 5 is the answering phase here but the group
// introduction in the step table. In phase 0 a NORMAL question waits for a press, another kind
// goes on by itself, and without a question there are no lines. Phase 5 explains the buttons for
// question 1 and shortens this from question 2 on. A field without a value removes just its own
// row: in phase 50 the moderator's line can drop out while the heading stays.
LineTable BuildPhaseLines() {
    return {
        {{0},
         {
             Auto(FIRST, "{themeHeading}").When(NormalQuestion),
             Auto(ENABLE, "{themeHeading}").When(SpecialQuestion),
             ContinuesLine().When(SpecialQuestion),
             NextLine().When(NormalQuestion),
         }},
        {{1},
         {
             Auto(FIRST, "正解するとポイント{point}倍です！"),
             Mod(SECOND, "皆様！いよいよ最後の問題です！\n大量ポイント獲得のチャンスです！")
                 .When(LastQuestion),
             Mod(SECOND, "この問題は、ぜひみなさん気合をいれていってみましょう！")
                 .When(NotLastQuestion),
             NextLine(),
         }},
        {{2},
         {
             Auto(ENABLE, "注目ゲストを紹介します！"),
             ContinuesLine(),
         }},
        {{3},
         {
             Auto(FIRST, "そのゲストは・・・この方です！"),
             Mod(SECOND, "{featuredPrefix}{featuredKana}さんです！\nこの方なら答えを知っているかも"
                         "しれません。\n{featuredKana}さんの回答は画面に表示されます。\n"
                         "皆様参考にしてみてください！"),
             NextLine(),
         }},
        {{4},
         {
             Auto(FIRST, "それでは問題です。"),
             Mod(SECOND, "{questionText}"),
             Instr(SECOND, "（×２回読み上げます）"),
             Mod(SECOND,
                 "このあと、解答画面になります。\nみなさん、いいですかー？\nいきますよーー！？"),
             NextLine(),
         }},
        {{5},
         Joined<ContentsMessage, QuizFacts>({
             Guarded<ContentsMessage, QuizFacts>(
                 {
                     Auto(ENABLE, "レディーゴー！\n\nさぁ、正解だと思うボタンを押して下さい。\n"
                                  "ボタンは何度でも押し直せます。"),
                     Instr(ENABLE, "（時間終了まで待ちます）"),
                     Auto(ENABLE, "タイムアップ！"),
                     ContinuesLine(),
                 },
                 FirstQuestion),
             Guarded<ContentsMessage, QuizFacts>(
                 {
                     Instr(ENABLE, "（時間終了まで待ちます）"),
                     Instr(ENABLE, "（セリフ例↓）"),
                     Mod(ENABLE, "さぁ、今のところ最も多い答えは、、、◆のようですね。"
                                 "{featuredAlternative}"),
                     ContinuesLine(),
                 },
                 LaterQuestion),
         })},
        {{6},
         {
             Auto(FIRST, "さぁ、はたして正解は？？？"),
             Mod(SECOND, "それでは、正解の発表です！"),
             NextLine(),
         }},
        {{50},
         {
             Auto(FIRST, "正解は、、、こちら！"),
             Mod(SECOND, "正解は {answerLetter} の「{answerText}」でした！！"),
             NextLine(),
         }},
        {{51},
         {
             Auto(FIRST, "正解者の皆様、おめでとうございます！"),
             NextLine(),
         }},
        {{52},
         {
             Auto(FIRST, "残念！全員不正解！"),
             NextLine(),
         }},
        {{53},
         {
             Auto(FIRST, "早押しNo.1ゲストはこの方！"),
             Mod(SECOND, "最も早く正解したのは、\n{fastestName}さんでした！"),
             NextLine(),
         }},
    };
}

// Next-button labels for the step codes. A label names what the following step shows, so a changed
// announcement order in BuildStepLines has to be repeated here. Guarded rows come before the
// unguarded one of the same step, since an unguarded row in front would hide them.
ButtonTable BuildStepNext() {
    // What can come after the prizes, shared by codes 20 and 25 to 27. The last row is unguarded,
    // so these steps find a button even without a penalty game.
    const Buttons afterPrizes = {
        Labelled(SECOND, "罰ゲーム説明").When(BatsuGame),
        Labelled(SECOND, "クイズ待機"),
    };
    // Steps whose lines end with ContinuesLine have a DISABLE button, such as 10, 5000, and 10000
    // with more than three displayed. Code 20 shows the priority: with prizes it announces them,
    // without prizes the penalty game, and with neither the waiting screen. In the single quiz no
    // row of code 5 applies, so Pick falls back to the ENABLE button of kAnyOther. With a reversed
    // ranking, 10017 names first place and 10018 second, matching the blocks that 10018 and 10019
    // then show.
    return {
        {{5}, {Labelled(DISABLE, "グループ対抗開始").When(Group)}},
        {{10},
         {
             Labelled(DISABLE, "賞品紹介タイトル").When(ShowRewards),
             Labelled(DISABLE, "罰ゲーム説明").When(BatsuGame),
             Labelled(DISABLE, "クイズ待機"),
         }},
        {{15},
         {
             Labelled(SECOND, "賞品紹介タイトル").When(ShowRewards),
             Labelled(SECOND, "罰ゲーム説明").When(BatsuGame),
             Labelled(SECOND, "クイズ待機"),
         }},
        {{20},
         Joined<ButtonInfo, QuizFacts>(
             {{Labelled(SECOND, "各賞品紹介").When(HasRewards)}, afterPrizes})},
        {{25, 26},
         Joined<ButtonInfo, QuizFacts>(
             {{Labelled(DISABLE, "各賞品紹介").When(MorePrizesFollow)}, afterPrizes})},
        {{27}, afterPrizes},
        {{30}, {Labelled(SECOND, "クイズ待機")}},
        {{40}, {Labelled(SECOND, "クイズ開始")}},
        {{5000}, {Labelled(DISABLE, "中間発表")}},
        {{5010}, {Labelled(SECOND, "次クイズ開始")}},
        {{10000},
         {
             Labelled(DISABLE, "結果発表").When(MoreThanThreeDisplayed),
             Labelled(SECOND, "結果発表"),
         }},
        {{10001}, {Labelled(SECOND, "第１０位発表")}},
        {{10010}, {Labelled(SECOND, "第９位発表")}},
        {{10011}, {Labelled(SECOND, "第８位発表")}},
        {{10012}, {Labelled(SECOND, "第７位発表")}},
        {{10013}, {Labelled(SECOND, "第６位発表")}},
        {{10014}, {Labelled(SECOND, "第５位発表")}},
        {{10015}, {Labelled(SECOND, "第４位発表")}},
        {{10016}, {Labelled(SECOND, "第３位発表")}},
        // The first-place labels carry an ASCII digit, as the screen's own titles do.
        {{10017},
         {
             Labelled(SECOND, "第1位発表").When(Reversed),
             Labelled(SECOND, "第２位発表"),
         }},
        {{10018},
         {
             Labelled(SECOND, "第２位発表").When(Reversed),
             Labelled(SECOND, "第1位発表"),
         }},
        {{10019},
         {
             Labelled(SECOND, "罰ゲーム告知").When(BatsuGame),
             Labelled(SECOND, "エンディング"),
         }},
        {{10100}, {Labelled(SECOND, "下位ランキング発表")}},
        {{10110, 10115}, {Labelled(SECOND, "エンディング")}},
        {{10120}, {Labelled(SECOND, "クイズ終了")}},
        {{kAnyOther}, {Labelled(ENABLE, "")}},
    };
}

// Next-button labels for the question phases. After the answer, in phases 52 and 53, the interim
// ranking is tried first, then the final result, then the next question. With five questions and a
// ranking to display, question 3 leads to the interim ranking, question 5 to the result, and 1, 2
// and 4 to the next question. In phase 0 a missing question gets the SECOND button, because only
// the DISABLE row asks for a special one.
ButtonTable BuildPhaseNext() {
    return {
        {{0},
         {
             Labelled(DISABLE, "次クイズ開始").When(SpecialQuestion),
             Labelled(SECOND, "次クイズ開始"),
         }},
        {{1, 3}, {Labelled(SECOND, "出題")}},
        {{2}, {Labelled(DISABLE, "注目ゲスト紹介")}},
        {{4}, {Labelled(SECOND, "解答開始")}},
        {{5}, {Labelled(DISABLE, "解答開始")}},
        {{6}, {Labelled(SECOND, "正解発表")}},
        {{50}, {Labelled(SECOND, "正解者発表")}},
        {{51}, {Labelled(SECOND, "早押しNo.1ゲスト発表")}},
        {{52, 53},
         {
             Labelled(SECOND, "中間発表").When(InterimFollows),
             Labelled(SECOND, "結果発表").When(LastQuestion),
             Labelled(SECOND, "次クイズ開始"),
         }},
        {{kAnyOther}, {Labelled(ENABLE, "")}},
    };
}

// Used in phases 0 and 1 alone, before phase 3 introduces the guest by name.
ButtonProto FeaturedGuestChange() {
    return Target(ScriptViewTitles::OptionList, OptionMenuType::LIST_FEATURED_GUEST,
                  ShowOptionButtonType::NONE, SECOND, "", "注目ゲスト変更");
}
// Leads directly to the list. Where the ranking is one of two choices, the tables use ButtonMenu
// instead.
ButtonProto RankingList() {
    return Target(ScriptViewTitles::OptionList, OptionMenuType::LIST_RANKING,
                  ShowOptionButtonType::NONE, SECOND, "", "・順位確認");
}
// The layout has to suit the step: the tables use THREE at 5010, TWO_REVERSE at 10016, TWO at
// 10019 and FOUR in phases 52 and 53.
ButtonProto ButtonMenu(ShowOptionButtonType layout, std::string text1, std::string text2) {
    return Target(ScriptViewTitles::OptionMenu, OptionMenuType::BUTTON, layout, SECOND,
                  std::move(text1), std::move(text2));
}

/// The unusable option button of the codes the option tables do not list.
ButtonProto OptionOff() {
    // Built with Target, so even the disabled button of a step names a view and a menu type. The
    // phase tables end with Labelled, which sets no target.
    return Target(ScriptViewTitles::OptionMenu, OptionMenuType::NONE, ShowOptionButtonType::NONE,
                  DISABLE, "", "");
}

// Option buttons of the single quiz by progress code. The order can be swapped at 10016, before
// 10018 is the first step to depend on it. At 10019 the two rows test for some prizes and for
// none, so the ranking stays reachable either way and only the prize entry comes and goes.
ButtonTable BuildQuizStepOption() {
    return {
        {{5010}, {ButtonMenu(ShowOptionButtonType::THREE, "・順位確認", "・問題設定")}},
        {{10001, 10010, 10011, 10012, 10013, 10014, 10015, 10017, 10018}, {RankingList()}},
        {{10016}, {ButtonMenu(ShowOptionButtonType::TWO_REVERSE, "・発表順入替", "・個人発表")}},
        {{10019},
         {
             ButtonMenu(ShowOptionButtonType::TWO, "・順位確認", "・賞品紹介")
                 .When(ExistsRewardsImage),
             RankingList().When(NoRewardsImage),
         }},
        {{10100, 10110, 10115}, {RankingList()}},
        {{kAnyOther}, {OptionOff()}},
    };
}

// Option buttons of the single quiz by phase. A special question in phase 0, or a missing question
// in phases 52 and 53, leaves no row that applies, and Pick then takes the DISABLE button of
// kAnyOther.
ButtonTable BuildQuizPhaseOption() {
    return {
        {{0}, {FeaturedGuestChange().When(NormalQuestion)}},
        {{1}, {FeaturedGuestChange()}},
        {{52, 53},
         {
             RankingList().When(LastQuestion),
             ButtonMenu(ShowOptionButtonType::FOUR, "・順位確認", "・問題設定")
                 .When(NotLastQuestion),
         }},
        {{kAnyOther}, {Labelled(DISABLE, "")}},
    };
}

// The group quiz offers no ranking list, so codes such as 10001 fall to OptionOff here. At 10016
// swapping the order is the only choice, hence a direct target instead of a menu. Code 10019 has
// no row for a quiz without prizes, which also ends in OptionOff.
ButtonTable BuildGroupStepOption() {
    return {
        {{5010}, {ButtonMenu(ShowOptionButtonType::THREE, "", "・問題設定")}},
        {{10016},
         {Target(ScriptViewTitles::OptionMenu, OptionMenuType::RANKING_REVERSE,
                 ShowOptionButtonType::NONE, SECOND, "", "・発表順入替")}},
        {{10019},
         {ButtonMenu(ShowOptionButtonType::TWO, "", "・賞品紹介").When(ExistsRewardsImage)}},
        {{kAnyOther}, {OptionOff()}},
    };
}

// Chained When calls add up, so both conditions must hold. With five questions and two groups to
// display, the menu after question 1 offers the interim ranking; with three questions it offers
// just the question settings. After the last question neither row applies and the button is
// disabled.
ButtonTable BuildGroupPhaseOption() {
    return {
        {{0}, {FeaturedGuestChange().When(NormalQuestion)}},
        {{1}, {FeaturedGuestChange()}},
        {{52, 53},
         {
             ButtonMenu(ShowOptionButtonType::FOUR, "・中間発表", "・問題設定")
                 .When(NotLastQuestion)
                 .When(GroupInterimOffered),
             ButtonMenu(ShowOptionButtonType::FOUR, "", "・問題設定")
                 .When(NotLastQuestion)
                 .When(GroupInterimNotOffered),
         }},
        {{kAnyOther}, {Labelled(DISABLE, "")}},
    };
}

} // namespace

ContentsMessageList QuizScript::Messages(const QuizFacts& facts) {
    // Built on the first call and only read afterwards; the language makes this initialisation
    // safe between threads. The rows hold condition pointers and unfilled texts, not results, so
    // one table serves calls with different facts.
    static const LineTable stepLines = BuildStepLines();
    static const LineTable phaseLines = BuildPhaseLines();
    // Table and key have to switch together, because small numbers occur as keys in both tables
    // with different meanings.
    return facts.code ? Walk(phaseLines, facts.code->phase, facts)
                      : Walk(stepLines, facts.progress, facts);
}

ButtonInfo QuizScript::NextButton(const QuizFacts& facts) {
    static const ButtonTable stepNext = BuildStepNext();
    static const ButtonTable phaseNext = BuildPhaseNext();
    auto picked = facts.code ? Pick(phaseNext, facts.code->phase, facts)
                             : Pick(stepNext, facts.progress, facts);
    // Used only if neither the listed step nor the kAnyOther step yields a button.
    return picked.value_or(ButtonInfo(ENABLE, ""));
}

// The flavour chooses the script and the decoded code chooses between steps and phases, which
// gives four tables. At 10001 the single quiz gets the ranking list, while the group quiz gets
// OptionOff.
ButtonInfo QuizScript::OptionButton(const QuizFacts& facts) {
    static const ButtonTable quizStep = BuildQuizStepOption();
    static const ButtonTable quizPhase = BuildQuizPhaseOption();
    static const ButtonTable groupStep = BuildGroupStepOption();
    static const ButtonTable groupPhase = BuildGroupPhaseOption();
    const bool group = facts.flavour == QuizFlavour::Group;
    auto picked = facts.code ? Pick(group ? groupPhase : quizPhase, facts.code->phase, facts)
                             : Pick(group ? groupStep : quizStep, facts.progress, facts);
    // The last resort is DISABLE here but ENABLE in NextButton: without a row there is nothing to
    // open, yet the script can still be moved on.
    return picked.value_or(ButtonInfo(DISABLE, ""));
}

} // namespace Jovanta::Utility::internal
