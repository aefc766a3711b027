#pragma once

#include <cstdint>
#include <QHostAddress>
#include <QString>

namespace Jovanta::Rehearsal {

/// How a stand-in server is started.
struct RehearsalOptions {
    /// Address of the WebSocket endpoints, the HTTP API and the image host (one port for all).
    QHostAddress address = QHostAddress::LocalHost;
    /// 0 picks a free port.
    quint16 port = 3000;
    /// Port of the control API, always on the loopback address; 0 picks a free port.
    quint16 controlPort = 0;
    /// The fixture with the store, its password and its parties.
    QString fixturePath;
    /// How long the screen plays each step before it waits or goes on.
    double playTimeSeconds = 3.0;
    /// Seed of the simulated guests' answers.
    std::uint32_t seed = 1;
    /// Stream a picture of the big screen over RTP (needs ffmpeg).
    bool video = false;
    /// "host:port" of that stream, handed to the moderator in the store master. Empty: the
    /// fixture's address, or a free loopback port of this run when the fixture names none.
    QString videoAddress;
};

} // namespace Jovanta::Rehearsal
