/*
 * Checks the texts and button states that TeamQuizController derives from a step code, using
 * table-driven tests. Each table row names a code, an optional change to a full quiz world, and
 * the expected lines, next button and option button as rendered strings. CheckCases builds the
 * world, applies the change, turns its records into facts and compares all the readings with the
 * row. The shared constants and helpers above the tables hold wording that several rows need.
 * Separate tests at the end cover missing contents, the code-range predicates, prize pictures and
 * team colours.
 */
#include "jovanta/scripts/TeamQuizController.h"

#include "TeamQuizWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Jovanta::Testing {
namespace {

using Server::Enum::Button;
using Server::Enum::ContentsStatus;
using Server::Enum::QuestionType;
using Server::Enum::TeamColor;
using View::TeamQuizController;

using Texts = std::vector<std::string>;

// The prefix names the speaker and the timing, and comparison is on whole strings. NEXT and NEXT_E
// carry the same wording and differ only in SECOND and ENABLE, so choosing the wrong one fails a
// row even though the visible text matches.
const std::string NEXT = "INSTR/SECOND: <color=#BE4B4B>【次へ】</color>ボタンをタッチ";
const std::string NEXT_E = "INSTR/ENABLE: <color=#BE4B4B>【次へ】</color>ボタンをタッチ";
const std::string CONT = "INSTR/ENABLE: （つづく）";

// Option buttons are compared in their full rendered form. The fourth field is the timing, and
// CheckCases looks for DISABLE in this text to decide whether the option should be usable, so that
// word must not appear in the entry of a usable button.
const std::string MEMBERS = "(11, LIST_TEAM_MEMBER, NONE, SECOND, 「」, 「・メンバーリスト」, 1)";
const std::string RANKING = "(12, TEAM_RANKING, NONE, SECOND, 「」, 「・チーム順位確認」, 1)";
const std::string SETTINGS = "(12, BUTTON, FOUR, SECOND, 「・チーム順位確認」, 「・問題設定」, 1)";
const std::string PRIZES = "(12, BUTTON, TWO, SECOND, 「・チーム順位確認」, 「・賞品紹介」, 1)";
// The unusable option button; the (viewTitle, activateTiming, text1, text2) form of a first page
// has the same fields.
const std::string OFF = "(12, NONE, NONE, DISABLE, 「」, 「」, 1)";
// The next button expected for codes without a known step: enabled, but with an empty label. It
// differs from Second(""), which a known step gives when its outcome can't be determined.
const std::string NO_LABEL = "ENABLE 「」";

// Short rendered form of a next button, holding only timing and label. Second("出題") gives "SECOND
// 「出題」".
std::string Second(const std::string& label) {
    return "SECOND 「" + label + "」";
}
// Used for a button that cannot be pressed yet, either on the first page before a WAIT entry or
// for a whole step that runs by itself.
std::string Disabled(const std::string& label) {
    return "DISABLE 「" + label + "」";
}

// Concatenates the parts in order without separators, so a row can put a first page and its WAIT
// entry in front of lines that other rows use alone. An empty part adds nothing.
Texts Join(std::initializer_list<Texts> parts) {
    Texts joined;
    for (const auto& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

const std::string kFirstChallengers = "答えられるのは\n挑戦者の方だけです！\nそれ以外の方は答えを"
                                      "一緒に\n考えてあげましょう！";
const std::string kLastChallengers =
    "泣いても笑っても最後の問題です\nチーム一丸となって\n最終問題に挑みましょう！";
const std::string kLaterChallengers =
    "挑戦者をサポートできるかが\n勝負の鍵です！\nチーム全員で答えを\n考えましょう！";
const std::string kPrizeHeading = "気になる賞品の中身ですが\nその賞品はこちら";
const std::string kAimForPrizes = "皆様、賞品目指して\n頑張ってください！";
// Names blue because blue is the answering team in the full world. It is expected both after a
// time-up and after a wrong answer, so a change in the respondent's team affects both.
const std::string kBlueSitsOut =
    "MOD/SECOND: 青チームは１回休みです！連打には参加できません！それでは準備はよろしいですか？";
const std::string kPlaceClosing = "INSTR/SECOND: （次の順位を発表する時↓）\n<color=#BE4B4B>【次へ】"
                                  "</color>ボタンをタッチ\n\n<color=#0F8000>【オプション】</color>"
                                  "ボタンで賞品も紹介できます";

// Builds the line naming a team's leader. The colour comes without the suffix チーム, and kana is the
// reading of the name, such as りーだー1. The ×× is literal text that stays in the expected line.
std::string LeaderLine(const std::string& colour, const std::string& kana) {
    return "MOD/SECOND: " + colour + "チームのリーダーは\n" + kana +
           "さんです。\n貴重品をもって××に移動し、\n皆様に見えるようにコントローラーを掲げてくださ"
           "い！";
}

// The colour appears twice and the member count is written in ASCII digits, so GatherLine("緑", 3,
// kNextTeam) contains 緑チームは全3人です. The tail is appended directly and must bring its own line
// breaks; it is empty for the last team, after which no other team follows.
std::string GatherLine(const std::string& colour, int members, const std::string& tail) {
    return "MOD/SECOND: それでは" + colour +
           "チームの皆様、\nリーダーの所へ移動して下さい！\n貴重品を忘れないよう、\nご注意下さい！"
           "\n\n" +
           colour + "チームは全" + std::to_string(members) + "人です。\n全員集まりましたか？" +
           tail;
}

// Both tails start with line breaks because GatherLine adds none. Red, the first team, gets this
// one followed by kRedIntroduces; later teams that are not last get this one alone.
const std::string kNextTeam = "\n\nそれでは次のチームに移ります！";
const std::string kRedIntroduces = "\n赤チームの皆様はリーダーから順に自己紹介をしてお待ち下さい！";

// Lines for one announced place when a team holds it. When no team holds the place, the colour
// line is missing and the other three remain, which the SixthOfFive row spells out by hand.
Texts PlaceLines(const std::string& heading, const std::string& colour) {
    return {"AUTO/FIRST: " + heading, "INSTR/SECOND: （賞品がある場合↓）",
            "MOD/SECOND: " + colour + "チームの皆様、\n前の方へお越しください！", kPlaceClosing};
}

// Initialised from kBlueSitsOut and NEXT, so it must stay below them: namespace-scope objects in
// one source file are constructed in order of definition, and moving it up would copy strings not
// yet built.
const Texts kTimeUp = {"AUTO/FIRST: タイムアップ！\n解答できずに時間切れです！\n\n再チャレンジ！",
                       kBlueSitsOut, NEXT};

// World edits.
void NoRewards(TeamQuizWorld& w) {
    // Empties the picture list but leaves showRewards as it is. The prize notice can therefore
    // still appear, while the step after it skips the pictures.
    w.teamQuiz().rewards.clear();
}
void OneReward(TeamQuizWorld& w) {
    // No expected line contains these strings. The cases depend on how many entries there are,
    // since that decides which prize page is the last.
    w.teamQuiz().rewards = {"cHJpemUx"};
}
void ThreeRewards(TeamQuizWorld& w) {
    w.teamQuiz().rewards = {"cHJpemUx", "cHJpemUy", "cHJpemUz"};
}
void NoPenalty(TeamQuizWorld& w) {
    w.teamQuiz().batsuGame = false;
}
void NoTitleNoPenalty(TeamQuizWorld& w) {
    // Turns off both follow-ups to the completed team building, so code 900 leads straight to
    // 説明終了.
    w.teamQuiz().showRewards = false;
    NoPenalty(w);
}
void NoRewardsNoPenalty(TeamQuizWorld& w) {
    NoRewards(w);
    NoPenalty(w);
}
void NoRewardsTitle(TeamQuizWorld& w) {
    // Clears the flag only and keeps the pictures. This shows that code 900 decides by
    // showRewards, not by whether the list has entries.
    w.teamQuiz().showRewards = false;
}
void ThreeTeams(TeamQuizWorld& w) {
    w.KeepTeams(3);
}
void NoRedLeader(TeamQuizWorld& w) {
    // Removes the controller of red's leader, guest 1. The guest record remains, so the case is a
    // leader who exists but does not attend; the naming line is then left out.
    w.DropController(1);
}
void SecondRedLeaderAttends(TeamQuizWorld& w) {
    // Guest 70 is another red leader, who has no controller until this edit adds one. With guest 1
    // gone, the expected line names りーだー70, so attendance decides which leader is introduced.
    w.DropController(1);
    w.AddController(70);
}
void LastIsNormal(TeamQuizWorld& w) {
    // Changes the kind of question 10, the last one. The promise of extra points then disappears
    // from its introduction, and the pause drops from 22 to 11.
    w.question(10).kind = QuestionType::NORMAL;
}
void NoRepeatedHits(TeamQuizWorld& w) {
    w.teamQuiz().repeatedHits = false;
}
void NoAnswerChosen(TeamQuizWorld& w) {
    // Question 6 has no fixed answer and takes it from this field. With NEUTRAL there is nothing
    // to announce, so the answer line is left out.
    w.contents->questionAnswer = Button::NEUTRAL;
}
void LeaderPressedA(TeamQuizWorld& w) {
    // Guest 2 is the blue leader who answers for the team. The full world has C pressed, which
    // matches question 5's answer, so A makes the judgement a wrong one.
    w.controllerOf(2).button = Button::A_BUTTON;
}
void NoRespondent(TeamQuizWorld& w) {
    w.contents->teamQuizRespondents.clear();
}
void UnknownRespondent(TeamQuizWorld& w) {
    // An id that belongs to no guest. Unlike the empty list, there is a respondent to look up, but
    // the lookup finds nobody.
    w.contents->teamQuizRespondents = {999};
}
void RespondentWithoutController(TeamQuizWorld& w) {
    // The respondent stays listed but the pressed button is gone with the controller, so neither
    // the choice nor the judgement can be stated.
    w.DropController(2);
}
void NoTeamRanking(TeamQuizWorld& w) {
    w.ranking.reset();
}
// A leader without a colour who attends and is ranked last.
void LastLeaderWithoutColour(TeamQuizWorld& w) {
    // Guest 70 gets a controller and an entry appended to the display ranking, which moves last
    // place from green to this leader. The unset colour is then expected to read as red. The edit
    // dereferences the ranking, so it needs a world that still has one.
    w.guest(70).team = TeamColor::NO_SETTING;
    w.AddController(70);
    w.ranking->display.push_back({7, -1, 0});
}

// One row of a table. Members are filled by position, so their order matters, and a row that sets
// status must also give an edit, passing {} when the world stays unchanged.
struct TeamQuizCase {
    std::string name;
    int code;
    Texts lines;
    Texts next;
    // Also determines the expected result of GetActivateOption: the option is usable if at least
    // one entry is neither a WAIT nor disabled. {OFF, "WAIT 8", MEMBERS} is usable because of its
    // last entry, {OFF} is not.
    Texts option;
    // An empty function means the full world is used as it is, so callers must test it before
    // calling; calling an empty std::function throws.
    TeamWorldEdit edit = {};
    // By default the step is no longer playing, so rows see only the second page of lines. Rows
    // that expect the first page and its WAIT entry set PLAYING.
    ContentsStatus status = ContentsStatus::WAIT_MODERATOR;
};

constexpr auto PLAYING = ContentsStatus::STARTED;

// Codes 100 to 699 are the team number times 100 plus a step. 402 is team 4, green, at step 2,
// which lists the members. Steps 0 and 1 both introduce the leader, and other steps give no lines.
// The last team is taken from the number of teams: 302 is a middle team among six but the last
// among three, which changes its tail and next button.
std::vector<TeamQuizCase> TeamBuildingCases() {
    const Texts leaderNext = {Second("メンバー紹介＆移動")};
    return {
        {"FirstLeader",
         100,
         {"AUTO/FIRST: 続きまして、ステップ２！\nまずは赤チームから集合！\nリーダーはこの方！",
          LeaderLine("赤", "りーだー1"), NEXT},
         leaderNext,
         {MEMBERS}},
        {"LaterLeaderKeptStep",
         301,
         {"AUTO/FIRST: 次は黄チーム！\nリーダーはこの方！", LeaderLine("黄", "りーだー3"), NEXT},
         leaderNext,
         {MEMBERS}},
        {"SecondLeaderOfTheColourAttends",
         101,
         {"AUTO/FIRST: 続きまして、ステップ２！\nまずは赤チームから集合！\nリーダーはこの方！",
          LeaderLine("赤", "りーだー70"), NEXT},
         leaderNext,
         {MEMBERS},
         SecondRedLeaderAttends},
        {"NoAttendingLeader",
         100,
         {"AUTO/FIRST: 続きまして、ステップ２！\nまずは赤チームから集合！\nリーダーはこの方！",
          NEXT},
         leaderNext,
         {MEMBERS},
         NoRedLeader},
        // Members without a controller are not counted.
        {"FirstMembers",
         102,
         {"AUTO/FIRST: 赤チームのメンバーはこちら！",
          GatherLine("赤", 3, kNextTeam + kRedIntroduces), NEXT},
         {Second("次チームリーダー紹介")},
         {MEMBERS}},
        {"LaterMembers",
         402,
         {"AUTO/FIRST: メンバーはこちら！", GatherLine("緑", 3, kNextTeam), NEXT},
         {Second("次チームリーダー紹介")},
         {MEMBERS}},
        {"LastOfSixTeams",
         602,
         {"AUTO/FIRST: メンバーはこちら！", GatherLine("橙", 3, ""), NEXT},
         {Second("チーム最終確認")},
         {MEMBERS}},
        {"LastOfThreeTeams",
         302,
         {"AUTO/FIRST: メンバーはこちら！", GatherLine("黄", 3, ""), NEXT},
         {Second("チーム最終確認")},
         {MEMBERS},
         ThreeTeams},
        {"FirstOfThreeTeams",
         102,
         {"AUTO/FIRST: 赤チームのメンバーはこちら！",
          GatherLine("赤", 3, kNextTeam + kRedIntroduces), NEXT},
         {Second("次チームリーダー紹介")},
         {MEMBERS},
         ThreeTeams},
        {"UnknownStep", 103, {}, {NO_LABEL}, {OFF}},
        {"LastCodeOfTheRange", 699, {}, {NO_LABEL}, {OFF}},
    };
}

// Covers the codes from the opening to the rules. The opening's next button is written in full
// because its last field is 5, which Second() cannot express. Where a part is optional, the rows
// check that the next button skips what is switched off: the prize title, then the pictures, then
// the penalty.
std::vector<TeamQuizCase> OpeningCases() {
    const Texts teamBuilding = {
        "AUTO/FIRST: チーム分けの方法は２ステップ！\n\n①コントローラーアプリの光る色で、\n　自分の"
        "チームを確認！\n②リーダー中心に、\n　１チームずつ集合！\n\n実際にチーム分けを開始します！",
        "INSTR/SECOND: （赤色フキダシ＝司会者セリフ例↓）",
        "MOD/SECOND: "
        "リーダーは移動したらコントローラーを掲げて、チームのメンバーを誘導して下さい！",
        NEXT};
    const Texts prizeNotice = {
        "AUTO/FIRST: そして、ここで皆さんに\n嬉しいお知らせです！\nランキング上位のチームには…\n"
        "豪華賞品が贈られます！",
        "INSTR/SECOND: （賞品紹介を始める時は↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ"};
    // Shared by three rows at code 900, because the configuration changes only the button. It
    // leads to the prize title if showRewards is set, otherwise to the penalty if batsuGame is
    // set, otherwise to the end of the explanation.
    const Texts completed = {
        "AUTO/FIRST: "
        "チーム分けが完了しました！\n今回はこちらのチームでクイズに挑んでいただきます！",
        "MOD/SECOND: コントローラーの反応がない方や他のチームのスパイはいないですか？", NEXT};
    // Prize pages start at 920 and advance by 3 per picture: 920 is the first, 923 the second, 926
    // the third. The closing encouragement belongs to the last picture, so 923 has it with two
    // pictures but not with three.
    const Texts firstPrize = {"AUTO/FIRST: " + kPrizeHeading,
                              "INSTR/SECOND: 賞品を紹介して下さい。"};
    // From the second picture on, the heading stays on screen as DISABLE and the remaining lines
    // are ENABLE at once, where the first picture uses FIRST and SECOND. Rows for these pages must
    // therefore end with NEXT_E.
    const Texts laterPrize = {"AUTO/DISABLE: " + kPrizeHeading,
                              "INSTR/ENABLE: 賞品を紹介して下さい。"};
    return {
        {"Opening",
         10,
         {"INSTR/FIRST: （青色フキダシ=自動音声） @5",
          "AUTO/FIRST: チーム対抗！クイズNo.1決定戦！\n\nさぁお待たせいたしました！\nチーム対抗"
          "クイズのお時間です！\n\nこのクイズはゲスト協力型のチーム対抗クイズです。 @5",
          NEXT + " @5"},
         {"(0, NONE, NONE, SECOND, 「チーム分け準備」, 「」, 5)"},
         {OFF}},
        {"TeamBuildingWhilePlaying",
         20,
         Join(
             {{"AUTO/ENABLE: では早速、チーム毎に\n集合していただきます！\n\nコントローラーアプリを"
               "使用しますのでお手元にご用意ください！",
               CONT, "WAIT 11"},
              teamBuilding}),
         {Disabled("チーム分け準備"), "WAIT 11", Second("各自チーム確認")},
         {OFF},
         {},
         PLAYING},
        {"TeamBuildingWaiting", 20, teamBuilding, {Second("各自チーム確認")}, {OFF}},
        {"StepOne",
         30,
         {"AUTO/FIRST: "
          "ステップ１！\n今からコントローラーアプリが\n光ります。\n自分のチームを確認して"
          "ください！",
          NEXT},
         {Second("チームリーダー紹介")},
         {MEMBERS}},
        {"Completed", 900, completed, {Second("賞品紹介タイトル")}, {MEMBERS}},
        {"CompletedNoPrizeTitle",
         900,
         completed,
         {Second("罰ゲーム説明")},
         {MEMBERS},
         NoRewardsTitle},
        {"CompletedPlain", 900, completed, {Second("説明終了")}, {MEMBERS}, NoTitleNoPenalty},
        {"PrizeNotice", 910, prizeNotice, {Second("賞品紹介")}, {OFF}},
        {"PrizeNoticeNoPictures", 910, prizeNotice, {Second("罰ゲーム説明")}, {OFF}, NoRewards},
        {"PrizeNoticeNothingAfter",
         910,
         prizeNotice,
         {Second("説明終了")},
         {OFF},
         NoRewardsNoPenalty},
        {"FirstOfTwoPrizes", 920, Join({firstPrize, {NEXT}}), {Second("賞品紹介")}, {OFF}},
        {"OnlyPrize",
         920,
         Join({firstPrize, {"MOD/SECOND: " + kAimForPrizes, NEXT}}),
         {Second("罰ゲーム説明")},
         {OFF},
         OneReward},
        {"SecondOfTwoPrizes",
         923,
         Join({laterPrize, {"MOD/ENABLE: " + kAimForPrizes, NEXT_E}}),
         {Second("罰ゲーム説明")},
         {OFF}},
        {"SecondOfThreePrizes",
         923,
         Join({laterPrize, {NEXT_E}}),
         {Second("賞品紹介")},
         {OFF},
         ThreeRewards},
        {"ThirdPrize",
         926,
         Join({laterPrize, {"MOD/ENABLE: " + kAimForPrizes, NEXT_E}}),
         {Second("罰ゲーム説明")},
         {OFF}},
        {"ThirdPrizeNoPenalty",
         926,
         Join({laterPrize, {"MOD/ENABLE: " + kAimForPrizes, NEXT_E}}),
         {Second("説明終了")},
         {OFF},
         NoPenalty},
        {"PenaltyNotice",
         930,
         {"AUTO/FIRST: なんと！\nこのクイズでは順位が低いチームに、罰ゲームが待っています！\n\n"
          "最後まで気を抜かずに\n頑張って下さい！",
          "INSTR/SECOND: （罰ゲームの内容を説明する場合は、\nこの画面のまま、説明して下さい。）",
          "INSTR/SECOND: （罰ゲーム説明が終了したら↓）\n<color=#BE4B4B>【次へ】</color>ボタンを"
          "タッチ"},
         {Second("説明終了")},
         {OFF}},
        {"Encouragement",
         935,
         {"AUTO/FIRST: チーム優勝目指して、\n頑張りましょう！", NEXT},
         {Second("ルール説明")},
         {OFF}},
        {"Rules",
         940,
         {"AUTO/FIRST: さぁでは肝心のルール説明です！\n\n・毎問挑戦者が選ばれる\n・挑戦者がボタンを"
          "プッシュ\n・一度選んだ答えは変更不可\n\n正解するとポイント獲得。\n合計ポイントが多いチー"
          "ム"
          "が優勝です！\n\nそれでは準備はよろしいですか？",
          NEXT},
         {Second("挑戦者発表")},
         {OFF}},
    };
}

// A normal question's code is its number times 1000 plus a phase, so 3070 is question 3 at phase
// 70 and 10070 the same phase of question 10. Most phases are checked for a first, a middle and
// the last question where their wording differs. The digits are compared exactly: question 1's
// theme has a full-width １, later ones ASCII digits.
std::vector<TeamQuizCase> QuestionCases() {
    const std::string firstIntro =
        "AUTO/ENABLE: ではさっそく、最初の挑戦者を\n発表します！\n\n最初の"
        "挑戦者は…\nこちらの方々です！";
    // Ends both introductions of the last question. The pause depends on what comes before it: 22
    // with the promise of extra points, 11 without.
    const std::string lastTail =
        "\n\nでは、最終問題の挑戦者を発表します！\n\n最後の挑戦者は…\nこちらの方々です！";
    // Common end of the answering phase. There is no instruction to press the next button here,
    // and the button itself stays disabled, because the step ends when the time is up.
    const Texts answering = {"INSTR/ENABLE: （時間終了まで待ちます）",
                             "AUTO/ENABLE: タイムアップ！", CONT};
    // These lines are the whole answer once the step has stopped playing. Unlike at the
    // challengers' phase, both buttons then lose their pause too, as PointsWaiting shows.
    const Texts points = {
        "INSTR/ENABLE: （セリフ例↓）",
        "MOD/ENABLE: 例）現在、赤チームが１位です！\n　　青チームは全員正解です！\n"
        "　　黄色チーム、ピンチです！\nなど",
        NEXT_E};
    // Rows that drop a line check that the rest survives. Code 11030 asks for question 11 of ten,
    // so the question text is missing while the surrounding instructions and the next button stay.
    // Codes 2050 and 3080 are phases with no lines of their own.
    return {
        // Code 1000 is question 1, phase 0. The first page shows only while the screen plays it;
        // the buttons pause whatever the status.
        {"FirstChallengersWhilePlaying",
         1000,
         {firstIntro, CONT, "WAIT 8", "MOD/ENABLE: " + kFirstChallengers, NEXT_E},
         {Disabled("挑戦者発表"), "WAIT 8", Second("クイズ開始")},
         {OFF, "WAIT 8", MEMBERS},
         {},
         PLAYING},
        {"FirstChallengersWaiting",
         1000,
         {"MOD/ENABLE: " + kFirstChallengers, NEXT_E},
         {Disabled("挑戦者発表"), "WAIT 8", Second("クイズ開始")},
         {OFF, "WAIT 8", MEMBERS}},
        {"LaterChallengers",
         2000,
         {"AUTO/ENABLE: "
          "では、次の問題の挑戦者を\n発表します！\n\n次の挑戦者は…\nこちらの方々です！",
          CONT, "WAIT 8", "MOD/ENABLE: " + kLaterChallengers, NEXT_E},
         {Disabled("挑戦者発表"), "WAIT 8", Second("クイズ開始")},
         {OFF, "WAIT 8", MEMBERS},
         {},
         PLAYING},
        {"LastChanceChallengers",
         10000,
         {"AUTO/ENABLE: "
          "いよいよ次が最終問題です！\n\n逆転チャ～ンス！\nなんと！最終問題は正解者一人"
          "につき、こちらのポイントをゲットできます！" +
              lastTail,
          CONT, "WAIT 22", "MOD/ENABLE: " + kLastChallengers, NEXT_E},
         {Disabled("挑戦者発表"), "WAIT 22", Second("クイズ開始")},
         {OFF, "WAIT 22", MEMBERS},
         {},
         PLAYING},
        {"LastNormalChallengers",
         10000,
         {"AUTO/ENABLE: いよいよ次が最終問題です！" + lastTail, CONT, "WAIT 11",
          "MOD/ENABLE: " + kLastChallengers, NEXT_E},
         {Disabled("挑戦者発表"), "WAIT 11", Second("クイズ開始")},
         {OFF, "WAIT 11", MEMBERS},
         LastIsNormal,
         PLAYING},
        {"LastChanceChallengersWaiting",
         10000,
         {"MOD/ENABLE: " + kLastChallengers, NEXT_E},
         {Disabled("挑戦者発表"), "WAIT 22", Second("クイズ開始")},
         {OFF, "WAIT 22", MEMBERS}},
        {"FirstChallengersFixed",
         1011,
         {"MOD/SECOND: " + kFirstChallengers, NEXT},
         {Second("クイズ開始")},
         {MEMBERS}},
        {"LaterChallengersFixed",
         3012,
         {"MOD/SECOND: " + kLaterChallengers, NEXT},
         {Second("クイズ開始")},
         {MEMBERS}},
        {"LastChallengersFixed",
         10011,
         {"MOD/SECOND: " + kLastChallengers, NEXT},
         {Second("クイズ開始")},
         {MEMBERS}},
        {"FirstTheme",
         1020,
         {"AUTO/FIRST: 最初の問題のテーマは…\nこちら！\n\n第１問！",
          "INSTR/SECOND: （テーマを読み上げる）", NEXT},
         {Second("出題")},
         {MEMBERS}},
        {"LaterTheme",
         3020,
         {"AUTO/FIRST: 次の問題のテーマは…\nこちら！\n\n第3問！",
          "INSTR/SECOND: （テーマを読み上げる）", NEXT},
         {Second("出題")},
         {MEMBERS}},
        {"LastTheme",
         10020,
         {"AUTO/FIRST: 最終問題の問題のテーマは…\nこちら！\n\n第10問！",
          "INSTR/SECOND: （テーマを読み上げる）", NEXT},
         {Second("出題")},
         {MEMBERS}},
        {"Question",
         3030,
         {"AUTO/FIRST: それでは問題です。", "MOD/SECOND: 第3問の前半、後半はどれ？",
          "INSTR/SECOND: （×２回読み上げます）",
          "MOD/SECOND: さぁそれでは解答していただきます！\n準備はいいですかー？", NEXT},
         {Second("解答開始")},
         {OFF}},
        {"QuestionNotConfigured",
         11030,
         {"AUTO/FIRST: それでは問題です。", "INSTR/SECOND: （×２回読み上げます）",
          "MOD/SECOND: さぁそれでは解答していただきます！\n準備はいいですかー？", NEXT},
         {Second("解答開始")},
         {OFF}},
        {"FirstAnswering",
         1040,
         Join({{"AUTO/ENABLE: "
                "レディー…ゴー！\n\n挑戦者の方は、チームの仲間と\n話し合って正解だと思う"
                "ボタンを押しましょう！\nボタンは1回しか押せないので\n慎重に！",
                "MOD/ENABLE: チーム団結力が重要です。\n知っている情報をチーム内に共有しましょう！"},
               answering}),
         {Disabled("解答開始")},
         {OFF}},
        {"LaterAnswering",
         2040,
         Join({{"AUTO/ENABLE: レディー…ゴー！",
                "MOD/ENABLE: それでは相談スタート！\nチーム内で積極的に会話しましょう！"},
               answering}),
         {Disabled("解答開始")},
         {OFF}},
        {"KeptAfterAnswering", 2050, {}, {NO_LABEL}, {OFF}},
        {"BeforeAnswer",
         3060,
         {"AUTO/FIRST: さぁ、はたして正解は？？？", "MOD/SECOND: それでは、正解の発表です！", NEXT},
         {Second("正解発表")},
         {OFF}},
        {"Answer",
         3070,
         {"AUTO/FIRST: 正解は…こちら！", "MOD/SECOND: 正解は C の「う3」でした！！", NEXT},
         {Second("チーム得点発表")},
         {OFF}},
        {"AdlibAnswer",
         6070,
         {"AUTO/FIRST: 正解は…こちら！", "MOD/SECOND: 正解は B の「い6」でした！！", NEXT},
         {Second("チーム得点発表")},
         {OFF}},
        {"AdlibAnswerNotChosen",
         6070,
         {"AUTO/FIRST: 正解は…こちら！", NEXT},
         {Second("チーム得点発表")},
         {OFF},
         NoAnswerChosen},
        {"LastAnswer",
         10070,
         {"AUTO/FIRST: 正解は…こちら！", "MOD/SECOND: 正解は A の「あ10」でした！！", NEXT},
         {Second("全問終了")},
         {OFF}},
        {"KeptAfterAnswer", 3080, {}, {NO_LABEL}, {OFF}},
        {"PointsWhilePlaying",
         3090,
         Join({{"AUTO/ENABLE: それでは獲得ポイントを\n見てみましょう。", CONT, "WAIT 3"}, points}),
         {Disabled("チーム得点発表"), "WAIT 3", Second("会場確認")},
         {OFF, "WAIT 3", RANKING},
         {},
         PLAYING},
        {"PointsWaiting", 3090, points, {Second("会場確認")}, {RANKING}},
        {"SomeoneCorrect",
         1100,
         {"AUTO/FIRST: 正解者の皆様、\nおめでとうございます！", NEXT},
         {Second("挑戦者発表")},
         {SETTINGS}},
        {"NobodyCorrect",
         2100,
         {"AUTO/FIRST: 残念、全員不正解…", NEXT},
         {Second("挑戦者発表")},
         {SETTINGS}},
        // Ten questions: the repeated-hits question is played as question 5, after question 4.
        {"BeforeRepeatedHits",
         4100,
         {"AUTO/FIRST: 残念、全員不正解…", NEXT},
         {Second("次クイズ開始")},
         {SETTINGS}},
        {"BeforeQuestionFive",
         4100,
         {"AUTO/FIRST: 残念、全員不正解…", NEXT},
         {Second("挑戦者発表")},
         {SETTINGS},
         NoRepeatedHits},
        {"UnknownPhase", 3999, {}, {NO_LABEL}, {OFF}},
        {"LastNormalCode", 99999, {}, {NO_LABEL}, {OFF}},
    };
}

// A repeated-hits code is 100000 plus the question number times 1000 plus a phase, so 105166 is
// question 5 at phase 166. Team names in these lines come from the respondent, and the judgement
// also needs that guest's controller. When either is missing, the sentences that depend on it
// disappear and the others remain.
std::vector<TeamQuizCase> RepeatedHitsCases() {
    const Texts points = {
        "INSTR/ENABLE: （セリフ例↓）",
        "MOD/ENABLE: 例）赤チームの皆さんは連打が\n　　早かったですね！\n　　青チームが"
        "一気に上位に\n　　躍り出ました！など",
        NEXT_E};
    // Expected only while playing and only with a respondent, since it praises a team by colour.
    // PointsNoRespondent checks that the continue line and the pause of 5 still come without it.
    const std::string pointsIntro =
        "それでは獲得ポイントを見てみましょう。\n\n青チームお見事！\n大量ポイントゲットです！";
    // The row without a respondent picks elements 0, 2 and 3 by index to leave out the team's name
    // in element 1. Inserting or reordering lines here requires adjusting those indices.
    const Texts won = {
        "AUTO/FIRST: 解答権ゲット～！", "MOD/SECOND: 青チームが見事解答権ゲット！",
        "INSTR/SECOND: 再度問題文を読み上げます\n（問題文を２回読み上げる）",
        "MOD/SECOND: それではリーダーに答えを\n選んでいただきます！\n準備はよろしいですか？"
        "\n解答スタート！",
        NEXT};
    // A time-up and a wrong answer both lead back to 連打開始, a correct one to the points. Without a
    // controller there is no verdict, so JudgementWithoutChoice expects an empty label with SECOND
    // timing, not the idle ENABLE form.
    return {
        {"Introduction",
         105100,
         {"AUTO/FIRST: "
          "チームで団結！\n連打で早押しクイズ！\n\n折り返しのここで、\nチームの団結力を確認"
          "するクイズに挑戦していただきます！\n\nそして見事、この問題に正解したチームには、こちらの"
          "ポイ"
          "ントが加算されます！",
          "MOD/SECOND: 高得点のチャンスです！\n皆様、頑張ってください！", NEXT},
         {Second("特別ルール説明")},
         {OFF}},
        {"Rules",
         105110,
         {"AUTO/FIRST: 連打で早押しクイズのルールは\nこちら！\n\n①チーム全員でAボタンを連打！\n②ゲ"
          "ージMAXで解答権ゲット！",
          "INSTR/SECOND: "
          "（②まで説明が終了したら↓）\n<color=#BE4B4B>【次へ】</color>ボタンをタッチ"},
         {Second("テーマ発表")},
         {OFF}},
        {"Theme",
         105120,
         {"AUTO/FIRST: 問題のテーマはこちら！\n\n第5問！", "INSTR/SECOND: （テーマを読み上げる）",
          NEXT},
         {Second("出題")},
         {MEMBERS}},
        {"Question",
         105130,
         {"AUTO/FIRST: それでは問題です。", "MOD/SECOND: 新郎が初めて送った\nプレゼントは？",
          "INSTR/SECOND: （×２回読み上げます）", NEXT},
         {Second("連打開始")},
         {OFF}},
        {"Mashing",
         105140,
         {"AUTO/ENABLE: "
          "連打で早押しスタート！\n\nさぁ皆さん、\nAボタンを連打して下さい！\n最初にゲー"
          "ジがたまったチームが解答権ゲットです！",
          CONT},
         {Disabled("連打開始")},
         {OFF}},
        {"RightToAnswer", 105150, won, {Second("解答開始")}, {OFF}},
        {"RightToAnswerNoRespondent",
         105150,
         {won[0], won[2], won[3], NEXT},
         {Second("解答開始")},
         {OFF},
         NoRespondent},
        {"LeaderChooses",
         105160,
         {"MOD/ENABLE: 青チームのリーダーの方、\nコントローラーのボタンで\n答えを選んで下さい！",
          CONT},
         {Disabled("解答開始")},
         {OFF}},
        {"Choice",
         105162,
         {"MOD/FIRST: 青チームは C を選びました！\nさぁ正解なのでしょうか？", NEXT},
         {Second("正解発表")},
         {OFF}},
        {"ChoiceWithoutController",
         105162,
         {NEXT},
         {Second("正解発表")},
         {OFF},
         RespondentWithoutController},
        {"ChoiceOfUnknownGuest", 105162, {NEXT}, {Second("正解発表")}, {OFF}, UnknownRespondent},
        {"TimeUp", 105164, kTimeUp, {Second("連打開始")}, {OFF}},
        {"TimeUpKept", 105170, kTimeUp, {Second("連打開始")}, {OFF}},
        // The leader pressed C; question 5's fixed answer is C (2).
        {"Correct",
         105166,
         {"AUTO/FIRST: 選んだ答えは…\nお見事！大正解！",
          "MOD/SECOND: おめでとうございます！\n青チーム正解です！\n正解は C の「う5」でした！",
          NEXT},
         {Second("チーム得点発表")},
         {OFF}},
        {"Wrong",
         105166,
         {"AUTO/FIRST: 選んだ答えは…\nあ～残念、不正解！\n再チャレンジ！", kBlueSitsOut, NEXT},
         {Second("連打開始")},
         {OFF},
         LeaderPressedA},
        {"JudgementWithoutChoice",
         105166,
         {NEXT},
         {Second("")},
         {OFF},
         RespondentWithoutController},
        {"PointsWhilePlaying",
         105210,
         Join({{"AUTO/ENABLE: " + pointsIntro, CONT, "WAIT 5"}, points}),
         {Disabled("チーム得点発表"), "WAIT 5", Second("会場確認")},
         {Disabled(""), "WAIT 5", RANKING},
         {},
         PLAYING},
        {"PointsWaiting", 105210, points, {Second("会場確認")}, {RANKING}},
        {"PointsNoRespondent",
         105210,
         Join({{CONT, "WAIT 5"}, points}),
         {Disabled("チーム得点発表"), "WAIT 5", Second("会場確認")},
         {Disabled(""), "WAIT 5", RANKING},
         NoRespondent,
         PLAYING},
        {"BackToNormal",
         105230,
         {"AUTO/FIRST: "
          "まだまだ逆転のチャンスは\nあります！\n後半もチーム全員で協力し、\n優勝を目指し"
          "ましょう！\n\nそれでは通常問題に戻ります。",
          NEXT},
         {Second("挑戦者発表")},
         {SETTINGS}},
        {"UnknownPhase", 105999, {}, {NO_LABEL}, {OFF}},
        {"LastRepeatedHitsCode", 198999, {}, {NO_LABEL}, {OFF}},
    };
}

// The code 200000 opens the results, 200003 to 200015 announce sixth to third place, and 200020
// gives the top two together. The full world's order is yellow, red, purple, blue, orange, green.
// The first place to announce follows the number of teams: five teams start with fifth place, two
// go straight to the top two.
std::vector<TeamQuizCase> ResultCases() {
    const std::string finalIntro =
        "AUTO/ENABLE: さぁいよいよクイズNo.1のチームの発表です！\n果たして１位は\nどちらなのでしょ"
        "うか…！？\n注目の１位は…\n\nこちらのチームです！\n\nということで２位は\nこちらのチーム！";
    // TopTwoWithoutRanking takes element 0 only, because the second line names teams from the
    // ranking. Keep the congratulation first when editing.
    const Texts topTwo = {
        "AUTO/FIRST: 両チームとも\n素晴らしい結果です！\n皆さん両チームに大きな\n"
        "拍手をお願いします！",
        "MOD/SECOND: 優勝は黄チーム、\n２位は赤チームの皆様です！\nおめでとうござい"
        "ます！",
        NEXT};
    // Builds the last-place lines for a given colour. An empty colour stands for a missing
    // ranking, where no team can be named but the penalty itself still takes place.
    const auto lastPlace = [](const std::string& colour) {
        Texts lines = {"AUTO/FIRST: 今回最下位のチームは…\nこのチームでした！"};
        // The naming line has to be added before the closing lines so that it stays in second
        // position; the vectors are compared in order.
        if (!colour.empty()) {
            lines.push_back("MOD/SECOND: 残念ながら最下位に\nなってしまった" + colour +
                            "チームは\n罰ゲームをお願い致します！");
        }
        lines.insert(
            lines.end(),
            {"INSTR/SECOND: （罰ゲームを行います）", "INSTR/SECOND: （罰ゲームが終わったら↓）",
             "MOD/SECOND: 罰ゲームを受けてくださった皆様に、盛大な拍手をお願いします！", NEXT});
        return lines;
    };
    // Uses a full-width ６, while the headings for fifth and fourth place use ASCII digits. The
    // comparison is exact, so the two forms are not interchangeable.
    const std::string sixth = "６位の発表です！\n６位のチームは…\n\nこのチーム！";
    return {
        {"AllFinished",
         199000,
         {"AUTO/FIRST: "
          "さぁついにすべての問題が\n終了しました。\n順位はどうなっているのでしょうか！？",
          NEXT},
         {Second("結果発表")},
         {OFF}},
        {"ResultsOfSix", 200000, {"AUTO/FIRST: 結果発表～！", NEXT}, {Second("第6位発表")}, {OFF}},
        {"ResultsOfFive",
         200000,
         {"AUTO/FIRST: 結果発表～！", NEXT},
         {Second("第5位発表")},
         {OFF},
         [](TeamQuizWorld& w) {
             w.KeepTeams(5);
         }},
        {"ResultsOfThree",
         200000,
         {"AUTO/FIRST: 結果発表～！", NEXT},
         {Second("第3位発表")},
         {OFF},
         ThreeTeams},
        {"ResultsOfTwo",
         200000,
         {"AUTO/FIRST: 結果発表～！", NEXT},
         {Second("１＆２位発表")},
         {OFF},
         [](TeamQuizWorld& w) {
             w.KeepTeams(2);
         }},
        {"Sixth", 200003, PlaceLines(sixth, "緑"), {Second("第5位発表")}, {PRIZES}},
        {"SixthNoPictures",
         200003,
         PlaceLines(sixth, "緑"),
         {Second("第5位発表")},
         {RANKING},
         NoRewards},
        {"SixthOfFive",
         200003,
         {"AUTO/FIRST: " + sixth, "INSTR/SECOND: （賞品がある場合↓）", kPlaceClosing},
         {Second("第5位発表")},
         {PRIZES},
         [](TeamQuizWorld& w) {
             // Leaves nobody in sixth place while the code still asks for it. The heading and
             // instructions stay, and only the line calling a team forward is missing.
             w.KeepTeams(5);
         }},
        {"Fifth",
         200006,
         PlaceLines("5位の発表です！\n5位のチームは…\n\nこのチーム！", "橙"),
         {Second("第4位発表")},
         {PRIZES}},
        {"Fourth",
         200010,
         PlaceLines("4位の発表です！\n4位のチームは…\n\nこのチーム！", "青"),
         {Second("第3位発表")},
         {PRIZES}},
        {"Third",
         200015,
         PlaceLines("次は３位の発表です！\n３位のチームは…\n\nこのチーム！", "紫"),
         {Second("１＆２位発表")},
         {PRIZES}},
        {"TopTwoWhilePlaying",
         200020,
         Join({{finalIntro, CONT, "WAIT 15"}, topTwo}),
         {Disabled("１＆２位発表"), "WAIT 15", Second("罰ゲーム発表")},
         {Disabled(""), "WAIT 15", PRIZES},
         {},
         PLAYING},
        {"TopTwoWaiting", 200020, topTwo, {Second("罰ゲーム発表")}, {PRIZES}},
        {"TopTwoNoPenaltyNoPictures",
         200020,
         topTwo,
         {Second("エンディング")},
         {RANKING},
         NoRewardsNoPenalty},
        {"TopTwoWithoutRanking",
         200020,
         {topTwo[0], NEXT},
         {Second("罰ゲーム発表")},
         {PRIZES},
         NoTeamRanking},
        {"PenaltyAnnouncement",
         200030,
         {"AUTO/FIRST: "
          "ところでみなさん、\n何か忘れてはいませんか？\nお約束のアレです。\n\nそう罰ゲーム"
          "です！",
          NEXT},
         {Second("最下位チーム発表")},
         {RANKING}},
        {"LastPlace", 200040, lastPlace("緑"), {Second("エンディング")}, {RANKING}},
        {"LastPlaceWithoutColour",
         200040,
         lastPlace("赤"),
         {Second("エンディング")},
         {RANKING},
         LastLeaderWithoutColour},
        {"LastPlaceWithoutRanking",
         200040,
         lastPlace(""),
         {Second("エンディング")},
         {RANKING},
         NoTeamRanking},
        {"Ending",
         200050,
         {"AUTO/FIRST: "
          "さぁ皆様、クイズはお楽しみ\n頂けましたでしょうか？\n\n以上で、\nチーム対抗クイズ"
          "No.1決定戦を\n終了しま～す！\n\nご参加ありがとうございました！",
          "MOD/SECOND: 名残惜しいとは思いますが、\nどうぞ、元の席にお戻りください", NEXT},
         {Second("クイズ終了")},
         {OFF}},
    };
}

// Picks codes below, between and beyond the known steps, including direct neighbours such as
// 199001 after 199000 and 200001 after 200000. All rows share one name, so the code in the trace
// tells them apart.
std::vector<TeamQuizCase> UnknownCases() {
    std::vector<TeamQuizCase> cases;
    for (const int code : {-1, 0, 40, 99, 700, 950, 999, 199001, 199999, 200001, 200060}) {
        cases.push_back({"Unknown", code, {}, {NO_LABEL}, {OFF}});
    }
    return cases;
}

// Runs every row on a fresh world, so an edit cannot leak into the next one. Mismatches are
// reported with EXPECT, so one wrong row does not hide the others, and the failure message lists
// what was actually rendered.
void CheckCases(const std::vector<TeamQuizCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + " at " + std::to_string(c.code));
        auto world = TeamQuizWorld::Full();
        // Set before the edit, so an edit can still replace the status or the whole contents
        // state. The records must be taken after both, otherwise the facts would miss the change.
        world.contents->status = c.status;
        if (c.edit) {
            c.edit(world);
        }
        const auto facts = Model::ModelFacts::FromRecords(world.Records());
        const auto linesAnswer = TeamQuizController::GetTeamQuizMessages(facts, c.code);
        const auto lines = Render(linesAnswer.value);
        EXPECT_EQ(lines, c.lines) << Listing(lines);
        const auto nextAnswer = TeamQuizController::GetNextButtonInfo(facts, c.code);
        const auto next = Render(nextAnswer.value);
        EXPECT_EQ(next, c.next) << Listing(next);
        const auto optionAnswer = TeamQuizController::GetOptionButtonInfo(facts, c.code);
        const auto option = Render(optionAnswer.value);
        EXPECT_EQ(option, c.option) << Listing(option);
        // Derives the expected usability from the option strings instead of storing it per row.
        // DISABLE is searched anywhere in the text, WAIT only at its start; {Disabled(""), "WAIT
        // 5", RANKING} counts as usable because RANKING passes both tests.
        const bool usable = std::any_of(c.option.begin(), c.option.end(), [](const auto& text) {
            return text.find("DISABLE") == std::string::npos && text.rfind("WAIT", 0) != 0;
        });
        const auto activate = TeamQuizController::GetActivateOption(facts, c.code);
        EXPECT_EQ(activate.value, usable);
        // Every reading gives the model's `sendedApi` back.
        for (const auto* requests : {&linesAnswer.requests, &nextAnswer.requests,
                                     &optionAnswer.requests, &activate.requests}) {
            EXPECT_TRUE(requests->clearSendedApi);
        }
    }
}

TEST(TeamQuizController, TeamBuildingCodes_GiveLeadersMembersAndTheNextTeam) {
    CheckCases(TeamBuildingCases());
}

TEST(TeamQuizController, OpeningPrizeAndRuleCodes_FollowTheConfiguration) {
    CheckCases(OpeningCases());
}

TEST(TeamQuizController, QuestionCodes_GiveEveryPhaseAndItsPages) {
    CheckCases(QuestionCases());
}

TEST(TeamQuizController, RepeatedHitsCodes_NameTheRespondentsTeamAndJudgeItsChoice) {
    CheckCases(RepeatedHitsCases());
}

TEST(TeamQuizController, ResultCodes_NameTheTeamsAtTheirPlaces) {
    CheckCases(ResultCases());
}

TEST(TeamQuizController, CodesItDoesNotKnow_GiveNoLinesAndIdleButtons) {
    CheckCases(UnknownCases());
}

// Before the first contents state the status is unknown; the step counts as still playing.
TEST(TeamQuizController, NoContentsState_ShowsTheFirstPage) {
    // Code 3090 normally shows its introduction only while playing. With the contents removed it
    // is expected as well, which tells an unknown status apart from a waiting one.
    auto world = TeamQuizWorld::Full();
    world.contents.reset();
    const auto facts = Model::ModelFacts::FromRecords(world.Records());
    const auto lines = Render(TeamQuizController::GetTeamQuizMessages(facts, 3090).value);
    // Must be an ASSERT: it ends the test when nothing was rendered, and reading lines[0] of an
    // empty vector would be undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "AUTO/ENABLE: それでは獲得ポイントを\n見てみましょう。");
}

// Checks three predicates side by side, mostly at the edges of the code ranges. Phases are judged
// per range: 170 stops the update in a repeated-hits question (105170) but not in a normal one
// (1170), while 11 does the opposite. A stopped update does not mean empty lines, as 1011 and
// 105170 have texts in the tables above.
TEST(TeamQuizController, Predicates_FollowTheCodeRangesAndTheQuestion) {
    struct Case {
        int code;
        bool stopUpdate;
        bool adlib;
        bool adlibSelectInit;
    };
    // Question 6 has no fixed answer, question 5 has one.
    const std::vector<Case> cases = {
        {99, false, false, true},      {100, false, false, true},    {101, true, false, true},
        {601, true, false, true},      {699, false, false, true},    {701, false, false, true},
        {999, false, false, true},     {1000, false, false, true},   {1001, false, false, true},
        {1011, true, false, true},     {1012, true, false, true},    {1050, true, false, true},
        {1080, true, false, true},     {1170, false, false, true},   {5060, false, false, false},
        {6060, false, true, false},    {6162, false, true, false},   {6100, false, false, true},
        {99999, false, false, true},   {99080, true, false, true},   {99060, false, false, false},
        {100000, false, false, false}, {105170, true, false, false}, {105011, false, false, false},
        {105162, false, false, false}, {106162, false, true, false}, {106060, false, true, false},
        {198999, false, false, false}, {198170, true, false, false}, {199000, false, false, true},
        {199060, false, false, true},  {200020, false, false, true},
    };
    // Only IsAdlibQuiz needs facts, because it must look up whether the question has a fixed
    // answer. 106060 resolves to question 6, so it is true, and 5060 to question 5, so it is
    // false. The other two predicates depend on the code alone.
    const auto facts = Model::ModelFacts::FromRecords(TeamQuizWorld::Full().Records());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(TeamQuizController::StopUpdateContents(c.code), c.stopUpdate);
        EXPECT_EQ(TeamQuizController::IsAdlibQuiz(facts, c.code), c.adlib);
        // False in the rows for phases 60 and 162 of a normal question and for codes from 100000
        // to 198999; true in the remaining rows, including 199060, where the digits look like
        // phase 60 but the code lies in the results.
        EXPECT_EQ(TeamQuizController::DoAdlibSelectInit(c.code), c.adlibSelectInit);
    }
}

