/*
 * Turns one reading of the team quiz into the three lists of its screen: the lines, the next
 * button and the option button. Each list has four tables whose rows pair codes with entries, some
 * of them under conditions that look only at the TeamQuizFacts handed in. A public method uses its
 * own table set, which picks the table by the kind of code and returns messages or buttons mixed
 * with pauses. The facts must have been read for the same list, since data needed by one list can
 * be left at its default for another.
 */
#include "internal/TeamQuizScript.h"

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
using Lines = Rows<ContentsMessage, TeamQuizFacts>;
using Buttons = Rows<ButtonInfo, TeamQuizFacts>;
using LineTable = Table<ContentsMessage, TeamQuizFacts>;
using ButtonTable = Table<ButtonInfo, TeamQuizFacts>;
using Jovanta::Server::Enum::QuestionType;

// Conditions of the tables. Those about the question treat a question the facts do not hold as
// an ordinary one that is not the last.
bool Playing(const TeamQuizFacts& f) {
    return f.playing;
}
// LaterTeam is the plain negation, so exactly one of the two wordings is kept, even without a
// building code.
bool FirstTeam(const TeamQuizFacts& f) {
    return f.building && f.building->teamNumber == 1;
}
bool LaterTeam(const TeamQuizFacts& f) {
    return !FirstTeam(f);
}
// With four attending leaders, team 4 is the last. The leader count is read at step 2 only, and
// not for the option list; elsewhere it stays 0 and this comparison is of no use.
bool LastTeam(const TeamQuizFacts& f) {
    return f.building && f.building->teamNumber == f.attendingLeaders;
}
bool NotLastTeam(const TeamQuizFacts& f) {
    return !LastTeam(f);
}
bool ShowRewards(const TeamQuizFacts& f) {
    return f.showRewards;
}
// Looks at the configured flag, not at the number of prizes. With the flag set and no prizes, row
// 900 still leads to the prize title, and NoRewards decides at row 910.
bool NoRewardsTitle(const TeamQuizFacts& f) {
    return !f.showRewards;
}
bool HasRewards(const TeamQuizFacts& f) {
    return f.rewardCount > 0;
}
bool NoRewards(const TeamQuizFacts& f) {
    return f.rewardCount == 0;
}
bool OneReward(const TeamQuizFacts& f) {
    return f.rewardCount == 1;
}
bool NotOneReward(const TeamQuizFacts& f) {
    return f.rewardCount != 1;
}
bool TwoRewards(const TeamQuizFacts& f) {
    return f.rewardCount == 2;
}
bool NotTwoRewards(const TeamQuizFacts& f) {
    return f.rewardCount != 2;
}
bool BatsuGame(const TeamQuizFacts& f) {
    return f.batsuGame;
}
bool NoBatsuGame(const TeamQuizFacts& f) {
    return !f.batsuGame;
}
bool FirstQuestion(const TeamQuizFacts& f) {
    return f.QuestionNumber() == 1;
}
bool LaterQuestion(const TeamQuizFacts& f) {
    return f.QuestionNumber() != 1;
}
bool LastQuestion(const TeamQuizFacts& f) {
    return f.current && f.current->lastQuestion;
}
bool NotLastQuestion(const TeamQuizFacts& f) {
    return !LastQuestion(f);
}
/// The first question is announced as the first even when it is also the last.
bool LaterLast(const TeamQuizFacts& f) {
    return LaterQuestion(f) && LastQuestion(f);
}
// FirstQuestion, LaterLast and LaterNotLast split the questions without overlap. In a quiz with a
// single question, question 1 is flagged as last, yet only FirstQuestion holds, so one
// announcement appears instead of two.
bool LaterNotLast(const TeamQuizFacts& f) {
    return LaterQuestion(f) && NotLastQuestion(f);
}
bool ChanceQuestion(const TeamQuizFacts& f) {
    return f.current && f.current->kind == QuestionType::CHANCE;
}
bool LaterLastChance(const TeamQuizFacts& f) {
    return LaterLast(f) && ChanceQuestion(f);
}
// Separate from LaterLastChance because the two announcements differ in length: 22 seconds with
// the extra points explained, 11 without.
bool LaterLastOther(const TeamQuizFacts& f) {
    return LaterLast(f) && !ChanceQuestion(f);
}
bool NotLaterLast(const TeamQuizFacts& f) {
    return !LaterLast(f);
}
bool HasCorrectAnswerer(const TeamQuizFacts& f) {
    return f.hasCorrectAnswerer;
}
bool NoCorrectAnswerer(const TeamQuizFacts& f) {
    return !f.hasCorrectAnswerer;
}
/// The repeated-hits question is played as question ⌈n/2⌉, after the question before it.
bool RepeatedHitsFollow(const TeamQuizFacts& f) {
    // For 10 questions (10 + 0) / 2 is 5, so this holds at question 4; for 7 questions (7 + 1) / 2
    // is 4, so it holds at question 3. With a count of 0 the left side is 0, which no question
    // number from 0 upwards can match.
    const int n = f.questionCount;
    return f.repeatedHits && (n + n % 2) / 2 == f.QuestionNumber() + 1;
}
bool NormalQuestionFollows(const TeamQuizFacts& f) {
    return !RepeatedHitsFollow(f);
}
// The judgement of the respondent's choice; neither when the choice or the answer is unknown.
bool ChoiceCorrect(const TeamQuizFacts& f) {
    // Both indices come from ChoiceIndex and so share one numbering: a chosen 2 is correct against
    // an answer of 2 and wrong against 0. The presence tests come first because an empty optional
    // must not be dereferenced.
    return f.chosenIndex && f.answerIndex && *f.chosenIndex == *f.answerIndex;
}
bool ChoiceWrong(const TeamQuizFacts& f) {
    return f.chosenIndex && f.answerIndex && *f.chosenIndex != *f.answerIndex;
}
bool ChoiceUnknown(const TeamQuizFacts& f) {
    return !f.chosenIndex || !f.answerIndex;
}
// Places 1 and 2 are announced together at 200020, so a separate place is announced only from
// three rows on. With 5 rows the button at 200000 names fifth place, with 2 the joint
// announcement.
bool MoreThanTwoRanked(const TeamQuizFacts& f) {
    return f.teamTotal.size() > 2;
}
bool AtMostTwoRanked(const TeamQuizFacts& f) {
    return f.teamTotal.size() <= 2;
}

