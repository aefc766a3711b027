#include "ClientFixture.h"
#include "jovanta/connection/JovantaController.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/wire/JsonCodec.h"
#include "RawWsServer.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

// How the connection reads what a server writes on the wire: fragmentation, close frames,
// long frames on a slow link, large messages. The server here writes frames byte by byte.
namespace {

using namespace Jovanta::Testing;
using namespace Jovanta::Server::DataType;
using Jovanta::Utility::Server::JovantaController;
using Jovanta::Utility::Server::JovantaModerator;
using Jovanta::Utility::Server::NetworkThread;
using Kind = Jovanta::Utility::Server::ConnectionEvent::Kind;

const std::string kThreeByte = "\xE3\x81\x82";    // あ
const std::string kFourByte = "\xF0\x9F\x98\x80"; // an emoji outside the BMP

/// The texts a role client hands on, whichever role: the moderator's party lists (guest names)
/// and the controller's controller lists (versions), the two lists that grow with the party.
class ListReceiver {
public:
    virtual ~ListReceiver() = default;
    virtual void open(const RawWsServer& server) = 0;
    /// A notification carrying `names`, as the server sends it.
    virtual std::string encode(const std::vector<std::string>& names) const = 0;
    virtual bool alive() const = 0;
    std::vector<std::vector<std::string>> received() const {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

protected:
    void add(std::vector<std::string> names) {
        std::lock_guard lock(m_mutex);
        m_received.push_back(std::move(names));
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::vector<std::string>> m_received;
};

class ModeratorReceiver : public ListReceiver {
public:
    ModeratorReceiver() {
        c.client->setRecievePartyInfoEvent([this](const RecievePartyInfo& rpi) {
            std::vector<std::string> names;
            for (const auto& guest : rpi.parties->front().guests) {
                names.push_back(guest.name);
            }
            add(std::move(names));
        });
    }
    void open(const RawWsServer& server) override {
        c.client->changeServer(server.hostPort().toStdString());
        c.client->open(1, "S1", nullptr, "pw");
    }
    std::string encode(const std::vector<std::string>& names) const override {
        Party party;
        party.partyId = 1;
        for (const auto& name : names) {
            Guest guest;
            guest.guestId = static_cast<int>(party.guests.size()) + 1;
            guest.name = name;
            party.guests.push_back(guest);
        }
        RecievePartyInfo rpi;
        rpi.parties = std::vector<Party>{party};
        return Encode(rpi);
    }
    bool alive() const override { return c.client->IsAlive(); }
    ModeratorClient c;
};

class ControllerReceiver : public ListReceiver {
public:
    ControllerReceiver()
        : client(std::make_unique<JovantaController>(
              network, FastSettings(),
              Jovanta::Utility::Server::DeviceInfo::Fixed("device-1", "192.168.0.10"))) {
        client->setRecieveControllerInfoEvent([this](const RecieveControllerInfo& info) {
            std::vector<std::string> names;
            for (const auto& controller : info.controllers) {
                names.push_back(controller.version);
            }
            add(std::move(names));
        });
    }
    void open(const RawWsServer& server) override {
        client->changeServer(server.hostPort().toStdString());
        client->open(7, "S1", nullptr, 1, "pw");
    }
    std::string encode(const std::vector<std::string>& names) const override {
        RecieveControllerInfo info;
        for (const auto& name : names) {
            Controller controller;
            controller.controllerId = static_cast<int>(info.controllers.size()) + 1;
            controller.version = name;
            info.controllers.push_back(controller);
        }
        return Encode(info);
    }
    bool alive() const override { return client->IsAlive(); }
    NetworkThread network;
    std::unique_ptr<JovantaController> client;
};

std::unique_ptr<ListReceiver> MakeReceiver(const std::string& role) {
    if (role == "controller") {
        return std::make_unique<ControllerReceiver>();
    }
    return std::make_unique<ModeratorReceiver>();
}

class FragmentedText : public ::testing::TestWithParam<std::string> {};

// RFC 6455 lets a server cut a text into fragments anywhere, also inside a character: the text is
// UTF-8 as a whole. Every cut inside a 3- and a 4-byte character, on one connection.
TEST_P(FragmentedText, CutInsideCharacter_EveryOffset_DeliveredWhole) {
    RawWsServer server;
    auto receiver = MakeReceiver(GetParam());
    receiver->open(server);
    ASSERT_TRUE(WaitFor([&] { return receiver->alive(); }));

    std::vector<std::string> expected;
    for (const std::string& character : {kThreeByte, kFourByte}) {
        const std::vector<std::string> names{"a" + character + "b", character};
        const QByteArray text = QByteArray::fromStdString(receiver->encode(names));
        const qsizetype at = text.indexOf(QByteArray::fromStdString(character));
        for (qsizetype cut = 1; cut < static_cast<qsizetype>(character.size()); ++cut) {
            // Three fragments: cut inside the character, then an empty one, then the rest.
            server.sendRaw(RawWsServer::Fragmented(text, {at + cut, at + cut}));
            expected.push_back(names.front());
        }
    }
    ASSERT_TRUE(WaitFor([&] { return receiver->received().size() == expected.size(); }));
    const auto received = receiver->received();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(received[i].front(), expected[i]) << i;
    }
    EXPECT_EQ(server.accepted(), 1);
    EXPECT_TRUE(server.closeCodesReceived().isEmpty());
}

// A party of 3,000 guests with Japanese names, in 512 KiB frames as servers commonly write them.
TEST_P(FragmentedText, LargeListIn512KiBFrames_Delivered) {
    RawWsServer server;
    auto receiver = MakeReceiver(GetParam());
    receiver->open(server);
    ASSERT_TRUE(WaitFor([&] { return receiver->alive(); }));

    std::vector<std::string> names;
    for (int i = 0; i < 3000; ++i) {
        names.push_back("ゲスト" + kFourByte + std::to_string(i) + "さまご家族ご一同さまようこそ" +
                        kThreeByte);
    }
    const QByteArray text = QByteArray::fromStdString(receiver->encode(names));
    ASSERT_GT(text.size(), 512 * 1024);
    QList<qsizetype> cuts;
    for (qsizetype at = 512 * 1024; at < text.size(); at += 512 * 1024) {
        cuts.append(at);
    }
    server.sendRaw(RawWsServer::Fragmented(text, cuts));
    ASSERT_TRUE(WaitFor([&] { return receiver->received().size() == 1; }));
    EXPECT_EQ(receiver->received().front(), names);
    EXPECT_EQ(server.accepted(), 1);
}

INSTANTIATE_TEST_SUITE_P(Roles, FragmentedText, ::testing::Values("moderator", "controller"));

// Bytes that are not UTF-8 are still refused, however the message is cut: the client closes
// with 1007 and reconnects as after any other close.
TEST(JovantaServerFraming, TextNotUtf8AcrossFragments_ClosedWith1007) {
    RawWsServer server;
    ModeratorClient c;
    c.client->changeServer(server.hostPort().toStdString());
    c.client->open(1, "S1", nullptr, "pw");
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));
    // A 3-byte lead byte whose continuation never comes: the next fragment starts with ASCII.
    server.sendRaw(RawWsServer::Fragmented("{\"a\":\"x\xE3\x81", {7}) +
                   RawWsServer::Frame(0x0, true, "\"}"));
    ASSERT_TRUE(WaitFor([&] { return server.closeCodesReceived() == QList<int>{1007}; }));
    ASSERT_TRUE(WaitFor([&] { return server.accepted() == 2; }));
}

