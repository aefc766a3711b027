/*
 * Gathers what one quiz step needs from the model and fills the named fields of its line texts.
 * The constructor decodes the progress and copies counts, flags and the question; Field() later
 * finds a reader by name and runs it against the stored facts. An empty optional means that the
 * data is missing, while an empty string is a valid value that adds no text, and the readers keep
 * the two apart. The quiz and the group quiz take different paths only for names and for the group
 * display count.
 */
#include "internal/QuizFacts.h"

#include "jovanta/wire/EnumUtils.h"

#include <string>

namespace Jovanta::Utility::internal {

using Jovanta::Server::Enum::Button;

// Without a quiz the flags and counts keep the defaults from the class.
QuizFacts::QuizFacts(const Model::ModelFacts& facts, int progress, QuizFlavour flavour)
    : flavour(flavour), progress(progress), code(ProgressCode::QuizQuestion(progress)),
      m_facts(facts) {
    if (const auto quiz = facts.GetQuiz()) {
        hasQuiz = true;
        showRewards = quiz->showRewards;
        batsuGame = quiz->batsuGame;
        rewardCount = static_cast<int>(quiz->rewards.size());
        questionCount = static_cast<int>(quiz->questions.size());
    }
    // The question stays absent both for a progress that is no question code and for a number the
    // facts do not hold, so readers must test it even when the code is set.
    if (code) {
        if (const auto found = facts.GetQuestion(code->number)) {
            question = *found;
        }
    }
    rankingReverse = facts.GetRankingReverse();
    displayCount = static_cast<int>(facts.GetQuizRankingAllDisplay().size());
    // Stays 0 for the single-player quiz, which does not look up the group ranking.
    if (flavour == QuizFlavour::Group) {
        groupDisplayCount = static_cast<int>(facts.GetGroupQuizRankingAllDisplay().size());
    }
    if (const auto party = facts.GetParty()) {
        m_partyType = party->partyType;
    }
}

std::string QuizFacts::PartyTypeMessage() const {
    return m_partyType == Jovanta::Server::Enum::PartyType::WEDDING ? "新郎新婦のお二人に"
                                                                    : "今のお気持ちを";
}

// Maps the name to a member function through a linear search. The readers share one signature so
// that a single pointer type fits the table, which is why most of them take an argument they
// ignore. A new field needs a reader and a row here; an unknown name reads as absent.
std::optional<std::string> QuizFacts::Field(std::string_view name, int arg) const {
    using Reader = std::optional<std::string> (QuizFacts::*)(int) const;
    struct Named {
        std::string_view name;
        Reader read;
    };
    static constexpr Named kFields[] = {
        {"partyPhrase", &QuizFacts::PartyPhrase},
        {"rankName", &QuizFacts::RankedName},
        {"fastestName", &QuizFacts::FastestName},
        {"themeHeading", &QuizFacts::ThemeHeading},
        {"point", &QuizFacts::Point},
        {"questionText", &QuizFacts::QuestionText},
        {"featuredPrefix", &QuizFacts::FeaturedPrefix},
        {"featuredKana", &QuizFacts::FeaturedKana},
        {"featuredAlternative", &QuizFacts::FeaturedAlternative},
        {"answerLetter", &QuizFacts::AnswerLetter},
        {"answerText", &QuizFacts::AnswerText},
    };
    for (const auto& field : kFields) {
        if (field.name == name) {
            return (this->*field.read)(arg);
        }
    }
    return std::nullopt;
}

std::optional<std::string> QuizFacts::PartyPhrase(int /*unused*/) const {
    return PartyTypeMessage();
}

std::optional<std::string> QuizFacts::Point(int /*unused*/) const {
    return question ? std::optional(std::to_string(question->point)) : std::nullopt;
}

std::optional<std::string> QuizFacts::QuestionText(int /*unused*/) const {
    return question ? std::optional(question->text1 + question->text2) : std::nullopt;
}

std::optional<std::string> QuizFacts::RankedName(int place) const {
    if (flavour == QuizFlavour::Group) {
        const auto group = m_facts.GetRankingAllGroup(place);
        return group ? std::optional(group->name) : std::nullopt;
    }
    const auto guest = m_facts.GetRankingAllGuest(place);
    return guest ? std::optional(guest->kana) : std::nullopt;
}

// The ranking lookups count from 0 while questions count from 1, so question 1 asks for index 0.
std::optional<std::string> QuizFacts::FastestName(int /*unused*/) const {
    if (!code) {
        return std::nullopt;
    }
    const int index = code->number - 1;
    if (flavour == QuizFlavour::Quiz) {
        const auto guest = m_facts.GetRankingDetailGuest(index);
        return guest ? std::optional(guest->kana) : std::nullopt;
    }
    const auto guest = m_facts.GetGroupRankingDetailGuest(index);
    if (!guest) {
        return std::nullopt;
    }
    // A group named after the guest alone (a one-person group) would read twice.
    const auto group = m_facts.GetGroup(guest->groupId);
    // The comparison uses the guest's name, but the text shows the kana. If the group is not
    // found, the kana alone is returned.
    if (group && group->name != guest->name) {
        return group->name + "の" + guest->kana;
    }
    return guest->kana;
}

std::optional<std::string> QuizFacts::ThemeHeading(int /*unused*/) const {
    if (!code) {
        return std::nullopt;
    }
    // The first question needs no question data, and its heading wins even if that question is
    // also the last one.
    if (code->number == 1) {
        return "早速、最初の問題に参ります。\n最初の問題のテーマはこちら！";
    }
    if (!question) {
        return std::nullopt;
    }
    return question->lastQuestion ? "次が最後の問題です！\n問題のテーマはこちら！"
                                  : "次の問題のテーマはこちら！";
}

std::optional<std::string> QuizFacts::FeaturedPrefix(int /*unused*/) const {
    if (!code) {
        return std::nullopt;
    }
    const auto guest = m_facts.GetFeaturedGuest(code->number);
    if (!guest) {
        return std::nullopt;
    }
    // A guest without a relation gives an empty string and not an absent field, so the prefix
    // simply vanishes; with a relation of 友人 it becomes 友人、.
    return guest->relation.empty() ? std::string() : guest->relation + "、";
}

std::optional<std::string> QuizFacts::FeaturedKana(int /*unused*/) const {
    if (!code) {
        return std::nullopt;
    }
    const auto guest = m_facts.GetFeaturedGuest(code->number);
    return guest ? std::optional(guest->kana) : std::nullopt;
}

// Always holds a value: with no featured guest it is an empty string, so this field never counts
// as missing.
std::optional<std::string> QuizFacts::FeaturedAlternative(int /*unused*/) const {
    if (code && m_facts.GetFeaturedGuestId(code->number) != 0) {
        return "\n　　　（または）\nさぁ、気になる注目ゲスト\n●●●さんの答えは、◆です！";
    }
    return std::string();
}

// Resolves the answer to a position in the choices. For an ADLIB question the answer comes from
// the running contents, and without contents there is none. The result is checked against the
// choices present, so index 3 with only three choices gives nothing.
std::optional<int> QuizFacts::AnswerIndex() const {
    if (!question) {
        return std::nullopt;
    }
    Button answer = question->answer;
    if (answer == Button::ADLIB) {
        const auto contents = m_facts.GetContents();
        if (!contents) {
            return std::nullopt;
        }
        answer = contents->questionAnswer;
    }
    const int index = static_cast<int>(answer);
    // Only A to D name a choice; an answer not chosen yet (ADLIB, NEUTRAL) names none.
    if (index < 0 || index > 3 || index >= static_cast<int>(question->choices.size())) {
        return std::nullopt;
    }
    return index;
}

std::optional<std::string> QuizFacts::AnswerLetter(int /*unused*/) const {
    const auto index = AnswerIndex();
    if (!index) {
        return std::nullopt;
    }
    // The index was taken from a Button value, so casting it back gives the same button.
    return std::string(
        Jovanta::Server::Enum::EnumUtils::GetDescription(static_cast<Button>(*index)));
}

std::optional<std::string> QuizFacts::AnswerText(int /*unused*/) const {
    const auto index = AnswerIndex();
    if (!index) {
        return std::nullopt;
    }
    // AnswerIndex() returns a value only if the question is set and the index lies within its
    // choices, so neither is checked again.
    return question->choices[static_cast<std::size_t>(*index)].text;
}

} // namespace Jovanta::Utility::internal
