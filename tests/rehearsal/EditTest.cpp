// Every moderator edit through the server: its answer, and the edit visible in the notification
// that follows.
#include "RehearsalHarness.h"

#include <gtest/gtest.h>

namespace Jovanta::Rehearsal::Testing {
namespace {

// Runs a table of requests, each against a server of its own, so an edit made by one case cannot
// be seen by another. A case sends its request, the answer is matched by request id, and then the
// messages received since the sending are searched with the case's own check. Refused cases stop
// at the answer. The helpers turn notification text back into records and find a question or guest
// in them. A last test sends back a whole party and looks at what the server kept of it.
constexpr int kParty = 1;

// One request with its expected outcome. For a refused request neither notification nor shows is
// read, so shows may be left empty there; for an accepted one it must be set, because calling an
// empty std::function throws.
struct EditCase {
    const char* name;
    /// Sends the edit and returns its request id.
    std::function<std::string(Client&)> send;
    Enum::ApiResult result;
    MT notification;
    /// Checks the notification text that shows the edit.
    std::function<bool(const std::string&)> shows;
    friend void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }
};

class Edit : public testing::TestWithParam<EditCase> {};

TEST_P(Edit, Request_Applied_AnsweredAndVisible) {
    const auto& c = GetParam();
    auto server = startServer();
    ASSERT_TRUE(server);
    auto client = Client::moderator(server->port());
    ASSERT_TRUE(client->waitLoggedIn());
    // The controller info sent around login has to be in before the mark below is taken, or it
    // would count among the messages that follow the edit.
    ASSERT_TRUE(client->latest<DataType::RecieveControllerInfo>(MT::CONTROLLER_INFO));
    // Index of the first message that can come after the request. A search from the beginning
    // could be satisfied by a notification that is older than the edit.
    const std::size_t before = client->received().size();

    const auto rid = c.send(*client);
    const auto answer = client->answerTo(rid);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, c.result) << answer->message;
    if (c.result != Enum::ApiResult::SUCCESS) {
        return;
    }
    EXPECT_TRUE(waitUntil([&] {
        const auto& received = client->received();
        // Each poll starts again at the mark and goes by index, because the list grows while the
        // test waits. Notifications that do not show the edit yet are passed over: a controller
        // info in which controller 7 has not answered does not fail the call case, a later one may
        // still match.
        for (std::size_t i = before; i < received.size(); ++i) {
            if (received[i].type == c.notification && c.shows(received[i].text)) {
                return true;
            }
        }
        return false;
    })) << "no notification shows the edit";
}

// Text that does not decode gives a default T instead of an error. quizQuestion and guestIn allow
// for this by testing for a missing or empty list before they look inside.
template <class T> T decoded(const std::string& text) {
    auto result = DataType::Decode<T>(text);
    return result.ok() ? result.value() : T{};
}

// Returns a reference into a static record, so the question outlives the decoding. The next call
// overwrites that record, so use one result before asking for another. With index 1 and a single
// question the size 1 is not above the index, and the empty question comes back instead.
const DataType::Question& quizQuestion(const std::string& text, std::size_t index) {
    static DataType::Question none;
    static DataType::RecievePartyConfig config;
    config = decoded<DataType::RecievePartyConfig>(text);
    if (!config.partyConfigs || config.partyConfigs->empty() ||
        config.partyConfigs->front().quiz.questions.size() <= index) {
        return none;
    }
    return config.partyConfigs->front().quiz.questions[index];
}

// Looks in the first party only and returns null when there is no party or no such guest. The
// pointer leads into info, so info must outlive it; the cases therefore keep the decoded record in
// a local variable.
const DataType::Guest* guestIn(const DataType::RecievePartyInfo& info, int guestId) {
    if (!info.parties || info.parties->empty()) {
        return nullptr;
    }
    for (const auto& guest : info.parties->front().guests) {
        if (guest.guestId == guestId) {
            return &guest;
        }
    }
    return nullptr;
}

// Wraps a function that fills in the fields into one that sends the request and returns its id.
// fill is captured by value because the table outlives this call, and a new T is made on each
// call, so no request is shared between tests. T has to be named by the caller, since it cannot be
// deduced from a lambda.
template <class T> std::function<std::string(Client&)> sending(std::function<void(T&)> fill) {
    return [fill](Client& client) {
        T request;
        fill(request);
        client.send(request);
        return request.rid;
    };
}

