#include "jovanta/connection/JovantaManagement.h"

#include "jovanta/wire/WireRecords.h"
#include "LogCapture.h"
#include "RoleClientFixture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace Jovanta::Testing;
using namespace Jovanta::Server::DataType;
using namespace Jovanta::Server::Enum;
using Jovanta::Utility::Server::ForceLogin;
using Jovanta::Utility::Server::JovantaManagement;
using Reply = HttpTestServer::Reply;

class ManagementTest : public ::testing::Test {
protected:
    // Waits for both ends: the client must be alive for requests to go out, and the server needs
    // its socket to push messages.
    void SetUp() override {
        c.client->changeServer(server.hostPort().toStdString());
        rid = c.client->open(1, "S1", nullptr, "pw");
        ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive() && server.current() != nullptr; }));
    }

    template <class Request>
    static SentCheck Manager(int act, Request expected, std::string storeCode = "") {
        return Sent(act, AppType::MANAGEMENT, std::move(storeCode), std::move(expected));
    }

    WsTestServer server;
    RoleClient<JovantaManagement> c;
    std::string rid;
};

TEST(JovantaManagementOpen, Open_ForceLogin_ManagerAddressCarriesIt) {
    struct Case {
        std::optional<ForceLogin> given;
        std::string wire;
    };
    for (const auto& [given, wire] : {Case{.given = std::nullopt, .wire = "false"},
                                      Case{.given = ForceLogin::No, .wire = "false"},
                                      Case{.given = ForceLogin::Yes, .wire = "true"}}) {
        WsTestServer server;
        RoleClient<JovantaManagement> c;
        c.client->changeServer(server.hostPort().toStdString());
        const std::string rid = given ? c.client->open(1, "S1", nullptr, "pw", *given)
                                      : c.client->open(1, "S1", nullptr, "pw");
        ASSERT_TRUE(WaitFor([&] { return server.accepted() == 1; }));
        EXPECT_EQ(server.requestUrls().front().path(), "/manager");
        EXPECT_EQ(FirstQuery(server, rid),
                  QString::fromStdString(
                      "t=1&v=v0.1.0&ip=192.168.0.10&s=S1&w=pw&d=device-1&f=" + wire + "&r={r}"));
        EXPECT_EQ(c.client->getAppType(), AppType::MANAGEMENT);
    }
}

TEST_F(ManagementTest, SendOperations_EachRequest_SentAsTheTableSays) {
    Party party;
    party.partyId = 44;
    Guest guest;
    guest.guestId = 9;
    guest.name = "山田";
    Store store;
    store.storeCode = "S1";
    PartyConfig config;
    config.partyId = 33;

    // Of the operations below only callController is expected to carry the store code given to
    // open.
    CallControllerRequest call;
    call.controllerId = 5;
    PartyOperationRequest operation;
    operation.partyId = 12;
    operation.operation = PartyOperation::REHEARSAL_START;
    EditPartyRequest editParty;
    editParty.party = party;
    EditGuestRequest editGuest;
    editGuest.partyId = 12;
    editGuest.guest = guest;
    EditStoreMasterRequest editStore;
    editStore.store = store;
    // editPartyConfig takes only the config, so the 33 beside it in the request must come from
    // config.partyId.
    EditPartyConfigRequest editConfig;
    editConfig.partyId = 33;
    editConfig.partyConfig = config;
    DeletePartyInfo deleteParty;
    deleteParty.partyId = 12;
    EditProgramRequest program;
    program.partyId = 12;
    program.programId = 3;
    program.upperText = "乾杯";
    program.lowerText = "";
    ValueRequest reset;
    // The party id 5 travels inside the text, after the colon.
    reset.value = "initPartyDataForDebug:5";

    LogCapture log;
    ExpectEachSent<JovantaManagement>(
        server, *c.client,
        {
            {"callController", [](JovantaManagement& m) { return m.callController(5); },
             Manager(12001000, call, "S1")},
            {"mngParty",
             [](JovantaManagement& m) { return m.mngParty(12, PartyOperation::REHEARSAL_START); },
             Manager(12000003, operation)},
            {"editParty", [&](JovantaManagement& m) { return m.editParty(party); },
             Manager(12000004, editParty)},
            {"editGuest", [&](JovantaManagement& m) { return m.editGuest(12, guest); },
             Manager(12000005, editGuest)},
            {"editStoreMaster", [&](JovantaManagement& m) { return m.editStoreMaster(store); },
             Manager(12000006, editStore)},
            {"editPartyConfig", [&](JovantaManagement& m) { return m.editPartyConfig(config); },
             Manager(12000100, editConfig)},
            {"deleteParty", [](JovantaManagement& m) { return m.deleteParty(12); },
             Manager(12000101, deleteParty)},
            {"editProgram", [](JovantaManagement& m) { return m.editProgram(12, 3, "乾杯", ""); },
             Manager(12002000, program)},
            // The debugging reset keeps the envelope's `act` and `appType` at 0.
            {"initPartyDataForDebug",
             [](JovantaManagement& m) { return m.initPartyDataForDebug(5); },
             Sent(0, AppType{}, "", reset)},
        });
    // The full stop belongs to the text searched for: it keeps `editParty.` apart from
    // editPartyConfig, which runs here too.
    for (const char* line : {"callController.", "mngParty.", "editParty."}) {
        EXPECT_EQ(log.count(line), 1) << line;
    }
}