// This string and those below are built during static initialisation, and the tables use them when
// they are first built. The public methods must therefore not be called from a static initialiser
// in another source file, which could run earlier.
const std::string kNext = "<color=#BE4B4B>【次へ】</color>ボタンをタッチ";
const std::string kPrizeHeading = "気になる賞品の中身ですが\nその賞品はこちら";
const std::string kIntroducePrize = "賞品を紹介して下さい。";
const std::string kAimForPrizes = "皆様、賞品目指して\n頑張ってください！";
// Used at phase 0 and again at phases 11 and 12, so the moderator has the same words on both
// pages; the next two texts are shared in the same way.
const std::string kFirstChallengers =
    "答えられるのは\n挑戦者の方だけです！\nそれ以外の方は答えを一緒に\n考えてあげましょう！";
const std::string kLastChallengers =
    "泣いても笑っても最後の問題です\nチーム一丸となって\n最終問題に挑みましょう！";
const std::string kLaterChallengers =
    "挑戦者をサポートできるかが\n勝負の鍵です！\nチーム全員で答えを\n考えましょう！";
// Serves a timeout as well as a wrong choice. The colour is that of the team that held the right
// to answer, so it needs a respondent's team in the facts.
const std::string kSitOut = "{respondentColour}チームは１回休みです！連打には参加できません！"
                            "それでは準備はよろしいですか？";

/// "Press next" usable at once.
LineProto NextAtOnce() {
    // Takes the place of NextLine() in rows whose preceding lines are already ENABLE.
    return AsksForNext(Instr(ENABLE, kNext));
}

/// The screen's own announcement that opens a step, shown only while the screen plays it.
Lines Intro(std::string text, float seconds) {
    // The guard covers all three entries, so with Playing false the pause vanishes along with the
    // text and does not delay the lines after it. The template arguments are written out because a
    // braced list gives the compiler nothing to deduce them from.
    return Guarded<ContentsMessage, TeamQuizFacts>(
        {Auto(ENABLE, std::move(text)), ContinuesLine(), Wait<ContentsMessage>(seconds)}, Playing);
}

/// A place from the sixth to the third, announced with `heading`.
Lines PlaceLines(int place, std::string heading) {
    // `place` only selects the team for {placeColour}; the place spoken in `heading` is plain
    // text, so callers must keep the two equal. Place 6 reads index 5 of the ranking, and the
    // colour is absent when there are fewer rows.
    return {
        Auto(FIRST, std::move(heading)),
        Instr(SECOND, "（賞品がある場合↓）"),
        Mod(SECOND, "{placeColour}チームの皆様、\n前の方へお越しください！").At(place),
        AsksForNext(Instr(
            SECOND, "（次の順位を発表する時↓）\n" + kNext +
                        "\n\n<color=#0F8000>【オプション】</color>ボタンで賞品も紹介できます")),
    };
}

// Keyed by the step within a team's turn, so the same rows serve each team and the conditions vary
// the opening. {gatherTail} follows the question without a separator because it is either empty or
// begins with its own line breaks.
LineTable BuildBuildingLines() {
    return {
        {{0, 1},
         {
             Auto(FIRST, "続きまして、ステップ２！\nまずは{colour}チームから集合！\n"
                         "リーダーはこの方！")
                 .When(FirstTeam),
             Auto(FIRST, "次は{colour}チーム！\nリーダーはこの方！").When(LaterTeam),
             Mod(SECOND, "{colour}チームのリーダーは\n{leaderKana}さんです。\n"
                         "貴重品をもって××に移動し、\n"
                         "皆様に見えるようにコントローラーを掲げてください！"),
             NextLine(),
         }},
        {{2},
         {
             Auto(FIRST, "赤チームのメンバーはこちら！").When(FirstTeam),
             Auto(FIRST, "メンバーはこちら！").When(LaterTeam),
             Mod(SECOND,
                 "それでは{colour}チームの皆様、\nリーダーの所へ移動して下さい！\n"
                 "貴重品を忘れないよう、\nご注意下さい！\n\n"
                 "{colour}チームは全{memberCount}人です。\n全員集まりましたか？{gatherTail}"),
             NextLine(),
         }},
    };
}