// The close code decides what a close means; a reason text that is not UTF-8 is replaced.
TEST(JovantaServerFraming, PasswordCloseWithReasonNotUtf8_PasswordErrorAndNoReconnection) {
    RawWsServer server;
    server.onAccepted = [&server] {
        server.closeWith(4403, "bad \xFF\xFE password");
    };
    ModeratorClient c;
    c.client->changeServer(server.hostPort().toStdString());
    c.client->open(1, "S1", nullptr, "pw");
    ASSERT_TRUE(WaitFor([&] { return c.client->isPasswordError(); }));
    QTest::qWait(300);
    EXPECT_EQ(server.accepted(), 1);
    EXPECT_EQ(c.events.count(Kind::Refused), 1);
    EXPECT_EQ(c.events.count(Kind::ReconnectPlanned), 0);
}

// A server cannot answer a ping in the middle of a frame: bytes of a long message arriving over a
// slow link are a sign of life. Once it is silent, it is given up as before.
TEST(JovantaServerFraming, LongFrameTrickledWithoutPongs_KeptThenSilentServerGivenUp) {
    RawWsServer server;
    auto settings = FastSettings();
    settings.pingInterval = std::chrono::milliseconds(200);
    settings.pongTimeout = std::chrono::milliseconds(1500);
    ModeratorClient c(settings);
    std::atomic<int> delivered{0};
    c.client->setRecieveContentsInfoEvent([&](const RecieveContentsInfo&) { ++delivered; });
    c.client->changeServer(server.hostPort().toStdString());
    c.client->open(1, "S1", nullptr, "pw");
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));

    RecieveContentsInfo info;
    info.contents.joinedGuests.assign(60000, 7); // about 120 KB, over about 4 s: no pong meanwhile
    const QByteArray frame = RawWsServer::Frame(0x1, true, QByteArray::fromStdString(Encode(info)));
    server.trickle(frame, frame.size() / 40 + 1, 100);
    ASSERT_TRUE(WaitFor([&] { return delivered == 1; }));
    EXPECT_EQ(c.events.count(Kind::Closed), 0);
    ASSERT_TRUE(WaitFor([&] { return c.events.count(Kind::Closed) == 1; }, 6000));
}

