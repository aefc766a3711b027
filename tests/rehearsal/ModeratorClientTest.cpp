// The application's own moderator client against the stand-in server: login, pictures resolved
// from the image host, a contents command and the controller list over HTTP.
#include "internal/FixtureLoader.h"
#include "internal/Notifications.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "RehearsalHarness.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace Jovanta::Rehearsal::Testing {
namespace {

using Utility::Server::ConnectionSettings;
using Utility::Server::DeviceInfo;
using Utility::Server::JovantaModerator;
using Utility::Server::NetworkThread;

/// The demo fixture with its first party's guests replaced by `count` guests with long
/// Japanese names; the first name starts with `padding` ASCII letters.
QByteArray fixtureWithGuests(int count, int padding) {
    QFile demo(RehearsalOptions::demoFixturePath());
    EXPECT_TRUE(demo.open(QIODevice::ReadOnly));
    auto root = QJsonDocument::fromJson(demo.readAll()).object();
    auto parties = root.value("parties").toArray();
    auto party = parties.at(0).toObject();
    QJsonArray guests;
    for (int id = 1; id <= count; ++id) {
        const QString pad = id == 1 ? QString(padding, QLatin1Char('x')) : QString();
        guests.append(QJsonObject{
            {"guestId", id},
            {"name", pad + QStringLiteral("披露宴招待客・山田花子様御一行%1番").arg(id)},
            {"kana", QStringLiteral("ひろうえんしょうたいきゃく・やまだはなこさま%1").arg(id)},
            {"controllerId", id},
            {"picture", ""},
            {"team", -1}});
    }
    party.insert("guests", guests);
    parties.replace(0, party);
    root.insert("parties", parties);
    root.remove("groupQuizzes");
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

/// The application's addresses of a stand-in on loopback at `port`.
ConnectionSettings settingsFor(quint16 port) {
    const auto base = "127.0.0.1:" + std::to_string(port);
    ConnectionSettings settings;
    settings.wsServer = "ws://" + base + "/";
    settings.apiServer = "http://" + base + "/";
    settings.imgServer = "http://" + base;
    return settings;
}

TEST(ModeratorClient, LoginAndQuizStart_AgainstTheStandIn_Works) {
    auto server = startServer();
    ASSERT_TRUE(server);
    const ConnectionSettings settings = settingsFor(server->port());
    NetworkThread network;
    JovantaModerator moderator(network, settings, DeviceInfo::Fixed("tablet-e2e", "127.0.0.1"));

    std::mutex lock;
    std::vector<DataType::RecieveActiveApiResponse> answers;
    std::optional<DataType::RecievePartyInfo> parties;
    std::vector<DataType::Contents> contents;
    moderator.setRecieveActiveApiResponse([&](const DataType::RecieveActiveApiResponse& answer) {
        std::lock_guard guard(lock);
        answers.push_back(answer);
    });
    moderator.setRecievePartyInfoEvent([&](const DataType::RecievePartyInfo& info) {
        std::lock_guard guard(lock);
        parties = info;
    });
    moderator.setRecieveContentsInfoEvent([&](const DataType::RecieveContentsInfo& info) {
        std::lock_guard guard(lock);
        contents.push_back(info.contents);
    });
    const auto locked = [&lock](auto check) {
        return [&lock, check] {
            std::lock_guard guard(lock);
            return check();
        };
    };

    const auto r = moderator.open(1, kStore, {}, kPassword);
    ASSERT_TRUE(waitUntil(locked([&] {
        return std::any_of(answers.begin(), answers.end(), [&r](const auto& a) {
            return a.requestId == r && a.result == Enum::ApiResult::SUCCESS;
        });
    })));
    ASSERT_TRUE(waitUntil(locked([&] { return parties.has_value(); })));
    {
        std::lock_guard guard(lock);
        ASSERT_TRUE(parties->parties);
        const auto& guests = parties->parties->front().guests;
        const auto picture =
            QByteArray::fromBase64(QByteArray::fromStdString(guests.at(2).picture));
        EXPECT_TRUE(picture.startsWith("\x89PNG")) << "the picture arrives as data";
        EXPECT_TRUE(guests.at(39).picture.empty()) << "guest 40 has no picture";
    }

    moderator.mngContents(1, Enum::ContentsType::QUIZ, Enum::ContentsOperationType::START, 0);
    EXPECT_TRUE(waitUntil(locked([&] {
        return std::any_of(contents.begin(), contents.end(), [](const auto& c) {
            return c.currentType == Enum::ContentsType::QUIZ && c.progress == 15 &&
                   c.status == Enum::ContentsStatus::WAIT_MODERATOR;
        });
    })));

    auto list = moderator.GetControllers();
    // The server runs on this thread: poll the event loop rather than block on the result.
    ASSERT_TRUE(waitUntil([&list] { return list.isReady(); }));
    ASSERT_TRUE(list.ok()) << list.error();
    EXPECT_EQ(list.value().result, Enum::ApiResult::SUCCESS);
    EXPECT_EQ(list.value().controllers.size(), 38U);
    moderator.Close();
}

// A party list of thousands of guests is far larger than the size at which a WebSocket may
// split a message into frames (512 KiB). Split there, a character breaks in two at the frame's
// end: this application's client checks the text of whole messages and is not troubled, but a
// client that checks each frame's text (as Qt's socket does, in the management role here)
// closes the connection (1007). The fixture is shaped so that the 512 KiB mark of the party list
// falls inside a character.
TEST(ModeratorClient, PartyListOfThousandsOfGuests_ArrivesWhole) {
    constexpr int kGuests = 4000;
    constexpr qsizetype kSplitAt = 512 * 1024;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Letters added to the first name move everything after it: as many as put a character's
    // inner byte where the first frame would end.
    const auto partyList = [](const QByteArray& text) {
        auto loaded = FixtureLoader::parse(text, QStringLiteral("guests.json"));
        return std::holds_alternative<LoadedFixture>(loaded)
                   ? Notifications::partyInfo(std::get<LoadedFixture>(loaded).state)
                   : std::string();
    };
    const auto inner = [](const std::string& list, qsizetype at) {
        return (static_cast<unsigned char>(list[static_cast<std::size_t>(at)]) & 0xC0) == 0x80;
    };
    const std::string plain = partyList(fixtureWithGuests(kGuests, 0));
    ASSERT_GT(plain.size(), static_cast<std::size_t>(kSplitAt));
    int padding = 0;
    while (padding < 1000 && !inner(plain, kSplitAt - padding)) {
        ++padding;
    }
    const QByteArray fixture = fixtureWithGuests(kGuests, padding);
    ASSERT_TRUE(inner(partyList(fixture), kSplitAt));
    const QString path = dir.filePath(QStringLiteral("guests.json"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(fixture);
    out.close();

    auto server = startServer(kPlayTime, path);
    ASSERT_TRUE(server);
    const ConnectionSettings settings = settingsFor(server->port());
    NetworkThread network;
    JovantaModerator moderator(network, settings, DeviceInfo::Fixed("tablet-e2e", "127.0.0.1"));
    std::mutex lock;
    std::optional<DataType::RecievePartyInfo> parties;
    moderator.setRecievePartyInfoEvent([&](const DataType::RecievePartyInfo& info) {
        std::lock_guard guard(lock);
        parties = info;
    });
    moderator.open(1, kStore, {}, kPassword);
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard guard(lock);
        return parties.has_value();
    }));
    std::lock_guard guard(lock);
    ASSERT_TRUE(parties->parties);
    const auto& guests = parties->parties->front().guests;
    ASSERT_EQ(guests.size(), static_cast<std::size_t>(kGuests));
    EXPECT_EQ(guests.back().name,
              QStringLiteral("披露宴招待客・山田花子様御一行%1番").arg(kGuests).toStdString());
    EXPECT_TRUE(moderator.IsAlive()) << "the connection stays open";
    moderator.Close();

    QUrlQuery query;
    for (const auto& [key, value] : std::vector<std::pair<QString, QString>>{{"t", "1"},
                                                                             {"v", "v0.1.0"},
                                                                             {"s", kStore},
                                                                             {"w", kPassword},
                                                                             {"d", "office-pc"},
                                                                             {"f", "false"}}) {
        query.addQueryItem(key, value);
    }
    Client manager(server->port(), QStringLiteral("manager"), query);
    ASSERT_TRUE(waitUntil([&manager] {
        return manager.closeCode() ||
               std::any_of(
                   manager.received().begin(), manager.received().end(),
                   [](const Received& r) { return r.type == Enum::MessageType::PARTY_INFO; });
    }));
    EXPECT_FALSE(manager.closeCode()) << "closed with " << manager.closeCode().value_or(0);
    const auto list =
        std::find_if(manager.received().begin(), manager.received().end(),
                     [](const Received& r) { return r.type == Enum::MessageType::PARTY_INFO; });
    ASSERT_NE(list, manager.received().end());
    const auto decoded = DataType::Decode<DataType::RecievePartyInfo>(list->text);
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(decoded.value().parties->front().guests.size(), static_cast<std::size_t>(kGuests));
}

} // namespace
} // namespace Jovanta::Rehearsal::Testing