// Keyed by the whole progress code, for steps that are neither team building nor questions. Row
// 200020 names two teams in one line while a line carries a single place, hence the separate
// {winnerColour} and {runnerUpColour} fields.
LineTable BuildStepLines() {
    // Shared by rows 923 and 926. The cheer belongs to the last prize shown: row 920 adds it for
    // one prize, 923 for two, and 926 without a condition.
    const Lines prizeTail = {
        Auto(DISABLE, kPrizeHeading),
        Instr(ENABLE, kIntroducePrize),
    };
    // The seconds passed to Intro are repeated in the button tables: 11 for row 20 and 15 for row
    // 200020 in BuildStepNext, and the 15 in BuildStepOption as well. Change them together, or the
    // buttons no longer keep time with the announcement. Row 200040 asks for place 0, which
    // PlacedTeam turns into the last row.
    return {
        {{10},
         {
             Instr(FIRST, "（青色フキダシ=自動音声）", 5.0F),
             Auto(FIRST,
                  "チーム対抗！クイズNo.1決定戦！\n\nさぁお待たせいたしました！\n"
                  "チーム対抗クイズのお時間です！\n\nこのクイズはゲスト協力型のチーム対抗クイズです"
                  "。",
                  5.0F),
             AsksForNext(Instr(SECOND, kNext, 5.0F)),
         }},
        {{20},
         Joined<ContentsMessage, TeamQuizFacts>({
             Intro("では早速、チーム毎に\n集合していただきます！\n\n"
                   "コントローラーアプリを使用しますのでお手元にご用意ください！",
                   11),
             {
                 Auto(FIRST, "チーム分けの方法は２ステップ！\n\n①コントローラーアプリの光る色で、\n"
                             "　自分のチームを確認！\n②リーダー中心に、\n　１チームずつ集合！\n\n"
                             "実際にチーム分けを開始します！"),
                 Instr(SECOND, "（赤色フキダシ＝司会者セリフ例↓）"),
                 Mod(SECOND, "リーダーは移動したらコントローラーを掲げて、"
                             "チームのメンバーを誘導して下さい！"),
                 NextLine(),
             },
         })},
        {{30},
         {
             Auto(FIRST, "ステップ１！\n今からコントローラーアプリが\n光ります。\n"
                         "自分のチームを確認してください！"),
             NextLine(),
         }},
        {{900},
         {
             Auto(FIRST, "チーム分けが完了しました！\n"
                         "今回はこちらのチームでクイズに挑んでいただきます！"),
             Mod(SECOND, "コントローラーの反応がない方や他のチームのスパイはいないですか？"),
             NextLine(),
         }},
        {{910},
         {
             Auto(FIRST, "そして、ここで皆さんに\n嬉しいお知らせです！\n"
                         "ランキング上位のチームには…\n豪華賞品が贈られます！"),
             AsksForNext(Instr(SECOND, "（賞品紹介を始める時は↓）\n" + kNext)),
         }},
        {{920},
         {
             Auto(FIRST, kPrizeHeading),
             Instr(SECOND, kIntroducePrize),
             Mod(SECOND, kAimForPrizes).When(OneReward),
             NextLine(),
         }},
        {{923},
         Joined<ContentsMessage, TeamQuizFacts>({
             prizeTail,
             {Mod(ENABLE, kAimForPrizes).When(TwoRewards), NextAtOnce()},
         })},
        {{926},
         Joined<ContentsMessage, TeamQuizFacts>(
             {prizeTail, {Mod(ENABLE, kAimForPrizes), NextAtOnce()}})},
        {{930},
         {
             Auto(FIRST, "なんと！\nこのクイズでは順位が低いチームに、罰ゲームが待っています！\n\n"
                         "最後まで気を抜かずに\n頑張って下さい！"),
             Instr(SECOND,
                   "（罰ゲームの内容を説明する場合は、\nこの画面のまま、説明して下さい。）"),
             AsksForNext(Instr(SECOND, "（罰ゲーム説明が終了したら↓）\n" + kNext)),
         }},
        {{935},
         {
             Auto(FIRST, "チーム優勝目指して、\n頑張りましょう！"),
             NextLine(),
         }},
        {{940},
         {
             Auto(FIRST, "さぁでは肝心のルール説明です！\n\n・毎問挑戦者が選ばれる\n"
                         "・挑戦者がボタンをプッシュ\n・一度選んだ答えは変更不可\n\n"
                         "正解するとポイント獲得。\n合計ポイントが多いチームが優勝です！\n\n"
                         "それでは準備はよろしいですか？"),
             NextLine(),
         }},
        {{199000},
         {
             Auto(FIRST, "さぁついにすべての問題が\n終了しました。\n"
                         "順位はどうなっているのでしょうか！？"),
             NextLine(),
         }},
        {{200000},
         {
             Auto(FIRST, "結果発表～！"),
             NextLine(),
         }},
        {{200003}, PlaceLines(6, "６位の発表です！\n６位のチームは…\n\nこのチーム！")},
        {{200006}, PlaceLines(5, "5位の発表です！\n5位のチームは…\n\nこのチーム！")},
        {{200010}, PlaceLines(4, "4位の発表です！\n4位のチームは…\n\nこのチーム！")},
        {{200015}, PlaceLines(3, "次は３位の発表です！\n３位のチームは…\n\nこのチーム！")},
        {{200020},
         Joined<ContentsMessage, TeamQuizFacts>({
             Intro("さぁいよいよクイズNo.1のチームの発表です！\n果たして１位は\n"
                   "どちらなのでしょうか…！？\n注目の１位は…\n\nこちらのチームです！\n\n"
                   "ということで２位は\nこちらのチーム！",
                   15),
             {
                 Auto(FIRST, "両チームとも\n素晴らしい結果です！\n皆さん両チームに大きな\n"
                             "拍手をお願いします！"),
                 Mod(SECOND,
                     "優勝は{winnerColour}チーム、\n２位は{runnerUpColour}チームの皆様です！\n"
                     "おめでとうございます！"),
                 NextLine(),
             },
         })},
        {{200030},
         {
             Auto(FIRST, "ところでみなさん、\n何か忘れてはいませんか？\nお約束のアレです。\n\n"
                         "そう罰ゲームです！"),
             NextLine(),
         }},
        {{200040},
         {
             Auto(FIRST, "今回最下位のチームは…\nこのチームでした！"),
             Mod(SECOND, "残念ながら最下位に\nなってしまった{placeColour}チームは\n"
                         "罰ゲームをお願い致します！")
                 .At(0),
             Instr(SECOND, "（罰ゲームを行います）"),
             Instr(SECOND, "（罰ゲームが終わったら↓）"),
             Mod(SECOND, "罰ゲームを受けてくださった皆様に、盛大な拍手をお願いします！"),
             NextLine(),
         }},
        {{200050},
         {
             Auto(FIRST, "さぁ皆様、クイズはお楽しみ\n頂けましたでしょうか？\n\n以上で、\n"
                         "チーム対抗クイズNo.1決定戦を\n終了しま～す！\n\n"
                         "ご参加ありがとうございました！"),
             Mod(SECOND, "名残惜しいとは思いますが、\nどうぞ、元の席にお戻りください"),
             NextLine(),
         }},
    };
}

