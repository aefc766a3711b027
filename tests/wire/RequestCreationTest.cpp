/*
 * Checks what newly default-constructed wire records hold before a caller sets a field. Two tables
 * pair request and notification types with the number each must carry, and compile-time assertions
 * tie those tables to AllRequests and AllNotifications. Turned into GoogleTest type lists, the
 * same tables drive the typed suites, so one row feeds both the coverage check and the run-time
 * checks of its record. Separate tests cover rid uniqueness across threads and the bare envelope
 * types.
 */
#include "jovanta/wire/AppIdentity.h"
#include "jovanta/wire/WireRecords.h"
#include "TypeList.h"

#include <algorithm>
#include <boost/mp11/algorithm.hpp>
#include <boost/mp11/bind.hpp>
#include <boost/mp11/set.hpp>
#include <cstdint>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace Jovanta::Server::DataType {
namespace {

using namespace boost::mp11;

// The fixed codes are written as plain numbers so that a wrong number in a code table is caught
// too.
template <class Request, std::int32_t Act> struct ExpectAct {
    using Record = Request;
    static constexpr std::int32_t code = Act;
};
template <class Notification, std::int32_t Type> struct ExpectMessageType {
    using Record = Notification;
    static constexpr std::int32_t code = Type;
};
// Both entry kinds expose Record and code, so the coverage check and the typed tests read the rows
// of either table alike.
template <class Entry> using RecordOf = typename Entry::Record;

using ActTable = mp_list<
    ExpectAct<ControllerLoginRequest, 11000000>, ExpectAct<ControllerButtonRequest, 11001000>,
    ExpectAct<SendCallAnswerRequest, 11001001>, ExpectAct<PartyOperationRequest, 12000003>,
    ExpectAct<EditPartyRequest, 12000004>, ExpectAct<EditGuestRequest, 12000005>,
    ExpectAct<EditStoreMasterRequest, 12000006>, ExpectAct<EditPartyConfigRequest, 12000100>,
    ExpectAct<DeletePartyInfo, 12000101>, ExpectAct<CallControllerRequest, 12001000>,
    ExpectAct<EditProgramRequest, 12002000>, ExpectAct<MngContentsRequest, 13000001>,
    ExpectAct<EditQuestionRequest, 13000002>, ExpectAct<EditTeamQuestionRequest, 13000003>,
    ExpectAct<EditTeamLeaderRequest, 13000004>, ExpectAct<EditCountShowRequest, 13000005>,
    ExpectAct<EditRankingReverseRequest, 13000006>, ExpectAct<EditContentsStatusRequest, 14000001>,
    ExpectAct<MngControllerCtrlTypeRequest, 14000002>, ExpectAct<EditAnswerRequest, 14000003>,
    ExpectAct<SendQuizResultRequest, 14000004>, ExpectAct<SendTeamQuizResultRequest, 14000005>,
    ExpectAct<EditRespondentRequest, 14000006>, ExpectAct<SendBingoResultRequest, 14000007>,
    ExpectAct<SendQuizDisplayResultRequest, 14000008>,
    ExpectAct<SendTeamQuizDisplayResultRequest, 14000009>,
    ExpectAct<SendGroupQuizResultRequest, 14000010>,
    ExpectAct<SendGroupQuizDisplayResultRequest, 14000011>, ExpectAct<RegistGuestRequest, 15000001>,
    ExpectAct<CreateGroupRequest, 16000001>, ExpectAct<JoinGroupRequest, 16000002>,
    ExpectAct<UpdateGroupNameRequest, 16000003>, ExpectAct<DeleteGroupRequest, 16000004>,
    ExpectAct<LeaveGroupRequest, 16000005>, ExpectAct<ValueRequest, 0>>;

using MessageTypeTable = mp_list<ExpectMessageType<RecieveActiveApiResponse, 20000000>,
                                 ExpectMessageType<RecieveControllerInfo, 21001000>,
                                 ExpectMessageType<RecievePartyInfo, 22001000>,
                                 ExpectMessageType<RecieveRankingAllInfo, 22001001>,
                                 ExpectMessageType<RecievePartyConfig, 22001002>,
                                 ExpectMessageType<RecieveRankingTeamInfo, 22001003>,
                                 ExpectMessageType<RecieveBingoResult, 22001004>,
                                 ExpectMessageType<RecieveApplicationInfo, 22001005>,
                                 ExpectMessageType<RecieveStoreMaster, 22001006>,
                                 ExpectMessageType<RecieveRankingGroupInfo, 22001007>,
                                 ExpectMessageType<RecieveContentsInfo, 23001000>,
                                 ExpectMessageType<RecieveGuestUpdateInfo, 25001000>,
                                 ExpectMessageType<RecieveGroupQuiz, 26001000>>;

// Each table names every record of its list exactly once.
template <class Table, class List>
constexpr bool kCoversExactly =
    mp_size<Table>::value ==
    mp_size<List>::value&& mp_is_set<mp_transform<RecordOf, Table>>::value&&
        mp_all_of_q<List, mp_bind_front<mp_set_contains, mp_transform<RecordOf, Table>>>::value;
// A record added to the list stops the build here until its row exists. For a list without
// repeats, the three conditions leave no room for a stray row: with 3 rows for 3 listed types, a
// repeated record fails the set test, and a foreign one leaves a listed type without a row.
static_assert(kCoversExactly<ActTable, AllRequests>);
static_assert(kCoversExactly<MessageTypeTable, AllNotifications>);

// Accepts lower-case hex only, with 4 as the version digit and 8, 9, a or b opening the fourth
// group.
const std::regex kUuidV4{"[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"};

// The parameter is a table row, not the record itself, so a test body can reach both the type and
// its expected number.
template <class Entry> class RequestCreation : public ::testing::Test {};
TYPED_TEST_SUITE(RequestCreation, Test::GTestTypes<ActTable>);

TYPED_TEST(RequestCreation, Created_EnvelopeFilledAndUntouchedFieldsEmpty) {
    const RecordOf<TypeParam> request;
    // Checked apart from the comparison below, which would also pass if both sides were empty.
    EXPECT_FALSE(request.ver.empty());
    EXPECT_EQ(request.ver, AppIdentity::VersionName());
    EXPECT_FALSE(request.o.empty());
    EXPECT_EQ(request.o, AppIdentity::PlatformName());
    EXPECT_EQ(request.storeCode, "");
    EXPECT_EQ(static_cast<std::int32_t>(request.appType), 0);
    // 8+4+4+4+12 hex digits and four hyphens make 36.
    EXPECT_EQ(request.rid.size(), 36U);
    EXPECT_TRUE(std::regex_match(request.rid, kUuidV4)) << request.rid;
}

TYPED_TEST(RequestCreation, Created_CarriesItsFixedAct) {
    const RecordOf<TypeParam> request;
    EXPECT_EQ(static_cast<std::int32_t>(request.act), TypeParam::code);
}

TEST(RequestIds, ManyRequestsOnSeveralThreads_NeverShareARid) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    // Sized in full before a thread starts: each thread appends only to its own inner vector, so
    // no lock is needed and the captured references stay valid.
    std::vector<std::vector<std::string>> rids(kThreads);
    std::vector<std::thread> threads;
    for (auto& out : rids) {
        threads.emplace_back([&out] {
            for (int i = 0; i < kPerThread; ++i) {
                // Alternating two record types makes the test also catch ids that are unique
                // within one type but repeat across types.
                out.push_back(i % 2 == 0 ? MngContentsRequest{}.rid : ValueRequest{}.rid);
            }
        });
    }
    // Joining must come before the vectors are read, and destroying a thread that is still
    // joinable would terminate the program.
    for (auto& thread : threads) {
        thread.join();
    }
    std::set<std::string> distinct;
    for (const auto& out : rids) {
        distinct.insert(out.begin(), out.end());
    }
    // The set drops duplicates, so 4 threads times 2000 ids must leave 8000 entries; a single
    // repeated id would leave 7999.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kPerThread));
}

template <class Entry> class NotificationCreation : public ::testing::Test {};
TYPED_TEST_SUITE(NotificationCreation, Test::GTestTypes<MessageTypeTable>);

TYPED_TEST(NotificationCreation, Created_CarriesItsMessageTypeAndEmptyEnvelope) {
    const RecordOf<TypeParam> notification;
    EXPECT_EQ(static_cast<std::int32_t>(notification.messageType), TypeParam::code);
    // The error and maintenance texts must start empty, so a new notification reports neither.
    EXPECT_EQ(notification.error.code, "");
    EXPECT_EQ(notification.error.display, "");
    EXPECT_EQ(notification.maintenance.display, "");
}

TEST(ReceiveEnvelope, Created_IsBlank) {
    EXPECT_EQ(WebsocketReceiveBase{}.messageType, Enum::MessageType::BLANK);
    EXPECT_EQ(static_cast<std::int32_t>(WebsocketRequestBase{}.act), 0);
}

} // namespace
} // namespace Jovanta::Server::DataType
