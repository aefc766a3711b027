#pragma once

#include "jovanta/model/ModelFacts.h"
#include "jovanta/scripts/ProgressCode.h"
#include "jovanta/wire/data/Question.h"
#include "jovanta/wire/enum/PartyType.h"

#include <optional>
#include <string>
#include <string_view>

namespace Jovanta::Utility::internal {

/// The quiz and the group quiz share one script; they differ in the award lines (a group's name
/// instead of a guest's) and in a few buttons.
enum class QuizFlavour { Quiz, Group };

/// What one step of the quiz reads from the facts, taken once per call. The fields of the line
/// texts are read on demand and are absent when the facts do not hold their data.
class QuizFacts {
public:
    QuizFacts(const Model::ModelFacts& facts, int progress, QuizFlavour flavour);

    QuizFlavour flavour;
    int progress;
    /// Set for a question code (100 to 4999).
    std::optional<ProgressCode::Question> code;
    /// The question of a question code, when the configuration holds it.
    std::optional<Jovanta::Server::DataType::Question> question;
    bool hasQuiz = false;
    bool showRewards = false;
    bool batsuGame = false;
    int rewardCount = 0;
    int questionCount = 0;
    bool rankingReverse = false;
    int displayCount = 0;
    int groupDisplayCount = 0;

    /// The value of a "{name}" field of a line; `arg` is the row's place or number.
    [[nodiscard]] std::optional<std::string> Field(std::string_view name, int arg) const;

    /// "新郎新婦のお二人に" at a wedding, else "今のお気持ちを".
    [[nodiscard]] std::string PartyTypeMessage() const;

private:
    // The field readers; only the place of `rankName` uses its argument.
    [[nodiscard]] std::optional<std::string> PartyPhrase(int unused) const;
    [[nodiscard]] std::optional<std::string> RankedName(int place) const;
    [[nodiscard]] std::optional<std::string> FastestName(int unused) const;
    [[nodiscard]] std::optional<std::string> ThemeHeading(int unused) const;
    [[nodiscard]] std::optional<std::string> Point(int unused) const;
    [[nodiscard]] std::optional<std::string> QuestionText(int unused) const;
    [[nodiscard]] std::optional<std::string> FeaturedPrefix(int unused) const;
    [[nodiscard]] std::optional<std::string> FeaturedKana(int unused) const;
    [[nodiscard]] std::optional<std::string> FeaturedAlternative(int unused) const;
    [[nodiscard]] std::optional<std::string> AnswerLetter(int unused) const;
    [[nodiscard]] std::optional<std::string> AnswerText(int unused) const;
    [[nodiscard]] std::optional<int> AnswerIndex() const;

    Model::ModelFacts m_facts;
    std::optional<Jovanta::Server::Enum::PartyType> m_partyType;
};

} // namespace Jovanta::Utility::internal