// Keyed by the phase, with one table for all normal questions; the question's position changes
// only the wording. Row 40 ends with ContinuesLine() and not with NextLine(), in step with the
// disabled next button of that phase.
LineTable BuildQuestionLines() {
    // At phase 0 the announcements depend on the question's position and, inside Intro, on
    // Playing. The moderator's texts stand outside Intro so that they remain when the announcement
    // is dropped. kLastChallengers is listed once, after both last-question announcements, because
    // it fits either of them.
    return {
        {{0},
         Joined<ContentsMessage, TeamQuizFacts>({
             Guarded(Joined<ContentsMessage, TeamQuizFacts>(
                         {Intro("ではさっそく、最初の挑戦者を\n発表します！\n\n最初の挑戦者は…\n"
                                "こちらの方々です！",
                                8),
                          {Mod(ENABLE, kFirstChallengers)}}),
                     FirstQuestion),
             Guarded(Intro("いよいよ次が最終問題です！\n\n逆転チャ～ンス！\n"
                           "なんと！最終問題は正解者一人につき、こちらのポイントをゲットできます！"
                           "\n\nでは、最終問題の挑戦者を発表します！\n\n最後の挑戦者は…\n"
                           "こちらの方々です！",
                           22),
                     LaterLastChance),
             Guarded(Intro("いよいよ次が最終問題です！\n\nでは、最終問題の挑戦者を発表します！\n\n"
                           "最後の挑戦者は…\nこちらの方々です！",
                           11),
                     LaterLastOther),
             {Mod(ENABLE, kLastChallengers).When(LaterLast)},
             Guarded(Joined<ContentsMessage, TeamQuizFacts>(
                         {Intro("では、次の問題の挑戦者を\n発表します！\n\n次の挑戦者は…\n"
                                "こちらの方々です！",
                                8),
                          {Mod(ENABLE, kLaterChallengers)}}),
                     LaterNotLast),
             {NextAtOnce()},
         })},
        {{11, 12},
         {
             Mod(SECOND, kFirstChallengers).When(FirstQuestion),
             Mod(SECOND, kLastChallengers).When(LaterLast),
             Mod(SECOND, kLaterChallengers).When(LaterNotLast),
             NextLine(),
         }},
        {{20},
         {
             Auto(FIRST, "最初の問題のテーマは…\nこちら！\n\n第１問！").When(FirstQuestion),
             Auto(FIRST, "最終問題の問題のテーマは…\nこちら！\n\n第{number}問！").When(LaterLast),
             Auto(FIRST, "次の問題のテーマは…\nこちら！\n\n第{number}問！").When(LaterNotLast),
             Instr(SECOND, "（テーマを読み上げる）"),
             NextLine(),
         }},
        {{30},
         {
             Auto(FIRST, "それでは問題です。"),
             Mod(SECOND, "{questionText}"),
             Instr(SECOND, "（×２回読み上げます）"),
             Mod(SECOND, "さぁそれでは解答していただきます！\n準備はいいですかー？"),
             NextLine(),
         }},
        {{40},
         {
             Auto(ENABLE, "レディー…ゴー！\n\n挑戦者の方は、チームの仲間と\n"
                          "話し合って正解だと思うボタンを押しましょう！\n"
                          "ボタンは1回しか押せないので\n慎重に！")
                 .When(FirstQuestion),
             Auto(ENABLE, "レディー…ゴー！").When(LaterQuestion),
             Mod(ENABLE, "チーム団結力が重要です。\n知っている情報をチーム内に共有しましょう！")
                 .When(FirstQuestion),
             Mod(ENABLE, "それでは相談スタート！\nチーム内で積極的に会話しましょう！")
                 .When(LaterQuestion),
             Instr(ENABLE, "（時間終了まで待ちます）"),
             Auto(ENABLE, "タイムアップ！"),
             ContinuesLine(),
         }},
        {{60},
         {
             Auto(FIRST, "さぁ、はたして正解は？？？"),
             Mod(SECOND, "それでは、正解の発表です！"),
             NextLine(),
         }},
        {{70},
         {
             Auto(FIRST, "正解は…こちら！"),
             Mod(SECOND, "正解は {answerLetter} の「{answerText}」でした！！"),
             NextLine(),
         }},
        {{90},
         Joined<ContentsMessage, TeamQuizFacts>({
             Intro("それでは獲得ポイントを\n見てみましょう。", 3),
             {
                 Instr(ENABLE, "（セリフ例↓）"),
                 Mod(ENABLE, "例）現在、赤チームが１位です！\n　　青チームは全員正解です！\n"
                             "　　黄色チーム、ピンチです！\nなど"),
                 NextAtOnce(),
             },
         })},
        {{100},
         {
             Auto(FIRST, "正解者の皆様、\nおめでとうございます！").When(HasCorrectAnswerer),
             Auto(FIRST, "残念、全員不正解…").When(NoCorrectAnswerer),
             NextLine(),
         }},
    };
}

