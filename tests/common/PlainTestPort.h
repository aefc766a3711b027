#pragma once

#include <QHostAddress>
#include <QtGlobal>

namespace Jovanta::Testing {

/// Makes a plain (non-TLS) loopback test server listen. With `port` 0 the system picks a free
/// port, picked again while it ends in 443: clients speak TLS to such a port, so a plain server
/// there could never be reached, and the test would fail at random. False when the server cannot
/// listen.
template <class Server> bool ListenOnPlainPort(Server& server, quint16 port = 0) {
    constexpr int kPicks = 20;
    for (int pick = 0; pick < kPicks; ++pick) {
        if (!server.listen(QHostAddress::LocalHost, port)) {
            return false;
        }
        if (port != 0 || server.serverPort() % 1000 != 443) {
            return true;
        }
        server.close();
    }
    return false;
}

} // namespace Jovanta::Testing
