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
    /// The demo fixture compiled into every program (a copy is installed beside the programs'
    /// data as fixtures/demo.json).
    static QString demoFixturePath() { return QStringLiteral(":/jovanta/rehearsal/demo.json"); }
    /// The largest fixture read: a party of 10,000 guests takes a few megabytes, and a larger file
    /// is some other file named by mistake.
    static constexpr qint64 kMaxFixtureBytes = 64 * 1024 * 1024;
    /// How long the screen plays each step before it waits or goes on.
    double playTimeSeconds = 3.0;
    /// The shortest play time a step may have: a millisecond, the steps' timer's resolution
    /// (a shorter one would silently be a millisecond).
    static constexpr double kMinPlayTimeSeconds = 0.001;
    /// The longest play time a step may have: an hour.
    static constexpr double kMaxPlayTimeSeconds = 3600.0;
    /// Whether `seconds` is a play time a step can have: from a millisecond to an hour.
    static bool validPlayTime(double seconds) {
        return seconds >= kMinPlayTimeSeconds && seconds <= kMaxPlayTimeSeconds;
    }
    /// Seed of the simulated guests' answers.
    std::uint32_t seed = 1;
    /// Stream a picture of the big screen over RTP (needs ffmpeg).
    bool video = false;
    /// "host:port" of that stream, handed to the moderator in the store master. Empty: the
    /// fixture's address, or a free loopback port of this run when the fixture names none.
    QString videoAddress;
};

} // namespace Jovanta::Rehearsal
