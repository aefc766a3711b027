// The application's own moderator client against the stand-in server: login, pictures resolved
// from the image host, a contents command and the controller list over HTTP.
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"
#include "RehearsalHarness.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <QByteArray>

namespace Jovanta::Rehearsal::Testing {
namespace {

using Utility::Server::ConnectionSettings;
using Utility::Server::DeviceInfo;
using Utility::Server::JovantaModerator;
using Utility::Server::NetworkThread;

// Runs the application's real client classes through login, one command and one HTTP request. All
// three service addresses point at the same port of the test server.
TEST(ModeratorClient, LoginAndQuizStart_AgainstTheStandIn_Works) {
    auto server = startServer();
    ASSERT_TRUE(server);
    const auto base = "127.0.0.1:" + std::to_string(server->port());
    ConnectionSettings settings;
    settings.wsServer = "ws://" + base + "/";
    settings.apiServer = "http://" + base + "/";
    // Has no slash at the end, unlike the two addresses above; the picture paths the server sends
    // begin with one, as in /DEMO01/1/guest_1.png.
    settings.imgServer = "http://" + base;
    // Declared before the moderator that is built on it, so it is destroyed after it.
    NetworkThread network;
    JovantaModerator moderator(network, settings, DeviceInfo::Fixed("tablet-e2e", "127.0.0.1"));

    // Guards the three containers below, which the handlers fill while the test body reads them.
    // Each access to them has to hold it.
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
    // Wraps a check so that the lock is held only while the check runs. Between two polls it is
    // free, and the handlers can store what has arrived.
    const auto locked = [&lock](auto check) {
        return [&lock, check] {
            std::lock_guard guard(lock);
            return check();
        };
    };

    // The handlers are set before this call, so no message of the login can be missed. The
    // returned id picks out the answer to this request among all the answers collected.
    const auto r = moderator.open(1, kStore, {}, kPassword);
    ASSERT_TRUE(waitUntil(locked([&] {
        return std::any_of(answers.begin(), answers.end(), [&r](const auto& a) {
            return a.requestId == r && a.result == Enum::ApiResult::SUCCESS;
        });
    })));
    ASSERT_TRUE(waitUntil(locked([&] { return parties.has_value(); })));
    {
        // Held for the whole block because guests refers into parties, and another party message
        // would replace that object. The mutex is not recursive, so locked checks must not be run
        // in here.
        std::lock_guard guard(lock);
        ASSERT_TRUE(parties->parties);
        const auto& guests = parties->parties->front().guests;
        // The picture field holds base64 text by now, not a path. Decoded, it must begin with the
        // PNG signature.
        const auto picture =
            QByteArray::fromBase64(QByteArray::fromStdString(guests.at(2).picture));
        EXPECT_TRUE(picture.startsWith("\x89PNG")) << "the picture arrives as data";
        EXPECT_TRUE(guests.at(39).picture.empty()) << "guest 40 has no picture";
    }

    moderator.mngContents(1, Enum::ContentsType::QUIZ, Enum::ContentsOperationType::START, 0);
    // Searches every state collected so far, so step 15 is found even if later states have
    // followed it.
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
    // Fewer than the party's guests, of whom there are at least 40: not every guest has a
    // controller.
    EXPECT_EQ(list.value().controllers.size(), 38U);
    moderator.Close();
}

} // namespace
} // namespace Jovanta::Rehearsal::Testing