// Keyed by the phase of the repeated-hits question. Rows 140 and 160 end with ContinuesLine() and
// have a disabled next button, so a change to either needs the matching change in
// BuildRepeatedHitsNext.
LineTable BuildRepeatedHitsLines() {
    // One text for both timeout phases, 164 and 170, which the constructor of the facts lists
    // among those that read the respondent's team.
    const Lines timeUp = {
        Auto(FIRST, "タイムアップ！\n解答できずに時間切れです！\n\n再チャレンジ！"),
        Mod(SECOND, kSitOut),
        NextLine(),
    };
    // Row 166 gives a verdict only when choice and answer are both known: a choice of 0 against an
    // answer of 2 keeps the two ChoiceWrong lines, while an unknown value drops all four
    // conditional lines and leaves NextLine(). The pause of 5 in row 210 is repeated in both
    // button tables.
    return {
        {{100},
         {
             Auto(FIRST,
                  "チームで団結！\n連打で早押しクイズ！\n\n折り返しのここで、\n"
                  "チームの団結力を確認するクイズに挑戦していただきます！\n\n"
                  "そして見事、この問題に正解したチームには、こちらのポイントが加算されます！"),
             Mod(SECOND, "高得点のチャンスです！\n皆様、頑張ってください！"),
             NextLine(),
         }},
        {{110},
         {
             Auto(FIRST, "連打で早押しクイズのルールは\nこちら！\n\n①チーム全員でAボタンを連打！\n"
                         "②ゲージMAXで解答権ゲット！"),
             AsksForNext(Instr(SECOND, "（②まで説明が終了したら↓）\n" + kNext)),
         }},
        {{120},
         {
             Auto(FIRST, "問題のテーマはこちら！\n\n第{number}問！"),
             Instr(SECOND, "（テーマを読み上げる）"),
             NextLine(),
         }},
        {{130},
         {
             Auto(FIRST, "それでは問題です。"),
             Mod(SECOND, "新郎が初めて送った\nプレゼントは？"),
             Instr(SECOND, "（×２回読み上げます）"),
             NextLine(),
         }},
        {{140},
         {
             Auto(ENABLE, "連打で早押しスタート！\n\nさぁ皆さん、\nAボタンを連打して下さい！\n"
                          "最初にゲージがたまったチームが解答権ゲットです！"),
             ContinuesLine(),
         }},
        {{150},
         {
             Auto(FIRST, "解答権ゲット～！"),
             Mod(SECOND, "{respondentColour}チームが見事解答権ゲット！"),
             Instr(SECOND, "再度問題文を読み上げます\n（問題文を２回読み上げる）"),
             Mod(SECOND, "それではリーダーに答えを\n選んでいただきます！\n準備はよろしいですか？\n"
                         "解答スタート！"),
             NextLine(),
         }},
        {{160},
         {
             Mod(ENABLE, "{respondentColour}チームのリーダーの方、\nコントローラーのボタンで\n"
                         "答えを選んで下さい！"),
             ContinuesLine(),
         }},
        {{162},
         {
             Mod(FIRST, "{respondentColour}チームは {chosenLetter} を選びました！\n"
                        "さぁ正解なのでしょうか？"),
             NextLine(),
         }},
        {{164, 170}, timeUp},
        {{166},
         {
             Auto(FIRST, "選んだ答えは…\nお見事！大正解！").When(ChoiceCorrect),
             Mod(SECOND, "おめでとうございます！\n{respondentColour}チーム正解です！\n"
                         "正解は {answerLetter} の「{answerText}」でした！")
                 .When(ChoiceCorrect),
             Auto(FIRST, "選んだ答えは…\nあ～残念、不正解！\n再チャレンジ！").When(ChoiceWrong),
             Mod(SECOND, kSitOut).When(ChoiceWrong),
             NextLine(),
         }},
        {{210},
         Joined<ContentsMessage, TeamQuizFacts>({
             Guarded<ContentsMessage, TeamQuizFacts>(
                 {
                     Auto(ENABLE, "それでは獲得ポイントを見てみましょう。\n\n{respondentColour}"
                                  "チームお見事！\n大量ポイントゲットです！"),
                     ContinuesLine(),
                     Wait<ContentsMessage>(5),
                 },
                 Playing),
             {
                 Instr(ENABLE, "（セリフ例↓）"),
                 Mod(ENABLE, "例）赤チームの皆さんは連打が\n　　早かったですね！\n"
                             "　　青チームが一気に上位に\n　　躍り出ました！など"),
                 NextAtOnce(),
             },
         })},
        {{230},
         {
             Auto(FIRST, "まだまだ逆転のチャンスは\nあります！\n後半もチーム全員で協力し、\n"
                         "優勝を目指しましょう！\n\nそれでは通常問題に戻ります。"),
             NextLine(),
         }},
    };
}