TEST(TeamQuizController, ExistsRewardsImage_NeedsAPicture) {
    struct Case {
        std::string name;
        TeamWorldEdit edit;
        bool exists;
    };
    // One picture is enough. A missing configuration must give false just like an empty list, so
    // the reading has to cope with absent settings.
    const std::vector<Case> cases = {
        {"TwoPictures", {}, true},
        {"OnePicture", OneReward, true},
        {"NoPictures", NoRewards, false},
        {"NoConfiguration", [](TeamQuizWorld& w) { w.config.reset(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = TeamQuizWorld::Full();
        if (c.edit) {
            c.edit(world);
        }
        const auto facts = Model::ModelFacts::FromRecords(world.Records());
        EXPECT_EQ(TeamQuizController::ExistsRewardsImage(facts), c.exists);
    }
}

TEST(TeamQuizController, GetTeamColor_MapsTeamNumbers) {
    // Numbers outside 1 to 6 fall back to red, checked just below and above the range and with a
    // negative value. Callers therefore can't tell an invalid number from team 1 by the result.
    const std::vector<std::pair<int, TeamColor>> cases = {
        {1, TeamColor::RED},   {2, TeamColor::BLUE},   {3, TeamColor::YELLOW},
        {4, TeamColor::GREEN}, {5, TeamColor::PURPLE}, {6, TeamColor::ORANGE},
        {0, TeamColor::RED},   {7, TeamColor::RED},    {-1, TeamColor::RED},
    };
    for (const auto& [number, colour] : cases) {
        EXPECT_EQ(TeamQuizController::GetTeamColor(number), colour) << number;
    }
}

} // namespace
} // namespace Jovanta::Testing