// A party configuration carries prize pictures as text: tens of megabytes must pass.
TEST(JovantaServerFraming, MessageOf20MiB_Delivered) {
    PartyConfig config;
    config.quiz.rewards.push_back(std::string(20 * 1024 * 1024, 'A'));
    RecievePartyConfig rpc;
    rpc.partyConfigs = std::vector<PartyConfig>{config};
    // Made before connecting: this server answers no ping while it builds the text.
    const QByteArray frame = RawWsServer::Frame(0x1, true, QByteArray::fromStdString(Encode(rpc)));
    RawWsServer server;
    server.answerPings = true;
    auto settings = FastSettings();
    settings.pingInterval = std::chrono::milliseconds(1000);
    settings.pongTimeout = std::chrono::milliseconds(3000);
    ModeratorClient c(settings);
    std::atomic<std::size_t> size{0};
    c.client->setRecievePartyConfigEvent([&](const RecievePartyConfig& received) {
        size = received.partyConfigs->front().quiz.rewards.front().size();
    });
    c.client->changeServer(server.hostPort().toStdString());
    c.client->open(1, "S1", nullptr, "pw");
    ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));
    server.sendRaw(frame);
    ASSERT_TRUE(WaitFor([&] { return size != 0; }));
    EXPECT_EQ(size, 20u * 1024 * 1024);
    EXPECT_EQ(server.accepted(), 1);
}

// However the bytes are cut on their way, the client reads the same messages: headers split
// inside their length fields, pings between the fragments of one text, a 16-bit length.
TEST(JovantaServerFraming, StreamInPiecesOfAnySize_SameMessagesAndPongs) {
    for (const int piece : {1, 2, 3, 5, 64}) {
        SCOPED_TRACE(piece);
        RawWsServer server;
        ModeratorClient c;
        std::mutex mutex;
        std::vector<std::string> versions;
        c.client->setRecieveApplicationInfo([&](const RecieveApplicationInfo& info) {
            std::lock_guard lock(mutex);
            versions.push_back(info.moderator.version);
        });
        c.client->changeServer(server.hostPort().toStdString());
        c.client->open(1, "S1", nullptr, "pw");
        ASSERT_TRUE(WaitFor([&] { return c.client->IsAlive(); }));

        // Two texts of the application information: one cut inside a character, with pings
        // between its fragments, and one long enough for a 16-bit length.
        const QByteArray shortText = QByteArray::fromStdString(
            R"({"messageType":22001005,"moderator":{"version":"short)" + kFourByte + R"("}})");
        const QByteArray longText =
            QByteArray::fromStdString(R"({"messageType":22001005,"moderator":{"version":"v)" +
                                      kThreeByte + std::string(200, 'x') + R"("}})");
        const qsizetype cut = shortText.indexOf(QByteArray::fromStdString(kFourByte)) + 2;
        const QByteArray stream = RawWsServer::Frame(0x9, true, "a") +
                                  RawWsServer::Frame(0x1, false, shortText.left(cut)) +
                                  RawWsServer::Frame(0x9, true, "b") +
                                  RawWsServer::Frame(0x0, true, shortText.mid(cut)) +
                                  RawWsServer::Frame(0x1, true, longText);
        const auto pongsBefore = server.pongsReceived();
        server.sendInPieces(stream, piece);
        ASSERT_TRUE(WaitFor([&] {
            std::lock_guard lock(mutex);
            return versions.size() == 2;
        }));
        std::lock_guard lock(mutex);
        EXPECT_EQ(versions, (std::vector<std::string>{"short" + kFourByte,
                                                      "v" + kThreeByte + std::string(200, 'x')}));
        EXPECT_TRUE(WaitFor([&] { return server.pongsReceived() >= pongsBefore + 2; }));
        EXPECT_EQ(server.accepted(), 1);
    }
}

} // namespace
