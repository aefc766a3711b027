#pragma once

#include "ClientFixture.h"
#include "HttpTestServer.h"
#include "jovanta/connection/AsyncResult.h"
#include "jovanta/connection/NetworkThread.h"
#include "jovanta/wire/enum/AppType.h"
#include "jovanta/wire/JsonCodec.h"
#include "WsTestServer.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QString>
#include <string>
#include <utility>

namespace Jovanta::Testing {

/// A fresh network thread and role client per test, with short delays and fixed device facts.
template <class Client> struct RoleClient {
    explicit RoleClient(Utility::Server::ConnectionSettings settings = FastSettings(),
                        Utility::Server::DeviceInfo device =
                            Utility::Server::DeviceInfo::Fixed("device-1", "192.168.0.10"))
        : client(std::make_unique<Client>(network, std::move(settings), std::move(device))) {}

    Utility::Server::NetworkThread network;
    std::unique_ptr<Client> client;
};

/// Checks one text the server received against the request the operation should have sent.
/// The expected record gets the envelope the operation fills (rid, appType, storeCode); the
/// rest of its fields are compared through the codec, so every field counts.
using SentCheck =
    std::function<void(const QString& text, const std::string& rid, const std::string& name)>;

template <class Request>
SentCheck Sent(int act, Server::Enum::AppType appType, std::string storeCode, Request expected) {
    return [=](const QString& text, const std::string& rid, const std::string& name) mutable {
        const auto decoded = Server::DataType::Decode<Request>(text.toStdString());
        ASSERT_TRUE(decoded.ok()) << name << ": " << decoded.error().message;
        const Request& got = decoded.value();
        EXPECT_EQ(static_cast<int>(got.act), act) << name;
        EXPECT_EQ(got.appType, appType) << name;
        EXPECT_EQ(got.storeCode, storeCode) << name;
        EXPECT_EQ(got.rid, rid) << name;
        expected.rid = rid;
        expected.appType = appType;
        expected.storeCode = storeCode;
        EXPECT_EQ(Server::DataType::Encode(got), Server::DataType::Encode(expected)) << name;
    };
}

/// One send operation of a role client and what it must put on the wire.
template <class Client> struct SendCase {
    std::string name;
    std::function<std::string(Client&)> send;
    SentCheck check;
};

/// Runs each case on a connected client: exactly one text per send, checked on the server side.
template <class Client>
void ExpectEachSent(WsTestServer& server, Client& client,
                    const std::vector<SendCase<Client>>& cases) {
    for (const auto& test : cases) {
        const auto before = server.received().size();
        const std::string rid = test.send(client);
        ASSERT_TRUE(WaitFor([&] { return server.received().size() == before + 1; })) << test.name;
        test.check(server.received().back(), rid, test.name);
    }
}

/// Waits for `result` and hands it back (the wait is capped).
template <class T>
Utility::Server::AsyncResult<T> Await(const Utility::Server::AsyncResult<T>& result) {
    EXPECT_TRUE(WaitFor([&] { return result.isReady(); }));
    return result;
}

/// The query of the first connection the server accepted, with "{r}" for the request id.
inline QString FirstQuery(const WsTestServer& server, const std::string& rid) {
    QString query = server.requestUrls().front().query(QUrl::FullyEncoded);
    query.replace(QString::fromStdString(rid), QStringLiteral("{r}"));
    return query;
}

} // namespace Jovanta::Testing
