/*
 * Picks the script lines and the main menu texts for a content type. Lines come from the
 * controller of that content, chosen by a switch, and are paired with the model requests the
 * caller has to carry out; only the team quiz supplies requests of its own. Menu texts come from a
 * constant table laid over the display text of the type. Both lookups are stateless, and a type
 * unknown to them gets an empty or default answer instead of an error.
 */
#include "jovanta/scripts/FixedPhrases.h"

#include "jovanta/scripts/BingoController.h"
#include "jovanta/scripts/ControllerCheckController.h"
#include "jovanta/scripts/CountShowController.h"
#include "jovanta/scripts/GroupQuizController.h"
#include "jovanta/scripts/ParadeController.h"
#include "jovanta/scripts/QuizController.h"
#include "jovanta/scripts/TeamQuizController.h"
#include "jovanta/wire/EnumUtils.h"

#include <array>
#include <string_view>

namespace Jovanta::Utility {
namespace {

using Jovanta::Server::Enum::ContentsType;

// The line breaks are \r\n and the continuation line starts with a full-width space, which lines
// it up under the text after the ※ mark.
constexpr std::string_view kPrizeNotice =
    "※賞品や罰ゲームなどがある場合は、\r\n　あらかじめご用意下さい。";
constexpr std::string_view kGiftNotice = "※賞品などがある場合は、あらかじめ\r\n　ご用意下さい。";

/// The main menu's texts of one content; an empty title keeps the content type's display text,
/// an empty text or a negative minimum is absent.
struct PhraseRow {
    ContentsType type;
    std::string_view title;
    std::string_view explanation;
    std::string_view supplement;
    int minNum;
};

// The views point at string literals and so stay valid for the whole run. A minimum of 0, as for
// BINGO, is a real value that gets reported; only a negative one, as for PARADE, counts as absent.
constexpr std::array kPhrases = {
    PhraseRow{ContentsType::PARADE, "待受けパレード", "", "", -1},
    PhraseRow{ContentsType::QUIZ, "", "各種問題を会場の皆様で答えて、順位を決めるクイズです。",
              kPrizeNotice, 1},
    PhraseRow{ContentsType::GROUP_QUIZ, "",
              "【グループ対抗クイズ】各種問題を会場の皆様で答えて、順位を決めるクイズです。",
              kPrizeNotice, 1},
    PhraseRow{ContentsType::TEAM_QUIZ, "",
              "ゲストの皆様をチームに分けて、チーム毎に順位を競うクイズです。",
              "※賞品や罰ゲームなどがある場合は、\r\n　あらかじめご用意下さい。\r\n\r\n"
              "※起動後にチーム編成の最終調整を行い、\r\n　コンテンツを開始します。",
              6},
    PhraseRow{ContentsType::COUNT_SHOW, "",
              "ゲストの皆様に質問をして、ＹＥＳの人が何人いるかをカウントして表示します。",
              kGiftNotice, 1},
    PhraseRow{ContentsType::BINGO, "BINGO", "数字を１つずつ抽選して、ビンゴカードの列を揃えます。",
              kGiftNotice, 0},
    PhraseRow{ContentsType::CONTROLLER_CHECK, "",
              "ゲストの皆様がお持ちのコントローラーに異常がないかを確認するコンテンツです。", "",
              1},
};

// Turns the table's empty-string marker into an empty optional, so that callers need not know the
// marker.
std::optional<std::string> Present(std::string_view text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

} // namespace

// The empty braces next to the lines stand for default requests. The team quiz answer is returned
// whole, because wrapping it like the others would drop its requests. Parade, bingo and the
// controller check depend on the progress alone and get no facts.
ScriptAnswer<ContentsMessageList> FixedPhrases::GetContentsMessages(const Model::ModelFacts& facts,
                                                                    ContentsType contentType,
                                                                    int progress) {
    switch (contentType) {
    case ContentsType::PARADE:
        return {View::ParadeController::GetParadeMessages(progress), {}};
    case ContentsType::QUIZ:
        return {View::QuizController::GetQuizMessages(facts, progress), {}};
    case ContentsType::GROUP_QUIZ:
        return {View::GroupQuizController::GetQuizMessages(facts, progress), {}};
    case ContentsType::TEAM_QUIZ:
        return View::TeamQuizController::GetTeamQuizMessages(facts, progress);
    case ContentsType::COUNT_SHOW:
        return {View::CountShowController::GetCountShowMessages(facts, progress), {}};
    case ContentsType::BINGO:
        return {View::BingoController::GetBingoMessages(progress), {}};
    case ContentsType::CONTROLLER_CHECK:
        return {View::ControllerCheckController::GetControllerCheckMessages(progress), {}};
    default:
        return {};
    }
}

// Starts from the display text with the other fields absent, then overlays the matching row. QUIZ
// keeps its display text and gets a minimum of 1, while BINGO replaces the title and gets 0. A
// type without a row keeps the starting values.
FixedPhrases::Phrases FixedPhrases::GetPhrases(ContentsType contentType) {
    Phrases phrases{std::string(Jovanta::Server::Enum::EnumUtils::GetDescription(contentType)),
                    std::nullopt, std::nullopt, std::nullopt};
    // The scan does not stop at a match, so if a type had two rows, the later one would decide the
    // explanation and supplement.
    for (const auto& row : kPhrases) {
        if (row.type == contentType) {
            if (!row.title.empty()) {
                phrases.title = row.title;
            }
            phrases.explanation = Present(row.explanation);
            phrases.supplement = Present(row.supplement);
            if (row.minNum >= 0) {
                phrases.minNum = row.minNum;
            }
        }
    }
    return phrases;
}

} // namespace Jovanta::Utility