/// The label after the prizes: the penalty-game explanation when there is one, else the end of
/// the explanations; only where `condition` holds.
Buttons AfterPrizes(bool (*condition)(const TeamQuizFacts&)) {
    // The two entries test opposite states of the penalty game, so at most one label remains. With
    // two prizes and a penalty game, AfterPrizes(TwoRewards) yields the first label; with any
    // other number of prizes it yields none, and the caller's row supplies the label.
    return {
        Labelled(SECOND, "罰ゲーム説明").When(condition).When(BatsuGame),
        Labelled(SECOND, "説明終了").When(condition).When(NoBatsuGame),
    };
}

// Lets row 926 use AfterPrizes without a restriction, since that function requires a condition.
bool Always(const TeamQuizFacts& /*unused*/) {
    return true;
}

/// The pause before the challengers' page, as long as the lines' announcement whatever the status.
Buttons ChallengersPause() {
    // The three conditions cover each question exactly once, and 8, 22 and 11 equal the seconds of
    // the matching Intro calls at phase 0 of the lines. The next and option tables share this
    // function so that both buttons wait equally long.
    return {
        Wait<ButtonInfo>(8).When(NotLaterLast),
        Wait<ButtonInfo>(22).When(LaterLastChance),
        Wait<ButtonInfo>(11).When(LaterLastOther),
    };
}

// Step 2 can tell the last team here because the leader count is read for the next list too. With
// 3 leaders, team 2 gets the label for the next leader and team 3 the one for the final check.
ButtonTable BuildBuildingNext() {
    return {
        {{0, 1}, {Labelled(SECOND, "メンバー紹介＆移動")}},
        {{2},
         {
             Labelled(SECOND, "チーム最終確認").When(LastTeam),
             Labelled(SECOND, "次チームリーダー紹介").When(NotLastTeam),
         }},
        {{kAnyOther}, {Labelled(ENABLE, "")}},
    };
}

// Each label names what comes next, so skipped steps appear here as conditions. With two prizes,
// rows 910 and 920 lead on to a prize and AfterPrizes takes over at 923; with none, it does so at
// 910 already.
ButtonTable BuildStepNext() {
    // Row 10 builds its ButtonInfo directly to carry the same 5.0F as the lines of that step. In
    // rows 20 and 200020 the disabled label and the pause depend on Playing; without it only the
    // usable label remains.
    return {
        {{10}, {ButtonProto{ButtonInfo(SECOND, 5.0F, "チーム分け準備")}}},
        {{20},
         {
             Labelled(DISABLE, "チーム分け準備").When(Playing),
             Wait<ButtonInfo>(11).When(Playing),
             Labelled(SECOND, "各自チーム確認"),
         }},
        {{30}, {Labelled(SECOND, "チームリーダー紹介")}},
        {{900},
         Joined<ButtonInfo, TeamQuizFacts>(
             {{Labelled(SECOND, "賞品紹介タイトル").When(ShowRewards)},
              AfterPrizes(NoRewardsTitle)})},
        {{910},
         Joined<ButtonInfo, TeamQuizFacts>(
             {{Labelled(SECOND, "賞品紹介").When(HasRewards)}, AfterPrizes(NoRewards)})},
        {{920},
         Joined<ButtonInfo, TeamQuizFacts>(
             {AfterPrizes(OneReward), {Labelled(SECOND, "賞品紹介").When(NotOneReward)}})},
        {{923},
         Joined<ButtonInfo, TeamQuizFacts>(
             {AfterPrizes(TwoRewards), {Labelled(SECOND, "賞品紹介").When(NotTwoRewards)}})},
        {{926}, AfterPrizes(Always)},
        {{930}, {Labelled(SECOND, "説明終了")}},
        {{935}, {Labelled(SECOND, "ルール説明")}},
        {{940}, {Labelled(SECOND, "挑戦者発表")}},
        {{199000}, {Labelled(SECOND, "結果発表")}},
        {{200000},
         {
             Labelled(SECOND, "第{rankedCount}位発表").When(MoreThanTwoRanked),
             Labelled(SECOND, "１＆２位発表").When(AtMostTwoRanked),
         }},
        {{200003}, {Labelled(SECOND, "第5位発表")}},
        {{200006}, {Labelled(SECOND, "第4位発表")}},
        {{200010}, {Labelled(SECOND, "第3位発表")}},
        {{200015}, {Labelled(SECOND, "１＆２位発表")}},
        {{200020},
         {
             Labelled(DISABLE, "１＆２位発表").When(Playing),
             Wait<ButtonInfo>(15).When(Playing),
             Labelled(SECOND, "罰ゲーム発表").When(BatsuGame),
             Labelled(SECOND, "エンディング").When(NoBatsuGame),
         }},
        {{200030}, {Labelled(SECOND, "最下位チーム発表")}},
        {{200040}, {Labelled(SECOND, "エンディング")}},
        {{200050}, {Labelled(SECOND, "クイズ終了")}},
        {{kAnyOther}, {Labelled(ENABLE, "")}},
    };
}

