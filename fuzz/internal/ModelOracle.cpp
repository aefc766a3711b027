/*
 * Keeps its own plain account of what a moderator model must hold after a sequence of server
 * texts, and compares the model's answers with it. Receive applies the rule of each text to the
 * held state and counts the flags that rule raises, while Awaits, ReceiveControllers and
 * ChangeGuestTeam take in what comes by other ways. Compare applies the waiting team edits, then
 * checks the flag counts and four groups of queries, and returns the first difference as a
 * sentence. State and counts build up over the sequence, so events must be reported here in the
 * order the model gets them.
 */
#include "internal/ModelOracle.h"

#include "jovanta/connection/JovantaServer.h"
#include "jovanta/model/ModeratorModel.h"
#include "jovanta/wire/JsonCodec.h"
#include "jovanta/wire/WireRecords.h"

#include <algorithm>
#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <climits>
#include <cstdint>
#include <cstring>
#include <set>
#include <type_traits>
#include <utility>

namespace Jovanta::Fuzz::internal {

namespace {

using namespace Server::DataType;
using Server::Enum::MessageType;
using Server::Enum::TeamColor;
using Problem = std::optional<std::string>;

// Field-by-field equality over the records' declarations; floats compare by their bits.
template <class T> bool Same(const std::vector<T>& a, const std::vector<T>& b);
// The overloads call one another, and neither std types nor the records bring this namespace into
// argument-dependent lookup, so all must be declared before the first body.
template <class T> bool Same(const std::optional<T>& a, const std::optional<T>& b);
template <class T> bool Same(const T& a, const T& b);

template <class T> bool Same(const std::vector<T>& a, const std::vector<T>& b) {
    // The sizes are compared first because std::equal reads as many elements of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](const T& x, const T& y) { return Same(x, y); });
}

template <class T> bool Same(const std::optional<T>& a, const std::optional<T>& b) {
    // Two empty optionals are equal; the values are read only when both are there.
    return a.has_value() == b.has_value() && (!a || Same(*a, *b));
}

template <class T> bool Same(const T& a, const T& b) {
    // A described record is taken apart into its fields, those of its bases included, and each
    // goes through Same again, so nested records and lists are compared in full.
    if constexpr (boost::describe::has_describe_members<T>::value) {
        using Members = boost::describe::describe_members<T, boost::describe::mod_any_access |
                                                                 boost::describe::mod_inherited>;
        bool same = true;
        // The walk over the fields cannot stop early; the "same &&" skips the comparisons after
        // the first difference.
        boost::mp11::mp_for_each<Members>(
            [&](auto member) { same = same && Same(a.*member.pointer, b.*member.pointer); });
        return same;
    } else if constexpr (std::is_floating_point_v<T>) {
        // Unlike ==, this takes a NaN as equal to a NaN of the same bits, and 0.0 as different
        // from -0.0.
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else {
        return a == b;
    }
}

// A ranking's display rows in the order every query promises: by rank, ties in arrival order.
template <class Row> std::vector<Row> ByRank(std::vector<Row> rows) {
    // Rows of ranks 2, 1, 1 come out as the two of rank 1 in their arrival order, then the 2. A
    // plain sort could swap the two and report a difference that is none.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.rank < b.rank; });
    return rows;
}

// The row at a 1-based place; 0 is the last row.
template <class Row> const Row* AtPlace(const std::vector<Row>& rows, int rank) {
    // With three rows, places 1 to 3 are the rows in order, 0 is the third, and -1 and 4 give
    // null. The pointer leads into the caller's vector and lasts only as long as that.
    if (rows.empty() || rank < 0 || rank > static_cast<int>(rows.size())) {
        return nullptr;
    }
    return rank == 0 ? &rows.back() : &rows[static_cast<std::size_t>(rank - 1)];
}

// Takes a null party as one without guests, and gives the first of several guests with the same
// id.
const Guest* FindGuest(const Party* party, int guestId) {
    if (party == nullptr) {
        return nullptr;
    }
    const auto it = std::find_if(party->guests.begin(), party->guests.end(),
                                 [guestId](const Guest& g) { return g.guestId == guestId; });
    return it == party->guests.end() ? nullptr : &*it;
}

// A guest handed out by a query is the current party's first guest with the awaited id, and it is
// handed out exactly when that guest exists.
Problem ExpectGuest(const char* query, const Model::Ref<Guest>& got, const Party* party,
                    std::optional<int> guestId) {
    // No id means that no guest is expected; an id, 0 included, is looked up like any other.
    const Guest* expected = guestId ? FindGuest(party, *guestId) : nullptr;
    if (!expected) {
        return got ? Problem(std::string(query) + " names guest " + std::to_string(got->guestId) +
                             ", who is not in the current party")
                   : std::nullopt;
    }
    if (!got) {
        return std::string(query) + " finds no guest although guest " + std::to_string(*guestId) +
               " is in the current party";
    }
    // The contents are compared, not the addresses, as the model holds its own records.
    return Same(*got, *expected) ? Problem()
                                 : Problem(std::string(query) + " hands out another guest record");
}

std::string Place(const char* query, int arg) {
    return std::string(query) + "(" + std::to_string(arg) + ")";
}

} // namespace

const char* FlagName(int flag) {
    // The order must follow the flag numbers that index the counters, or a message would name the
    // wrong flag. The number is not checked and must be from 0 to kFlagCount - 1.
    static constexpr const char* kNames[kFlagCount] = {
        "HasParties",        "AppInfoStatus",      "ContentsInfoFlg", "QuizRankingAllStatus",
        "EditTeamLeaderFlg", "LoginResultTrigger", "StoreMasterFlg",  "PartyClosedFlg"};
    return kNames[flag];
}

ModelOracle::ModelOracle(std::string storeCode, std::string deviceUniqueId)
    : m_storeCode(std::move(storeCode)), m_deviceUniqueId(std::move(deviceUniqueId)) {}

// A new id replaces the one awaited before, so an answer to the earlier request no longer counts.
// The last answer held is kept.
void ModelOracle::Awaits(std::string requestId) {
    m_awaited = std::move(requestId);
}

void ModelOracle::ReceiveControllers(const GetControllersResponse& response) {
    // A failed refresh leaves the earlier list in force; a successful one replaces it whole, even
    // with an empty list.
    if (response.result == Server::Enum::ApiResult::SUCCESS) {
        m_controllers = response.controllers;
    }
}

void ModelOracle::ChangeGuestTeam(int guestId, TeamColor team) {
    // The party id is noted now, so an edit stays with the party it was made in even if a new list
    // makes another one current before it is applied.
    m_teamEdits.push_back({m_partyId, guestId, team});
}

// Takes the edits out of the queue before applying them, so each is applied once at most; a party
// list received afterwards brings its own teams again.
void ModelOracle::ApplyTeamEdits() {
    // Edits wait for the next read; without a party list then, they are gone.
    const auto edits = std::exchange(m_teamEdits, {});
    if (!m_parties) {
        return;
    }
    // Edits go in the order they were made, so of two for the same guest the later one stands.
    for (const TeamEdit& edit : edits) {
        for (Party& party : *m_parties) {
            if (party.partyId != edit.partyId) {
                continue;
            }
            const auto guest =
                std::find_if(party.guests.begin(), party.guests.end(),
                             [&edit](const Guest& g) { return g.guestId == edit.guestId; });
            if (guest != party.guests.end()) {
                guest->team = edit.team;
            }
            // Only the first party with the id is edited, whether or not the guest was found in
            // it. CurrentParty picks the same one when ids repeat.
            break;
        }
    }
}

// Gives true only when a party list was taken in; the other messages give false even when they
// were applied. The text is decoded as a bare envelope for its type and then in full, and nothing
// changes before the full decoding succeeds, so a refused text leaves state and counts as they
// were.
bool ModelOracle::Receive(std::string_view text) {
    const auto envelope = Decode<WebsocketReceiveBase>(text);
    if (!envelope) {
        return false;
    }
    switch (envelope.value().messageType) {
    case MessageType::PARTY_INFO: {
        auto message = Decode<RecievePartyInfo>(text);
        // A message without a party list is not an empty list: it changes nothing and raises
        // nothing.
        if (!message || !message.value().parties) {
            return false;
        }
        auto& parties = *message.value().parties;
        // The first started party in the order received is the current one; 0 stands for none.
        const auto started = std::find_if(parties.begin(), parties.end(), [](const Party& p) {
            return p.status == Server::Enum::PartyStatus::STARTED;
        });
        const int partyId = started == parties.end() ? 0 : started->partyId;
        // Needs the old id, so it comes before the assignment below. Going from party 12 to 15 or
        // to none counts as a closing; from none to 12, or 12 again, does not.
        if (m_partyId != 0 && m_partyId != partyId) {
            ++m_raises[kPartyClosedFlg];
        }
        // Raised for each list taken in, also for one that is empty or equal to the last.
        ++m_raises[kHasParties];
        // The model holds each accepted picture path as its picture's Base64 text, "" when the
        // picture could not be fetched (no image host answers here); other texts stay.
        for (Party& party : parties) {
            // The path is judged against the id of the party the guest is in, not the current one,
            // so guests of all parties are covered.
            for (Guest& guest : party.guests) {
                if (!guest.picture.empty() && Utility::Server::JovantaServer::IsAcceptedPicturePath(
                                                  guest.picture, m_storeCode, party.partyId)) {
                    guest.picture.clear();
                }
            }
        }
        m_partyId = partyId;
        m_parties = std::move(parties);
        return true;
    }
    case MessageType::PARTY_CONFIG:
        if (auto message = Decode<RecievePartyConfig>(text)) {
            // Replaces the whole list, and no flag is counted for it.
            m_partyConfigs = std::move(message.value().partyConfigs);
        }
        return false;
    case MessageType::APPLICATION_INFO:
        if (auto message = Decode<RecieveApplicationInfo>(text)) {
            m_appInfo = std::move(message).value();
            // Raised for each info that decodes, whether or not anything in it changed.
            ++m_raises[kAppInfoStatus];
        }
        return false;
    case MessageType::STORE_MASTER:
        if (auto message = Decode<RecieveStoreMaster>(text)) {
            const auto& stores = message.value().stores;
            const auto store = std::find_if(stores.begin(), stores.end(), [this](const Store& s) {
                return s.storeCode == m_storeCode;
            });
            // A list without the login store keeps the old address and raises nothing.
            if (store != stores.end()) {
                m_multicastAddress = store->multicastAddress;
                ++m_raises[kStoreMasterFlg];
            }
        }
        return false;
    case MessageType::CONTENTS_INFO:
        if (auto message = Decode<RecieveContentsInfo>(text)) {
            m_contents = message.value().contents;
            ++m_raises[kContentsInfoFlg];
        }
        return false;
    case MessageType::RANKING_ALL_INFO:
        if (auto message = Decode<RecieveRankingAllInfo>(text)) {
            const auto& ranking = message.value().ranking;
            // Kept under the ranking's own party id, so a ranking for a party that is not current
            // waits until that party becomes so. Only the overall ranking raises a flag; the team
            // and group ones below do not.
            m_rankingAll.insert_or_assign(ranking.partyId, ranking);
            ++m_raises[kQuizRankingAllStatus];
        }
        return false;
    case MessageType::RANKING_TEAM_INFO:
        if (auto message = Decode<RecieveRankingTeamInfo>(text)) {
            const auto& ranking = message.value().ranking;
            m_rankingTeam.insert_or_assign(ranking.partyId, ranking);
        }
        return false;
    case MessageType::RANKING_GROUP_INFO:
        if (auto message = Decode<RecieveRankingGroupInfo>(text)) {
            const auto& ranking = message.value().ranking;
            m_rankingGroup.insert_or_assign(ranking.partyId, ranking);
        }
        return false;
    case MessageType::GROUP_QUIZ:
        if (auto message = Decode<RecieveGroupQuiz>(text)) {
            // Into an empty list every entry goes as it came, same parties included; later each
            // entry replaces every one of its party, or is appended.
            const bool wasEmpty = m_groupQuizzes.empty();
            // Say the list holds party 12 twice and a message brings 15, 15: the first 15 is
            // appended and the second overwrites it. The same message into an empty list leaves
            // two entries, as wasEmpty was read before the loop.
            for (const GroupQuiz& entry : message.value().groupQuizzes) {
                bool matched = false;
                if (!wasEmpty) {
                    // The search goes on after a match, because entries of the same party from the
                    // first message must all be replaced.
                    for (auto& existing : m_groupQuizzes) {
                        if (existing.partyId == entry.partyId) {
                            existing = entry;
                            matched = true;
                        }
                    }
                }
                if (!matched) {
                    m_groupQuizzes.push_back(entry);
                }
            }
        }
        return false;
    case MessageType::BINGO_RESULT_INFO:
        if (auto message = Decode<RecieveBingoResult>(text)) {
            const auto& result = message.value().bingoResult;
            m_bingo.insert_or_assign(result.partyId, result);
        }
        return false;
    case MessageType::ACTIVE_API_RESPONSE:
        if (auto message = Decode<RecieveActiveApiResponse>(text)) {
            // When nothing is awaited the id is empty, and the first test keeps an answer with an
            // empty id from matching it.
            if (!m_awaited.empty() && message.value().requestId == m_awaited) {
                m_answer = std::move(message).value();
                ++m_raises[kEditTeamLeaderFlg];
                ++m_raises[kLoginResultTrigger];
            }
            // Any answer that decodes ends the wait, also one with another id; the awaited answer
            // arriving after it then counts for nothing.
            m_awaited.clear();
        }
        return false;
    // Other types have no rule here, so a flag raised by the model for one of them shows up as a
    // difference in Compare.
    default:
        return false;
    }
}

// Null before the first list. With m_partyId at 0 this can still find a party whose id is 0, so
// callers for whom 0 means no party test for it themselves.
const Party* ModelOracle::CurrentParty() const {
    if (!m_parties) {
        return nullptr;
    }
    const auto it = std::find_if(m_parties->begin(), m_parties->end(),
                                 [this](const Party& p) { return p.partyId == m_partyId; });
    return it == m_parties->end() ? nullptr : &*it;
}

std::optional<std::string> ModelOracle::Compare(Model::ModeratorModel& model,
                                                const FlagCounts& observed) {
    // Comes first because the model applies waiting edits at its next read, and the queries below
    // are reads.
    ApplyTeamEdits();
    // The counts are totals since the start and must match exactly: a raise too many fails like
    // one too few.
    for (int flag = 0; flag < kFlagCount; ++flag) {
        if (observed[flag] != m_raises[flag]) {
            return std::string(FlagName(flag)) + " raised " + std::to_string(observed[flag]) +
                   " times, the rules raise it " + std::to_string(m_raises[flag]) + " times";
        }
    }
    // The parties come first, since the other groups look up guests and records by the current
    // party. The first problem ends the comparison.
    for (auto check : {&ModelOracle::CompareParties, &ModelOracle::CompareRecords,
                       &ModelOracle::CompareRankings, &ModelOracle::CompareTeams}) {
        if (auto problem = (this->*check)(model)) {
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ModelOracle::CompareParties(Model::ModeratorModel& model) const {
    if (model.partyId() != m_partyId) {
        return "partyId is " + std::to_string(model.partyId()) + ", the first started party is " +
               std::to_string(m_partyId);
    }
    const auto parties = model.GetParties();
    // Before the first list there is nothing more to compare. A received empty list is different:
    // it must be handed out as a list with no parties.
    if (!m_parties) {
        return parties ? Problem("a party list is held before any arrived") : std::nullopt;
    }
    if (!parties || parties->size() != m_parties->size()) {
        return "the party list does not have the parties received";
    }
    // The comparison goes by position, so the model must also keep the order received.
    for (std::size_t i = 0; i < parties->size(); ++i) {
        if (!Same((*parties)[i], (*m_parties)[i])) {
            return "party " + std::to_string(i) + " differs from the one received";
        }
    }

    const Party* current = CurrentParty();
    const auto party = model.GetParty();
    // Either both are missing or both are there and equal; the first test guarantees that current
    // can be read in the second.
    if ((party == nullptr) != (current == nullptr) || (party && !Same(*party, *current))) {
        return "GetParty() is not the first party with the current party id";
    }
    const auto guests = model.GetGuests();
    // Without a started party no guests may be handed out, even when GetParty finds a listed party
    // with the id 0.
    const std::size_t expectedGuests = m_partyId != 0 && current ? current->guests.size() : 0;
    if (guests.size() != expectedGuests) {
        return "GetGuests() has " + std::to_string(guests.size()) + " guests, the party " +
               std::to_string(expectedGuests);
    }
    for (std::size_t i = 0; i < guests.size(); ++i) {
        // current is not null in this loop, because without a current party the expected count
        // above is 0.
        if (!Same(*guests[i], current->guests[i])) {
            return "GetGuests() differs from the party's guests at " + std::to_string(i);
        }
        // When two guests share an id, the lookup must give the first of them for both, so it is
        // compared with the party's list and not with guests[i].
        if (auto problem = ExpectGuest("GetGuest", model.GetGuest(guests[i]->guestId), current,
                                       guests[i]->guestId)) {
            return problem;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ModelOracle::CompareRecords(Model::ModeratorModel& model) const {
    const auto configs = model.GetPartyConfigs();
    if (m_partyConfigs.has_value() != (configs != nullptr) ||
        (configs && !Same(*configs, *m_partyConfigs))) {
        return "the party configurations are not the last ones received";
    }
    // Stays null when no configuration is for the current party; the quiz queries must then find
    // nothing.
    const PartyConfig* config = nullptr;
    if (m_partyConfigs) {
        const auto it =
            std::find_if(m_partyConfigs->begin(), m_partyConfigs->end(),
                         [this](const PartyConfig& c) { return c.partyId == m_partyId; });
        config = it == m_partyConfigs->end() ? nullptr : &*it;
    }
    const auto quiz = model.GetQuiz();
    if ((quiz == nullptr) != (config == nullptr) || (quiz && !Same(*quiz, config->quiz))) {
        return "GetQuiz() is not the current party's quiz";
    }
    const Party* current = CurrentParty();
    const int questions = config ? static_cast<int>(config->quiz.questions.size()) : 0;
    // Runs over both ends: with three questions, places -1, 0 and 4 must give nothing and 1 to 3
    // the questions in order. Without a quiz it still asks for -1, 0 and 1.
    for (int n = -1; n <= questions + 1; ++n) {
        const auto question = model.GetQuestion(n);
        const Question* expected = n >= 1 && n <= questions
                                       ? &config->quiz.questions[static_cast<std::size_t>(n - 1)]
                                       : nullptr;
        if ((question == nullptr) != (expected == nullptr) ||
            (question && !Same(*question, *expected))) {
            return Place("GetQuestion", n) + " is not that question";
        }
        // A place without a question has the featured id 0.
        if (model.GetFeaturedGuestId(n) != (expected ? expected->featuredGuestId : 0)) {
            return Place("GetFeaturedGuestId", n) + " is not the question's featured guest";
        }
        // The featured id may name someone who is not in the current party; the id query above
        // must still give it, while this one must find no guest.
        const auto featured = model.GetFeaturedGuest(n);
        if (auto problem = ExpectGuest("GetFeaturedGuest", featured, current,
                                       expected ? std::optional<int>(expected->featuredGuestId)
                                                : std::nullopt)) {
            return problem;
        }
    }
    const int teamQuestions = config ? static_cast<int>(config->teamQuiz.questions.size()) : 0;
    // For two questions this asks for 0, 1, 2 and 3. Only whether a question is there is checked,
    // not what it holds.
    for (int n : {0, 1, teamQuestions, teamQuestions + 1}) {
        const auto question = model.GetTeamQuizQuestion(n);
        if ((question != nullptr) != (n >= 1 && n <= teamQuestions)) {
            return Place("GetTeamQuizQuestion", n) + " does not follow the team quiz";
        }
    }

    const auto contents = model.GetContents();
    if (m_contents.has_value() != (contents != nullptr) ||
        (contents && !Same(*contents, *m_contents))) {
        return "the contents are not the last ones received";
    }
    // Before any contents arrive the mark must read as false.
    if (model.GetRankingReverse() != (m_contents && m_contents->rankingReverse)) {
        return "GetRankingReverse() is not the contents' mark";
    }

    using Model::ConnStatus;
    // No application info yet, or one with an empty device id, leaves the status closed. This
    // device's own id means logged in, and any other id a duplicate login.
    ConnStatus status = ConnStatus::CLOSED_FROM_SERVER;
    if (m_appInfo && !m_appInfo->moderator.deviceUniqueId.empty()) {
        status = m_appInfo->moderator.deviceUniqueId == m_deviceUniqueId
                     ? ConnStatus::LOGINED
                     : ConnStatus::DUPLICATE_LOGIN;
    }
    if (model.GetConnStatus() != status) {
        return "GetConnStatus() does not follow the last application info";
    }
    if (model.GetScreenAppConnectionStatus() != (m_appInfo ? m_appInfo->screen.conn : 0)) {
        return "the screen application's connection is not the last one received";
    }
    if (model.GetScreenIpAddress() != m_multicastAddress) {
        return "the multicast address is not the login store's last one";
    }

    if (model.requestId() != m_awaited) {
        return "the awaited request id is \"" + model.requestId() + "\", not \"" + m_awaited + "\"";
    }
    const auto answer = model.activeApiResponse();
    // An answer stays held while a later request is awaited, until the next matching answer
    // replaces it.
    if (m_answer.has_value() != (answer != nullptr) || (answer && !Same(*answer, *m_answer))) {
        return "activeApiResponse() is not the last answer to an awaited request";
    }

    std::set<int> bingoParties;
    // Draws are held per party, so those of parties that are not current are asked for by id as
    // well.
    for (const auto& [partyId, expected] : m_bingo) {
        bingoParties.insert(partyId);
        const auto result = model.GetBingoResult(partyId);
        if (!result || !Same(*result, expected)) {
            return "the bingo draws of party " + std::to_string(partyId) +
                   " are not the last ones received";
        }
    }
    if (!bingoParties.contains(m_partyId) && model.GetBingoResult()) {
        return "the current party has bingo draws although none arrived for it";
    }

    for (const GroupQuiz& entry : m_groupQuizzes) {
        if (entry.partyId != m_partyId) {
            continue;
        }
        // Several entries of the party may hold a group with the same id; whichever is being
        // looked at, the query must give the first.
        for (const Group& group : entry.groups) {
            // The first group with that id among the party's entries, as the list keeps them.
            const Group* first = nullptr;
            for (const GroupQuiz& e : m_groupQuizzes) {
                for (const Group& g : e.groups) {
                    if (first == nullptr && e.partyId == m_partyId && g.groupId == group.groupId) {
                        first = &g;
                    }
                }
            }
            const auto found = model.GetGroup(group.groupId);
            // first is set by now: the search covers the group it was started for.
            if (!found || !Same(*found, *first)) {
                return "GetGroup(\"" + group.groupId + "\") is not the party's group";
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> ModelOracle::CompareRankings(Model::ModeratorModel& model) const {
    const Party* current = CurrentParty();
    const auto all = m_rankingAll.find(m_partyId);
    const Ranking* ranking = all == m_rankingAll.end() ? nullptr : &all->second;
    const auto display = model.GetQuizRankingAllDisplay();
    // Without a ranking the expected rows are an empty list, so the model must then hand out none.
    const auto expectedDisplay = ranking ? ByRank(ranking->display) : decltype(display){};
    if (!Same(display, expectedDisplay)) {
        return "the overall display rows are not the party's last ranking by rank";
    }
    // The rows were just found equal to the expected ones, so the model's own copy can tell who
    // belongs at each place.
    for (int rank = -1; rank <= static_cast<int>(display.size()) + 1; ++rank) {
        const auto* row = AtPlace(display, rank);
        // A row may name a guest who is not in the party, and then no guest may come back. The
        // text from Place lives until the whole call has ended, so the pointer into it stays
        // valid.
        if (auto problem = ExpectGuest(Place("GetRankingAllGuest", rank).c_str(),
                                       model.GetRankingAllGuest(rank), current,
                                       row ? std::optional<int>(row->guestId) : std::nullopt)) {
            return problem;
        }
    }
    // Checked in one direction only: a listed guest must have no display row, but a guest missing
    // from the list is not noticed.
    for (const QuizResult& result : model.GetQuizRankingAllWithoutRank()) {
        if (std::any_of(display.begin(), display.end(), [&result](const DisplayQuizResult& d) {
                return d.guestId == result.guestId;
            })) {
            return "GetQuizRankingAllWithoutRank() lists guest " + std::to_string(result.guestId) +
                   ", who has a display row";
        }
    }
    // The number after the last detail's index; an index at the top of int keeps its number.
    const auto lastNumber = [](const auto* r) {
        if (!r || r->detail.empty()) {
            return 0;
        }
        // Index 4 gives number 5. Adding 1 to the highest int would overflow, which C++ leaves
        // undefined. Without a ranking or details the number is 0.
        const int index = r->detail.back().questionIndex;
        return index == INT_MAX ? index : index + 1;
    };
    if (model.GetCurrentQuizNum() != lastNumber(ranking)) {
        return "GetCurrentQuizNum() is " + std::to_string(model.GetCurrentQuizNum()) +
               ", the last detail's number is " + std::to_string(lastNumber(ranking));
    }
    if (ranking) {
        for (const DetailResult& detail : ranking->detail) {
            // Which answer should win is not worked out here; it only has to have scored, and the
            // guest query has to name the guest of that same answer.
            const auto fastest = model.GetRankingDetailResult(detail.questionIndex);
            if (fastest && fastest->point <= 0) {
                return Place("GetRankingDetailResult", detail.questionIndex) +
                       " is an answer that did not score";
            }
            const auto guest = model.GetRankingDetailGuest(detail.questionIndex);
            if (auto problem = ExpectGuest(
                    Place("GetRankingDetailGuest", detail.questionIndex).c_str(), guest, current,
                    fastest ? std::optional<int>(fastest->guestId) : std::nullopt)) {
                return problem;
            }
        }
    }

    const auto group = m_rankingGroup.find(m_partyId);
    const GroupRanking* groupRanking = group == m_rankingGroup.end() ? nullptr : &group->second;
    const auto groupDisplay = model.GetGroupQuizRankingAllDisplay();
    if (!Same(groupDisplay,
              groupRanking ? ByRank(groupRanking->display) : decltype(groupDisplay){})) {
        return "the group display rows are not the party's last group ranking by rank";
    }
    if (model.GetCurrentGroupQuizNum() != lastNumber(groupRanking)) {
        return "GetCurrentGroupQuizNum() is not the last detail's number";
    }
    for (int rank = -1; rank <= static_cast<int>(groupDisplay.size()) + 1; ++rank) {
        const auto* row = AtPlace(groupDisplay, rank);
        const auto found = model.GetRankingAllGroup(rank);
        // Finding no group is accepted even where the place has a row; a group that is found must
        // be the one of that row.
        if (found && (!row || found->groupId != row->groupId)) {
            return Place("GetRankingAllGroup", rank) + " is not the group of that place";
        }
    }
    const auto team = m_rankingTeam.find(m_partyId);
    const TeamRanking* teamRanking = team == m_rankingTeam.end() ? nullptr : &team->second;
    if (model.GetCurrentTeamQuizNum() != lastNumber(teamRanking)) {
        return "GetCurrentTeamQuizNum() is not the last detail's number";
    }
    if (teamRanking) {
        for (const DetailTeamQuizResult& detail : teamRanking->detail) {
            // The query takes the question's number, one above its index, so the highest int is
            // left out to avoid the overflow. The answer is not compared: the call only has to
            // return.
            if (detail.questionIndex != INT_MAX) {
                static_cast<void>(model.HasCorrectAnswerer(detail.questionIndex + 1));
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> ModelOracle::CompareTeams(Model::ModeratorModel& model) const {
    // Left null when no party is started, whatever ids the list holds, so guests and leaders must
    // then be absent.
    const Party* current = m_partyId != 0 ? CurrentParty() : nullptr;
    for (const Controller& controller : m_controllers) {
        const auto found = model.GetController(controller.controllerId);
        // Only the id is compared, because several controllers in the list may carry the same one.
        if (!found || found->controllerId != controller.controllerId) {
            return Place("GetController", controller.controllerId) + " finds no controller";
        }
    }
    std::set<int> attending; // guests with a controller of the current party
    std::set<int> assigned;  // guests with any controller of the store
    for (const Controller& controller : m_controllers) {
        assigned.insert(controller.guestId);
        if (controller.partyId == m_partyId) {
            attending.insert(controller.guestId);
        }
    }
    for (const auto& guest : model.GetTeamGuests()) {
        const Guest* own = FindGuest(current, guest->guestId);
        // Without a current party no guest can be found, so any guest in the list is a fault. Team
        // members missing from the list are not noticed.
        if (!own || guest->team == TeamColor::NO_ENTRY || !attending.contains(guest->guestId)) {
            return "GetTeamGuests() holds guest " + std::to_string(guest->guestId) +
                   ", who is not a team member with a controller of the party";
        }
    }
    const auto leaders = model.GetLeaders(false);
    // Counts the leader marks in the party, with or without a controller, as the false argument
    // asks for.
    const auto leaderCount = current
                                 ? std::count_if(current->guests.begin(), current->guests.end(),
                                                 [](const Guest& g) { return g.teamLeader == 1; })
                                 : 0;
    if (static_cast<std::ptrdiff_t>(leaders.size()) != leaderCount) {
        return "GetLeaders(false) has " + std::to_string(leaders.size()) + " leaders, the party " +
               std::to_string(leaderCount);
    }
    // Leaders of equal colour may stand in either order.
    if (!std::is_sorted(leaders.begin(), leaders.end(), [](const auto& a, const auto& b) {
            return static_cast<int>(a->team) < static_cast<int>(b->team);
        })) {
        return "GetLeaders(false) is not ordered by team colour";
    }
    const auto present = model.GetLeaders(true);
    std::set<int> presentTeams;
    for (const auto& leader : present) {
        // A controller of any party is enough here, whereas the team guests above need one of the
        // current party.
        if (!assigned.contains(leader->guestId) || leader->teamLeader != 1) {
            return "GetLeaders(true) holds guest " + std::to_string(leader->guestId) +
                   ", a leader without a controller";
        }
        presentTeams.insert(static_cast<int>(leader->team));
    }
    const auto rows = model.GetRankingTeamTotal();
    // Each attending leader must account for one row of the total.
    if (rows.size() != present.size()) {
        return "GetRankingTeamTotal() has " + std::to_string(rows.size()) + " rows for " +
               std::to_string(present.size()) + " attending leaders";
    }
    if (!std::is_sorted(rows.begin(), rows.end(),
                        [](const auto& a, const auto& b) { return a.rank < b.rank; })) {
        return "GetRankingTeamTotal() is not ordered by rank";
    }
    for (int rank = -1; rank <= static_cast<int>(rows.size()) + 1; ++rank) {
        // The place is the position in the list and not the rank field: with ranks 1, 1, 3, place
        // 2 is the second row. Place 0 is the last row, and a place outside the list must give
        // NO_SETTING.
        const auto* row = AtPlace(rows, rank);
        const int teamId = model.GetTeamIdByRank(rank);
        const int expected = row ? row->teamId : static_cast<int>(TeamColor::NO_SETTING);
        // A row's team must also be that of an attending leader, so a row for any other team fails
        // even if both queries agree on it.
        if (teamId != expected || (row && !presentTeams.contains(teamId))) {
            return Place("GetTeamIdByRank", rank) + " is not the team of that place";
        }
    }
    return std::nullopt;
}

} // namespace Jovanta::Fuzz::internal
