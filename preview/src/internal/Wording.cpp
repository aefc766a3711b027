/*
 * Maps the enums of the party scripts to fixed wording: Japanese text for the moderator and ASCII
 * keys for tools. The functions hold no state and don't call each other. ConditionText builds a
 * new string because some wordings carry a number; the other three return views of string
 * literals, which live as long as the program, so callers may keep them. The switches have no
 * default, so a compiler that warns about unhandled enumerators points at each switch to extend
 * when a value is added.
 */
#include "internal/Wording.h"

namespace Jovanta::Preview::internal {

using Kind = PartyScript::Condition::Kind;
using Utility::Enum::ContentsMessageType;
using Utility::Enum::OptionMenuType;

std::string ConditionText(const PartyScript::Condition& condition) {
    // What the number counts depends on the kind: a question for SomeoneCorrect and NobodyCorrect,
    // groups for AtLeastPlaces, where 3 gives "3グループ以上の場合". The other kinds ignore it.
    const std::string n = std::to_string(condition.number);
    switch (condition.kind) {
    case Kind::SomeoneCorrect:
        return "第" + n + "問に正解者がいる場合";
    case Kind::NobodyCorrect:
        return "第" + n + "問が全員不正解の場合";
    case Kind::RankingExists:
        return "順位がある場合";
    case Kind::AtLeastPlaces:
        return n + "グループ以上の場合";
    case Kind::RespondentChose:
        return "リーダーが時間内に選んだ場合";
    case Kind::TimeRanOut:
        return "時間内に選べなかった場合";
    case Kind::RespondentRight:
        return "選んだ答えが正解の場合";
    case Kind::RespondentWrong:
        return "選んだ答えが不正解の場合";
    case Kind::SomeoneCounted:
        return "押した人がいる場合";
    case Kind::NobodyCounted:
        return "押した人がいない場合";
    case Kind::OnRequest:
        return "ボタンやメニューで呼んだ時だけ";
    }
    // Reached only by a value without a case above; running off the end of the function instead
    // would be undefined behaviour.
    return {};
}

std::string_view ConditionKey(Kind kind) {
    switch (kind) {
    case Kind::SomeoneCorrect:
        return "someoneCorrect";
    case Kind::NobodyCorrect:
        return "nobodyCorrect";
    case Kind::RankingExists:
        return "rankingExists";
    case Kind::AtLeastPlaces:
        return "atLeastPlaces";
    case Kind::RespondentChose:
        return "respondentChose";
    case Kind::TimeRanOut:
        return "timeRanOut";
    case Kind::RespondentRight:
        return "respondentRight";
    case Kind::RespondentWrong:
        return "respondentWrong";
    case Kind::SomeoneCounted:
        return "someoneCounted";
    case Kind::NobodyCounted:
        return "nobodyCounted";
    case Kind::OnRequest:
        return "onRequest";
    }
    return {};
}

std::string_view MenuText(OptionMenuType menu) {
    switch (menu) {
    case OptionMenuType::NONE:
        // The same empty text as for a value without a case, so a caller can't tell the two apart
        // by the result.
        return "";
    case OptionMenuType::BUTTON:
        return "メニュー";
    case OptionMenuType::RANKING_DISPLAY:
        return "ランキングを画面に表示";
    case OptionMenuType::BONUS:
        return "次の問題をボーナス問題に";
    case OptionMenuType::SKIP:
        return "最終問題へスキップ";
    case OptionMenuType::CHANCE:
        return "最終問題を逆転チャンスに";
    case OptionMenuType::INTRO_PRIZE:
        return "賞品紹介";
    case OptionMenuType::INDIVIDUAL_AWARD:
        return "好きな順位を発表";
    case OptionMenuType::AD_LIB:
        return "アドリブ問題の正解を選ぶ";
    case OptionMenuType::FEATURED_GUEST_CFM:
        return "注目ゲストの確認";
    case OptionMenuType::LIST_FEATURED_GUEST:
        return "注目ゲストの一覧";
    case OptionMenuType::LIST_RANKING:
        return "順位一覧";
    case OptionMenuType::TEAM_RANKING:
        return "チーム順位";
    case OptionMenuType::LIST_TEAM_MEMBER:
        return "チームメンバー一覧";
    case OptionMenuType::BINGO_HISTORY:
        return "これまでの抽選番号";
    case OptionMenuType::SHOW_PARTICIPANTS_NUM:
        return "参加人数を画面に表示";
    case OptionMenuType::LIST_CONTROLLER_DETAILS:
        return "コントローラー一覧";
    case OptionMenuType::RANKING_REVERSE:
        return "１位と２位の発表順を入れ替え";
    }
    return "";
}

std::string_view KindText(ContentsMessageType kind) {
    switch (kind) {
    case ContentsMessageType::AUTO_READING:
        return "自動音声";
    case ContentsMessageType::MODERATOR_READING:
        return "司会者セリフ例";
    case ContentsMessageType::INSTRUCTION:
        return "指示";
    case ContentsMessageType::EXPLANATION:
        return "ボタン説明";
    case ContentsMessageType::SPACE:
        // An empty heading, so a caller that prints headings has to expect one without text.
        return "";
    }
    return "";
}

} // namespace Jovanta::Preview::internal
