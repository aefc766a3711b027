/*
 * Supplies one fixed wedding party as plain records and turns what the scripts return into short
 * text that a test can compare. A case starts from the full world, edits it, and passes it on as
 * model records. The records refer to one another by guest id, group id and question position, so
 * an edit to one of these needs its counterpart changed too. Message and button lists become one
 * string per item.
 */
#include "ScriptWorld.h"

#include "jovanta/scripts/EnumUtils.h"

#include <boost/describe/enum_to_string.hpp>

namespace Jovanta::Testing {

using Server::Enum::Button;
using Server::Enum::QuestionType;
using Utility::ButtonInfo;
using Utility::ContentsMessage;

namespace {

DataType::Guest MakeGuest(int id, std::string name, std::string kana, std::string relation,
                          std::string groupId) {
    DataType::Guest guest;
    guest.guestId = id;
    guest.name = std::move(name);
    guest.kana = std::move(kana);
    guest.relation = std::move(relation);
    guest.groupId = std::move(groupId);
    guest.controllerId = 100 + id;
    return guest;
}

// The number goes into the text and each choice, so question 3 offers あ3, い3, う3 and え3 and output
// from the wrong question stands out. A `featuredGuestId` of 0 matches no guest here.
DataType::Question MakeQuestion(int number, QuestionType kind, Button answer, int point,
                                int featuredGuestId) {
    DataType::Question question;
    const auto n = std::to_string(number);
    question.kind = kind;
    question.text1 = "第" + n + "問の前半、";
    question.text2 = "後半はどれ？";
    for (const char* choice : {"あ", "い", "う", "え"}) {
        question.choices.push_back({choice + n, ""});
    }
    question.answer = answer;
    question.point = point;
    question.featuredGuestId = featuredGuestId;
    return question;
}

DataType::QuizResult Result(int guestId, int point, float time) {
    return {guestId, point, time};
}

} // namespace

ScriptWorld ScriptWorld::Full() {
    ScriptWorld world;

    DataType::Party party;
    party.partyId = kPartyId;
    party.name = "披露宴";
    party.status = Server::Enum::PartyStatus::STARTED;
    party.partyType = Server::Enum::PartyType::WEDDING;
    // Guests 1 and 3 have a relation and a group, 2 has only a group, and 4 to 6 have neither.
    // Questions 2 and 3 feature guests 1 and 2, so both relation cases occur.
    party.guests = {
        MakeGuest(1, "山田太郎", "やまだたろう", "新郎友人", "g1"),
        MakeGuest(2, "鈴木花子", "すずきはなこ", "", "g2"),
        MakeGuest(3, "佐藤", "さとう", "新婦友人", "g3"),
        MakeGuest(4, "田中", "たなか", "", ""),
        MakeGuest(5, "伊藤", "いとう", "", ""),
        MakeGuest(6, "渡辺", "わたなべ", "", ""),
    };
    world.party = party;

    DataType::PartyConfig config;
    config.partyId = kPartyId;
    config.quiz.showRewards = true;
    config.quiz.rewards = {"cHJpemUx", "cHJpemUy"};
    config.quiz.batsuGame = true;
    config.quiz.questions = {
        MakeQuestion(1, QuestionType::NORMAL, Button::A_BUTTON, 1, 0),
        MakeQuestion(2, QuestionType::NORMAL, Button::B_BUTTON, 1, 1),
        MakeQuestion(3, QuestionType::BONUS, Button::C_BUTTON, 2, 2),
        MakeQuestion(4, QuestionType::CHANCE, Button::D_BUTTON, 3, 0),
        MakeQuestion(5, QuestionType::NORMAL, Button::A_BUTTON, 1, 0),
        MakeQuestion(6, QuestionType::NORMAL, Button::ADLIB, 1, 0),
        MakeQuestion(7, QuestionType::NORMAL, Button::B_BUTTON, 1, 0),
        MakeQuestion(8, QuestionType::NORMAL, Button::C_BUTTON, 1, 0),
        MakeQuestion(9, QuestionType::NORMAL, Button::D_BUTTON, 1, 0),
        MakeQuestion(10, QuestionType::CHANCE, Button::A_BUTTON, 5, 0),
    };
    config.quiz.questions.back().lastQuestion = true;
    world.config = config;

    DataType::Contents contents;
    contents.partyId = kPartyId;
    contents.currentType = Server::Enum::ContentsType::QUIZ;
    contents.status = Server::Enum::ContentsStatus::WAIT_MODERATOR;
    contents.questionAnswer = Button::C_BUTTON;
    world.contents = contents;

    DataType::Ranking ranking;
    ranking.partyId = kPartyId;
    for (int place = 1; place <= 5; ++place) {
        ranking.display.push_back({place, place, 100 - place, 10.0F * static_cast<float>(place)});
    }
    // Rows use the zero-based question index: index 7 is question 8, and its correct answerer is
    // guest 7 % 5 + 1 = 3. Guest 6 leads every row, so code that skips the point check names the
    // wrong person.
    for (int index = 0; index < 10; ++index) {
        // The quickest answer scored nothing; the fastest correct one is guest (index mod 5) + 1.
        ranking.detail.push_back({index, {Result(6, 0, 0.5F), Result(index % 5 + 1, 10, 2.0F)}});
    }
    world.ranking = ranking;

    DataType::GroupRanking groupRanking;
    groupRanking.partyId = kPartyId;
    // The places run g2, g1, g3, unlike the order of the groups below, so a list position cannot
    // pass for a place.
    groupRanking.display = {{1, "g2", 30, 5.0F}, {2, "g1", 20, 6.0F}, {3, "g3", 10, 7.0F}};
    // Question 1: a guest of a group with its own name; 2: a group named like its guest; 3: a
    // guest without a group.
    groupRanking.detail = {
        {0, {Result(1, 10, 1.0F)}}, {1, {Result(3, 10, 1.0F)}}, {2, {Result(4, 10, 1.0F)}}};
    // Continues after the three special rows, giving questions 4 to 10 to guest 2 of group g2.
    for (int index = 3; index < 10; ++index) {
        groupRanking.detail.push_back({index, {Result(2, 10, 1.0F)}});
    }
    world.groupRanking = groupRanking;

    DataType::GroupQuiz groups;
    groups.partyId = kPartyId;
    // The ids have to match the guests' `groupId`. Group g3 bears the name of its only member,
    // guest 3.
    groups.groups = {{"チームA", {1}, "g1"}, {"花組", {2}, "g2"}, {"佐藤", {3}, "g3"}};
    world.groups = groups;
    return world;
}

Model::ModelRecords ScriptWorld::Records() const {
    Model::ModelRecords records;
    records.party = party;
    records.config = config;
    records.contents = contents;
    records.ranking = ranking;
    records.groupRanking = groupRanking;
    records.groups = groups;
    return records;
}

namespace {

template <class E> std::string Name(E value) {
    return boost::describe::enum_to_string(value, "UNKNOWN");
}

std::string KindName(Utility::Enum::ContentsMessageType kind) {
    using Utility::Enum::ContentsMessageType;
    switch (kind) {
    case ContentsMessageType::AUTO_READING:
        return "AUTO";
    case ContentsMessageType::MODERATOR_READING:
        return "MOD";
    case ContentsMessageType::INSTRUCTION:
        return "INSTR";
    case ContentsMessageType::EXPLANATION:
        return "EXPL";
    default:
        return Name(kind);
    }
}

// `std::to_string` writes six decimals, so 0.5 arrives as "0.500000" and 100 as "100.000000".
// Stripping zeros stops at the decimal point, which keeps the zeros of 100; a point left at the
// end is then removed.
std::string Seconds(float seconds) {
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

} // namespace

std::vector<std::string> Render(const Utility::ContentsMessageList& list) {
    std::vector<std::string> rendered;
    for (const auto& item : list) {
        if (const auto* wait = std::get_if<Utility::WaitItem>(&item)) {
            rendered.push_back("WAIT " + Seconds(wait->seconds));
            continue;
        }
        const auto& line = std::get<ContentsMessage>(item);
        // Compares with a freshly built spacer instead of checking the kind alone, so a spacer
        // that differs in a compared field is printed in full.
        if (line == ContentsMessage(Utility::Enum::ContentsMessageType::SPACE)) {
            rendered.emplace_back("SPACE");
            continue;
        }
        std::string text = KindName(line.contentsMessageType()) + "/" +
                           Name(line.activateTiming()) + ": " + line.message().value_or("<absent>");
        // A wait of 2.5 adds " @2.5"; the exact comparison works because 1 has an exact float
        // form.
        if (line.waitTime() != 1.0F) {
            text += " @" + Seconds(line.waitTime());
        }
        rendered.push_back(std::move(text));
    }
    return rendered;
}

std::vector<std::string> Render(const Utility::ButtonInfoList& list) {
    std::vector<std::string> rendered;
    for (const auto& item : list) {
        if (const auto* wait = std::get_if<Utility::WaitItem>(&item)) {
            rendered.push_back("WAIT " + Seconds(wait->seconds));
        } else {
            rendered.push_back(Describe(std::get<ButtonInfo>(item)));
        }
    }
    return rendered;
}

// The brackets show blanks at either end of an item; an empty list gives an empty string.
std::string Listing(const std::vector<std::string>& rendered) {
    std::string listing;
    for (const auto& line : rendered) {
        listing += "  [" + line + "]\n";
    }
    return listing;
}

// Rebuilds the state with the shorter constructors and uses a short form only if the rebuilt state
// compares equal. A state with another field changed, such as the option menu, falls through to
// the full form, so the difference shows.
std::string Describe(const ButtonInfo& button) {
    const auto timing = button.activateTiming();
    if (button == ButtonInfo(timing)) {
        return Name(timing);
    }
    if (button.text1() && button == ButtonInfo(timing, *button.text1())) {
        return Name(timing) + " 「" + *button.text1() + "」";
    }
    return "(" + std::to_string(static_cast<int>(button.viewTitle())) + ", " +
           Name(button.optionMenu()) + ", " + Name(button.showOptionbuttonType()) + ", " +
           Name(timing) + ", 「" + button.text1().value_or("<absent>") + "」, 「" +
           button.text2().value_or("<absent>") + "」, " + Seconds(button.waitTime()) + ")";
}

} // namespace Jovanta::Testing

namespace Jovanta::Utility {
// Sits in the namespace of `ButtonInfo` because gtest finds it there by argument-dependent lookup.
void PrintTo(const ButtonInfo& button, std::ostream* out) {
    *out << Testing::Describe(button);
}
} // namespace Jovanta::Utility