// Phase 0 keeps its disabled label and pause whatever Playing says, whereas phase 90 drops both
// when it is false. At phase 100 of a 10-question quiz with repeated hits, question 4 gets the
// label for the special quiz and the others the one for new challengers.
ButtonTable BuildQuestionNext() {
    return {
        {{0},
         Joined<ButtonInfo, TeamQuizFacts>({
             {Labelled(DISABLE, "挑戦者発表")},
             ChallengersPause(),
             {Labelled(SECOND, "クイズ開始")},
         })},
        {{11, 12}, {Labelled(SECOND, "クイズ開始")}},
        {{20}, {Labelled(SECOND, "出題")}},
        {{30}, {Labelled(SECOND, "解答開始")}},
        {{40}, {Labelled(DISABLE, "解答開始")}},
        {{60}, {Labelled(SECOND, "正解発表")}},
        {{70},
         {
             Labelled(SECOND, "全問終了").When(LastQuestion),
             Labelled(SECOND, "チーム得点発表").When(NotLastQuestion),
         }},
        {{90},
         {
             Labelled(DISABLE, "チーム得点発表").When(Playing),
             Wait<ButtonInfo>(3).When(Playing),
             Labelled(SECOND, "会場確認"),
         }},
        {{100},
         {
             Labelled(SECOND, "次クイズ開始").When(RepeatedHitsFollow),
             Labelled(SECOND, "挑戦者発表").When(NormalQuestionFollows),
         }},
        {{kAnyOther}, {Labelled(ENABLE, "")}},
    };
}

// Phases 164 and 170 share the label of 130 because a timeout leads back to the same round. The
// verdict conditions work at 166 because it is the one phase whose respondent is read for the next
// list.
ButtonTable BuildRepeatedHitsNext() {
    return {
        {{100}, {Labelled(SECOND, "特別ルール説明")}},
        {{110}, {Labelled(SECOND, "テーマ発表")}},
        {{120}, {Labelled(SECOND, "出題")}},
        {{130, 164, 170}, {Labelled(SECOND, "連打開始")}},
        {{140}, {Labelled(DISABLE, "連打開始")}},
        {{150}, {Labelled(SECOND, "解答開始")}},
        {{160}, {Labelled(DISABLE, "解答開始")}},
        {{162}, {Labelled(SECOND, "正解発表")}},
        // Without the choice or the answer the next step is not known; the button names none.
        {{166},
         {
             Labelled(SECOND, "チーム得点発表").When(ChoiceCorrect),
             Labelled(SECOND, "連打開始").When(ChoiceWrong),
             Labelled(SECOND, "").When(ChoiceUnknown),
         }},
        {{210},
         {
             Labelled(DISABLE, "チーム得点発表").When(Playing),
             Wait<ButtonInfo>(5).When(Playing),
             Labelled(SECOND, "会場確認"),
         }},
        {{230}, {Labelled(SECOND, "挑戦者発表")}},
        {{kAnyOther}, {Labelled(ENABLE, "")}},
    };
}

ButtonProto Members() {
    return Target(ScriptViewTitles::OptionList, OptionMenuType::LIST_TEAM_MEMBER,
                  ShowOptionButtonType::NONE, SECOND, "", "・メンバーリスト");
}
ButtonProto Ranking() {
    return Target(ScriptViewTitles::OptionMenu, OptionMenuType::TEAM_RANKING,
                  ShowOptionButtonType::NONE, SECOND, "", "・チーム順位確認");
}
// Settings and Prizes share the menu type and the first label; the button type, FOUR or TWO, and
// the second label tell them apart.
ButtonProto Settings() {
    return Target(ScriptViewTitles::OptionMenu, OptionMenuType::BUTTON, ShowOptionButtonType::FOUR,
                  SECOND, "・チーム順位確認", "・問題設定");
}
ButtonProto Prizes() {
    return Target(ScriptViewTitles::OptionMenu, OptionMenuType::BUTTON, ShowOptionButtonType::TWO,
                  SECOND, "・チーム順位確認", "・賞品紹介");
}
/// The unusable option button.
ButtonProto Off() {
    return Target(ScriptViewTitles::OptionMenu, OptionMenuType::NONE, ShowOptionButtonType::NONE,
                  DISABLE, "", "");
}
/// The unusable option button of a first page.
ButtonProto Waiting() {
    // Built without the menu and button types that Off passes as NONE. In its rows a pause and the
    // usable button follow it.
    return {ButtonInfo(ScriptViewTitles::OptionMenu, DISABLE, "", "")};
}
// The conditions are opposites, so one button remains: with no prizes to show, the ranking is
// offered alone.
Buttons PrizesOrRanking() {
    return {Prizes().When(HasRewards), Ranking().When(NoRewards)};
}

