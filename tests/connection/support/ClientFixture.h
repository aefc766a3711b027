#pragma once

#include "jovanta/connection/ConnectionEvent.h"
#include "jovanta/connection/ConnectionSettings.h"
#include "jovanta/connection/DeviceInfo.h"
#include "jovanta/connection/JovantaModerator.h"
#include "jovanta/connection/NetworkThread.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <QTest>
#include <vector>

namespace Jovanta::Testing {

using namespace std::chrono_literals;

/// Hard cap of every wait in these tests; generous for a loaded machine.
constexpr int kWaitMs = 10000;

template <class Predicate> bool WaitFor(Predicate predicate, int limitMs = kWaitMs) {
    return QTest::qWaitFor(predicate, limitMs);
}

/// Short delays so that reconnection tests run quickly; the real values are tested separately.
inline Utility::Server::ConnectionSettings FastSettings() {
    Utility::Server::ConnectionSettings settings;
    settings.reconnectDelay = 30ms;
    settings.restApiTimeout = 500ms;
    settings.connectTimeout = 5000ms;
    settings.pingInterval = 100ms;
    settings.pongTimeout = 400ms;
    return settings;
}

/// Records the connection events of a client; they arrive on the network thread.
class EventLog {
public:
    void add(const Utility::Server::ConnectionEvent& event) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
    }
    int count(Utility::Server::ConnectionEvent::Kind kind) const {
        std::lock_guard lock(m_mutex);
        int n = 0;
        for (const auto& event : m_events) {
            n += event.kind == kind ? 1 : 0;
        }
        return n;
    }
    std::vector<Utility::Server::ConnectionEvent> all() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Utility::Server::ConnectionEvent> m_events;
};

/// A fresh network thread and moderator client per test.
struct ModeratorClient {
    explicit ModeratorClient(Utility::Server::ConnectionSettings settings = FastSettings(),
                             Utility::Server::DeviceInfo device =
                                 Utility::Server::DeviceInfo::Fixed("device-1", "192.168.0.10"))
        : client(std::make_unique<Utility::Server::JovantaModerator>(network, std::move(settings),
                                                                     std::move(device))) {
        client->setConnectionEventHandler(
            [log = &events](const Utility::Server::ConnectionEvent& event) { log->add(event); });
    }

    Utility::Server::NetworkThread network;
    EventLog events;
    std::unique_ptr<Utility::Server::JovantaModerator> client;
};

} // namespace Jovanta::Testing