// Deleting a party also forgets its pictures, and only its own: a party whose id begins with
// the same digits and the shared presets stay cached.
TEST_F(ManagementTest, DeleteParty_CachedPictures_OnlyThatPartysAreDropped) {
    HttpTestServer images;
    images.respond = [](const HttpTestServer::Request& request) {
        return Reply{Reply::Kind::Answer, 200, "img:" + request.target, 0};
    };
    c.client->changeImgServer("http", images.hostPort().toStdString());
    // Party 12 owns the first two; /S1/120/ begins with the same digits, so a match on `/S1/12`
    // without the closing slash would drop it as well.
    const std::vector<std::string> paths{"/S1/12/a.jpg", "/S1/12/b.jpg", "/S1/120/a.jpg",
                                         "/common/preset/x.png"};
    const auto fetched = Await(c.client->GetImages(paths));
    ASSERT_TRUE(fetched.ok());
    // All four must be cached now, or the checks after the deletion would also hold for pictures
    // that were never fetched.
    for (const auto& path : paths) {
        ASSERT_FALSE(c.client->IsNeedGetImage(path)) << path;
    }

    c.client->deleteParty(12);
    // Forgetting the pictures does not replace the request, which still has to reach the server.
    ASSERT_TRUE(WaitFor([&] { return server.received().size() == 1; }));
    EXPECT_TRUE(c.client->IsNeedGetImage("/S1/12/a.jpg"));
    EXPECT_TRUE(c.client->IsNeedGetImage("/S1/12/b.jpg"));
    EXPECT_FALSE(c.client->IsNeedGetImage("/S1/120/a.jpg"));
    EXPECT_FALSE(c.client->IsNeedGetImage("/common/preset/x.png"));
}

TEST_F(ManagementTest, Registration_ControllerInfoAndStoreMaster_HandlersGetTheirRecords) {
    std::atomic<int> controllers{0};
    std::atomic<int> stores{0};
    // The counts 2 and 3 differ from each other and from the initial 0, so a handler given the
    // wrong record cannot pass.
    c.client->setRecieveControllerInfoEvent([&](const RecieveControllerInfo& r) {
        controllers = static_cast<int>(r.controllers.size());
    });
    c.client->setRecieveStoreMaster(
        [&](const RecieveStoreMaster& r) { stores = static_cast<int>(r.stores.size()); });
    RecieveControllerInfo info;
    info.controllers.resize(2);
    RecieveStoreMaster master;
    master.stores.resize(3);
    server.sendText(QString::fromStdString(Encode(info)));
    server.sendText(QString::fromStdString(Encode(master)));
    EXPECT_TRUE(WaitFor([&] { return controllers == 2 && stores == 3; }));
}

} // namespace