// The option list is read without leaders, members, respondent, correct answerers or ranking.
// Conditions in this and the other option tables may therefore rest only on Playing, the codes,
// the configuration and the current question; LastTeam, for example, would compare with a count of
// 0.
ButtonTable BuildBuildingOption() {
    return {
        {{0, 1, 2}, {Members()}},
        {{kAnyOther}, {Off()}},
    };
}

// Row 200020 holds the option button back for 15 seconds, as long as the announcement and the next
// button's pause, and only while Playing is true.
ButtonTable BuildStepOption() {
    return {
        {{30, 900}, {Members()}},
        {{200003, 200006, 200010, 200015}, PrizesOrRanking()},
        {{200020},
         Joined<ButtonInfo, TeamQuizFacts>({
             {Labelled(DISABLE, "").When(Playing), Wait<ButtonInfo>(15).When(Playing)},
             PrizesOrRanking(),
         })},
        {{200030, 200040}, {Ranking()}},
        {{kAnyOther}, {Off()}},
    };
}

// Row 0 waits through ChallengersPause regardless of Playing, like the next button; the 3 seconds
// of row 90 apply only while the announcement is shown.
ButtonTable BuildQuestionOption() {
    return {
        {{0}, Joined<ButtonInfo, TeamQuizFacts>({{Waiting()}, ChallengersPause(), {Members()}})},
        {{11, 12, 20}, {Members()}},
        {{90},
         {
             Waiting().When(Playing),
             Wait<ButtonInfo>(3).When(Playing),
             Ranking(),
         }},
        {{100}, {Settings()}},
        {{kAnyOther}, {Off()}},
    };
}

// The 5 seconds of row 210 match its lines and next button. Row 230 offers the settings again, as
// phase 100 of a normal question does.
ButtonTable BuildRepeatedHitsOption() {
    return {
        {{120}, {Members()}},
        {{210},
         {
             Labelled(DISABLE, "").When(Playing),
             Wait<ButtonInfo>(5).When(Playing),
             Ranking(),
         }},
        {{230}, {Settings()}},
        {{kAnyOther}, {Off()}},
    };
}

/// The four tables of one list: team building by step, the single steps by code, and the two
/// kinds of question by phase.
template <class T> struct Tables {
    // The sets are filled by position and all four members have the same type, so tables given in
    // another order would still compile and answer for the wrong kind of code.
    Table<T, TeamQuizFacts> building;
    Table<T, TeamQuizFacts> steps;
    Table<T, TeamQuizFacts> questions;
    Table<T, TeamQuizFacts> repeatedHits;

    // Picks the table and the key that goes with it: the step for team building, the phase for
    // either kind of question, and the whole code for the rest. The facts' progress 200040 sets
    // none of the three optionals and is looked up in `steps` as 200040.
    [[nodiscard]] std::vector<std::variant<T, WaitItem>> Walk(const TeamQuizFacts& f) const {
        if (f.building) {
            // The qualifier is needed because inside this member function the plain name Walk
            // would find the member itself.
            return internal::Walk(building, f.building->step, f);
        }
        if (f.question) {
            return internal::Walk(questions, f.question->phase, f);
        }
        if (f.repeated) {
            return internal::Walk(repeatedHits, f.repeated->phase, f);
        }
        return internal::Walk(steps, f.progress, f);
    }
};

} // namespace

// The tables are built on the first call and shared by later ones. They hold conditions and
// placeholders instead of resolved text, so one set serves different facts, and the initialisation
// of a local static is thread-safe.
ContentsMessageList TeamQuizScript::Messages(const TeamQuizFacts& facts) {
    static const Tables<ContentsMessage> tables = {BuildBuildingLines(), BuildStepLines(),
                                                   BuildQuestionLines(), BuildRepeatedHitsLines()};
    return tables.Walk(facts);
}

// Expects facts read with TeamQuizList::Next; with another list the verdict at phase 166 or the
// ranked count at 200000 would be missing.
ButtonInfoList TeamQuizScript::NextButtons(const TeamQuizFacts& facts) {
    static const Tables<ButtonInfo> tables = {BuildBuildingNext(), BuildStepNext(),
                                              BuildQuestionNext(), BuildRepeatedHitsNext()};
    return tables.Walk(facts);
}

// Expects facts read with TeamQuizList::Option, which also avoids the queries that ask for a
// controller refresh.
ButtonInfoList TeamQuizScript::OptionButtons(const TeamQuizFacts& facts) {
    static const Tables<ButtonInfo> tables = {BuildBuildingOption(), BuildStepOption(),
                                              BuildQuestionOption(), BuildRepeatedHitsOption()};
    return tables.Walk(facts);
}

} // namespace Jovanta::Utility::internal