INSTANTIATE_TEST_SUITE_P(
    ModeratorEdits, Edit,
    testing::Values(
        EditCase{"QuestionEveryField", sending<DataType::EditQuestionRequest>([](auto& r) {
                     r.partyId = kParty;
                     r.questionIndex = 1;
                     r.point = 3;
                     r.featuredGuestId = 9;
                     // The request carries two flags for this, one for the change and one for the
                     // new value; the check below reads the outcome from the question's single
                     // lastQuestion.
                     r.isChangeLastQuestion = true;
                     r.isLastQuestion = true;
                     r.kind = Enum::QuestionType::CHANCE;
                 }),
                 Enum::ApiResult::SUCCESS, MT::PARTY_CONFIG,
                 [](const std::string& text) {
                     const auto& q = quizQuestion(text, 1);
                     return q.point == 3 && q.featuredGuestId == 9 && q.lastQuestion &&
                            q.kind == Enum::QuestionType::CHANCE;
                 }},
        EditCase{"QuestionKindOnlyKeepsTheRest",
                 sending<DataType::EditQuestionRequest>([](auto& r) {
                     r.partyId = kParty;
                     r.questionIndex = 1;
                     // -1 leaves a number as it is. The check below expects the demo's own values
                     // for question 1, point 1 and featured guest 7, next to the new kind, so
                     // changing them in the fixture breaks this case.
                     r.point = -1;
                     r.featuredGuestId = -1;
                     r.kind = Enum::QuestionType::BONUS;
                 }),
                 Enum::ApiResult::SUCCESS, MT::PARTY_CONFIG,
                 [](const std::string& text) {
                     const auto& q = quizQuestion(text, 1);
                     return q.kind == Enum::QuestionType::BONUS && q.point == 1 &&
                            q.featuredGuestId == 7 && !q.lastQuestion;
                 }},
        EditCase{"QuestionOutOfRange",
                 sending<DataType::EditQuestionRequest>([](auto& r) {
                     r.partyId = kParty;
                     // Indexes count from 0, as the cases above show by editing index 1 and
                     // reading it back with quizQuestion(text, 1). 8 therefore asks for a ninth
                     // question.
                     r.questionIndex = 8;
                 }),
                 Enum::ApiResult::ERROR,
                 MT::PARTY_CONFIG,
                 {}},
        EditCase{"TeamQuestion", sending<DataType::EditTeamQuestionRequest>([](auto& r) {
                     r.partyId = kParty;
                     r.questionIndex = 5;
                     r.point = 50;
                     r.kind = Enum::QuestionType::CHANCE;
                 }),
                 Enum::ApiResult::SUCCESS, MT::PARTY_CONFIG,
                 [](const std::string& text) {
                     const auto config = decoded<DataType::RecievePartyConfig>(text);
                     const auto& q = config.partyConfigs->front().teamQuiz.questions.at(5);
                     // The request does not mention the last-question mark, so finding it still
                     // set shows that the edit left it alone. The at(5) above throws if there are
                     // fewer than six questions instead of reading past the end.
                     return q.point == 50 && q.kind == Enum::QuestionType::CHANCE && q.lastQuestion;
                 }},
        EditCase{"TeamLeaderMovesTheMark", sending<DataType::EditTeamLeaderRequest>([](auto& r) {
                     r.partyId = kParty;
                     r.teamId = static_cast<int>(Enum::TeamColor::BLUE);
                     r.guestId = 8;
                 }),
                 Enum::ApiResult::SUCCESS, MT::PARTY_INFO,
                 [](const std::string& text) {
                     const auto info = decoded<DataType::RecievePartyInfo>(text);
                     const auto* leader = guestIn(info, 8);
                     const auto* former = guestIn(info, 4);
                     // Both sides of the move are checked: guest 8 gets the mark and stays blue,
                     // and guest 4, who had it, loses it. Checking only guest 8 would let a team
                     // with two leaders pass.
                     return leader && former && leader->teamLeader == 1 &&
                            leader->team == Enum::TeamColor::BLUE && former->teamLeader == 0;
                 }},
        EditCase{"CountShowTotal", sending<DataType::EditCountShowRequest>([](auto& r) {
                     r.partyId = kParty;
                     r.isTotalDisplay = true;
                 }),
                 Enum::ApiResult::SUCCESS, MT::PARTY_CONFIG,
                 [](const std::string& text) {
                     const auto config = decoded<DataType::RecievePartyConfig>(text);
                     return config.partyConfigs->front().countShow.totalDisplay;
                 }},
        EditCase{"RankingReverse", sending<DataType::EditRankingReverseRequest>([](auto& r) {
                     r.partyId = kParty;
                     // This switch and the adlib answer below are shown in the contents state and
                     // not in the party's configuration, so both cases wait for CONTENTS_INFO.
                     r.rankingReverse = true;
                 }),
                 Enum::ApiResult::SUCCESS, MT::CONTENTS_INFO,
                 [](const std::string& text) {
                     return decoded<DataType::RecieveContentsInfo>(text).contents.rankingReverse;
                 }},
        EditCase{"AdlibAnswer", sending<DataType::EditAnswerRequest>([](auto& r) {
                     r.partyId = kParty;
                     r.answerButton = Enum::Button::C_BUTTON;
                 }),
                 Enum::ApiResult::SUCCESS, MT::CONTENTS_INFO,
                 [](const std::string& text) {
                     return decoded<DataType::RecieveContentsInfo>(text).contents.questionAnswer ==
                            Enum::Button::C_BUTTON;
                 }},
        EditCase{"FeaturedGuestUnknown",
                 sending<DataType::EditQuestionRequest>([](auto& r) {
                     r.partyId = kParty;
                     r.questionIndex = 0;
                     // The point and the kind hold their "leave as it is" values and the question
                     // exists, so guest 999 is what remains to be refused.
                     r.point = -1;
                     r.featuredGuestId = 999;
                     r.kind = Enum::QuestionType::NOT_CHANGE;
                 }),
                 Enum::ApiResult::ERROR,
                 MT::PARTY_CONFIG,
                 {}},
        EditCase{"PartyConfigUnknownParty",
                 sending<DataType::EditPartyConfigRequest>([](auto& r) { r.partyId = 42; }),
                 Enum::ApiResult::ERROR,
                 MT::PARTY_CONFIG,
                 {}},
        EditCase{"CallControllerRingsAndIsAnswered",
                 sending<DataType::CallControllerRequest>([](auto& r) {
                     r.storeCode = kStore;
                     r.controllerId = 7;
                 }),
                 Enum::ApiResult::SUCCESS, MT::CONTROLLER_INFO,
                 [](const std::string& text) {
                     // The loop runs over a member of a temporary. Binding to that member keeps
                     // the whole decoded record alive until the loop ends.
                     for (const auto& c :
                          decoded<DataType::RecieveControllerInfo>(text).controllers) {
                         if (c.controllerId == 7) {
                             return c.callStatus == Enum::CallStatus::ANSWERED;
                         }
                     }
                     return false;
                 }},
        EditCase{"CallControllerOfAnotherStore",
                 sending<DataType::CallControllerRequest>([](auto& r) {
                     // Controller 7 is the one the accepted case calls, so the two cases differ in
                     // the store code alone.
                     r.storeCode = "OTHER";
                     r.controllerId = 7;
                 }),
                 Enum::ApiResult::ERROR,
                 MT::CONTROLLER_INFO,
                 {}},
        EditCase{"ScreenOnlyRequestFromTheModerator",
                 sending<DataType::SendBingoResultRequest>([](auto& r) {
                     // The party is the one the accepted edits use, so an unknown party is not
                     // what gets this request refused.
                     r.partyId = kParty;
                     r.bingoResult = 5;
                 }),
                 Enum::ApiResult::ERROR,
                 MT::BINGO_RESULT_INFO,
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// TEST uses Edit as a plain suite name here: the test has no parameter and does not run once for
// each row of the table.
TEST(Edit, PartyFromTheTeamBuilding_PicturesAsData_ServerKeepsItsPaths) {
    auto server = startServer();
    ASSERT_TRUE(server);
    auto client = Client::moderator(server->port());
    ASSERT_TRUE(client->waitLoggedIn());
    const auto info = client->latest<DataType::RecievePartyInfo>(MT::PARTY_INFO);
    ASSERT_TRUE(info && info->parties);
    DataType::EditPartyRequest request;
    // Starts from the party as the server sent it, so the request differs from the server's state
    // only in the pictures and in one guest's team.
    request.party = info->parties->front();
    for (auto& guest : request.party.guests) {
        // What the connection hands the application: picture data in place of the path.
        guest.picture = guest.picture.empty() ? "" : "iVBORw0KGgoAAAANSUhEUg==";
        // One real change, which shows that the party was taken over. Without it, unchanged
        // picture paths could also mean that the whole request had been ignored.
        if (guest.guestId == 10) {
            guest.team = Enum::TeamColor::PURPLE;
        }
    }
    const std::size_t before = client->received().size();
    client->send(request);
    const auto answer = client->answerTo(request.rid);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->result, Enum::ApiResult::SUCCESS);
    // Searches from the mark on, because the party info from login also holds guest 10, with the
    // old team and the same path.
    const auto after = client->latest<DataType::RecievePartyInfo>(MT::PARTY_INFO, before);
    ASSERT_TRUE(after);
    const auto* guest = guestIn(*after, 10);
    ASSERT_TRUE(guest);
    EXPECT_EQ(guest->team, Enum::TeamColor::PURPLE);
    EXPECT_EQ(guest->picture, "/DEMO01/1/guest_10.png");
    EXPECT_EQ(guestIn(*after, 40)->picture, "") << "a guest without a picture keeps none";
}

} // namespace
} // namespace Jovanta::Rehearsal::Testing
