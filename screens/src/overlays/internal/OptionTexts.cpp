/*
 * Composes the Japanese texts of the option menu from plain values, without touching the model or
 * an element. The sentence functions fill named marks in a fixed template or choose between fixed
 * parts, while the board functions build a title and parallel columns line by line. Line breaks
 * and full-width spaces in the literals are part of the layout.
 */
#include "OptionTexts.h"

#include "jovanta/connection/QtText.h"
#include "jovanta/util/JovantaUtility.h"
#include "jovanta/wire/enum/TeamColor.h"
#include "jovanta/wire/EnumUtils.h"

namespace Jovanta::Presenter::Internal {

using Utility::JovantaUtility;

namespace {

// Serves the points in sentences and the row numbers of the boards; the titles' numbers and the
// ranking's points stay in ordinary digits.
QString FullWidth(int number) {
    return JovantaUtility::ChangeNumToFullWidth(QString::number(number));
}

QString Status(bool active) {
    return active ? QStringLiteral("有効") : QStringLiteral("無効");
}

} // namespace

// The marks "bonusStatus" and "quizPoint" are replaced after the text is built, so each must be
// spelled alike in the text and in its replace call. BonusText(true, 20) puts 有効 and a full-width
// 20 in their places.
QString BonusText(bool bonus, int point) {
    return QStringLiteral(
               "次の問題をボーナス問題に\r\n設定しますか？\r\n\r\n・・・　現在設定　・・・\r\n"
               "［ボーナス問題：bonusStatus］\r\n［得点：quizPointポイント］")
        .replace(QStringLiteral("bonusStatus"), Status(bonus))
        .replace(QStringLiteral("quizPoint"), FullWidth(point));
}

// Works like BonusText with its own marks. The points are printed as given, so the caller must
// make any change for display beforehand.
QString ChanceText(bool chance, int point) {
    return QStringLiteral("次が最終問題です。\r\n逆転チャンスに設定しますか？\r\n\r\n・・・　現在設"
                          "定　・・・\r\n"
                          "［逆転チャンス：chanceStatus］\r\n［得点：lastQuizPointポイント］")
        .replace(QStringLiteral("chanceStatus"), Status(chance))
        .replace(QStringLiteral("lastQuizPoint"), FullWidth(point));
}

// The flag is the present state, and the second line offers its opposite. With false the text
// reads 2位 → 1位 now and 1位 → 2位 after the change; with true the two lines trade places.
QString RankingReverseText(bool rankingReverse) {
    const QString head =
        QStringLiteral("1位と2位の発表順を\r\n入れ替えますか？\r\n\r\n・・・　発表順　・・・\r\n");
    return head + (rankingReverse
                       ? QStringLiteral("［現在設定］　1位　→　2位\r\n［変更後］　　2位　→　1位")
                       : QStringLiteral("［現在設定］　2位　→　1位\r\n［変更後］　　1位　→　2位"));
}

// A count of exactly 2 leaves out Ｃ and Ｄ; any other count names all four letters.
QString AdLibInstruction(int choiceCount) {
    return QStringLiteral("この問題の正解をＡ、Ｂ") +
           (choiceCount == 2 ? QString() : QStringLiteral("、Ｃ、Ｄ")) +
           QStringLiteral("\r\nから選択して、【決定】をタッチ\r\nしてください。");
}

QString AdLibQuestionMissing() {
    return QStringLiteral("この問題の選択肢が見つかりません。\r\n【決定】をタッチすると、正解を送ら"
                          "ずに\r\n閉じます。");
}

QString FeaturedGuestText(const Server::DataType::Guest& guest) {
    QString text;
    // Without a relation the line break is left out too, so the text does not start with an empty
    // line.
    if (!guest.relation.empty()) {
        text = QString::fromStdString(guest.relation) + QLatin1Char('\n');
    }
    return text + QString::fromStdString(guest.kana);
}

BoardTexts TeamRankingBoard(int questionNum,
                            const std::vector<Server::DataType::DisplayTeamQuizResult>& ranking) {
    BoardTexts board;
    board.title = QStringLiteral("【順位確認】　　　　　第number問目終了時\r\n\r\n")
                      .replace(QStringLiteral("number"), QString::number(questionNum));
    board.text1 = QStringLiteral("【順位】\r\n");
    board.text2 = QStringLiteral("【チーム】\r\n");
    board.text3 = QStringLiteral("【得点】\r\n");
    // The place is the position in the list and is not worked out from the points, so the caller
    // must pass the teams already ranked. Each pass adds one line to each column, which keeps the
    // rows level; an empty ranking leaves just the headings.
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        const auto& row = ranking[i];
        board.text1 += FullWidth(static_cast<int>(i) + 1) + QStringLiteral("位\r\n");
        board.text2 += ToQString(Server::Enum::EnumUtils::GetDescription(
                           static_cast<Server::Enum::TeamColor>(row.teamId))) +
                       QStringLiteral("チーム\r\n");
        // Pads to at least four digits: 35 becomes "[0035] ", while 12345 is kept whole.
        board.text3 += QStringLiteral("[%1] \r\n").arg(row.point, 4, 10, QLatin1Char('0'));
    }
    return board;
}

BoardTexts BingoHistoryBoard(const std::vector<int>& draws, bool sortAsc) {
    const int count = static_cast<int>(draws.size());
    BoardTexts board;
    board.title = QStringLiteral("【抽選回数】　%1回\r\n\r\n").arg(count);
    board.text1 = QStringLiteral("【抽選順】\r\n");
    board.text2 = QStringLiteral("【抽選された数字】\r\n");
    for (int i = 0; i < count; ++i) {
        // The number belongs to the draw, not to the row. Draws 7, 42, 15 are listed as 1 to 3 in
        // that order when ascending; latest first, the rows are 3 with 15, 2 with 42 and 1 with 7.
        const int index = sortAsc ? i : count - 1 - i;
        board.text1 += FullWidth(index + 1) + QStringLiteral(".\r\n");
        board.text2 += QStringLiteral("「%1」\r\n").arg(draws[static_cast<std::size_t>(index)]);
    }
    return board;
}

} // namespace Jovanta::Presenter::Internal
